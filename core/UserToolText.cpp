#include "core/UserToolText.h"

CString EncodeURLForToolArgument(LPCTSTR lpszURL) {
  static const char kHex[] = "0123456789ABCDEF";
  CString strOut;
  for (const char* p = lpszURL ? lpszURL : ""; *p; ++p) {
    const unsigned char ch = static_cast<unsigned char>(*p);
    if (ch == '"' || ch == ' ' || ch < 0x20 || ch == 0x7F) {
      strOut += '%';
      strOut += kHex[ch >> 4];
      strOut += kHex[ch & 0x0F];
    } else {
      strOut += static_cast<char>(ch);
    }
  }
  return strOut;
}

CString ExpandUserToolURL(LPCTSTR lpszText, LPCTSTR lpszURL) {
  CString strText = lpszText ? lpszText : "";
  if (strText.Find(_T("{URL}")) < 0) return strText;
  strText.Replace(_T("{URL}"), EncodeURLForToolArgument(lpszURL));
  return strText;
}
