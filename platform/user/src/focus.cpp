// Focus, activation and enabling.
#include <user/input.h>
#include <user/window.h>
#include <winbase.h>

#include "base/internal/fixme.h"
#include "user/src/ops.h"
#include "user/internal/send.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"
#include "user/src/xproc.h"

namespace tw::user {
namespace {

// Keeps the calling thread's focus and active window and sends the messages that go with a change.
// set_focus first activates the top-level window of its target, and set_active in turn hands the
// focus to a window that did not take it, so the two call each other. State is stored before the
// messages about it go out. A window procedure may destroy windows or move the focus again, so
// handles are checked anew after a delivery before they are relied on.
bool alive(HWND hwnd) { return hwnd && find_window(hwnd) != nullptr; }

// Null for a dead handle and for a root window itself.
HWND root_handle(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  return w && !w->root ? root_of(w.get())->handle : nullptr;
}

// The handles are collected first, because a procedure that runs during delivery may create or
// destroy top-level windows and so change the list being walked.
void send_activate_app(ThreadState& t, BOOL active) {
  std::vector<HWND> tops;
  for (Window* w : desktop_window().children)
    if (w->thread == t.id) tops.push_back(w->handle);
  for (HWND h : tops) deliver(h, WM_ACTIVATEAPP, static_cast<WPARAM>(active), 0);
}

// Returns the previous focus. Null can mean there was none, or that the change was refused.
HWND set_focus(HWND hwnd) {
  ThreadState& t = this_thread();
  HWND old = alive(t.focus) ? t.focus : nullptr;
  if (!hwnd) {
    t.focus = nullptr;
    if (old) deliver(old, WM_KILLFOCUS, 0, 0);
    return old;
  }
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return nullptr;
  if (w->thread != t.id) {
    tw::detail::fixme("SetFocus to a window of another thread");
    return nullptr;
  }
  if (hwnd == old) return old;
  // One disabled or minimized window anywhere from the target up to its top-level window is enough
  // to refuse the focus.
  for (Window* p = w.get(); p && !p->root; p = p->parent)
    if (p->style & (WS_DISABLED | WS_MINIMIZE)) return nullptr;
  HWND root = root_of(w.get())->handle;
  if (root != t.active) {
    set_active(root, false);
    // Activation may have been refused, or a procedure may have activated something else or
    // destroyed the target.
    if (t.active != root || !alive(hwnd)) return nullptr;
  }
  // Read again because set_active may have moved the focus. When hwnd is itself the top-level
  // window, set_active has normally focused it already, and the next test avoids a second
  // WM_SETFOCUS.
  HWND prev = alive(t.focus) ? t.focus : nullptr;
  if (prev == hwnd) return old;
  t.focus = hwnd;
  if (prev) deliver(prev, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have sent the focus elsewhere or destroyed hwnd; then no
  // WM_SETFOCUS follows.
  if (t.focus == hwnd && alive(hwnd)) deliver(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(prev), 0);
  return old;
}

}  // namespace

// A window counts as part of its own subtree; a dead hwnd belongs to none.
bool in_subtree(HWND root, HWND hwnd) {
  for (WindowPtr w = find_window(hwnd); w && !w->root && w->parent; w = find_window(w->parent->handle))
    if (w->handle == root) return true;
  return false;
}

// Makes the top-level window of hwnd active, or none for null, and returns the one active before.
// click only selects WA_CLICKACTIVE over WA_ACTIVE.
HWND set_active(HWND hwnd, bool click) {
  ThreadState& t = this_thread();
  HWND old = alive(t.active) ? t.active : nullptr;
  if (hwnd) {
    WindowPtr w = find_or_fail(hwnd);
    if (!w) return nullptr;
    if (w->thread != t.id) {
      tw::detail::fixme("SetActiveWindow to a window of another thread");
      return nullptr;
    }
    hwnd = root_of(w.get())->handle;
    if (w->parent == &message_root()) return nullptr;
  }
  if (hwnd) note_raise();
  if (hwnd == old) return old;
  if (hwnd) {
    WindowPtr w = find_window(hwnd);
    // Raised before it becomes active; SWP_NOACTIVATE leaves the activation to the steps below.
    if (!z_unchanged(w.get(), HWND_TOP))
      set_window_pos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  t.active = hwnd;
  if (old) {
    deliver(old, WM_NCACTIVATE, FALSE, 0);
    deliver(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
  }
  // WM_ACTIVATEAPP is sent only when the thread goes from no active window to one or back, not on
  // a switch between two of its windows.
  if (hwnd && !t.app_active) {
    t.app_active = true;
    send_activate_app(t, TRUE);
  } else if (!hwnd && t.app_active) {
    t.app_active = false;
    send_activate_app(t, FALSE);
  }
  // Stops when nothing is to be activated, or when a handler above destroyed hwnd or activated
  // another window. On deactivation the focus goes too.
  if (!hwnd || !alive(hwnd) || t.active != hwnd) {
    if (!hwnd && t.focus) set_focus(nullptr);
    return old;
  }
  WindowPtr w = find_window(hwnd);
  if (w->owner)
    if (WindowPtr owner = find_window(w->owner)) owner->last_active_popup = hwnd;
  const bool iconic = (w->style & WS_MINIMIZE) != 0;
  deliver(hwnd, WM_NCACTIVATE, TRUE, 0);
  deliver(hwnd, WM_ACTIVATE, MAKEWPARAM(click ? WA_CLICKACTIVE : WA_ACTIVE, iconic ? 1 : 0),
          reinterpret_cast<LPARAM>(old));
  // A window that did not take the focus itself gets it; a minimized one
  // holds none.
  if (t.active == hwnd && alive(hwnd)) {
    // A focus already inside this window is left alone. Calling set_focus here does not lead back
    // into activation, since hwnd is the active window by now.
    HWND f = alive(t.focus) ? t.focus : nullptr;
    if (!f || root_handle(f) != hwnd) {
      if (iconic)
        set_focus(nullptr);
      else
        set_focus(hwnd);
    }
  }
  return old;
}

// Does nothing unless leaving is the active window. Its owner is preferred, then the first
// suitable top-level window of the thread; with none left, the thread ends up without an active
// window.
void activate_other(HWND leaving) {
  ThreadState& t = this_thread();
  if (t.active != leaving) return;
  WindowPtr w = find_window(leaving);
  auto candidate = [&](Window* c) {
    return c && c->handle != leaving && c->thread == t.id && (c->style & WS_VISIBLE) &&
           !(c->style & (WS_DISABLED | WS_MINIMIZE)) && !(c->ex_style & WS_EX_NOACTIVATE) &&
           c->stage != Stage::Destroying;
  };
  HWND next = nullptr;
  if (w && w->owner)
    if (WindowPtr o = find_window(w->owner); o && candidate(o.get())) next = o->handle;
  if (!next)
    for (Window* c : desktop_window().children)
      if (candidate(c)) {
        next = c->handle;
        break;
      }
  set_active(next, false);
}

// Takes capture and focus away from hwnd and everything below it. A child's focus passes to its
// parent unless the parent is being destroyed too; otherwise nobody keeps it.
void leave_subtree(HWND hwnd) {
  ThreadState& t = this_thread();
  if (t.capture && in_subtree(hwnd, t.capture)) release_capture_of(t.capture);
  if (!t.focus || !in_subtree(hwnd, t.focus)) return;
  WindowPtr w = find_window(hwnd);
  Window* parent = w ? parent_of(w.get()) : nullptr;
  if (parent && (w->style & WS_CHILD) && parent->stage != Stage::Destroying)
    set_focus(parent->handle);
  else
    set_focus(nullptr);
}

}  // namespace tw::user

using namespace tw::user;

HWND SetFocus(HWND hwnd) { return set_focus(hwnd); }

HWND GetFocus() {
  ThreadState& t = this_thread();
  return IsWindow(t.focus) ? t.focus : nullptr;
}

HWND SetActiveWindow(HWND hwnd) { return set_active(hwnd, false); }

HWND GetActiveWindow() {
  ThreadState& t = this_thread();
  return IsWindow(t.active) ? t.active : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
  if (!find_window(hwnd)) {
    // Another process's window: that process activates it when it next pumps.
    if (auto r = xproc::find(hwnd); r && !r->window.message_only) return xproc::foreground(*r) ? TRUE : FALSE;
  }
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return FALSE;
  HWND root = root_of(w.get())->handle;
  set_active(root, false);
  // Handlers may have activated another window meanwhile, so the outcome is judged by what is
  // active now.
  return GetActiveWindow() == root ? TRUE : FALSE;
}

HWND GetForegroundWindow() {
  ThreadState& t = this_thread();
  return t.app_active ? GetActiveWindow() : nullptr;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return FALSE;
  const bool was_disabled = (w->style & WS_DISABLED) != 0;
  if (!enable != was_disabled) xproc::mark(*w);
  if (enable && was_disabled) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
    deliver(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !was_disabled) {
    w->style |= WS_DISABLED;
    ThreadState& t = this_thread();
    if (t.capture && in_subtree(hwnd, t.capture)) release_capture_of(t.capture);
    if (t.focus && in_subtree(hwnd, t.focus)) set_focus(nullptr);
    deliver(hwnd, WM_ENABLE, FALSE, 0);
  }
  return was_disabled ? TRUE : FALSE;
}

// Looks at the window's own style only: an enabled child of a disabled parent still gives TRUE.
BOOL IsWindowEnabled(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}
