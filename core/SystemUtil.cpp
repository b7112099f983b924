#include "core/SystemUtil.h"

#include <cstring>

#include <objbase.h>
#include <urlmon.h>

namespace {

// The key state says "held" only with the down bit; the lowest bit alone
// means "pressed since the last query" and is stale.
BOOL IsKeyHeld(int nVirtKey) {
  // The down bit is the sign bit of the SHORT, so a held key gives -32768 or -32767, which pass
  // the test, while 1 does not.
  SHORT nState = GetAsyncKeyState(nVirtKey);
  return nState != 0 && nState != 1;
}

BOOL GetVersionInfo(OSVERSIONINFO& osvi) {
  std::memset(&osvi, 0, sizeof osvi);
  // GetVersionEx fails unless the size field is set beforehand.
  osvi.dwOSVersionInfoSize = sizeof osvi;
  return GetVersionEx(&osvi);
}

// Text of a global block up to its NUL, never past the block's end.
CString CopyGlobalText(HGLOBAL hData) {
  // GlobalSize may exceed what was asked for at allocation, so it only bounds the search: "abc"
  // and its NUL in a 16-byte block give length 3, and a block without a NUL gives all 16.
  SIZE_T nSize = GlobalSize(hData);
  LPCSTR pText = static_cast<LPCSTR>(GlobalLock(hData));
  if (!pText) return CString();
  const void* pEnd = std::memchr(pText, 0, nSize);
  SIZE_T nLength = pEnd ? static_cast<SIZE_T>(static_cast<LPCSTR>(pEnd) - pText) : nSize;
  CString strText(pText, static_cast<int>(nLength));
  GlobalUnlock(hData);
  return strText;
}

// The caller owns the returned reference and must Release it; NULL means there is nothing to
// release.
IInternetZoneManager* CreateZoneManager() {
  IInternetZoneManager* pManager = NULL;
  HRESULT hr = CoCreateInstance(CLSID_InternetZoneManager, NULL, CLSCTX_INPROC_SERVER, IID_IInternetZoneManager,
                                reinterpret_cast<void**>(&pManager));
  return SUCCEEDED(hr) ? pManager : NULL;
}

const int kMaxKeyLevels = 10;
const int kMaxKeyName = 255;
const DWORD kValueBufferSize = 256;

}  // namespace

