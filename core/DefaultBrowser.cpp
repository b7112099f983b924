#include "core/DefaultBrowser.h"

#include <vector>

#include <afxwin.h>
#include <winreg.h>

#include "core/SystemUtil.h"

const LPCTSTR g_DefaultBrowserTypes[8] = {"file", "ftp", "htmlfile", "mhtmlfile",
                                          "shtmlfile", "http", "https", "InternetShortcut"};

namespace {

constexpr TCHAR kVerb[] = "Tarnwick";

// Closes the key when it goes out of scope, so every early return closes
// what was opened so far.
class CRegKeyHolder {
 public:
  CRegKeyHolder() = default;
  ~CRegKeyHolder() { Close(); }
  // Copying is ruled out because two holders of one handle would close it twice.
  CRegKeyHolder(const CRegKeyHolder&) = delete;
  CRegKeyHolder& operator=(const CRegKeyHolder&) = delete;
  // Lets a holder be passed where the registry API wants an output handle. Use it only on an empty
  // holder, since a handle already held would be overwritten without being closed.
  HKEY* operator&() { return &m_hKey; }
  operator HKEY() const { return m_hKey; }
  void Close() {
    if (m_hKey != NULL) RegCloseKey(m_hKey);
    m_hKey = NULL;
  }

 private:
  HKEY m_hKey = NULL;
};

// Opens the key if it exists and creates it otherwise, so existing values and subkeys are kept.
BOOL CreateKey(HKEY hParent, LPCTSTR lpszName, CRegKeyHolder& key) {
  DWORD dwDisposition = 0;
  return RegCreateKeyExA(hParent, lpszName, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &key,
                         &dwDisposition) == ERROR_SUCCESS;
}

BOOL SetDefaultValue(HKEY hKey, const CString& strValue) {
  return RegSetValueExA(hKey, NULL, 0, REG_SZ, reinterpret_cast<const BYTE*>(static_cast<LPCTSTR>(strValue)),
                        strValue.GetLength() + 1) == ERROR_SUCCESS;
}

// The key's default string; FALSE when it has none or it is not a string.
BOOL GetDefaultValue(HKEY hKey, CString& strValue) {
  DWORD dwType = 0;
  DWORD dwSize = 0;
  // The first query asks only for type and size, and the second reads the data. The buffer has one
  // extra character so that a NUL can be added even when the stored data fills dwSize completely.
  if (RegQueryValueExA(hKey, NULL, NULL, &dwType, NULL, &dwSize) != ERROR_SUCCESS) return FALSE;
  if (dwType != REG_SZ && dwType != REG_EXPAND_SZ) return FALSE;
  CString strBuffer;
  LPTSTR p = strBuffer.GetBuffer(static_cast<int>(dwSize) + 1);
  if (RegQueryValueExA(hKey, NULL, NULL, &dwType, reinterpret_cast<LPBYTE>(p), &dwSize) != ERROR_SUCCESS) {
    strBuffer.ReleaseBuffer(0);
    return FALSE;
  }
  p[dwSize] = '\0';  // the stored string need not carry its NUL
  strBuffer.ReleaseBuffer();
  strValue = strBuffer;
  return TRUE;
}

// Deletes the key below hParent with everything under it, depth first,
// always taking the first remaining subkey.
BOOL DeleteKeyTree(HKEY hParent, LPCTSTR lpszName) {
  // Outside Windows NT, RegDeleteKey removes subkeys by itself. On NT it fails while subkeys
  // remain, so they are deleted first below.
  if (!IsWindowsNT()) return RegDeleteKeyA(hParent, lpszName) == ERROR_SUCCESS;
  {
    CRegKeyHolder key;
    if (RegOpenKeyExA(hParent, lpszName, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return FALSE;
    for (;;) {
      TCHAR szChild[256];
      DWORD dwLength = sizeof(szChild);
      // Index 0 is right on each round because the previous child has just been deleted and the
      // rest moved up. A child that cannot be deleted must end the function, or the loop would
      // meet it forever. dwLength is set anew because the call overwrites it.
      if (RegEnumKeyExA(key, 0, szChild, &dwLength, NULL, NULL, NULL, NULL) != ERROR_SUCCESS) break;
      if (!DeleteKeyTree(key, szChild)) return FALSE;
    }
  }
  // The inner block has closed its handle by now; an open handle would keep the deleted key
  // pending.
  return RegDeleteKeyA(hParent, lpszName) == ERROR_SUCCESS;
}

BOOL SetShellVerb(LPCTSTR lpszType, LPCTSTR lpszProgramPath, LPCTSTR lpszVerb) {
  CRegKeyHolder type, shell, verb, command;
  if (!CreateKey(HKEY_CLASSES_ROOT, lpszType, type)) return FALSE;
  if (!CreateKey(type, "shell", shell) || !SetDefaultValue(shell, lpszVerb)) return FALSE;
  if (!CreateKey(shell, lpszVerb, verb) || !SetDefaultValue(verb, lpszVerb)) return FALSE;
  CString strCommand;
  // Both parts are quoted so that paths with spaces stay whole, and %% yields a literal percent
  // sign. For C:\App\app.exe the result is "C:\App\app.exe" "%1", where the shell puts the file or
  // address in place of %1.
  strCommand.Format("\"%s\" \"%%1\"", lpszProgramPath);
  return CreateKey(verb, "command", command) && SetDefaultValue(command, strCommand);
}

BOOL ClearShellVerb(LPCTSTR lpszType, LPCTSTR lpszVerb) {
  CRegKeyHolder type, shell;
  if (!CreateKey(HKEY_CLASSES_ROOT, lpszType, type)) return FALSE;
  if (RegOpenKeyExA(type, "shell", 0, KEY_ALL_ACCESS, &shell) != ERROR_SUCCESS) return FALSE;
  CString strDefault;
  // The default is blanked only if it still names this verb, so another program that has become
  // the default since then keeps its place. The verb's own key is removed either way.
  if (GetDefaultValue(shell, strDefault) && strDefault == lpszVerb && !SetDefaultValue(shell, "")) return FALSE;
  return DeleteKeyTree(shell, lpszVerb);
}

}  // namespace

BOOL RegisterShellVerb(LPCTSTR lpszType, LPCTSTR lpszProgramPath, LPCTSTR lpszVerb, BOOL bSet) {
  return bSet ? SetShellVerb(lpszType, lpszProgramPath, lpszVerb) : ClearShellVerb(lpszType, lpszVerb);
}

BOOL IsShellVerbDefault(LPCTSTR lpszType, LPCTSTR lpszVerb) {
  CString strKey;
  strKey.Format("%s\\shell", lpszType);
  CRegKeyHolder shell;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, strKey, 0, KEY_ALL_ACCESS, &shell) != ERROR_SUCCESS) return FALSE;
  CString strDefault;
  // The comparison is case-sensitive, and a missing or non-string default counts as not set.
  return GetDefaultValue(shell, strDefault) && strDefault == lpszVerb;
}

// One type that has another default is enough for FALSE; the loop stops at the first such type.
BOOL IsDefaultBrowser() {
  for (LPCTSTR lpszType : g_DefaultBrowserTypes) {
    if (!IsShellVerbDefault(lpszType, kVerb)) return FALSE;
  }
  return TRUE;
}

CString GetProgramFilePath() {
  // The first argument is the program as it was started, often relative to
  // the folder it was started from; the shell starts the registered command
  // from anywhere, so it must name the program file in full.
  std::vector<TCHAR> buffer(MAX_PATH);
  for (;;) {
    const DWORD dwLength = GetModuleFileName(NULL, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (dwLength == 0) return CString();
    if (dwLength < buffer.size() - 1) return CString(buffer.data(), static_cast<int>(dwLength));
    buffer.resize(buffer.size() * 2);
  }
}

BOOL RegisterDefaultBrowser(BOOL bSet) {
  const CString strProgram = GetProgramFilePath();
  for (LPCTSTR lpszType : g_DefaultBrowserTypes) RegisterShellVerb(lpszType, strProgram, kVerb, bSet);
  return TRUE;
}
