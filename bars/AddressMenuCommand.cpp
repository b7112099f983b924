// The address menu's command texts.
#include "bars/AddressMenuCommand.h"

#include <cstring>
#include <string>

#include "bars/AddressMenuItem.h"

namespace {

// Turns an entry's command text into what is finally run: a command line, a URL, a command number
// or a new-tab choice. Both Expand functions fill a table of placeholders and pass it to Expand,
// which makes a single pass and keeps no state between calls.
struct Placeholder {
  const char* name;
  const char* value;
  bool bQuoteSafe;  // each '"' of the value becomes %22
};

CString Expand(LPCTSTR lpszCommand, const Placeholder* pPlaceholders, size_t nCount) {
  std::string out;
  if (lpszCommand == nullptr) return CString();
  const char* p = lpszCommand;
  while (*p) {
    const Placeholder* pMatch = nullptr;
    if (*p == '{') {
      for (size_t i = 0; i < nCount; ++i) {
        if (std::strncmp(p, pPlaceholders[i].name, std::strlen(pPlaceholders[i].name)) == 0) {
          pMatch = &pPlaceholders[i];
          break;
        }
      }
    }
    // A '{' that starts no known name is copied like any other character, so "{X}" stays as it is.
    if (pMatch == nullptr) {
      out.push_back(*p++);
      continue;
    }
    // A null value counts as empty: the placeholder just disappears.
    for (const char* v = pMatch->value ? pMatch->value : ""; *v; ++v) {
      if (pMatch->bQuoteSafe && *v == '"')
        out += "%22";
      else
        out.push_back(*v);
    }
    // Only the template pointer moves on, past the name. An address that itself contains
    // "{INI_DIR}" is therefore inserted literally.
    p += std::strlen(pMatch->name);
  }
  return CString(std::string_view(out));
}

}  // namespace

CString ExpandApplicationCommand(LPCTSTR lpszCommand, LPCTSTR lpszAddress, LPCTSTR lpszAppDir,
                                 LPCTSTR lpszUserDir) {
  const Placeholder placeholders[] = {
      {"{URL}", lpszAddress, true},
      {"{TARNWICK_DIR}", lpszAppDir, false},
      {"{INI_DIR}", lpszUserDir, false},
  };
  return Expand(lpszCommand, placeholders, std::size(placeholders));
}

CString ExpandURLTemplate(LPCTSTR lpszTemplate, LPCTSTR lpszAddress) {
  const Placeholder placeholders[] = {{"{URL}", lpszAddress, false}};
  return Expand(lpszTemplate, placeholders, std::size(placeholders));
}

UINT ParseViewCommandNumber(LPCTSTR lpszText) {
  if (lpszText == nullptr) return 0;
  const char* p = lpszText;
  while (*p == ' ' || *p == '\t') ++p;
  UINT nValue = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    nValue = nValue * 10 + static_cast<UINT>(*p - '0');
    // Checked after each digit, so nValue is at most 655359 and cannot overflow. "70000" fails at
    // its fifth digit, while "120x" gives 120.
    if (nValue > 65535) return 0;
  }
  return nValue;
}

BOOL ChooseNewWindow(int nWindowMode, BOOL bShiftDown, BOOL bAddressBarNewWindow) {
  if (nWindowMode == ADDRMENU_NEW_WINDOW) return TRUE;
  if (nWindowMode == ADDRMENU_CURRENT_WINDOW) return FALSE;
  // Both flags are reduced to 0 or 1 first, since a BOOL may hold another nonzero value and 2 ^ 1
  // would count as true.
  return (bShiftDown ? 1 : 0) ^ (bAddressBarNewWindow ? 1 : 0);
}