BOOL IsWindowsNT() {
  OSVERSIONINFO osvi;
  return GetVersionInfo(osvi) && osvi.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

BOOL IsWindowsXP() {
  OSVERSIONINFO osvi;
  if (!GetVersionInfo(osvi) || osvi.dwPlatformId != VER_PLATFORM_WIN32_NT) return FALSE;
  // 5.1 and 5.2 pass; 5.0 and 6.0 do not.
  return osvi.dwMajorVersion == 5 && osvi.dwMinorVersion != 0;
}

BOOL IsShiftDown() { return IsKeyHeld(VK_SHIFT); }
BOOL IsCtrlDown() { return IsKeyHeld(VK_CONTROL); }
BOOL IsAltDown() { return IsKeyHeld(VK_MENU); }

BOOL RunProgram(LPCTSTR lpszApplication, LPCTSTR lpszCommandLine, int nShowCmd) {
  // CreateProcess may write into the command line: give it a copy.
  CString strCommandLine = lpszCommandLine ? lpszCommandLine : _T("");
  // The pointer stays valid only until ReleaseBuffer, so that call has to come after
  // CreateProcess.
  LPTSTR lpszLine = strCommandLine.GetBuffer(strCommandLine.GetLength());
  STARTUPINFO si;
  std::memset(&si, 0, sizeof si);
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = static_cast<WORD>(nShowCmd);
  PROCESS_INFORMATION pi;
  std::memset(&pi, 0, sizeof pi);
  // CreateProcess takes the program from the command line only when this argument is NULL, so an
  // empty name is turned into NULL.
  LPCTSTR lpszApp = (lpszApplication && *lpszApplication) ? lpszApplication : NULL;
  BOOL bStarted = CreateProcess(lpszApp, lpszLine, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi);
  strCommandLine.ReleaseBuffer();
  if (!bStarted) return FALSE;
  // Closing the handles does not end the started program; keeping them would leak two per call.
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return TRUE;
}

BOOL GetFileVersionString(LPTSTR lpszBuffer, int nSize, LPCTSTR lpszPath) {
  if (!lpszBuffer || nSize <= 0 || !lpszPath) return FALSE;
  DWORD dwHandle = 0;
  DWORD dwInfoSize = GetFileVersionInfoSize(lpszPath, &dwHandle);
  if (dwInfoSize == 0) return FALSE;
  // VerQueryValue returns pointers into this block, so the text is copied out before LocalFree.
  LPVOID pInfo = LocalAlloc(LPTR, dwInfoSize);
  if (!pInfo) return FALSE;
  BOOL bResult = FALSE;
  WORD* pTranslation = NULL;
  UINT nLength = 0;
  if (GetFileVersionInfo(lpszPath, dwHandle, dwInfoSize, pInfo) &&
      VerQueryValue(pInfo, _T("\\VarFileInfo\\Translation"), reinterpret_cast<LPVOID*>(&pTranslation), &nLength) &&
      nLength >= 2 * sizeof(WORD)) {
    CString strQuery;
    // The first pair is language and code page: 0x0409 and 0x04e4 give
    // "\StringFileInfo\040904e4\FileVersion".
    strQuery.Format(_T("\\StringFileInfo\\%04x%04x\\%s"), pTranslation[0], pTranslation[1], _T("FileVersion"));
    LPTSTR lpszValue = NULL;
    if (VerQueryValue(pInfo, strQuery, reinterpret_cast<LPVOID*>(&lpszValue), &nLength) && lpszValue) {
      lstrcpyn(lpszBuffer, lpszValue, nSize);
      bResult = TRUE;
    }
  }
  LocalFree(pInfo);
  return bResult;
}

CString GetClipboardText(BOOL bUseOle) {
  CString strText;
  if (!bUseOle) {
    // The format is tested first, so when either test fails the clipboard is not open and needs no
    // closing.
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(NULL)) return strText;
    // The handle still belongs to the clipboard: its text is copied before CloseClipboard, and it
    // is not freed here.
    if (HANDLE hData = GetClipboardData(CF_TEXT)) strText = CopyGlobalText(hData);
    CloseClipboard();
    return strText;
  }
  IDataObject* pDataObject = NULL;
  if (FAILED(OleGetClipboard(&pDataObject)) || !pDataObject) return strText;
  FORMATETC fmt = {CF_TEXT, NULL, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM stg;
  std::memset(&stg, 0, sizeof stg);
  if (SUCCEEDED(pDataObject->GetData(&fmt, &stg))) {
    if (stg.tymed == TYMED_HGLOBAL && stg.hGlobal) strText = CopyGlobalText(stg.hGlobal);
    ReleaseStgMedium(&stg);
  }
  pDataObject->Release();
  return strText;
}

BOOL SetClipboardText(LPCTSTR lpszText, HWND hWndOwner) {
  if (!lpszText || !*lpszText) return FALSE;
  SIZE_T nBytes = lstrlen(lpszText) + 1;
  HGLOBAL hData = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, nBytes);
  if (!hData) return FALSE;
  LPVOID pData = GlobalLock(hData);
  if (!pData) {
    GlobalFree(hData);
    return FALSE;
  }
  std::memcpy(pData, lpszText, nBytes);
  GlobalUnlock(hData);
  // The block is ours until the clipboard takes it: free it on every way out
  // before that.
  if (!OpenClipboard(hWndOwner)) {
    GlobalFree(hData);
    return FALSE;
  }
  EmptyClipboard();
  BOOL bSet = SetClipboardData(CF_TEXT, hData) != NULL;
  CloseClipboard();
  // After a successful SetClipboardData the system owns the block, and freeing it would break the
  // clipboard.
  if (!bSet) GlobalFree(hData);
  return bSet;
}

CString CopyString(LPCTSTR lpszText) { return CString(lpszText); }

DWORD GetZonePolicy(DWORD dwAction) {
  IInternetZoneManager* pManager = CreateZoneManager();
  if (!pManager) return 0;
  DWORD dwPolicy = 0;
  if (FAILED(pManager->GetZoneActionPolicy(URLZONE_INTERNET, dwAction, reinterpret_cast<BYTE*>(&dwPolicy),
                                           sizeof dwPolicy, URLZONEREG_DEFAULT)))
    dwPolicy = 0;
  pManager->Release();
  return dwPolicy;
}

// A policy that cannot be read comes back as 0, which is not URLPOLICY_DISALLOW, so the answer is
// then FALSE.
BOOL IsZonePolicyDisallowed(DWORD dwAction) { return GetZonePolicy(dwAction) == URLPOLICY_DISALLOW; }

