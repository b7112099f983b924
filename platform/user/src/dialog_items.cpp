// The calls on a dialog's items, and dialog units.
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

#include "user/src/lower_api.h"

#include "user/internal/dialog.h"

using namespace tw::user;

// Reads and changes a dialog's controls by id, and converts dialog units to pixels. Most calls
// find the control with GetDlgItem and forward to a window text call or a button message, with a
// zero result when the control is missing. The integer calls are built on the text calls.
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND h = GetDlgItem(dialog, id);
  return h ? SetWindowTextA(h, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
  HWND h = GetDlgItem(dialog, id);
  if (!h) {
    // A missing control still leaves the caller a terminated empty string.
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowTextA(h, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  // The longest text, "-2147483648", takes 12 bytes with its terminator.
  char buf[16];
  if (is_signed)
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
  else
    std::snprintf(buf, sizeof buf, "%u", value);
  return SetDlgItemTextA(dialog, id, buf);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  if (translated) *translated = FALSE;
  char buf[64];
  // An empty text also has length 0, so the second lookup tells it apart from a missing control.
  if (!GetDlgItemTextA(dialog, id, buf, sizeof buf) && !GetDlgItem(dialog, id)) return 0;
  const char* p = buf;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (is_signed && *p == '-') {
    negative = true;
    ++p;
  }
  // At least one digit is required, but whatever follows the digits is ignored: "12ab" gives 12.
  if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
  unsigned long long v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    v = v * 10 + static_cast<unsigned>(*p - '0');
    // Checked after each digit, so v stays far below the 64-bit limit however long the text is.
    if (v > 0xFFFFFFFFull) return 0;
  }
  if (is_signed) {
    if (negative ? v > 2147483648ull : v > 2147483647ull) return 0;
    if (translated) *translated = TRUE;
    long long s = negative ? -static_cast<long long>(v) : static_cast<long long>(v);
    // A negative value comes back as its 32-bit pattern: "-5" gives 0xFFFFFFFB.
    return static_cast<UINT>(static_cast<int>(s));
  }
  if (translated) *translated = TRUE;
  return static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND h = GetDlgItem(dialog, id);
  if (!h) return FALSE;
  SendMessageA(h, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND h = GetDlgItem(dialog, id);
  return h ? static_cast<UINT>(SendMessageA(h, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    int id = GetDlgCtrlID(c);
    // Controls outside the id range are untouched. A check_id outside the range clears the whole
    // group.
    if (id >= first_id && id <= last_id) SendMessageA(c, BM_SETCHECK, id == check_id ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND h = GetDlgItem(dialog, id);
  return h ? SendMessageA(h, msg, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (!rect || !dialog_state(dialog)) return FALSE;
  // Each edge is rounded on its own, so a width can differ from converting it directly: 1 to 3
  // becomes 2 to 5, 3 pixels, while 2 units alone give 4.
  rect->left = dlu_to_px(rect->left, false);
  rect->right = dlu_to_px(rect->right, false);
  rect->top = dlu_to_px(rect->top, true);
  rect->bottom = dlu_to_px(rect->bottom, true);
  return TRUE;
}

// Width in the low word, height in the high word; these must match kBaseX and kBaseY, which
// dlu_to_px uses.
LONG GetDialogBaseUnits() { return MAKELONG(7, 13); }
