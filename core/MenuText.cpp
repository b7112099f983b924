// Texts of run-time menu entries.
#include "core/MenuText.h"

CString EscapeMenuAmpersands(LPCTSTR lpszText) {
  CString strText = lpszText ? lpszText : "";
  strText.Replace("&", "&&");
  return strText;
}

CString FormatNumberedMenuEntry(TCHAR cMnemonic, LPCTSTR lpszText) {
  CString strEntry;
  strEntry.Format("&%c: %s", cMnemonic, static_cast<LPCTSTR>(EscapeMenuAmpersands(lpszText)));
  return strEntry;
}
