// Routing of input when the thread takes it: hit test, activation by click,
// double clicks, the mouse hooks.
#include <algorithm>
#include <cstdlib>

#include <user/input.h>
#include <user/window.h>

#include "user/internal/loop.h"
#include "user/src/mousetrack.h"
#include "user/src/ops.h"
#include "user/internal/send.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"

namespace tw::user {
namespace {

// Handles, not pointers: the hit test sends messages whose handlers may destroy a window or
// reorder its siblings, so each child is looked up again when its turn comes.
std::vector<HWND> child_handles(const Window* w) {
  std::vector<HWND> out;
  for (Window* c : w->children) out.push_back(c->handle);
  return out;
}

// The deepest window of the subtree under pt that does not answer
// HTTRANSPARENT; nullptr when they all do.
HWND descend(HWND hwnd, POINT pt, int* hit) {
  WindowPtr w = find_window(hwnd);
  if (!w) return nullptr;
  // A minimized window is not searched for children; it answers for itself below.
  if (!(w->style & WS_MINIMIZE)) {
    POINT o = client_origin(w.get());
    RECT c = client_in_parent(w.get());
    // Only the size comes from client_in_parent; the position is the client origin on screen. With
    // origin (100, 50) and a 200 by 100 client this is (100, 50, 300, 150), and x = 300 is already
    // outside, since PtInRect excludes the right and bottom edges.
    RECT client{o.x, o.y, o.x + (c.right - c.left), o.y + (c.bottom - c.top)};
    if (PtInRect(&client, pt)) {
      for (HWND ch : child_handles(w.get())) {
        WindowPtr cw = find_window(ch);
        // A hidden or disabled child lets the point through to the sibling behind it or to the
        // parent.
        if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED)) continue;
        RECT r = screen_rect(cw.get());
        if (!PtInRect(&r, pt)) continue;
        if (HWND found = descend(ch, pt, hit)) return found;
      }
    }
  }
  *hit = w->thread == this_thread().id
             ? static_cast<int>(deliver(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)))
             : HTCLIENT;
  // A null result makes the caller try the next sibling, then the parent itself; *hit then still
  // holds HTTRANSPARENT until another window answers.
  return *hit == HTTRANSPARENT ? nullptr : hwnd;
}

bool is_button_down(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_XBUTTONDOWN;
}

// The target is chosen when the key is taken, not when it was made, so a focus change caused by an
// earlier message counts. With neither a focus nor an active window the key is dropped.
void route_key(ThreadState& t, InputEvent& ev) {
  HWND target = IsWindow(t.focus) ? t.focus : nullptr;
  UINT message = ev.message;
  if (!target && IsWindow(t.active)) {
    // With no focus, keys reach the active window as system keys.
    target = t.active;
    if (message == WM_KEYDOWN) message = WM_SYSKEYDOWN;
    if (message == WM_KEYUP) message = WM_SYSKEYUP;
  }
  if (!target) {
    ev.dropped = true;
    return;
  }
  ev.msg = MSG{target, message, ev.wParam, ev.lParam, ev.time, ev.pt};
}

