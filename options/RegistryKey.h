#pragma once
// RegistryKey: holds one open registry key and closes it when it goes.
#include <afx.h>

class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() { Close(); }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Opens the subkey of hParent with the access asked; a key held before is
  // closed first. The result of the open.
  LONG Open(HKEY hParent, LPCTSTR lpszSubKey, REGSAM samDesired = KEY_READ) {
    Close();
    const LONG lResult = RegOpenKeyEx(hParent, lpszSubKey, 0, samDesired, &m_hKey);
    if (lResult != ERROR_SUCCESS) m_hKey = NULL;
    return lResult;
  }
  // Closes the key held; the result of the close, ERROR_SUCCESS when none
  // was held.
  LONG Close() {
    if (m_hKey == NULL) return ERROR_SUCCESS;
    const LONG lResult = RegCloseKey(m_hKey);
    m_hKey = NULL;
    return lResult;
  }
  operator HKEY() const { return m_hKey; }

 private:
  HKEY m_hKey = NULL;
};
