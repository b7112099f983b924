// The address menu's command texts.
#include "bars/AddressMenuCommand.h"

#include <cstring>
#include <string>

#include "bars/AddressMenuItem.h"
#include "core/CommandLine.h"

namespace {

// Every "{URL}" of the template becomes the text as it is; one pass, so the
// text is never searched again.
CString ReplaceURLPlaceholder(LPCTSTR lpszTemplate, LPCTSTR lpszText) {
  static constexpr char kURL[] = "{URL}";
  // The array's size counts the closing NUL, so the length compared is 5.
  static constexpr std::size_t kURLLength = sizeof kURL - 1;
  std::string out;
  if (lpszTemplate == nullptr) return CString();
  const char* pText = lpszText ? lpszText : "";
  // With the text "x", "a{URL}b{URL}" gives "axbx". Only the template is scanned, so a "{URL}"
  // inside the text is copied and not expanded. The match is case-sensitive, and strncmp stops at
  // the template's end.
  for (const char* p = lpszTemplate; *p;) {
    if (std::strncmp(p, kURL, kURLLength) == 0) {
      out += pText;
      p += kURLLength;
    } else {
      out.push_back(*p++);
    }
  }
  return CString(std::string_view(out));
}

}  // namespace

CString ExpandApplicationCommand(LPCTSTR lpszCommand, LPCTSTR lpszAddress, LPCTSTR lpszAppDir,
                                 LPCTSTR lpszUserDir) {
  // The table holds the callers' pointers, so the strings must live until ExpandCommandLine
  // returns.
  const CommandLineValue values[] = {
      {"{URL}", lpszAddress},
      {"{TARNWICK_DIR}", lpszAppDir},
      {"{INI_DIR}", lpszUserDir},
  };
  return ExpandCommandLine(lpszCommand, values, std::size(values));
}

CString ExpandURLTemplate(LPCTSTR lpszTemplate, LPCTSTR lpszAddress) {
  return ReplaceURLPlaceholder(lpszTemplate, lpszAddress);
}

UINT ParseViewCommandNumber(LPCTSTR lpszText) {
  if (lpszText == nullptr) return 0;
  const char* p = lpszText;
  while (*p == ' ' || *p == '\t') ++p;
  UINT nValue = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    nValue = nValue * 10 + static_cast<UINT>(*p - '0');
    // Checked after each digit, so the value never passes 655359 and cannot overflow. "70000"
    // gives 0, while "12abc" gives 12.
    if (nValue > 65535) return 0;
  }
  return nValue;
}

BOOL ChooseNewWindow(int nWindowMode, BOOL bShiftDown, BOOL bAddressBarNewWindow) {
  if (nWindowMode == ADDRMENU_NEW_WINDOW) return TRUE;
  if (nWindowMode == ADDRMENU_CURRENT_WINDOW) return FALSE;
  // Both flags are reduced to 0 or 1 first, because a BOOL may hold any non-zero value and 2 XOR 1
  // would count as true.
  return (bShiftDown ? 1 : 0) ^ (bAddressBarNewWindow ? 1 : 0);
}
