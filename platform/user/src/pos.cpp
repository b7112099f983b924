// Position, size, Z order and show state.
#include <algorithm>

#include <user/window.h>
#include <winbase.h>

#include "base/internal/fixme.h"
#include "user/src/ops.h"
#include "user/internal/paint.h"
#include "user/internal/send.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"
#include "user/src/xproc.h"

namespace tw::user {
namespace {

// Moves, sizes, restacks, shows and hides windows, with set_window_pos as the common path: it
// trims the request, lets the window alter it through WM_WINDOWPOSCHANGING, applies it, marks what
// needs repainting, reports WM_WINDOWPOSCHANGED and settles activation. show_window turns a show
// command into a target rectangle and flags for that path. normal_rect and restore_to_maximized
// carry the way back from the minimized and maximized states, and the placement calls read and
// write them. A handler may destroy the window during any delivery, so the handle is looked up
// again after each one before the window is used.
constexpr int kMinimizedWidth = 160;
constexpr int kMinimizedHeight = 24;

int width(const RECT& r) { return r.right - r.left; }
int height(const RECT& r) { return r.bottom - r.top; }

// Leaves out what would not change, and fills what WINDOWPOS does not move.
void fix_flags(const Window* w, WINDOWPOS& wp) {
  const bool visible = (w->style & WS_VISIBLE) != 0;
  // Showing a visible window or hiding a hidden one is dropped. If both flags are given, the one
  // that changes something remains.
  if (visible) wp.flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  if (!visible) wp.flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);
  // Negative sizes become 0 before the comparison with the current size.
  wp.cx = std::max(0, wp.cx);
  wp.cy = std::max(0, wp.cy);
  if (!(wp.flags & SWP_NOSIZE) && wp.cx == width(w->rect) && wp.cy == height(w->rect)) wp.flags |= SWP_NOSIZE;
  if (!(wp.flags & SWP_NOMOVE) && wp.x == w->rect.left && wp.y == w->rect.top) wp.flags |= SWP_NOMOVE;
  // Must follow the two tests above: whatever stays unchanged gets the window's real values, so
  // that message handlers can read all four numbers whatever the caller passed.
  if (wp.flags & SWP_NOSIZE) {
    wp.cx = width(w->rect);
    wp.cy = height(w->rect);
  }
  if (wp.flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (!(wp.flags & SWP_NOZORDER)) {
    // Topmost order applies to children of the root; for deeper windows both values mean the top
    // among their siblings. Replaced before z_unchanged so that the test sees the final position.
    if (!w->parent->root && (wp.hwndInsertAfter == HWND_TOPMOST || wp.hwndInsertAfter == HWND_NOTOPMOST))
      wp.hwndInsertAfter = HWND_TOP;
    if (z_unchanged(w, wp.hwndInsertAfter)) wp.flags |= SWP_NOZORDER;
  }
}

RECT minimized_rect(const Window* w) {
  // Far off the screen: -32000 to -31840 across and -32000 to -31976 down.
  if (is_top_level(w)) return RECT{-32000, -32000, -32000 + kMinimizedWidth, -32000 + kMinimizedHeight};
  RECT pc = client_in_parent(w->parent);
  int ph = height(pc);
  // The bottom left corner of the parent's client area: with a height of 300 the rectangle is
  // 0,276,160,300.
  return RECT{0, ph - kMinimizedHeight, kMinimizedWidth, ph};
}

RECT maximized_rect(const Window* w) {
  if (is_top_level(w)) return RECT{0, 0, screen_width(), screen_height()};
  RECT pc = client_in_parent(w->parent);
  return RECT{0, 0, width(pc), height(pc)};
}

// Keep leaves the minimized or maximized state as it is; the others name the state to end in.
enum class Target { Keep, Normal, Minimized, Maximized };

}  // namespace

BOOL set_window_pos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags, const RECT* old_client_given) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return FALSE;
  WINDOWPOS wp{hwnd, after, x, y, cx, cy, flags & ~static_cast<UINT>(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE)};
  if (!(flags & SWP_NOZORDER) && (after == HWND_TOP || after == HWND_TOPMOST) && is_top_level(w.get())) note_raise();
  fix_flags(w.get(), wp);
  if (!(wp.flags & SWP_NOSENDCHANGING)) {
    deliver(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    w = find_window(hwnd);
    if (!w) return FALSE;
    fix_flags(w.get(), wp);
  }
  const bool was_visible = (w->style & WS_VISIBLE) != 0;
  const bool was_shown = visible_chain(w.get());  // on the screen before the change
  const RECT old_rect = w->rect;
  const RECT old_client = old_client_given ? *old_client_given : client_in_parent(w.get());
  if (!(wp.flags & SWP_NOMOVE)) OffsetRect(&w->rect, wp.x - w->rect.left, wp.y - w->rect.top);
  if (!(wp.flags & SWP_NOSIZE)) {
    w->rect.right = w->rect.left + wp.cx;
    w->rect.bottom = w->rect.top + wp.cy;
  }
  if (!(wp.flags & SWP_NOZORDER)) {
    Window* parent = w->parent;
    unlink(w.get());
    link(w.get(), parent, wp.hwndInsertAfter);
  }
  if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (wp.flags & SWP_HIDEWINDOW) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  xproc::mark(*w);
  const RECT new_client = client_in_parent(w.get());
  if (width(new_client) == width(old_client) && height(new_client) == height(old_client))
    wp.flags |= SWP_NOCLIENTSIZE;
  if (new_client.left == old_client.left && new_client.top == old_client.top) wp.flags |= SWP_NOCLIENTMOVE;
  paint::after_pos_change(w.get(), old_rect, was_shown, wp.flags);
  deliver(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));

  w = find_window(hwnd);
  if (!w) return TRUE;
  const bool hidden = was_visible && !(w->style & WS_VISIBLE);
  if (hidden) {
    activate_other(hwnd);
    leave_subtree(hwnd);
  }
  if (!(wp.flags & SWP_NOACTIVATE) && is_top_level(w.get()) && (w->style & WS_VISIBLE) &&
      w->stage != Stage::Destroying)
    set_active(hwnd, false);
  // A child placed without SWP_NOACTIVATE is told so (an MDI child becomes
  // the active one).
  if (!(wp.flags & SWP_NOACTIVATE) && !is_top_level(w.get()) && (w->style & WS_CHILD) && (w->style & WS_VISIBLE) &&
      w->stage != Stage::Destroying)
    deliver(hwnd, WM_CHILDACTIVATE, 0, 0);
  return TRUE;
}

}  // namespace tw::user

