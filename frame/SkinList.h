#pragma once
// CSkinList: the skins the user can pick, in menu order. Entry 0 is always
// "Default" (the built-in look, an empty SkinName); the others are the
// folders found in the user folder's "skins" folder, in the order the file
// system lists them. Files there are not skins. The choice is the SkinName
// setting it is given; it applies from the next start.
#include <vector>

#include <afx.h>

class CSkinList {
 public:
  // strSkinName: the setting the choice is read from and stored in; it
  // outlives the list.
  explicit CSkinList(CString& strSkinName) : m_strSkinName(strSkinName) {}

  // Reads the skins folder again; without one only "Default" is listed.
  void Build();
  int GetCount() const { return static_cast<int>(m_names.size()); }
  // The name at nIndex, empty outside 0 .. GetCount() - 1.
  CString GetAt(int nIndex) const;
  const std::vector<CString>& GetNames() const { return m_names; }
  // Index 1 .. GetCount() - 1 stores that name as the setting; any other
  // index, 0 included, stores an empty one.
  void Select(int nIndex);
  // The first index from 1 whose name equals the setting exactly (case
  // counts); 0 when the setting is empty or names no listed folder.
  int CurrentIndex() const;

 private:
  CString& m_strSkinName;
  std::vector<CString> m_names;
};
