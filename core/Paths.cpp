#include "core/Paths.h"

#include <cstring>

#include "core/AppState.h"
#include "core/Settings.h"

CString GetAppPath() {
  TCHAR szPath[MAX_PATH] = {0};
  GetModuleFileName(NULL, szPath, MAX_PATH);
  // Cut after the last backslash of the module name, double-byte aware, so
  // a Shift_JIS file name whose character ends in 0x5C is not cut inside.
  return GetDirectoryPart(szPath);
}

CString GetUserRootPath() { return GetAppPath() + _T("user\\"); }

CString GetUserPath() {
  if (!g_bMultiUser) return GetAppPath();
  CString strName = g_strUserName;
  if (strName.IsEmpty()) {
    TCHAR szName[UNLEN] = {0};
    DWORD dwSize = UNLEN;
    if (GetUserName(szName, &dwSize)) strName = szName;
  }
  return GetUserRootPath() + strName + _T("\\");
}

CString GetScriptPath() { return GetUserPath() + _T("scripts\\"); }

CString GetResourcePath() {
  // Before the settings exist no skin is chosen.
  CString strSkin = g_pSettings ? g_pSettings->SkinName : CString();
  if (strSkin.IsEmpty()) return GetUserPath() + _T("--unload--\\");
  return GetUserPath() + _T("skins\\") + strSkin + _T("\\");
}

CString GetDirectoryPart(LPCTSTR lpszPath) {
  if (!lpszPath) return CString();
  int nCut = -1;
  for (int i = 0; lpszPath[i]; ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(lpszPath[i])) && lpszPath[i + 1]) {
      ++i;  // the trail byte belongs to the character
      continue;
    }
    if (lpszPath[i] == '\\') nCut = i + 1;
  }
  if (nCut < 0) return CString(lpszPath);
  return CString(lpszPath, nCut);
}

BOOL IsPlainFolderName(LPCTSTR lpszName) {
  if (!lpszName || !*lpszName) return FALSE;
  if (std::strcmp(lpszName, ".") == 0 || std::strcmp(lpszName, "..") == 0) return FALSE;
  for (int i = 0; lpszName[i]; ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(lpszName[i])) && lpszName[i + 1]) {
      ++i;  // the trail byte belongs to the character
      continue;
    }
    if (lpszName[i] == '\\' || lpszName[i] == '/' || lpszName[i] == ':') return FALSE;
  }
  return TRUE;
}

BOOL FileExists(LPCTSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return FALSE;
  HANDLE hFile = CreateFile(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  if (hFile == INVALID_HANDLE_VALUE) return FALSE;
  CloseHandle(hFile);
  return TRUE;
}

BOOL PathExists(LPCTSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return FALSE;
  return GetFileAttributes(lpszPath) != INVALID_FILE_ATTRIBUTES;
}
