// The "Button" control: push buttons, check boxes, radio buttons, group
// boxes and owner-drawn buttons. The data model (check, push and focus
// state) and the notifications; the painting is control_button_paint.cpp.
#include "user/src/control_button.h"

#include "user/src/lower_api.h"

#include "user/src/control_paint.h"
#include "user/internal/wnd.h"

namespace tw::user {
namespace {

// Extra window bytes.
constexpr int kStateOffset = 0;
constexpr int kFontOffset = sizeof(LONG_PTR);
constexpr int kImageOffset = 2 * sizeof(LONG_PTR);
constexpr int kExtraBytes = 3 * sizeof(LONG_PTR);

// State bits: the BST_ ones BM_GETSTATE answers, and the tracking of a press.
constexpr LONG_PTR kCheckMask = BST_CHECKED | BST_INDETERMINATE;
constexpr LONG_PTR kVisibleState = kCheckMask | BST_PUSHED | BST_FOCUS;
constexpr LONG_PTR kMouseDown = 0x100;  // left button down here, capture held
constexpr LONG_PTR kSpaceDown = 0x200;  // Space down while focused

LONG_PTR state_of(HWND hwnd) { return GetWindowLongPtrA(hwnd, kStateOffset); }
void set_state(HWND hwnd, LONG_PTR s) { SetWindowLongPtrA(hwnd, kStateOffset, s); }
void change_state(HWND hwnd, LONG_PTR set, LONG_PTR clear) { set_state(hwnd, (state_of(hwnd) & ~clear) | set); }

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)); }
DWORD type_of(HWND hwnd) { return style_of(hwnd) & BS_TYPEMASK; }

bool is_radio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// The highest check value the type holds; 0 for types without a check.
LONG_PTR max_check(DWORD type) {
  switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return BST_CHECKED;
    case BS_3STATE:
    case BS_AUTO3STATE:
      return BST_INDETERMINATE;
    default:
      return 0;
  }
}

// The parent may destroy the button while it handles the notification, so
// callers touch nothing of the button afterwards.
void notify_parent(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  auto id = static_cast<WORD>(GetWindowLongPtrA(hwnd, GWLP_ID));
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
}