BOOL SetZonePolicy(DWORD dwAction, DWORD dwPolicy) {
  IInternetZoneManager* pManager = CreateZoneManager();
  if (!pManager) return FALSE;
  BOOL bResult = FALSE;
  if (SUCCEEDED(pManager->SetZoneActionPolicy(URLZONE_INTERNET, dwAction, reinterpret_cast<BYTE*>(&dwPolicy),
                                              sizeof dwPolicy, URLZONEREG_DEFAULT))) {
    // The zone now differs from its template: show its level as custom.
    ZONEATTRIBUTES za;
    std::memset(&za, 0, sizeof za);
    za.cbSize = sizeof za;
    if (SUCCEEDED(pManager->GetZoneAttributes(URLZONE_INTERNET, &za))) {
      za.dwTemplateCurrentLevel = URLTEMPLATE_CUSTOM;
      bResult = SUCCEEDED(pManager->SetZoneAttributes(URLZONE_INTERNET, &za));
    }
  }
  pManager->Release();
  // FALSE can also follow a policy that was already stored, since a failure in the attribute steps
  // does not undo it.
  return bResult;
}

CString GetIEPath() {
  CRegistryValue value(HKEY_LOCAL_MACHINE, _T("SOFTWARE\\Classes\\Applications\\iexplore.exe\\shell\\open\\command\\"));
  CString strPath = value.Read();
  strPath.MakeUpper();
  // Dropping the opening quote and cutting after ".EXE" also loses the closing quote and
  // arguments: "C:\X\IEXPLORE.EXE" %1 in the registry becomes C:\X\IEXPLORE.EXE.
  if (!strPath.IsEmpty() && strPath[0] == '"') strPath.Delete(0);
  int nExe = strPath.Find(_T(".EXE"));
  if (nExe < 0) return _T("C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE");
  return strPath.Left(nExe + 4);
}

CRegistryValue::CRegistryValue(HKEY hRoot, LPCTSTR lpszPath) : m_hRoot(hRoot), m_strPath(lpszPath) {}

CRegistryValue::~CRegistryValue() {}

CString CRegistryValue::Read() const {
  CString strResult;
  // Requires a backslash after the first character, so the loop below finds at least one key and
  // strKeys[0] is set.
  if (m_strPath.Find('\\', 1) < 0) return strResult;

  // The key names are the parts followed by a backslash; the rest names the
  // value.
  CString strKeys[kMaxKeyLevels];
  int nKeys = 0;
  int nStart = 0;
  for (int nSlash = m_strPath.Find('\\'); nSlash >= 0; nSlash = m_strPath.Find('\\', nStart)) {
    // Tested before storing, so an eleventh key name cannot overrun the array.
    if (nKeys == kMaxKeyLevels || nSlash - nStart > kMaxKeyName) return strResult;
    strKeys[nKeys++] = m_strPath.Mid(nStart, nSlash - nStart);
    nStart = nSlash + 1;
  }
  // For "A\B\v" the keys are A and B and the value is v; a path ending in a backslash leaves this
  // empty.
  CString strValueName = m_strPath.Mid(nStart);

  HKEY hKeys[kMaxKeyLevels] = {NULL};
  int nOpen = 0;
  if (RegOpenKeyEx(m_hRoot, strKeys[0], 0, KEY_READ | KEY_WRITE, &hKeys[0]) == ERROR_SUCCESS) {
    nOpen = 1;
    while (nOpen < nKeys) {
      DWORD dwDisposition = 0;
      if (RegCreateKeyEx(hKeys[nOpen - 1], strKeys[nOpen], 0, NULL, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                         NULL, &hKeys[nOpen], &dwDisposition) != ERROR_SUCCESS)
        break;
      // nOpen counts the keys that are really open, so the closing loop, deepest first, is right
      // after a break too.
      ++nOpen;
    }
    if (nOpen == nKeys) {
      // One byte more than the value may fill: a string that fills all 256
      // bytes is returned without its NUL.
      BYTE buffer[kValueBufferSize + 1] = {0};
      DWORD dwType = 0;
      DWORD dwSize = kValueBufferSize;
      // A value longer than 256 bytes fails with ERROR_MORE_DATA, so it reads as empty rather than
      // cut short.
      if (RegQueryValueEx(hKeys[nOpen - 1], strValueName, NULL, &dwType, buffer, &dwSize) == ERROR_SUCCESS) {
        buffer[dwSize < kValueBufferSize ? dwSize : kValueBufferSize] = 0;
        strResult = reinterpret_cast<LPCSTR>(buffer);
      }
    }
  }
  while (nOpen > 0) RegCloseKey(hKeys[--nOpen]);
  if (strResult == _T("--NULLSTRING--")) strResult.Empty();
  return strResult;
}