using namespace tw::user;

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return FALSE;
  // Moving is limited to windows of the calling thread; others get FALSE.
  if (w->thread != this_thread().id) {
    tw::detail::fixme("SetWindowPos on a window of another thread");
    return FALSE;
  }
  if (flags & SWP_ASYNCWINDOWPOS) tw::detail::fixme("SetWindowPos SWP_ASYNCWINDOWPOS (done at once)");
  const BOOL ok = set_window_pos(hwnd, after, x, y, cx, cy, flags);
  xproc::changed(hwnd);
  return ok;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
  // Without repaint, after_pos_change returns at once, so neither the window nor the uncovered
  // parent is marked.
  return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// SWP_NOACTIVATE is left out, so a visible top-level window is activated as well.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace {

BOOL show_window(HWND hwnd, int command);

// A style bit of another process's top-level window.
BOOL remote_style(HWND hwnd, DWORD bit) {
  auto r = xproc::find(hwnd);
  // An unknown or message-only window counts as not having the style.
  return r && !r->window.message_only && (r->window.style & bit) ? TRUE : FALSE;
}

}  // namespace

BOOL ShowWindow(HWND hwnd, int command) {
  // The result is the earlier visibility, not success: showing a hidden window returns FALSE.
  BOOL was_visible = show_window(hwnd, command);
  xproc::changed(hwnd);
  return was_visible;
}

