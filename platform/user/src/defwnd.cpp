// The default window procedure.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <user/input.h>
#include <user/queue.h>
#include <user/window.h>
#include <winbase.h>
#include <winnls.h>

#include "base/internal/fixme.h"
#include "user/src/ops.h"
#include "user/internal/paint.h"
#include "user/internal/send.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"
#include "user/src/xproc.h"

using namespace tw::user;

namespace {

// --- text ----------------------------------------------------------------------

LRESULT on_settext(HWND hwnd, LPCSTR text) {
  // Also reached from on_nccreate. A null text clears the title just as an empty one does.
  WindowPtr w = find_window(hwnd);
  if (!w) return FALSE;
  w->text = text ? text : "";
  tw::user::xproc::mark(*w);
  paint::text_changed(hwnd);
  return TRUE;
}

LRESULT on_nccreate(HWND hwnd, const CREATESTRUCTA* cs) {
  // The title is stored directly, so the window procedure sees no WM_SETTEXT for it during
  // creation.
  if (cs && cs->lpszName) on_settext(hwnd, cs->lpszName);
  // CreateWindowExA takes 0 as a refusal and tears the window down, so this has to be nonzero even
  // without a title.
  return TRUE;
}

// Copies at most size - 1 bytes, never half of a double-byte character.
LRESULT on_gettext(HWND hwnd, WPARAM size, LPSTR buffer) {
  WindowPtr w = find_window(hwnd);
  // A size of 0 is turned away here because size - 1 is unsigned and would wrap to a huge limit.
  if (!w || !buffer || size == 0) return 0;
  const std::string& t = w->text;
  std::size_t n = 0, limit = std::min<std::size_t>(t.size(), size - 1);
  while (n < limit) {
    std::size_t step = (IsDBCSLeadByte(static_cast<BYTE>(t[n])) && n + 1 < t.size()) ? 2 : 1;
    // A lead byte at the very end of the text has no second half and counts as a single byte.
    if (n + step > limit) break;
    n += step;
  }
  std::memcpy(buffer, t.data(), n);
  buffer[n] = '\0';
  // The count leaves out the terminator: a 5-byte text of single-byte characters with size 4
  // copies 3 bytes and returns 3.
  return static_cast<LRESULT>(n);
}

LRESULT on_gettextlength(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  return w ? static_cast<LRESULT>(w->text.size()) : 0;
}

// --- position and activation -------------------------------------------------------

LRESULT on_windowposchanged(HWND hwnd, const WINDOWPOS* wp) {
  // WM_MOVE and WM_SIZE come from here after a position change, so a window procedure that keeps
  // WM_WINDOWPOSCHANGED to itself does not get them from this change.
  WindowPtr w = find_window(hwnd);
  if (!w || !wp) return 0;
  // Read once before WM_MOVE is delivered, so both messages describe the same rectangle whatever
  // the handler does.
  RECT c = client_in_parent(w.get());
  if (!(wp->flags & SWP_NOCLIENTMOVE)) deliver(hwnd, WM_MOVE, 0, MAKELPARAM(c.left, c.top));
  w = find_window(hwnd);
  if (!w || (wp->flags & SWP_NOCLIENTSIZE)) return 0;
  // The minimized bit is tested first because a window may carry both bits, and then it counts as
  // minimized.
  WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  deliver(hwnd, WM_SIZE, kind, MAKELPARAM(c.right - c.left, c.bottom - c.top));
  return 0;
}

LRESULT on_activate(HWND hwnd, WORD state, bool minimized) {
  // A window that becomes active takes the keyboard focus unless it is minimized.
  if (state != WA_INACTIVE && !minimized) SetFocus(hwnd);
  return 0;
}

// Messages a child passes to its parent first.
LRESULT to_parent(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT otherwise) {
  // A nonzero answer from the parent is final, and otherwise the fallback is returned. A parent
  // that passes the message to DefWindowProcA asks its own parent in turn, so the question climbs
  // until some window answers or a window that is not a child is reached.
  WindowPtr w = find_window(hwnd);
  if (w && (w->style & WS_CHILD))
    if (Window* p = parent_of(w.get()))
      if (LRESULT r = SendMessageA(p->handle, msg, wp, lp)) return r;
  return otherwise;
}

LRESULT on_help(HWND hwnd, LPARAM lp) {
  WindowPtr w = find_window(hwnd);
  if (!w) return 0;
  // Help climbs through the parents of a child and then through the owners of a top-level window,
  // ending at a window that has neither.
  HWND next = (w->style & WS_CHILD) && parent_of(w.get()) ? w->parent->handle : w->owner;
  if (next) SendMessageA(next, WM_HELP, 0, lp);
  return 0;
}

// Tests the areas from the coarse to the fine, and the order decides: the client area comes before
// the frame, the frame before the caption, and the caption before the scroll bars.
LRESULT on_nchittest(HWND hwnd, LPARAM lp) {
  WindowPtr w = find_window(hwnd);
  if (!w) return HTNOWHERE;
  // The macros read signed values, so points left of or above the screen origin stay negative.
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  RECT r = screen_rect(w.get());
  if (!PtInRect(&r, pt)) return HTNOWHERE;
  // A minimized window has no parts to tell apart and acts as caption throughout.
  if (w->style & WS_MINIMIZE) return HTCAPTION;
  POINT o = client_origin(w.get());
  RECT c = client_in_parent(w.get());
  // c is relative to the parent, so only its size is used; the position on the screen comes from
  // client_origin.
  RECT client{o.x, o.y, o.x + (c.right - c.left), o.y + (c.bottom - c.top)};
  if (PtInRect(&client, pt)) return HTCLIENT;
  Insets in = nonclient_insets(w->style, w->ex_style);
  // The left inset serves as the frame width on all four sides. With an inset of 4 and a window
  // starting at x = 100, the left strip covers 100 to 103.
  const int border = in.left;
  const bool left = pt.x < r.left + border, right = pt.x >= r.right - border;
  const bool top = pt.y < r.top + border, bottom = pt.y >= r.bottom - border;
  if (w->style & WS_THICKFRAME) {
    // Corners are tested before edges, as a point in a corner also lies on two edges and would be
    // reported as one of them.
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  // Without a sizing frame the same strips are plain border, which offers no sizing.
  if (left || right || top || bottom) return HTBORDER;
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so both must be present; testing for
  // any bit would give a merely bordered window a caption.
  if ((w->style & WS_CAPTION) == WS_CAPTION && pt.y < r.top + in.top) return HTCAPTION;
  // Scroll bars lie beyond the right and bottom edges of the client area. Where both are present,
  // the corner between them goes to the vertical one.
  if ((w->style & WS_VSCROLL) && pt.x >= client.right) return HTVSCROLL;
  if ((w->style & WS_HSCROLL) && pt.y >= client.bottom) return HTHSCROLL;
  return HTBORDER;
}

// --- mouse and keys ------------------------------------------------------------------

LRESULT on_rbuttonup(HWND hwnd, LPARAM lp) {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  // The button message carries client coordinates, but WM_CONTEXTMENU carries screen ones.
  // WM_NCRBUTTONUP already has a screen point, so DefWindowProcA passes that on unchanged.
  ClientToScreen(hwnd, &pt);
  SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.x, pt.y));
  return 0;
}

