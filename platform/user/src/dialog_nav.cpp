// Keyboard navigation in dialogs: tab stops, groups, mnemonics and the
// dialog keys of IsDialogMessageA.
#include <cctype>
#include <vector>

#include "user/src/lower_api.h"

#include "user/src/mnemonic.h"
#include "user/internal/dialog.h"

namespace tw::user {
namespace {

// Keyboard handling for dialogs works on the dialog's direct children, taken in window order and
// picked by their own style bits. IsDialogMessageA sorts each message: key presses go to
// dialog_key, characters and Alt characters to run_mnemonic, and what neither consumes is
// translated and dispatched there. Before most steps the control is asked through WM_GETDLGCODE
// whether it wants the input itself. Tab and group searches both start from the direct child that
// holds the given control, so a focus deep inside a compound control still counts as one stop.
DWORD style_of(HWND h) { return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE)); }

// Visible and enabled by the control's own styles: the dialog itself may
// still be hidden.
bool usable(HWND h) { return (style_of(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

DWORD ex_style_of(HWND h) { return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_EXSTYLE)); }

// A shown child whose own controls take part in the dialog's navigation in
// its place (a dialog made with DS_CONTROL, or any WS_EX_CONTROLPARENT).
bool control_parent(HWND h) { return (ex_style_of(h) & WS_EX_CONTROLPARENT) && (style_of(h) & WS_VISIBLE); }

void collect(HWND parent, std::vector<HWND>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (control_parent(c))
      collect(c, out);
    else
      out.push_back(c);
}

// The dialog's controls in order, those of control parents in their place.
std::vector<HWND> children(HWND dialog) {
  std::vector<HWND> out;
  collect(dialog, out);
  return out;
}

// The control of children(dialog) that holds control (control itself when
// it is one).
HWND direct_child(HWND dialog, HWND control) {
  while (control) {
    HWND parent = GetParent(control);
    if (!parent || parent == dialog || control_parent(parent)) break;
    control = parent;
  }
  return control;
}

// The dialog whose keys a message of `dialog` takes: a child dialog made
// with DS_CONTROL is part of the dialog around it.
HWND key_dialog(HWND dialog) {
  while ((style_of(dialog) & (WS_CHILD | DS_CONTROL)) == (WS_CHILD | DS_CONTROL)) {
    HWND parent = GetParent(dialog);
    if (!parent || !dialog_state(parent)) break;
    dialog = parent;
  }
  return dialog;
}

// With a message the control can answer for that very key; with null it only describes its general
// kind.
LRESULT dlg_code(HWND h, MSG* msg) {
  return SendMessageA(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

// Upper case here matches the upper case that run_mnemonic passes down, which makes the comparison
// ignore case.
char mnemonic_of(const std::string& text) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(tw::user::mnemonic_char(text))));
}

