// The dialog class "#32770": making a dialog from its template, and the
// default dialog procedure.
#include <mutex>
#include <unordered_map>

#include "user/src/lower_api.h"

#include "base/internal/fixme.h"
#include "user/internal/dialog.h"
#include "user/internal/wnd.h"

namespace tw::user {
namespace {

// Builds a dialog window from a parsed template and answers the messages its dialog procedure
// leaves unhandled. create_dialog makes the hidden window, fills it with controls, records the
// default button, sends WM_INITDIALOG and then shows the dialog if wanted. Messages pass from
// DialogClassProc to DefDlgProcA, which asks the dialog procedure first and falls back to
// default_handling. Default button and saved focus live in a per-thread DialogState, present from
// WM_NCCREATE to WM_NCDESTROY. Sent messages can destroy the dialog, so the state is looked up
// again after them.
constexpr int kBaseX = 7, kBaseY = 13;

struct Dialogs {
  std::unordered_map<HWND, DialogState> states;
  // The procedure of the dialog being created, taken at its WM_NCCREATE.
  DLGPROC creating_proc = nullptr;
};
// Each thread has its own table, so a dialog's state is found only on the thread that created it.
Dialogs& dialogs() {
  static thread_local Dialogs d;
  return d;
}

DLGPROC proc_of(HWND hwnd) { return reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hwnd, DWLP_DLGPROC)); }

// Messages whose answer is the dialog procedure's own return value.
bool returns_directly(UINT msg) {
  // For these messages DefDlgProcA passes on the procedure's value itself, such as a brush,
  // instead of reading DWLP_MSGRESULT.
  return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_INITDIALOG || msg == WM_COMPAREITEM ||
         msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON;
}

LRESULT dialog_code(HWND hwnd) { return SendMessageA(hwnd, WM_GETDLGCODE, 0, 0); }

HWND default_button(HWND dialog) {
  LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  return HIWORD(def) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(def)) : nullptr;
}

// Gives a push button the default look or takes it away.
void restyle(HWND button, bool make_default) {
  // Callers pass lookup results unchecked, so null is accepted here. The code tests leave alone
  // controls that are not push buttons and buttons that already have the wanted look.
  if (!button) return;
  LRESULT code = dialog_code(button);
  if (make_default && (code & DLGC_UNDEFPUSHBUTTON)) SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  if (!make_default && (code & DLGC_DEFPUSHBUTTON)) SendMessageA(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
}

LRESULT OnGetDefId(HWND hwnd, DialogState& s) {
  // Once default_set is true the recorded id is final, and id 0 then means no default button.
  // Before that, the controls are searched for one that reports itself as the default.
  if (s.default_set) return s.default_id ? MAKELONG(s.default_id, DC_HASDEFID) : 0;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (dialog_code(c) & DLGC_DEFPUSHBUTTON) return MAKELONG(GetDlgCtrlID(c), DC_HASDEFID);
  return 0;
}

LRESULT OnSetDefId(HWND hwnd, DialogState& s, WPARAM id) {
  // The old default must lose its look before default_id changes, because default_button finds it
  // through DM_GETDEFID.
  restyle(default_button(hwnd), false);
  s.default_id = static_cast<WORD>(id);
  s.default_set = true;
  restyle(GetDlgItem(hwnd, static_cast<int>(id)), true);
  return TRUE;
}

LRESULT OnNextDlgCtl(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // A nonzero low word in lParam means wParam is the control's handle. Otherwise wParam is a
  // direction: zero for the next tab stop, nonzero for the previous one.
  HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                               : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
  if (target) dialog_set_focus(hwnd, target);
  return 0;
}

LRESULT OnClose(HWND hwnd) {
  HWND cancel = GetDlgItem(hwnd, IDCANCEL);
  // A disabled Cancel button blocks closing with a beep. Without a Cancel button the command is
  // still sent, with a null handle. Nothing is destroyed here: ending the dialog is up to whoever
  // handles IDCANCEL.
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return 0;
  }
  SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
  return 0;
}

