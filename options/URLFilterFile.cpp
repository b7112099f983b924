#include "options/URLFilterFile.h"

#include <algorithm>
#include <string>

#include "core/Ini.h"
#include "core/IniTable.h"

const char* const g_URLFilterBuiltIns[6] = {"*.htm;*.html;*.cgi", "*.aif;*.wav;*.au;*.mp2;*.mp3;*.mid",
                                            "*.jpg;*.jpeg",       "*.gif",
                                            "*.qt;*.mov;*.avi",   "*.lzh;*.zip;*.cab;*.rar"};

namespace {

const char kSection[] = "URLFilter";

}  // namespace

void ReadURLFilters(const CIniTable& table, CURLFilters& filters) {
  filters.userPatterns.RemoveAll();
  const int nBound = std::max(table.GetSectionKeyCount(kSection), INI_LIST_SLACK);
  const int nCount = std::min(table.GetInt(kSection, "UserFilerCount", 0), nBound);
  filters.strText = table.GetCString(kSection, "FilerText", "");
  for (int i = 0; i < nCount; ++i) {
    CString strKey;
    strKey.Format("UserFilter%d", i);
    filters.userPatterns.Add(table.GetCString(kSection, strKey, "*error*"));
  }
}

BOOL LoadURLFilters(LPCTSTR lpszPath, CURLFilters& filters) {
  filters.userPatterns.RemoveAll();
  filters.strText.Empty();
  CFile file;
  if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyNone)) return FALSE;
  std::string bytes;
  char buffer[4096];
  for (UINT nRead; (nRead = file.Read(buffer, sizeof(buffer))) > 0;) bytes.append(buffer, nRead);
  file.Close();
  CIniTable table;
  if (!table.Load(bytes.data(), bytes.size())) return FALSE;
  ReadURLFilters(table, filters);
  return TRUE;
}

BOOL SaveURLFilters(LPCTSTR lpszPath, const CURLFilters& filters) {
  IniOpen(lpszPath, FALSE);
  IniSetInt(kSection, "UserFilerCount", static_cast<int>(filters.userPatterns.GetSize()));
  IniSetString(kSection, "FilerText", filters.strText);
  for (INT_PTR i = 0; i < filters.userPatterns.GetSize(); ++i) {
    CString strKey;
    strKey.Format("UserFilter%d", static_cast<int>(i));
    IniSetString(kSection, strKey, filters.userPatterns[i]);
  }
  const BOOL bSaved = IniSave(lpszPath);
  IniClose();
  return bSaved;
}
