// The status bar's window procedure: one model per bar, layout along the
// parent, the SB_ messages, and clicks reported to the parent.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include <user/queue.h>
#include <user/styles.h>
#include <user/window.h>
#include <winbase.h>

#include "user/src/control_status.h"
#include "base/internal/fixme.h"
#include "user/src/control_paint.h"
#include "user/internal/wnd.h"

namespace tw::user {
namespace {

// The map owns each bar through a pointer, so a reference held by a handler stays put when other
// bars are added while a message is being sent.
struct StatusBar {
  StatusModel model;
  bool laying_out = false;  // our own SetWindowPos comes back as WM_SIZE
};

// Windows are touched only on their own thread, so each thread keeps the bars
// it made. An entry whose window went without WM_NCDESTROY (a test reset) is
// dropped when the next bar is made.
std::unordered_map<HWND, std::unique_ptr<StatusBar>>& bars() {
  thread_local std::unordered_map<HWND, std::unique_ptr<StatusBar>> map;
  return map;
}

// Null before WM_NCCREATE has made the bar and after WM_NCDESTROY has dropped it; status_proc then
// leaves the message to the default procedure.
StatusBar* bar_of(HWND hwnd) {
  auto it = bars().find(hwnd);
  return it == bars().end() ? nullptr : it->second.get();
}

// A client rectangle starts at 0,0, so its right and bottom are the width and height.
SIZE client_size(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return SIZE{r.right, r.bottom};
}

// --- layout --------------------------------------------------------------------

void lay_out(HWND hwnd, StatusBar& bar) {
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  HWND parent = GetParent(hwnd);
  // SetWindowPos below leads back here through WM_SIZE; without the laying_out test the two would
  // call each other again and again. A bar without a parent has nothing to align to and keeps its
  // size.
  if ((style & CCS_NORESIZE) || !parent || bar.laying_out) return;
  RECT pc{};
  GetClientRect(parent, &pc);
  const int height = bar.model.height();
  bar.laying_out = true;
  // Here the position and width stay the owner's, and just the height follows the model.
  if (style & CCS_NOPARENTALIGN) {
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    SetWindowPos(hwnd, nullptr, 0, 0, wr.right - wr.left, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  } else {
    // CCS_BOTTOM (3) contains the bit of CCS_TOP (1), so both bits are compared: 1 means top,
    // while 3 and 0 both mean bottom. In a parent client of 400 by 300, a bar 20 high at the
    // bottom goes to y 280 with width 400.
    const bool top = (style & CCS_BOTTOM) == CCS_TOP;
    SetWindowPos(hwnd, nullptr, 0, top ? 0 : pc.bottom - height, pc.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  bar.laying_out = false;
}

// --- handlers --------------------------------------------------------------------

LRESULT on_nccreate(HWND hwnd, WPARAM wp, LPARAM lp) {
  auto& map = bars();
  // Erasing returns the next iterator, which keeps the walk valid. The new model is stored before
  // the default procedure runs, so messages arising from that call already find it; a reused
  // handle gets a fresh model.
  for (auto it = map.begin(); it != map.end();) it = IsWindow(it->first) ? std::next(it) : map.erase(it);
  map[hwnd] = std::make_unique<StatusBar>();
  return DefWindowProcA(hwnd, WM_NCCREATE, wp, lp);
}

LRESULT on_create(HWND hwnd, StatusBar& bar, const CREATESTRUCTA* cs) {
  // The window's name becomes the first pane's text. This and on_settext rely on the model having
  // at least one pane.
  if (cs && cs->lpszName) bar.model.panes[0].text = cs->lpszName;
  lay_out(hwnd, bar);
  return 0;
}

LRESULT on_settext(HWND hwnd, StatusBar& bar, LPCSTR text) {
  StatusPane& p = bar.model.panes[0];
  p.text = text ? text : "";
  // Plain window text replaces whatever the first pane held, owner-drawn data included. The
  // default procedure also stores it as the window's text, which SB_SETTEXTA does not do.
  p.flags = 0;
  p.owner_data = 0;
  return DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

LRESULT sb_settext(StatusBar& bar, WPARAM wp, LPARAM lp) {
  // The low byte of wParam is the part and the high byte the flags: 0x0102 sets part 2 with flags
  // 0x0100.
  StatusPane* p = bar.model.pane(LOBYTE(wp));
  if (!p) return FALSE;
  p->flags = static_cast<WORD>(wp & 0xff00);
  // For an owner-drawn part lParam is the owner's value and must not be read as a string. Each
  // branch clears the other's field, so a pane holds a text or a value, not both.
  if (p->flags & SBT_OWNERDRAW) {
    p->owner_data = lp;
    p->text.clear();
  } else {
    p->owner_data = 0;
    p->text = lp ? reinterpret_cast<LPCSTR>(lp) : "";
  }
  return TRUE;
}

// Serves both the text and the length message. The result packs the length below the flags:
// "Ready" with flags 0x0100 gives 0x01000005. The message carries no buffer size, so the caller
// must provide room for the text and its terminating zero.
LRESULT sb_gettext(StatusBar& bar, WPARAM wp, LPSTR buffer, bool copy) {
  StatusPane* p = bar.model.pane(LOBYTE(wp));
  if (!p) return 0;
  if (p->flags & SBT_OWNERDRAW) return copy ? p->owner_data : MAKELONG(0, p->flags);
  if (copy && buffer) std::memcpy(buffer, p->text.c_str(), p->text.size() + 1);
  return MAKELONG(p->text.size(), p->flags);
}

// Returns the full number of parts even when fewer were copied, so a caller can pass null first to
// learn how many to make room for.
LRESULT sb_getparts(StatusBar& bar, WPARAM count, int* out) {
  const auto& edges = bar.model.edges;
  if (out)
    for (std::size_t i = 0; i < edges.size() && i < count; ++i) out[i] = edges[i];
  return static_cast<LRESULT>(edges.size());
}

LRESULT sb_getborders(int* out) {
  if (!out) return FALSE;
  out[0] = StatusModel::kHorzBorder;
  out[1] = StatusModel::kVertBorder;
  out[2] = StatusModel::kBetween;
  return TRUE;
}

LRESULT sb_simple(HWND hwnd, StatusBar& bar, bool on) {
  // The parent hears of real changes only. The mode is stored before the notification, so a parent
  // that asks SB_ISSIMPLE from its handler gets the new answer.
  if (bar.model.simple == on) return 0;
  bar.model.simple = on;
  NMHDR nm{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), SBN_SIMPLEMODECHANGE};
  if (HWND parent = GetParent(hwnd)) SendMessageA(parent, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
  return 0;
}

LRESULT sb_getrect(HWND hwnd, StatusBar& bar, WPARAM part, RECT* out) {
  if (!out) return FALSE;
  // Part rectangles are not stored; they are worked out from the client size at the time of
  // asking.
  const SIZE s = client_size(hwnd);
  return bar.model.part_rect(static_cast<int>(part), s.cx, s.cy, *out) ? TRUE : FALSE;
}

LRESULT sb_seticon(StatusBar& bar, WPARAM part, HICON icon) {
  // Going through INT_PTR turns a wParam of -1 into the index -1, which the second argument lets
  // stand for the simple pane. The handle is just stored; the replaced icon is neither returned
  // nor destroyed.
  StatusPane* p = bar.model.pane(static_cast<int>(static_cast<INT_PTR>(part)), true);
  if (!p) return FALSE;
  p->icon = icon;
  return TRUE;
}

LRESULT sb_geticon(StatusBar& bar, WPARAM part) {
  StatusPane* p = bar.model.pane(static_cast<int>(static_cast<INT_PTR>(part)), true);
  return p ? reinterpret_cast<LRESULT>(p->icon) : 0;
}

LRESULT sb_settiptext(StatusBar& bar, WPARAM part, LPCSTR text) {
  if (StatusPane* p = bar.model.pane(static_cast<int>(part))) p->tip = text ? text : "";
  return 0;
}

// wParam: LOWORD the part, HIWORD the buffer's size. The tip is cut to fit.
LRESULT sb_gettiptext(StatusBar& bar, WPARAM wp, LPSTR buffer) {
  StatusPane* p = bar.model.pane(LOWORD(wp));
  const std::size_t size = HIWORD(wp);
  // A size of 0 must leave here, since size - 1 would wrap to a huge number. With size 4 the tip
  // "Hello" is returned as "Hel" and a zero; an unknown part gives an empty string.
  if (!buffer || size == 0) return 0;
  const std::string tip = p ? p->tip : std::string();
  const std::size_t n = std::min(tip.size(), size - 1);
  std::memcpy(buffer, tip.data(), n);
  buffer[n] = '\0';
  return 0;
}

LRESULT notify_mouse(HWND hwnd, StatusBar& bar, UINT code, LPARAM lp) {
  const SIZE s = client_size(hwnd);
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  NMMOUSE nm{};
  nm.hdr = NMHDR{hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(hwnd)), code};
  // The cast through INT_PTR extends the sign, so a click on no part arrives as a DWORD_PTR with
  // all bits set, equal to -1.
  nm.dwItemSpec = static_cast<DWORD_PTR>(static_cast<INT_PTR>(bar.model.part_at(pt, s.cx, s.cy)));
  nm.pt = pt;
  nm.dwHitInfo = HTCLIENT;
  if (HWND parent = GetParent(hwnd)) SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  return 0;
}

LRESULT on_ncdestroy(HWND hwnd) {
  // The bar is gone after this line. status_proc still holds a reference to it, but uses only the
  // handle and message number afterwards.
  bars().erase(hwnd);
  return DefWindowProcA(hwnd, WM_NCDESTROY, 0, 0);
}

// The control's own messages that are not here yet announce themselves.
LRESULT unknown(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= WM_USER && msg < WM_USER + 0x100)
    tw::detail::fixme("status bar WM_USER+" + std::to_string(msg - WM_USER));
  return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT status_message(HWND hwnd, StatusBar& b, UINT msg, WPARAM wp, LPARAM lp);

LRESULT CALLBACK status_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) return on_nccreate(hwnd, wp, lp);
  StatusBar* bar = bar_of(hwnd);
  if (!bar) return DefWindowProcA(hwnd, msg, wp, lp);
  // The model is updated first, so the repaint asked for below shows the new state.
  const LRESULT result = status_message(hwnd, *bar, msg, wp, lp);
  switch (msg) {
    case WM_SETTEXT:
    case SB_SETTEXTA:
    case SB_SETPARTS:
    case SB_SETMINHEIGHT:
    case SB_SIMPLE:
    case SB_SETICON:
    case WM_SIZE: ctl::repaint(hwnd); break;
    default: break;
  }
  return result;
}

LRESULT status_message(HWND hwnd, StatusBar& b, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: return ctl::paint_status(hwnd, nullptr, b.model);
    case WM_PRINTCLIENT: return ctl::paint_status(hwnd, reinterpret_cast<HDC>(wp), b.model);
    case WM_CREATE: return on_create(hwnd, b, reinterpret_cast<const CREATESTRUCTA*>(lp));
    // The size in the message is not used; lay_out reads the parent's client area. A parent can
    // therefore forward any WM_SIZE to make the bar follow it.
    case WM_SIZE: lay_out(hwnd, b); return 0;
    case WM_SETTEXT: return on_settext(hwnd, b, reinterpret_cast<LPCSTR>(lp));
    case SB_SETTEXTA: return sb_settext(b, wp, lp);
    case SB_GETTEXTA: return sb_gettext(b, wp, reinterpret_cast<LPSTR>(lp), true);
    case SB_GETTEXTLENGTHA: return sb_gettext(b, wp, nullptr, false);
    case SB_SETPARTS: return b.model.set_parts(static_cast<int>(wp), reinterpret_cast<const int*>(lp)) ? TRUE : FALSE;
    case SB_GETPARTS: return sb_getparts(b, wp, reinterpret_cast<int*>(lp));
    case SB_GETBORDERS: return sb_getborders(reinterpret_cast<int*>(lp));
    // This only stores the value; the window takes the new height at the next lay_out, which a
    // WM_SIZE brings about.
    case SB_SETMINHEIGHT: b.model.min_height = static_cast<int>(wp); return 0;
    case SB_SIMPLE: return sb_simple(hwnd, b, wp != 0);
    case SB_ISSIMPLE: return b.model.simple ? TRUE : FALSE;
    case SB_GETRECT: return sb_getrect(hwnd, b, wp, reinterpret_cast<RECT*>(lp));
    case SB_SETICON: return sb_seticon(b, wp, reinterpret_cast<HICON>(lp));
    case SB_GETICON: return sb_geticon(b, wp);
    case SB_SETTIPTEXTA: return sb_settiptext(b, wp, reinterpret_cast<LPCSTR>(lp));
    case SB_GETTIPTEXTA: return sb_gettiptext(b, wp, reinterpret_cast<LPSTR>(lp));
    case WM_LBUTTONUP: return notify_mouse(hwnd, b, NM_CLICK, lp);
    case WM_LBUTTONDBLCLK: return notify_mouse(hwnd, b, NM_DBLCLK, lp);
    case WM_RBUTTONUP: return notify_mouse(hwnd, b, NM_RCLICK, lp);
    case WM_RBUTTONDBLCLK: return notify_mouse(hwnd, b, NM_RDBLCLK, lp);
    case WM_NCDESTROY: return on_ncdestroy(hwnd);
    default: return unknown(hwnd, msg, wp, lp);
  }
}

}  // namespace

void register_status_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // CS_DBLCLKS is what makes the double-click messages arrive for NM_DBLCLK and NM_RDBLCLK.
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = status_proc;
  wc.lpszClassName = STATUSCLASSNAMEA;
  register_system_class(wc);
}

}  // namespace tw::user

// The zero position and size are placeholders: on_create lays the bar out along its parent, unless
// the style forbids resizing. For a child window the menu argument carries the id.
HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id) {
  return CreateWindowExA(0, STATUSCLASSNAMEA, text, static_cast<DWORD>(style), 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

void InitCommonControls() {}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc) {
  // The size has to match exactly. The requested class set is not looked at, so a well-formed
  // request succeeds whatever it names.
  if (!icc || icc->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