LRESULT OnActivate(HWND hwnd, DialogState& s, WPARAM wParam) {
  // Losing activation saves the focused control and regaining it restores that control. The saved
  // handle may have been destroyed or moved elsewhere meanwhile, hence the checks before the first
  // tab stop is used instead.
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND f = GetFocus();
    if (f && IsChild(hwnd, f)) s.focus = f;
  } else if (s.focus && IsWindow(s.focus) && IsChild(hwnd, s.focus)) {
    SetFocus(s.focus);
  } else if (HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE)) {
    dialog_set_focus(hwnd, first);
  }
  return 0;
}

// The dialog window does not keep the focus itself: it hands it to the saved control, or to the
// first tab stop if that one is gone.
LRESULT OnSetFocus(HWND hwnd, DialogState& s) {
  HWND target = s.focus && IsWindow(s.focus) && IsChild(hwnd, s.focus) ? s.focus
                                                                       : GetNextDlgTabItem(hwnd, nullptr, FALSE);
  if (target) dialog_set_focus(hwnd, target);
  return 0;
}

LRESULT default_handling(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  DialogState* s = dialog_state(hwnd);
  if (s) {
    switch (msg) {
      case DM_GETDEFID: return OnGetDefId(hwnd, *s);
      case DM_SETDEFID: return OnSetDefId(hwnd, *s, wParam);
      case DM_REPOSITION: return 0;
      case WM_NEXTDLGCTL: return OnNextDlgCtl(hwnd, wParam, lParam);
      case WM_CLOSE: return OnClose(hwnd);
      case WM_ACTIVATE: return OnActivate(hwnd, *s, wParam);
      case WM_SETFOCUS: return OnSetFocus(hwnd, *s);
      case WM_INITDIALOG: return TRUE;
      case WM_ERASEBKGND: {
        // The dialog's brush: what its procedure answers for
        // WM_CTLCOLORDLG, else the face colour.
        HDC hdc = reinterpret_cast<HDC>(wParam);
        // Sent to the dialog itself so that its procedure can choose the brush. If it declines,
        // default_handling answers 0 for this message and the system brush is used.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
        if (!brush) brush = GetSysColorBrush(COLOR_3DFACE);
        RECT r;
        GetClientRect(hwnd, &r);
        if (hdc) FillRect(hdc, &r, brush);
        return 1;
      }
      default: break;
    }
  }
  if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) return 0;
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK DialogClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    // The procedure must be stored before DefDlgProcA runs, so that it already receives
    // WM_NCCREATE. Clearing creating_proc afterwards keeps a dialog created from inside that call
    // from inheriting it.
    SetWindowLongPtrA(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(dialogs().creating_proc));
    dialogs().creating_proc = nullptr;
    dialogs().states[hwnd] = DialogState{};
  }
  LRESULT r = DefDlgProcA(hwnd, msg, wParam, lParam);
  // Erased only after DefDlgProcA, so the state is still there while the dialog procedure handles
  // WM_NCDESTROY.
  if (msg == WM_NCDESTROY) dialogs().states.erase(hwnd);
  return r;
}

int to_px_x(int dlu) { return dlu_to_px(dlu, false); }
int to_px_y(int dlu) { return dlu_to_px(dlu, true); }

// The window rectangle of a dialog from its template (see user/dialog.h).
RECT dialog_rect(const DialogTemplate& t, HWND owner) {
  RECT r{0, 0, to_px_x(t.cx), to_px_y(t.cy)};
  // The template gives the client size, and this grows it by the frame and caption that the styles
  // ask for.
  AdjustWindowRectEx(&r, t.style, FALSE, t.ex_style);
  int w = r.right - r.left, h = r.bottom - r.top;
  POINT origin{0, 0};
  if (t.style & WS_CHILD) {
    // A child's position is relative to its parent's client area, so it is not mapped to the
    // screen as an owned window's is.
    origin = {to_px_x(t.x), to_px_y(t.y)};
  } else if (t.style & DS_CENTER) {
    // Centring ignores the template's x and y: a 300 pixel wide dialog on an 800 pixel screen
    // starts at 250.
    origin = {(screen_width() - w) / 2, (screen_height() - h) / 2};
  } else {
    origin = {to_px_x(t.x), to_px_y(t.y)};
    if (owner && !(t.style & DS_ABSALIGN)) ClientToScreen(owner, &origin);
  }
  return RECT{origin.x, origin.y, origin.x + w, origin.y + h};
}