LRESULT on_xbuttonup(HWND hwnd, WPARAM wp) {
  // Any button other than XBUTTON1 counts as forward.
  WORD command = HIWORD(wp) == XBUTTON1 ? APPCOMMAND_BROWSER_BACKWARD : APPCOMMAND_BROWSER_FORWARD;
  SendMessageA(hwnd, WM_APPCOMMAND, reinterpret_cast<WPARAM>(hwnd),
               MAKELPARAM(LOWORD(wp), command | FAPPCOMMAND_MOUSE));
  return 0;
}

WORD browser_command(WPARAM vk) {
  switch (vk) {
    case VK_BROWSER_BACK: return APPCOMMAND_BROWSER_BACKWARD;
    case VK_BROWSER_FORWARD: return APPCOMMAND_BROWSER_FORWARD;
    case VK_BROWSER_REFRESH: return APPCOMMAND_BROWSER_REFRESH;
    case VK_BROWSER_STOP: return APPCOMMAND_BROWSER_STOP;
    case VK_BROWSER_SEARCH: return APPCOMMAND_BROWSER_SEARCH;
    case VK_BROWSER_FAVORITES: return APPCOMMAND_BROWSER_FAVORITES;
    case VK_BROWSER_HOME: return APPCOMMAND_BROWSER_HOME;
    // Zero stands for no browser key, and on_keydown then sends nothing.
    default: return 0;
  }
}

