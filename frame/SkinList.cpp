// The skins listed from the user folder's "skins" folder.
#include "frame/SkinList.h"

#include "core/Paths.h"

void CSkinList::Build() {
  m_names.clear();
  m_names.push_back(_T("Default"));
  WIN32_FIND_DATA data = {};
  HANDLE hFind = FindFirstFile(GetUserPath() + _T("skins\\*.*"), &data);
  if (hFind == INVALID_HANDLE_VALUE) return;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    const CString strName = data.cFileName;
    if (strName == _T(".") || strName == _T("..")) continue;
    m_names.push_back(strName);
  } while (FindNextFile(hFind, &data));
  FindClose(hFind);
}

CString CSkinList::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return CString();
  return m_names[static_cast<size_t>(nIndex)];
}

void CSkinList::Select(int nIndex) {
  m_strSkinName = nIndex >= 1 && nIndex < GetCount() ? m_names[static_cast<size_t>(nIndex)] : CString();
}

int CSkinList::CurrentIndex() const {
  if (m_strSkinName.IsEmpty()) return 0;
  for (int i = 1; i < GetCount(); ++i)
    if (m_names[static_cast<size_t>(i)] == m_strSkinName) return i;
  return 0;
}