bool create_items(HWND dialog, const DialogTemplate& t, HFONT font) {
  for (const DialogItem& item : t.items) {
    // An unknown class costs only that control; the rest of the dialog is still built.
    if (!find_class(item.class_name.c_str())) {
      tw::detail::fixme("dialog control of class " + item.class_name);
      continue;
    }
    HWND c = CreateWindowExA(item.ex_style | WS_EX_NOPARENTNOTIFY, item.class_name.c_str(), item.text.c_str(),
                             item.style | WS_CHILD, to_px_x(item.x), to_px_y(item.y), to_px_x(item.cx),
                             to_px_y(item.cy), dialog, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(item.id)),
                             nullptr, nullptr);
    if (!c) {
      // DS_NOFAILCREATE tolerates a control that cannot be created. Without it, false makes
      // create_dialog destroy the dialog along with the controls made so far.
      if (t.style & DS_NOFAILCREATE) continue;
      return false;
    }
    if (font) SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return true;
}

}  // namespace

int dlu_to_px(int v, bool vertical) {
  // Rounded to the nearest pixel, halves away from zero.
  const int mul = vertical ? kBaseY : kBaseX, div = vertical ? 8 : 4;
  long long p = static_cast<long long>(v) * mul;
  // Division truncates toward zero, so half the divisor is added to the magnitude. 50 horizontal
  // units give 350, then 352 / 4 = 88, and -50 gives -88; 10 vertical units give 134 / 8 = 16.
  return static_cast<int>(p >= 0 ? (p + div / 2) / div : -((-p + div / 2) / div));
}

// The pointer is into the map and stays valid until the dialog's WM_NCDESTROY erases the entry.
// Null means the window is no live dialog of this thread.
DialogState* dialog_state(HWND dialog) {
  auto& m = dialogs().states;
  auto it = m.find(dialog);
  return it == m.end() ? nullptr : &it->second;
}

void dialog_set_focus(HWND dialog, HWND control) {
  if (!control) return;
  LRESULT code = dialog_code(control);
  // Read before SetFocus, since the button losing the focus may have to give up its default look.
  HWND before = GetFocus();
  SetFocus(control);
  if (code & DLGC_HASSETSEL) SendMessageA(control, EM_SETSEL, 0, -1);
  // A push button with the focus shows as the default; the dialog's own
  // default comes back when the focus leaves the push buttons.
  LRESULT before_code = before && IsChild(dialog, before) ? dialog_code(before) : 0;
  bool to_button = code & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON);
  bool from_button = before_code & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON);
  if (!to_button && !from_button) return;
  DialogState* s = dialog_state(dialog);
  HWND def = s && s->default_set ? GetDlgItem(dialog, s->default_id) : nullptr;
  // Only looks change here, never default_id. With OK as default, moving to Cancel takes the look
  // from OK and gives it to Cancel; moving on to an edit field takes it from Cancel and returns it
  // to OK.
  if (from_button && before != control && before != def) restyle(before, false);
  if (to_button) {
    if (def && def != control) restyle(def, false);
    restyle(control, true);
  } else {
    restyle(def, true);
  }
}