// GetKeyState reports a held key in the top bit of its result, which makes the value negative.
bool shift_down() { return GetKeyState(VK_SHIFT) < 0; }

HWND root(HWND hwnd) { return GetAncestor(hwnd, GA_ROOT); }

LRESULT on_keydown(HWND hwnd, WPARAM vk) {
  // An ordinary key press ends a pending lone Alt or F10, so that letting go of it does not open
  // the menu.
  this_thread().alt_alone = false;
  if (WORD command = browser_command(vk))
    SendMessageA(hwnd, WM_APPCOMMAND, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(0, command | FAPPCOMMAND_KEY));
  return 0;
}

LRESULT on_keyup(HWND hwnd, WPARAM vk) {
  // A position of -1 tells the receiver that the menu was asked for from the keyboard and has no
  // mouse point.
  if (vk == VK_APPS) SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
  return 0;
}

// alt_alone records that Alt or F10 went down with no other key since, and on_syskeyup acts on it.
// Alt down and up asks for the menu; Alt down, X down, Alt up does not, because X clears the flag.
LRESULT on_syskeydown(HWND hwnd, WPARAM vk, LPARAM lp) {
  ThreadState& t = this_thread();
  // Bit 30 is set when the key was already down. Such a repeat of Alt must not set the flag again
  // after another key has cleared it.
  const bool repeat = (lp & (1 << 30)) != 0;
  if (vk == VK_MENU) {
    if (!repeat) t.alt_alone = true;
    return 0;
  }
  t.alt_alone = false;
  // Bit 29 says that Alt is held. The test matters because system key messages also arrive without
  // Alt, as F10 does.
  if (vk == VK_F4 && (lp & (1 << 29))) {
    // The close command goes to the top-level window, although the key arrives at whichever child
    // has the focus.
    SendMessageA(root(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (vk == VK_F10 && shift_down()) {
    SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
  } else if (vk == VK_F10) {
    t.alt_alone = true;  // F10 opens the menu when let go
  }
  return 0;
}

LRESULT on_syskeyup(HWND hwnd, WPARAM vk) {
  ThreadState& t = this_thread();
  if ((vk == VK_MENU || vk == VK_F10) && t.alt_alone) {
    // Cleared before the send, so messages handled meanwhile do not find the flag still set.
    t.alt_alone = false;
    SendMessageA(root(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
  }
  return 0;
}

LRESULT on_syschar(HWND hwnd, WPARAM ch, LPARAM lp) {
  // The character travels in lParam, where on_syskeyup passes 0, so the receiver can tell Alt with
  // a letter from Alt alone.
  if (lp & (1 << 29)) SendMessageA(root(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(ch));
  return 0;
}

LRESULT on_syscommand(HWND hwnd, WPARAM command, LPARAM lp) {
  // The system uses the low four bits of the command for itself, so they are masked off before
  // comparing: 0xF012 is handled as 0xF010, SC_MOVE.
  switch (command & 0xFFF0) {
    // Sent as WM_CLOSE, which gives the window procedure the chance to keep the window open.
    case SC_CLOSE: SendMessageA(hwnd, WM_CLOSE, 0, 0); return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    case SC_KEYMENU: tw::detail::fixme("DefWindowProc WM_SYSCOMMAND SC_KEYMENU (menus from the keyboard)"); return 0;
    case SC_MOUSEMENU: tw::detail::fixme("DefWindowProc WM_SYSCOMMAND SC_MOUSEMENU"); return 0;
    case SC_MOVE:
    case SC_SIZE: tw::detail::fixme("DefWindowProc WM_SYSCOMMAND SC_MOVE / SC_SIZE"); return 0;
    default: {
      char name[64];
      std::snprintf(name, sizeof name, "DefWindowProc WM_SYSCOMMAND 0x%04X", static_cast<unsigned>(command & 0xFFF0));
      tw::detail::fixme(name);
      return 0;
    }
  }
}

LRESULT on_nclbuttondown(WPARAM hit) {
  if (hit == HTCAPTION || (hit >= HTLEFT && hit <= HTBORDER))
    tw::detail::fixme("DefWindowProc WM_NCLBUTTONDOWN (moving and sizing by mouse)");
  return 0;
}

LRESULT on_nclbuttondblclk(HWND hwnd, WPARAM hit) {
  WindowPtr w = find_window(hwnd);
  // A double click on the caption counts only for a window with a maximize box. It restores a
  // maximized or minimized window and maximizes any other.
  if (w && hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
    SendMessageA(hwnd, WM_SYSCOMMAND, (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE, 0);
  return 0;
}

LRESULT on_seticon(HWND hwnd, WPARAM which, HICON icon) {
  WindowPtr w = find_window(hwnd);
  if (!w) return 0;
  // Every kind other than ICON_BIG is stored as the small icon. The old handle is handed back and
  // not destroyed here, so what becomes of it is up to the sender.
  HICON& slot = which == ICON_BIG ? w->icon_big : w->icon_small;
  HICON old = slot;
  slot = icon;
  return reinterpret_cast<LRESULT>(old);
}

LRESULT on_geticon(HWND hwnd, WPARAM which) {
  WindowPtr w = find_window(hwnd);
  if (!w) return 0;
  if (which == ICON_BIG) return reinterpret_cast<LRESULT>(w->icon_big);
  if (which == ICON_SMALL) return reinterpret_cast<LRESULT>(w->icon_small);
  // For kinds other than the two above, the big icon stands in for a missing small one. A request
  // for ICON_SMALL itself gets null in that case.
  return reinterpret_cast<LRESULT>(w->icon_small ? w->icon_small : w->icon_big);
}

LRESULT on_cancelmode(HWND hwnd) {
  release_capture_of(hwnd);
  return 0;
}

// Reports a message without default handling and answers 0. Callers that know no name pass null,
// and the report shows the number: 0x0113 reads "DefWindowProc message 0x0113".
LRESULT gap(UINT msg, const char* name) {
  if (name) {
    tw::detail::fixme(std::string("DefWindowProc ") + name);
  } else {
    char text[48];
    std::snprintf(text, sizeof text, "DefWindowProc message 0x%04X", msg);
    tw::detail::fixme(text);
  }
  return 0;
}

// Messages the default procedure answers with 0 and nothing else.
bool nothing_to_do(UINT msg) {
  // These are listed one by one so that a message in neither this list nor the switch of
  // DefWindowProcA is reported by gap and not silently ignored.
  switch (msg) {
    case WM_NULL: case WM_CREATE: case WM_DESTROY: case WM_NCDESTROY: case WM_MOVE: case WM_SIZE:
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_ENABLE: case WM_SETREDRAW: case WM_ENDSESSION:
    case WM_SHOWWINDOW: case WM_SETTINGCHANGE: case WM_SYSCOLORCHANGE: case WM_ACTIVATEAPP: case WM_CHILDACTIVATE:
    case WM_GETMINMAXINFO: case WM_NEXTDLGCTL: case WM_DRAWITEM: case WM_MEASUREITEM: case WM_SETFONT:
    case WM_GETFONT: case WM_WINDOWPOSCHANGING: case WM_COPYDATA: case WM_NOTIFY: case WM_STYLECHANGING:
    case WM_STYLECHANGED: case WM_GETDLGCODE: case WM_NCMOUSEMOVE: case WM_NCLBUTTONUP: case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_NCMBUTTONDBLCLK:
    case WM_NCXBUTTONDOWN: case WM_NCXBUTTONDBLCLK: case WM_CHAR: case WM_DEADCHAR: case WM_SYSDEADCHAR:
    case WM_INITDIALOG: case WM_COMMAND: case WM_TIMER: case WM_HSCROLL: case WM_VSCROLL: case WM_INITMENU:
    case WM_INITMENUPOPUP: case WM_MENUSELECT: case WM_MENUCHAR: case WM_ENTERIDLE: case WM_UNINITMENUPOPUP:
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK: case WM_PARENTNOTIFY: case WM_ENTERMENULOOP: case WM_EXITMENULOOP:
    case WM_CAPTURECHANGED: case WM_ENTERSIZEMOVE: case WM_EXITSIZEMOVE: case WM_DROPFILES: case WM_MOUSEHOVER:
    case WM_MOUSELEAVE: case WM_CUT: case WM_COPY: case WM_PASTE: case WM_CLEAR: case WM_UNDO:
    case WM_RENDERFORMAT: case WM_RENDERALLFORMATS: case WM_DESTROYCLIPBOARD: case WM_DRAWCLIPBOARD:
    case WM_CHANGECBCHAIN: case WM_HOTKEY:
      return true;
    default:
      // Numbers from WM_USER upward belong to window classes and applications, so there is no
      // default to miss. The MDI messages are answered with 0 as well.
      return msg >= WM_USER || (msg >= WM_MDICREATE && msg <= WM_MDIREFRESHMENU);
  }
}

}  // namespace

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE: return on_nccreate(hwnd, reinterpret_cast<const CREATESTRUCTA*>(lp));
    case WM_SETTEXT: return on_settext(hwnd, reinterpret_cast<LPCSTR>(lp));
    case WM_GETTEXT: return on_gettext(hwnd, wp, reinterpret_cast<LPSTR>(lp));
    case WM_GETTEXTLENGTH: return on_gettextlength(hwnd);
    // Destruction is just the default: a procedure that handles WM_CLOSE without passing it on
    // keeps its window.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    // TRUE agrees to the end of the session; a window that objects has to answer for itself.
    case WM_QUERYENDSESSION: return TRUE;
    case WM_QUERYOPEN: return TRUE;
    case WM_WINDOWPOSCHANGED: return on_windowposchanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lp));
    case WM_ACTIVATE: return on_activate(hwnd, LOWORD(wp), HIWORD(wp) != 0);
    case WM_NCACTIVATE: return TRUE;
    // The last argument is what a child answers when its parent returns 0, and what a top-level
    // window answers at once. For a child in a window that leaves this to the default, the
    // MA_ACTIVATE comes from the parent.
    case WM_MOUSEACTIVATE: return to_parent(hwnd, msg, wp, lp, MA_ACTIVATE);
    case WM_SETCURSOR: return to_parent(hwnd, msg, wp, lp, FALSE);  // no cursors to set
    case WM_MOUSEWHEEL: return to_parent(hwnd, msg, wp, lp, 0);
    case WM_MOUSEHWHEEL: return to_parent(hwnd, msg, wp, lp, 0);
    case WM_CONTEXTMENU: return to_parent(hwnd, msg, wp, lp, 0);
    case WM_APPCOMMAND: return to_parent(hwnd, msg, wp, lp, 0);
    case WM_HELP: return on_help(hwnd, lp);
    case WM_NCHITTEST: return on_nchittest(hwnd, lp);
    case WM_RBUTTONUP: return on_rbuttonup(hwnd, lp);
    case WM_NCRBUTTONUP: SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lp); return 0;
    case WM_XBUTTONUP: return on_xbuttonup(hwnd, wp);
    // In the non-client message the low word holds the hit code and not the key state that
    // on_xbuttonup passes on, so 0 is put there.
    case WM_NCXBUTTONUP: return on_xbuttonup(hwnd, MAKEWPARAM(0, HIWORD(wp)));
    case WM_KEYDOWN: return on_keydown(hwnd, wp);
    case WM_KEYUP: return on_keyup(hwnd, wp);
    case WM_SYSKEYDOWN: return on_syskeydown(hwnd, wp, lp);
    case WM_SYSKEYUP: return on_syskeyup(hwnd, wp);
    case WM_SYSCHAR: return on_syschar(hwnd, wp, lp);
    case WM_SYSCOMMAND: return on_syscommand(hwnd, wp, lp);
    case WM_NCLBUTTONDOWN: return on_nclbuttondown(wp);
    case WM_NCLBUTTONDBLCLK: return on_nclbuttondblclk(hwnd, wp);
    case WM_SETICON: return on_seticon(hwnd, wp, reinterpret_cast<HICON>(lp));
    case WM_GETICON: return on_geticon(hwnd, wp);
    case WM_CANCELMODE: return on_cancelmode(hwnd);
    case WM_PAINT: return paint::default_paint(hwnd);
    case WM_ERASEBKGND: return paint::default_erase(hwnd, reinterpret_cast<HDC>(wp));
    case WM_NCPAINT: return paint::default_ncpaint(hwnd, nullptr);
    case WM_NCCALCSIZE: return gap(msg, "WM_NCCALCSIZE");
    case WM_PRINT: return paint::default_print(hwnd, reinterpret_cast<HDC>(wp), lp);
    case WM_PRINTCLIENT: return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return paint::default_ctlcolor(msg, reinterpret_cast<HDC>(wp));
    default:
      // Both ways answer 0; the difference is whether the message is reported.
      return nothing_to_do(msg) ? 0 : gap(msg, nullptr);
  }
}