BOOL IsWindowVisible(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  // For a window found elsewhere just its own style bit is known here, while a local one also
  // needs visible parents.
  if (!w) return remote_style(hwnd, WS_VISIBLE);
  return visible_chain(w.get()) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  if (!w) return remote_style(hwnd, WS_MINIMIZE);
  return (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  if (!w) return remote_style(hwnd, WS_MAXIMIZE);
  return (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

namespace {

BOOL show_window(HWND hwnd, int command) {
  WindowPtr w = find_window(hwnd);
  if (!w) {
    // Another process's window: that process shows it when it next pumps.
    if (auto r = xproc::find(hwnd); r && !r->window.message_only) {
      const BOOL was_visible = (r->window.style & WS_VISIBLE) ? TRUE : FALSE;
      xproc::show(*r, command);
      return was_visible;
    }
  }
  w = find_or_fail(hwnd);
  if (!w) return FALSE;
  const BOOL was_visible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  Target target = Target::Keep;
  bool activate = false;
  bool deactivate = false;
  switch (command) {
    case SW_HIDE:
      // Hiding a hidden window sends no messages.
      if (!was_visible) return FALSE;
      deliver(hwnd, WM_SHOWWINDOW, FALSE, 0);
      set_window_pos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return TRUE;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      target = Target::Normal;
      activate = true;
      break;
    case SW_SHOWNOACTIVATE:
      target = Target::Normal;
      break;
    case SW_SHOWMINIMIZED:
      target = Target::Minimized;
      activate = true;
      break;
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
      target = Target::Minimized;
      deactivate = true;
      break;
    case SW_SHOWMINNOACTIVE:
      target = Target::Minimized;
      break;
    case SW_SHOWMAXIMIZED:
      target = Target::Maximized;
      activate = true;
      break;
    case SW_SHOW:
      activate = true;
      break;
    case SW_SHOWNA:
      break;
    default:
      tw::detail::fixme("ShowWindow command " + std::to_string(command));
      return was_visible;
  }
  if (!was_visible) {
    // Sent before the style changes, so the handler still finds the window hidden.
    deliver(hwnd, WM_SHOWWINDOW, TRUE, 0);
    w = find_window(hwnd);
    if (!w) return was_visible;
  }
  const bool was_min = (w->style & WS_MINIMIZE) != 0;
  const bool was_max = (w->style & WS_MAXIMIZE) != 0;
  // A window minimized from the maximized state goes back to maximized with SW_RESTORE;
  // SW_SHOWNORMAL takes it to its normal size.
  if (target == Target::Normal && was_min && w->restore_to_maximized && command == SW_RESTORE)
    target = Target::Maximized;
  // Activation is held back here and done at the end, once the window is in place.
  UINT flags = SWP_NOACTIVATE | SWP_NOZORDER | (was_visible ? 0 : SWP_SHOWWINDOW);
  RECT r = w->rect;
  // Taken before the style bits change below, so set_window_pos compares against the true earlier
  // client area.
  const RECT old_client = client_in_parent(w.get());
  const DWORD state = WS_MINIMIZE | WS_MAXIMIZE;
  switch (target) {
    case Target::Keep:
      flags |= SWP_NOMOVE | SWP_NOSIZE;
      break;
    case Target::Normal:
      // Already normal: the window is shown where it is, and normal_rect is not read.
      if (!was_min && !was_max) {
        flags |= SWP_NOMOVE | SWP_NOSIZE;
        break;
      }
      w->style &= ~state;
      r = w->normal_rect;
      flags |= SWP_FRAMECHANGED;
      break;
    case Target::Minimized:
      if (was_min) {
        flags |= SWP_NOMOVE | SWP_NOSIZE;
        break;
      }
      // A maximized window keeps the normal_rect saved earlier. One at 10,10,200,150 that is
      // maximized and then minimized still has 10,10,200,150 to return to, and
      // restore_to_maximized records the step between.
      if (!was_max) w->normal_rect = w->rect;
      w->restore_to_maximized = was_max;
      w->style = (w->style & ~state) | WS_MINIMIZE;
      r = minimized_rect(w.get());
      flags |= SWP_FRAMECHANGED;
      break;
    case Target::Maximized:
      if (was_max) {
        flags |= SWP_NOMOVE | SWP_NOSIZE;
        break;
      }
      // Coming from the minimized state, w->rect is the small minimized rectangle, which must not
      // replace the saved one.
      if (!was_min) w->normal_rect = w->rect;
      w->restore_to_maximized = false;
      w->style = (w->style & ~state) | WS_MAXIMIZE;
      r = maximized_rect(w.get());
      flags |= SWP_FRAMECHANGED;
      break;
  }
  // SWP_NOZORDER is set, so HWND_TOP has no effect.
  set_window_pos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, flags, &old_client);
  w = find_window(hwnd);
  if (!w || !is_top_level(w.get())) return was_visible;
  // Minimizing by SW_MINIMIZE or SW_FORCEMINIMIZE passes activation to another window instead of
  // taking it.
  if (deactivate)
    activate_other(hwnd);
  else if (activate)
    set_active(hwnd, false);
  return was_visible;
}

}  // namespace

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* p) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w || !p) return FALSE;
  p->length = sizeof *p;
  const bool min = (w->style & WS_MINIMIZE) != 0, max = (w->style & WS_MAXIMIZE) != 0;
  p->flags = (min && w->restore_to_maximized) ? WPF_RESTORETOMAXIMIZED : 0;
  // Minimized is tested first, and a hidden window still reports one of these three states.
  p->showCmd = min ? SW_SHOWMINIMIZED : max ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  p->ptMinPosition = POINT{-1, -1};
  p->ptMaxPosition = POINT{-1, -1};
  // normal_rect is meaningful while the window is minimized or maximized; otherwise the current
  // rectangle is the normal one.
  p->rcNormalPosition = (min || max) ? w->normal_rect : w->rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* p) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w || !p) return FALSE;
  const RECT& r = p->rcNormalPosition;
  // The rectangle is just stored for a later restore; moving the window now would disturb its
  // minimized or maximized place.
  if (w->style & (WS_MINIMIZE | WS_MAXIMIZE))
    w->normal_rect = r;
  else
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Looked up again because the move may have run handlers. It is set before ShowWindow, which
  // reads it when SW_RESTORE meets a minimized window.
  if (WindowPtr again = find_window(hwnd)) again->restore_to_maximized = (p->flags & WPF_RESTORETOMAXIMIZED) != 0;
  ShowWindow(hwnd, static_cast<int>(p->showCmd));
  return TRUE;
}
