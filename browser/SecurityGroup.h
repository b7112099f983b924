#pragma once
// CSecurityGroup: a named set of the seven content switches that the user
// applies to a tab at once; CSecurityGroupList: the groups in order (the
// position is the group's index), kept by the main frame and stored in
// "SecGroup.ini", section "SecurityGroup": "Count", then for each group i
// "Item<i>_Name", "Item<i>_JavaScript", "Item<i>_Java", "Item<i>_RunActiveX",
// "Item<i>_DownloadActiveX", "Item<i>_Picture", "Item<i>_Sound" and
// "Item<i>_Video", read and written in that order. The fields put Picture
// before Sound, as the favorites' records do; the tab view takes Sound
// first. UI thread only.
#include <vector>

#include <afx.h>

class CIniTable;

struct CSecurityGroup {
  CString Name;
  int JavaScript = 0;
  int Java = 0;
  int RunActiveX = 0;
  int DownloadActiveX = 0;
  int Picture = 0;
  int Sound = 0;
  int Video = 0;
};

class CSecurityGroupList : public std::vector<CSecurityGroup> {
 public:
  // Replaces the groups with the table's. A missing name reads "<error>", a
  // missing switch 0. A damaged "Count" is cut to the number of keys the
  // section holds, so it cannot make groups the file never had.
  void ReadTable(const CIniTable& table);
  // Writes "Count" and every group into the table. FALSE when memory ran out.
  BOOL WriteTable(CIniTable& table) const;
  // Reads the file. A missing file gives no groups and TRUE; a file that
  // exists but cannot be read gives no groups and FALSE.
  BOOL Load(LPCTSTR lpszPath);
  // Replaces the file whole with the groups, only once the new file is
  // complete. FALSE when it could not be written.
  BOOL Save(LPCTSTR lpszPath) const;
  // The groups' names in order.
  std::vector<CString> GetNames() const;
};