// Leaves its outcome in ev, either dropped or a finished msg; the queue itself is updated by
// take_input.
void route_mouse(ThreadState& t, InputEvent& ev) {
  // The wheel follows the focus, not the cursor: no hit test, no capture, and lParam stays in
  // screen coordinates.
  if (ev.message == WM_MOUSEWHEEL || ev.message == WM_MOUSEHWHEEL) {
    HWND target = IsWindow(t.focus) ? t.focus : IsWindow(t.active) ? t.active : nullptr;
    if (!target) {
      ev.dropped = true;
      return;
    }
    ev.msg = MSG{target, ev.message, ev.wParam, MAKELPARAM(ev.pt.x, ev.pt.y), ev.time, ev.pt};
    return;
  }
  mouse_track_moved(ev.pt);
  // Under capture the hit test, activation and WM_SETCURSOR are all skipped. hit stays HTCLIENT,
  // so the window gets client coordinates, which are negative when the cursor is left of or above
  // it.
  HWND target = IsWindow(t.capture) ? t.capture : nullptr;
  int hit = HTCLIENT;
  if (!target) {
    target = hit_test(ev.pt, &hit);
    if (!target || hit == HTNOWHERE || hit == HTERROR) {
      ev.dropped = true;
      return;
    }
    WindowPtr w = find_window(target);
    Window* root = root_of(w.get());
    // hit_test does not pass over disabled top-level windows, so a click on one ends here instead
    // of reaching the window behind it.
    if ((root->style & WS_DISABLED) || root->thread != t.id) {
      ev.dropped = true;
      return;
    }
    // Kept as a handle because the handlers called below may destroy the root.
    const HWND root_handle = root->handle;
    // A click asks first whether it activates: always in a child window
    // (a view of an inactive frame inside the active window relies on it),
    // and in a top-level window that is not active yet.
    if (is_button_down(ev.message) && root->parent == &desktop_window() &&
        (t.active != root_handle || target != root_handle)) {
      LRESULT r = deliver(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root_handle),
                          MAKELPARAM(hit, ev.message));
      // MA_ACTIVATE activates and lets the click through, MA_ACTIVATEANDEAT activates and drops
      // it, MA_NOACTIVATEANDEAT only drops it. Other answers, such as MA_NOACTIVATE, pass the
      // click on with no activation.
      if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) set_active(root_handle, true);
      if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT) {
        ev.dropped = true;
        return;
      }
    }
    if (IsWindow(target)) deliver(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, ev.message));
  }
  // Looked up again, since the handlers for activation and cursor may have destroyed the target.
  WindowPtr w = find_window(target);
  if (!w) {
    ev.dropped = true;
    return;
  }
  ev.hit = hit;
  MSG m{target, ev.message, ev.wParam, 0, ev.time, ev.pt};
  if (hit == HTCLIENT) {
    POINT o = client_origin(w.get());
    m.lParam = MAKELPARAM(ev.pt.x - o.x, ev.pt.y - o.y);
  } else {
    // Both message ranges run in the same order, so a shift is enough: WM_LBUTTONDOWN 0x201 -
    // 0x200 + 0xA0 gives 0xA1, WM_NCLBUTTONDOWN.
    m.message = ev.message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    m.wParam = MAKEWPARAM(hit, HIWORD(ev.wParam));
    m.lParam = MAKELPARAM(ev.pt.x, ev.pt.y);
  }
  if (is_button_down(ev.message)) {
    auto& c = t.last_click;
    // The X button number joins the message, so XBUTTON1 (0x1020B) never pairs with XBUTTON2
    // (0x2020B).
    const UINT which = ev.message | (static_cast<UINT>(HIWORD(ev.wParam)) << 16);
    // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms.
    // The time limit is exclusive, and the metrics are full widths, hence half to each side.
    const bool pair = c.valid && c.message == which && c.hwnd == target &&
                      ev.time - c.time < double_click_ms() &&
                      std::abs(ev.pt.x - c.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(ev.pt.y - c.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // Outside the client area a double click needs no CS_DBLCLKS.
    if (pair && (hit != HTCLIENT || (w->cls->style & CS_DBLCLKS))) {
      m.message += 2;  // ...BUTTONDOWN -> ...BUTTONDBLCLK
      // The pair is used up, so a third quick click counts as a first one again.
      c.valid = false;
    } else {
      c = ThreadState::Click{true, which, target, ev.pt, ev.time};
    }
  }
  ev.msg = m;
}

// Input events are found by sequence number: routing sends messages, and
// their handlers may take input themselves.
void store(ThreadState& t, const InputEvent& ev) {
  // When a handler has already taken the event, nothing matches and nothing is stored.
  std::lock_guard lock(t.mutex);
  for (InputEvent& e : t.input)
    if (e.seq == ev.seq) e = ev;
}

void erase(ThreadState& t, std::uint64_t seq) {
  std::lock_guard lock(t.mutex);
  auto& in = t.input;
  in.erase(std::remove_if(in.begin(), in.end(), [&](const InputEvent& e) { return e.seq == seq; }), in.end());
}

}  // namespace

// Goes through the top-level windows in list order; one that is transparent throughout lets the
// search go on to the next.
HWND hit_test(POINT pt, int* hit) {
  for (HWND top : child_handles(&desktop_window())) {
    WindowPtr w = find_window(top);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    RECT r = screen_rect(w.get());
    if (!PtInRect(&r, pt)) continue;
    if (HWND found = descend(top, pt, hit)) return found;
  }
  return nullptr;
}

bool take_input(ThreadState& t, const Filter& f, bool remove, MSG& out) {
  std::uint64_t after = 0;  // the last event looked at and kept
  for (;;) {
    InputEvent ev;
    {
      std::lock_guard lock(t.mutex);
      auto it = std::find_if(t.input.begin(), t.input.end(), [&](const InputEvent& e) { return e.seq > after; });
      if (it == t.input.end()) return false;
      ev = *it;
    }
    if (!ev.routed) {
      if (ev.mouse)
        route_mouse(t, ev);
      else
        route_key(t, ev);
      ev.routed = true;
      store(t, ev);
    }
    if (ev.dropped) {
      erase(t, ev.seq);
      continue;
    }
    if (!filter_matches(f, ev.msg.hwnd, ev.msg.message)) {
      after = ev.seq;
      continue;
    }
    if (ev.mouse) {
      MOUSEHOOKSTRUCTEX info{};
      info.base.pt = ev.pt;
      info.base.hwnd = ev.msg.hwnd;
      info.base.wHitTestCode = static_cast<UINT>(ev.hit);
      info.base.dwExtraInfo = ev.extra;
      info.mouseData = static_cast<DWORD>(HIWORD(ev.wParam)) << 16;
      if (call_mouse_hooks(t, remove, ev.msg.message, info)) {
        erase(t, ev.seq);
        // Taken without a message coming out: a request waiting for the
        // input to be taken is looked at again before the thread waits,
        // rather than at whatever wakes it next.
        std::lock_guard lock(t.mutex);
        t.look_again = true;
        continue;
      }
    }
    if (remove) erase(t, ev.seq);
    out = ev.msg;
    t.last_extra = ev.extra;
    return true;
  }
}

}  // namespace tw::user