// Text beyond 511 characters is cut, so a mnemonic further on is not found.
std::string text_of(HWND h) {
  char buf[512];
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

// The control after `from` (wrapping) whose text has the mnemonic c.
HWND find_mnemonic(HWND dialog, HWND from, char c) {
  std::vector<HWND> list = children(dialog);
  if (list.empty()) return nullptr;
  std::size_t start = 0;
  // The search begins just after `from` and reaches `from` itself last. With 4 children and `from`
  // at index 3, start is 4 and the modulo gives the order 0, 1, 2, 3. When `from` is not in the
  // list the search begins at 0.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == from) start = i + 1;
  for (std::size_t n = 0; n < list.size(); ++n) {
    HWND h = list[(start + n) % list.size()];
    if (!usable(h)) continue;
    LRESULT code = dlg_code(h, nullptr);
    // Static text with SS_NOPREFIX shows its ampersands literally and so has no mnemonic. The
    // DLGC_BUTTON test is needed because the same style bit means something else in a button.
    if ((code & DLGC_STATIC) && (style_of(h) & SS_NOPREFIX) && !(code & DLGC_BUTTON)) continue;
    if (mnemonic_of(text_of(h)) == c) return h;
  }
  return nullptr;
}

bool run_mnemonic(HWND dialog, char c) {
  HWND target = find_mnemonic(dialog, direct_child(dialog, GetFocus()), static_cast<char>(std::toupper(c)));
  if (!target) return false;
  LRESULT code = dlg_code(target, nullptr);
  if (code & DLGC_STATIC) {
    // A label or group box: the focus goes to the control it names.
    if (HWND next = GetNextDlgTabItem(dialog, target, FALSE)) dialog_set_focus(dialog, next);
    return true;
  }
  dialog_set_focus(dialog, target);
  // Focus moves first, so the button already holds it when its click handler runs.
  if (code & DLGC_BUTTON) SendMessageA(target, BM_CLICK, 0, 0);
  return true;
}

// Acts as a click on the button with this id. When the dialog has no such button, WM_COMMAND is
// still sent, with a null handle; when the button is disabled there is only a beep.
void press(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// The arrow counts as handled even when there is nowhere to go, so it never reaches the control as
// an ordinary key.
bool arrow(HWND dialog, HWND focus, bool previous) {
  HWND next = GetNextDlgGroupItem(dialog, focus, previous);
  if (!next || next == focus) return true;
  dialog_set_focus(dialog, next);
  // Only automatic radio buttons are clicked on arrival, so the selection follows the focus; other
  // controls in the group merely receive it.
  if ((dlg_code(next, nullptr) & DLGC_RADIOBUTTON) && (style_of(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
    SendMessageA(next, BM_CLICK, 0, 0);
  return true;
}

// True when the key was a dialog key and has been handled.
bool dialog_key(HWND dialog, MSG* msg) {
  HWND focus = msg->hwnd;
  LRESULT code = dlg_code(focus, msg);
  // The control claimed this key, so it takes the ordinary translate and dispatch route, Enter and
  // Escape included.
  if (code & (DLGC_WANTMESSAGE | DLGC_WANTALLKEYS)) return false;
  switch (msg->wParam) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      // With lParam 0, wParam is a direction: 1 for the previous stop, 0 for the next.
      SendMessageA(dialog, WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (code & DLGC_WANTARROWS) return false;
      return arrow(dialog, direct_child(dialog, focus), msg->wParam == VK_LEFT || msg->wParam == VK_UP);
    case VK_RETURN:
      press(dialog, dialog_enter_id(dialog));
      return true;
    case VK_ESCAPE:
      press(dialog, IDCANCEL);
      return true;
    default:
      return false;
  }
}

bool belongs_to(HWND dialog, HWND h) { return h == dialog || IsChild(dialog, h); }

}  // namespace

}  // namespace tw::user

using namespace tw::user;

// Returns the nearest usable child with WS_TABSTOP, wrapping at the ends. When no child qualifies,
// control comes back unchanged, which may be null.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> list = children(dialog);
  const std::size_t n = list.size();
  HWND from = direct_child(dialog, control);
  std::size_t at = n;
  for (std::size_t i = 0; i < n; ++i)
    if (list[i] == from) at = i;
  // Without a starting child the walk covers the list from its first entry, or from its last when
  // going back. Otherwise it ends on the starting child: from index 1 of 4, going back visits 0,
  // 3, 2, 1.
  for (std::size_t step = 1; step <= n; ++step) {
    std::size_t i;
    if (at == n)
      i = previous ? n - step : step - 1;
    else
      i = previous ? (at + n - step) % n : (at + step) % n;
    HWND h = list[i];
    if (usable(h) && (style_of(h) & WS_TABSTOP)) return h;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> list = children(dialog);
  HWND from = direct_child(dialog, control);
  std::size_t at = list.size();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == from) at = i;
  // With no child to start from there is no group either, so the tab order decides.
  if (at == list.size()) return GetNextDlgTabItem(dialog, nullptr, previous);
  // A group runs from a child with WS_GROUP up to the one before the next WS_GROUP. With that
  // style on children 0, 2 and 5, a start at 3 gives first 2 and last 4; the next item is then 4
  // and the previous one 2.
  std::size_t first = at, last = at;
  while (first > 0 && !(style_of(list[first]) & WS_GROUP)) --first;
  while (last + 1 < list.size() && !(style_of(list[last + 1]) & WS_GROUP)) ++last;
  const std::size_t size = last - first + 1;
  for (std::size_t step = 1; step < size; ++step) {
    std::size_t off = at - first;
    std::size_t i = first + (previous ? (off + size - step) % size : (off + step) % size);
    if (usable(list[i])) return list[i];
  }
  return control;
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!msg || !dialog || !msg->hwnd || !belongs_to(dialog, msg->hwnd)) return FALSE;
  dialog = key_dialog(dialog);
  switch (msg->message) {
    case WM_KEYDOWN:
      if (dialog_key(dialog, msg)) return TRUE;
      break;
    case WM_CHAR: {
      LRESULT code = dlg_code(msg->hwnd, msg);
      if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) break;
      char c = static_cast<char>(msg->wParam);
      if (std::isalnum(static_cast<unsigned char>(c)) && run_mnemonic(dialog, c)) return TRUE;
      if (c == '\t' || c == '\r' || c == 0x1B) return TRUE;  // already taken as keys
      break;
    }
    case WM_SYSCHAR:
      if (run_mnemonic(dialog, static_cast<char>(msg->wParam))) return TRUE;
      break;
    default:
      break;
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}
