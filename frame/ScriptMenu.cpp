#include "frame/ScriptMenu.h"

#include <algorithm>
#include <cstring>

#include <windows.h>

namespace {

// Byte by byte as unsigned bytes: capitals sort before small letters, a
// double-byte character by its lead byte first.
bool ByteLess(const CString& a, const CString& b) {
  return std::strcmp(static_cast<LPCTSTR>(a), static_cast<LPCTSTR>(b)) < 0;
}

// The names of the entries matching the pattern, folders or files only.
std::vector<CString> FindNames(const CString& strPattern, BOOL bFolders) {
  std::vector<CString> names;
  WIN32_FIND_DATA data;
  HANDLE hFind = FindFirstFile(strPattern, &data);
  if (hFind == INVALID_HANDLE_VALUE) return names;
  do {
    const BOOL bFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (bFolder != bFolders) continue;
    if (bFolders && (strcmp(data.cFileName, ".") == 0 || strcmp(data.cFileName, "..") == 0)) continue;
    names.emplace_back(data.cFileName);
  } while (FindNextFile(hFind, &data));
  FindClose(hFind);
  return names;
}

// The folder's volume and index; FALSE when they cannot be read.
BOOL GetFolderId(const CString& strFolder, std::pair<unsigned long long, unsigned long long>& id) {
  HANDLE h = CreateFile(strFolder, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  BY_HANDLE_FILE_INFORMATION info;
  const BOOL bOk = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  if (!bOk) return FALSE;
  id = {info.dwVolumeSerialNumber, (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  return TRUE;
}

}  // namespace

int CScriptMenu::Build(LPCTSTR lpszFolder) {
  m_paths.clear();
  m_root.m_children.clear();
  const CString strFolder = lpszFolder ? lpszFolder : "";
  std::set<FolderId> seen;
  FolderId id;
  if (GetFolderId(strFolder, id)) seen.insert(id);
  Scan(strFolder, m_root, 0, seen);
  return GetCount();
}

void CScriptMenu::Scan(const CString& strFolder, CScriptMenuFolder& folder, int nDepth, std::set<FolderId>& seen) {
  std::vector<CString> subfolders = FindNames(strFolder + "*.*", TRUE);
  std::sort(subfolders.begin(), subfolders.end(), ByteLess);
  for (const CString& strName : subfolders) {
    if (strName[0] == '$') continue;
    const CString strPath = strFolder + strName + "\\";
    // A link back to a folder already listed would list it without end;
    // where a folder cannot say what it is, the depth bounds the scan.
    FolderId id;
    if (GetFolderId(strPath, id) && !seen.insert(id).second) continue;
    if (nDepth + 1 > MAX_DEPTH) continue;
    auto child = std::make_unique<CScriptMenuFolder>(strName);
    Scan(strPath, *child, nDepth + 1, seen);
    folder.m_children.push_back(std::move(child));
  }
  std::vector<CString> scripts;
  for (LPCTSTR lpszPattern : {"*.vbs", "*.js", "*.wsf"})
    for (const CString& strName : FindNames(strFolder + lpszPattern, FALSE)) scripts.push_back(strFolder + strName);
  std::sort(scripts.begin(), scripts.end(), ByteLess);
  for (const CString& strPath : scripts) {
    folder.m_children.push_back(std::make_unique<CScriptMenuItem>(strPath, GetCount()));
    m_paths.push_back(strPath);
  }
}

void CScriptMenu::Run(int n) const {
  if (n < 0 || n >= GetCount()) return;
  // The path as one argument in double quotes; what the host does with it
  // is its own affair.
  const CString strCommand = "wscript.exe \"" + GetPath(n) + "\"";
  ::WinExec(strCommand, SW_SHOWNORMAL);
}