// Picks the button for the Enter key: the focused push button first, then the dialog's default,
// then IDOK when there is neither.
int dialog_enter_id(HWND dialog) {
  HWND f = GetFocus();
  if (f && IsChild(dialog, f) && (dialog_code(f) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
    return GetDlgCtrlID(f);
  LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  return HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
}

void register_dialog_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = DialogClassProc;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.lpszClassName = "#32770";
  register_system_class(wc);
}

HWND create_dialog(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param, bool modal, int template_id) {
  // A top-level dialog is owned by the root window, even if a control was passed. A child dialog
  // keeps the exact parent.
  if (owner && !(t.style & WS_CHILD)) owner = GetAncestor(owner, GA_ROOT);
  RECT r = dialog_rect(t, owner);
  // WM_NCCREATE arrives inside CreateWindowExA, so the procedure is handed to DialogClassProc
  // through the thread's state.
  dialogs().creating_proc = proc;
  // A dialog made to sit inside another (DS_CONTROL) is a control parent:
  // the outer dialog's keys walk into its controls.
  const DWORD ex_style = t.ex_style | ((t.style & DS_CONTROL) ? WS_EX_CONTROLPARENT : 0);
  // WS_VISIBLE is held back so that the dialog appears only after its controls exist and
  // WM_INITDIALOG has run.
  HWND dialog = CreateWindowExA(ex_style, "#32770", t.caption.c_str(), t.style & ~WS_VISIBLE, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, owner, nullptr, nullptr, nullptr);
  // Covers a creation that failed before WM_NCCREATE could take the procedure.
  dialogs().creating_proc = nullptr;
  if (!dialog) return nullptr;
  if (DialogState* s = dialog_state(dialog)) {
    s->modal = modal;
    s->template_id = template_id;
  }
  HFONT font = (t.style & DS_SETFONT) ? static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)) : nullptr;
  if (font) SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!create_items(dialog, t, font)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  // The template's default push button stays the dialog's default while
  // the focus visits other push buttons.
  if (DialogState* s = dialog_state(dialog)) {
    // default_set is normally still false here, so this searches the controls. If none is a
    // default button, the result 0 leaves default_set false and later queries search again.
    LRESULT def = OnGetDefId(dialog, *s);
    s->default_set = HIWORD(def) == DC_HASDEFID;
    s->default_id = LOWORD(def);
  }
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param)) {
    // The dialog procedure leaves the focus to the manager: the first tab
    // stop now (or when the dialog is first activated).
    if (!IsWindow(dialog)) return nullptr;
    // Searched again rather than reusing first, because WM_INITDIALOG may have hidden, disabled or
    // added controls.
    if (DialogState* s = dialog_state(dialog)) s->focus = GetNextDlgTabItem(dialog, nullptr, FALSE);
  } else if (!IsWindow(dialog)) {
    return nullptr;
  } else if (DialogState* s = dialog_state(dialog)) {
    // A zero answer means the procedure placed the focus itself, so its choice is recorded if it
    // lies inside this dialog.
    s->focus = GetFocus() && IsChild(dialog, GetFocus()) ? GetFocus() : nullptr;
  }
  DialogState* s = dialog_state(dialog);
  // A dialog already ended during WM_INITDIALOG stays hidden.
  if ((modal || (t.style & WS_VISIBLE)) && s && !s->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  if (s && s->focus && IsWindowVisible(dialog) && GetFocus() != s->focus) dialog_set_focus(dialog, s->focus);
  return dialog;
}

}  // namespace tw::user

LRESULT DefDlgProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  using namespace tw::user;
  if (DLGPROC proc = proc_of(hwnd)) {
    // Cleared so that a procedure which handles the message without setting a result yields 0, not
    // the value of an earlier message.
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
    INT_PTR handled = proc(hwnd, msg, wParam, lParam);
    // The procedure may have destroyed the window, so neither its window data nor the defaults may
    // be used after this.
    if (!IsWindow(hwnd)) return handled;
    // Returned even when FALSE: default_handling would turn it into TRUE, and create_dialog would
    // then override the focus the procedure set.
    if (msg == WM_INITDIALOG) return handled;
    if (returns_directly(msg)) {
      if (handled) return handled;
    } else if (handled) {
      return GetWindowLongPtrA(hwnd, DWLP_MSGRESULT);
    }
  }
  return default_handling(hwnd, msg, wParam, lParam);
}