// The other auto radio buttons of hwnd's group: its siblings from the nearest
// one with WS_GROUP (hwnd itself, or the first child) up to the next one with
// WS_GROUP.
void uncheck_group(HWND hwnd) {
  HWND first = hwnd;
  while (!(style_of(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w != first && (style_of(w) & WS_GROUP)) break;
    if (w != hwnd && type_of(w) == BS_AUTORADIOBUTTON) SendMessageA(w, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// A completed click: auto types change their check first, then the parent
// hears BN_CLICKED.
void click(HWND hwnd) {
  LONG_PTR check = state_of(hwnd) & kCheckMask;
  switch (type_of(hwnd)) {
    case BS_AUTOCHECKBOX:
      SendMessageA(hwnd, BM_SETCHECK, check & BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE:
      SendMessageA(hwnd, BM_SETCHECK, check & BST_INDETERMINATE ? BST_UNCHECKED : check + 1, 0);
      break;
    case BS_AUTORADIOBUTTON:
      SendMessageA(hwnd, BM_SETCHECK, BST_CHECKED, 0);
      uncheck_group(hwnd);
      break;
    default:
      break;
  }
  notify_parent(hwnd, BN_CLICKED);
}

bool takes_input(HWND hwnd) { return IsWindowEnabled(hwnd) && type_of(hwnd) != BS_GROUPBOX; }

bool inside(HWND hwnd, LPARAM lParam) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return PtInRect(&rc, pt);
}

// --- handlers ---------------------------------------------------------------

LRESULT OnGetDlgCode(HWND hwnd) {
  switch (type_of(hwnd)) {
    case BS_PUSHBUTTON:
    case BS_PUSHBOX:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
      return DLGC_STATIC;
    default:
      return DLGC_BUTTON;
  }
}

LRESULT OnSetCheck(HWND hwnd, WPARAM check) {
  DWORD type = type_of(hwnd);
  LONG_PTR max = max_check(type);
  if (!max) return 0;
  LONG_PTR value = static_cast<LONG_PTR>(check) > max ? max : static_cast<LONG_PTR>(check);
  change_state(hwnd, value, kCheckMask);
  // The checked radio button of a group is the one Tab stops at.
  if (is_radio(type)) {
    DWORD style = style_of(hwnd);
    DWORD wanted = value ? (style | WS_TABSTOP) : (style & ~static_cast<DWORD>(WS_TABSTOP));
    if (wanted != style) SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(wanted));
  }
  return 0;
}

LRESULT OnSetStyle(HWND hwnd, WPARAM style) {
  DWORD s = (style_of(hwnd) & ~static_cast<DWORD>(BS_TYPEMASK)) | (static_cast<DWORD>(style) & BS_TYPEMASK);
  SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(s));
  return 0;
}

LRESULT OnLButtonDown(HWND hwnd) {
  if (!takes_input(hwnd)) return 0;
  SetFocus(hwnd);
  SetCapture(hwnd);
  change_state(hwnd, BST_PUSHED | kMouseDown, 0);
  return 0;
}

LRESULT OnLButtonDblClk(HWND hwnd) {
  if (!takes_input(hwnd)) return 0;
  DWORD type = type_of(hwnd);
  if ((style_of(hwnd) & BS_NOTIFY) || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
      type == BS_USERBUTTON || type == BS_OWNERDRAW) {
    notify_parent(hwnd, BN_DOUBLECLICKED);
    return 0;
  }
  // The second press of a double click is a press like the first.
  return OnLButtonDown(hwnd);
}

LRESULT OnMouseMove(HWND hwnd, LPARAM lParam) {
  if (!(state_of(hwnd) & kMouseDown)) return 0;
  if (inside(hwnd, lParam))
    change_state(hwnd, BST_PUSHED, 0);
  else
    change_state(hwnd, 0, BST_PUSHED);
  return 0;
}

LRESULT OnLButtonUp(HWND hwnd, LPARAM lParam) {
  LONG_PTR s = state_of(hwnd);
  if (!(s & kMouseDown)) return 0;
  bool completed = inside(hwnd, lParam);
  change_state(hwnd, 0, kMouseDown | BST_PUSHED);
  if (GetCapture() == hwnd) ReleaseCapture();
  if (completed && IsWindowEnabled(hwnd)) click(hwnd);
  return 0;
}

// Losing the capture (another window took it) ends a press without a click.
LRESULT OnCaptureChanged(HWND hwnd) {
  if (state_of(hwnd) & kMouseDown) change_state(hwnd, 0, kMouseDown | BST_PUSHED);
  return 0;
}

LRESULT OnKeyDown(HWND hwnd, WPARAM vk, LPARAM lParam) {
  if (vk != VK_SPACE || !takes_input(hwnd)) return DefWindowProcA(hwnd, WM_KEYDOWN, vk, lParam);
  // Auto-repeat of a held key presses nothing new.
  if (!(state_of(hwnd) & (kSpaceDown | kMouseDown))) change_state(hwnd, BST_PUSHED | kSpaceDown, 0);
  return 0;
}

LRESULT OnKeyUp(HWND hwnd, WPARAM vk, LPARAM lParam) {
  if (vk != VK_SPACE) return DefWindowProcA(hwnd, WM_KEYUP, vk, lParam);
  if (!(state_of(hwnd) & kSpaceDown)) return 0;
  change_state(hwnd, 0, kSpaceDown | BST_PUSHED);
  if (takes_input(hwnd)) click(hwnd);
  return 0;
}

LRESULT OnSetFocus(HWND hwnd) {
  change_state(hwnd, BST_FOCUS, 0);
  if (style_of(hwnd) & BS_NOTIFY) notify_parent(hwnd, BN_SETFOCUS);
  return 0;
}

LRESULT OnKillFocus(HWND hwnd) {
  LONG_PTR s = state_of(hwnd);
  change_state(hwnd, 0, BST_FOCUS | kSpaceDown | ((s & kSpaceDown) ? BST_PUSHED : 0));
  if ((s & kMouseDown) && GetCapture() == hwnd) ReleaseCapture();
  if (style_of(hwnd) & BS_NOTIFY) notify_parent(hwnd, BN_KILLFOCUS);
  return 0;
}

// Disabled in the middle of a press: the press ends without a click.
LRESULT OnEnable(HWND hwnd, BOOL enabled) {
  if (enabled) return 0;
  LONG_PTR s = state_of(hwnd);
  change_state(hwnd, 0, kMouseDown | kSpaceDown | BST_PUSHED);
  if ((s & kMouseDown) && GetCapture() == hwnd) ReleaseCapture();
  return 0;
}

LRESULT OnClick(HWND hwnd) {
  if (!takes_input(hwnd)) return 0;
  SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
  return 0;
}

LRESULT OnSetImage(HWND hwnd, LPARAM image) { return SetWindowLongPtrA(hwnd, kImageOffset, image); }

LRESULT OnSetFont(HWND hwnd, WPARAM font) {
  SetWindowLongPtrA(hwnd, kFontOffset, static_cast<LONG_PTR>(font));
  return 0;
}

ctl::ButtonLook look_of(HWND hwnd) {
  ctl::ButtonLook look;
  look.state = state_of(hwnd) & kVisibleState;
  look.image = reinterpret_cast<HANDLE>(GetWindowLongPtrA(hwnd, kImageOffset));
  look.font = reinterpret_cast<HFONT>(GetWindowLongPtrA(hwnd, kFontOffset));
  return look;
}

// Messages that change what the button shows besides its state.
bool changes_look(UINT msg) {
  return msg == WM_SETTEXT || msg == WM_ENABLE || msg == BM_SETSTYLE || msg == BM_SETIMAGE || msg == WM_SETFONT;
}

LRESULT ButtonMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LONG_PTR before = state_of(hwnd) & kVisibleState;
  const LRESULT result = ButtonMessage(hwnd, msg, wParam, lParam);
  if (IsWindow(hwnd) && msg != WM_NCCREATE && msg != WM_CREATE &&
      ((state_of(hwnd) & kVisibleState) != before || changes_look(msg)))
    ctl::repaint(hwnd);
  return result;
}

LRESULT ButtonMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: return ctl::paint_button(hwnd, nullptr, look_of(hwnd));
    case WM_PRINTCLIENT: return ctl::paint_button(hwnd, reinterpret_cast<HDC>(wParam), look_of(hwnd));
    case WM_ERASEBKGND: return 1;  // the painting fills every pixel
    case WM_GETDLGCODE: return OnGetDlgCode(hwnd);
    case WM_NCHITTEST:
      if (type_of(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN: return OnLButtonDown(hwnd);
    case WM_LBUTTONDBLCLK: return OnLButtonDblClk(hwnd);
    case WM_MOUSEMOVE: return OnMouseMove(hwnd, lParam);
    case WM_LBUTTONUP: return OnLButtonUp(hwnd, lParam);
    case WM_CAPTURECHANGED: return OnCaptureChanged(hwnd);
    case WM_KEYDOWN: return OnKeyDown(hwnd, wParam, lParam);
    case WM_KEYUP: return OnKeyUp(hwnd, wParam, lParam);
    case WM_SETFOCUS: return OnSetFocus(hwnd);
    case WM_KILLFOCUS: return OnKillFocus(hwnd);
    case WM_ENABLE: return OnEnable(hwnd, static_cast<BOOL>(wParam));
    case WM_SETFONT: return OnSetFont(hwnd, wParam);
    case WM_GETFONT: return GetWindowLongPtrA(hwnd, kFontOffset);
    case BM_GETCHECK: return state_of(hwnd) & kCheckMask;
    case BM_SETCHECK: return OnSetCheck(hwnd, wParam);
    case BM_GETSTATE: return state_of(hwnd) & kVisibleState;
    case BM_SETSTATE: change_state(hwnd, wParam ? BST_PUSHED : 0, wParam ? 0 : BST_PUSHED); return 0;
    case BM_SETSTYLE: return OnSetStyle(hwnd, wParam);
    case BM_CLICK: return OnClick(hwnd);
    case BM_GETIMAGE: return GetWindowLongPtrA(hwnd, kImageOffset);
    case BM_SETIMAGE: return OnSetImage(hwnd, lParam);
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void register_button_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ButtonProc;
  wc.cbWndExtra = kExtraBytes;
  wc.lpszClassName = "Button";
  register_system_class(wc);
}

void register_button_controls() {
  register_button_class();
  register_static_class();
}

}  // namespace tw::user
