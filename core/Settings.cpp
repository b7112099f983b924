#include "core/Settings.h"

#include "core/Ini.h"
#include "core/Paths.h"
#include "core/SettingsKeys.h"

CSettings* g_pSettings = NULL;

namespace {

const TCHAR kSettingsFile[] = "Tarnwick.ini";

// The lists kept in files of their own, in the order they are read and
// written.
struct ListFile {
  LPCTSTR pszFile;
  LPCTSTR pszSection;
  CStringArray CSettings::*pList;
};
const ListFile kListFiles[] = {
    {"Startup.ini", "StartupURL", &CSettings::StartupURLList},
    {"IgnorURL.ini", "IgnoreURL", &CSettings::IgnoreURLList},
    {"IgnTitle.ini", "IgnoreTitle", &CSettings::IgnoreTitleList},
};

// An integer read from the file, brought into its row's limits.
int ClampToRow(const SettingKey& key, int value) {
  if (key.nMin < key.nMax) {
    if (value < key.nMin) value = key.nMin;
    if (value > key.nMax) value = key.nMax;
  }
  return value;
}

}  // namespace

CSettings::CSettings() { SetDefaults(); }

void CSettings::SetDefaults() {
  for (int i = 0; i < g_nSettingKeys; ++i) {
    const SettingKey& key = g_settingKeys[i];
    if (key.nType == SETTING_INT)
      this->*key.pnMember = key.nDefault;
    else
      this->*key.pstrMember = GetSettingDefaultText(key);
  }
  for (const ListFile& list : kListFiles) (this->*list.pList).RemoveAll();
  BatchOpen = 0;
}

void CSettings::Load() { LoadFrom(GetUserPath()); }

BOOL CSettings::Save(CStringArray* pUnwritten) const { return SaveTo(GetUserPath(), pUnwritten); }

void CSettings::LoadFrom(LPCTSTR folder) {
  SetDefaults();
  CString strFolder(folder);

  // A missing or empty file opens no table; every read then keeps the
  // member's default, which is passed as the default of the read.
  IniOpen(strFolder + kSettingsFile, TRUE);
  for (int i = 0; i < g_nSettingKeys; ++i) {
    const SettingKey& key = g_settingKeys[i];
    if (key.nType == SETTING_INT) {
      int& value = this->*key.pnMember;
      value = IniGetInt(g_szSettingsSection, key.pszName, value);
    } else {
      CString& value = this->*key.pstrMember;
      value = IniGetCString(g_szSettingsSection, key.pszName, value);
    }
  }
  for (int i = 0; i < g_nSettingKeys; ++i) {
    const SettingKey& key = g_settingKeys[i];
    if (key.nType == SETTING_INT) {
      this->*key.pnMember = ClampToRow(key, this->*key.pnMember);
    } else if (key.nType == SETTING_STRING && key.bEmptyIsDefault && (this->*key.pstrMember).IsEmpty()) {
      this->*key.pstrMember = GetSettingDefaultText(key);
    }
  }
  IniClose();

  for (const ListFile& list : kListFiles) {
    IniOpen(strFolder + list.pszFile, TRUE);
    IniGetList(list.pszSection, this->*list.pList);
    IniClose();
  }
}

int CSettings::ReadStoredInt(LPCTSTR folder, int CSettings::*pnMember) {
  for (int i = 0; i < g_nSettingKeys; ++i) {
    const SettingKey& key = g_settingKeys[i];
    if (key.nType != SETTING_INT || key.pnMember != pnMember) continue;
    IniOpen(CString(folder) + kSettingsFile, TRUE);
    const int value = IniGetInt(g_szSettingsSection, key.pszName, key.nDefault);
    IniClose();
    return ClampToRow(key, value);
  }
  return 0;
}

BOOL CSettings::SaveTo(LPCTSTR folder, CStringArray* pUnwritten) const {
  CString strFolder(folder);
  BOOL bAll = TRUE;
  auto saved = [&](BOOL bSaved, LPCTSTR lpszFile) {
    if (bSaved) return;
    bAll = FALSE;
    if (pUnwritten) pUnwritten->Add(lpszFile);
  };

  // A new table: other sections, unknown keys and comments of the old file
  // are not kept.
  CString strPath = strFolder + kSettingsFile;
  IniOpen(strPath, FALSE);
  for (int i = 0; i < g_nSettingKeys; ++i) {
    const SettingKey& key = g_settingKeys[i];
    if (!key.bSaved) continue;
    if (key.nType == SETTING_INT)
      IniSetInt(g_szSettingsSection, key.pszName, this->*key.pnMember);
    else
      IniSetString(g_szSettingsSection, key.pszName, this->*key.pstrMember);
  }
  saved(IniSave(strPath), kSettingsFile);
  IniClose();

  for (const ListFile& list : kListFiles) {
    CString strListPath = strFolder + list.pszFile;
    IniOpen(strListPath, FALSE);
    IniSetList(list.pszSection, this->*list.pList);
    saved(IniSave(strListPath), list.pszFile);
    IniClose();
  }
  return bAll;
}
