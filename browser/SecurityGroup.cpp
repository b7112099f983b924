// The security groups and their file.
#include "browser/SecurityGroup.h"

#include <new>
#include <string>

#include <windows.h>

#include "core/IniTable.h"
#include "core/IniTableFile.h"
#include "core/SaveFile.h"

namespace {

constexpr char kSection[] = "SecurityGroup";

// Reading and writing both build their keys here, so the two cannot drift apart: GroupKey(2,
// "Java") gives "Item2_Java".
CString GroupKey(int n, LPCTSTR lpszField) {
  CString strKey;
  strKey.Format("Item%d_%s", n, lpszField);
  return strKey;
}

}  // namespace

void CSecurityGroupList::ReadTable(const CIniTable& table) {
  // Emptied first, so that the group pushed back in pass i also ends up at position i.
  clear();
  int nCount = table.GetInt(kSection, "Count", 0);
  // Each group needs a key of its own at least.
  const int nKeys = table.GetSectionKeyCount(kSection);
  // Only the upper side needs a cut: a negative "Count" passes through and the loop below runs
  // zero times.
  if (nCount > nKeys) nCount = nKeys;
  for (int i = 0; i < nCount; ++i) {
    CSecurityGroup group;
    group.Name = table.GetCString(kSection, GroupKey(i, "Name"), "<error>");
    group.JavaScript = table.GetInt(kSection, GroupKey(i, "JavaScript"), 0);
    group.Java = table.GetInt(kSection, GroupKey(i, "Java"), 0);
    group.RunActiveX = table.GetInt(kSection, GroupKey(i, "RunActiveX"), 0);
    group.DownloadActiveX = table.GetInt(kSection, GroupKey(i, "DownloadActiveX"), 0);
    group.Picture = table.GetInt(kSection, GroupKey(i, "Picture"), 0);
    group.Sound = table.GetInt(kSection, GroupKey(i, "Sound"), 0);
    group.Video = table.GetInt(kSection, GroupKey(i, "Video"), 0);
    push_back(group);
  }
}

BOOL CSecurityGroupList::WriteTable(CIniTable& table) const {
  // In this chain the call stands left of &&, so a failed write does not skip the later ones,
  // while ok stays FALSE once one has failed.
  BOOL ok = table.SetInt(kSection, "Count", static_cast<int>(size()));
  for (std::size_t j = 0; j < size(); ++j) {
    const int n = static_cast<int>(j);
    const CSecurityGroup& group = (*this)[j];
    ok = table.SetString(kSection, GroupKey(n, "Name"), group.Name) && ok;
    ok = table.SetInt(kSection, GroupKey(n, "JavaScript"), group.JavaScript) && ok;
    ok = table.SetInt(kSection, GroupKey(n, "Java"), group.Java) && ok;
    ok = table.SetInt(kSection, GroupKey(n, "RunActiveX"), group.RunActiveX) && ok;
    ok = table.SetInt(kSection, GroupKey(n, "DownloadActiveX"), group.DownloadActiveX) && ok;
    ok = table.SetInt(kSection, GroupKey(n, "Picture"), group.Picture) && ok;
    ok = table.SetInt(kSection, GroupKey(n, "Sound"), group.Sound) && ok;
    ok = table.SetInt(kSection, GroupKey(n, "Video"), group.Video) && ok;
  }
  return ok;
}

BOOL CSecurityGroupList::Load(LPCTSTR lpszPath) {
  // ReadTable clears the list before it fills it, so loading twice does not pile up groups.
  return LoadListFile(lpszPath, *this, [this](const CIniTable& table) { ReadTable(table); });
}

BOOL CSecurityGroupList::Save(LPCTSTR lpszPath) const {
  CIniTable table;
  // Leaving here keeps an incomplete table from reaching the file, so the groups saved earlier
  // stay as they were.
  if (!WriteTable(table)) return FALSE;
  return SaveIniTableFile(lpszPath, table);
}

std::vector<CString> CSecurityGroupList::GetNames() const {
  std::vector<CString> names;
  // Position k in the result is group k, so a choice made from the names can serve as the group's
  // index.
  names.reserve(size());
  for (const CSecurityGroup& group : *this) names.push_back(group.Name);
  return names;
}
