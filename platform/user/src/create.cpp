// Creating and destroying windows.
#include <algorithm>

#include <user/window.h>
#include <winbase.h>

#include "base/internal/fixme.h"
#include "user/internal/loop.h"
#include "user/src/ops.h"
#include "user/internal/send.h"
#include "user/src/timers.h"
#include "user/internal/wnd.h"
#include "user/src/xproc.h"

namespace tw::user {
namespace {

// Multiplying before dividing keeps the precision of the integer arithmetic: 1024 gives 768.
int default_width() { return screen_width() * 3 / 4; }
int default_height() { return screen_height() * 3 / 4; }

// Sends WM_DESTROY from the top down, the parent before its children. destroy_sent is set before
// the delivery, so a handler that gets back here does not cause a second message.
void send_destroy(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  if (!w || w->destroy_sent) return;
  w->stage = Stage::Destroying;
  w->destroy_sent = true;
  deliver(hwnd, WM_DESTROY, 0, 0);
  // The handler may have removed the window, so it is looked up again before its children are
  // read.
  w = find_window(hwnd);
  if (!w) return;
  // The handles are copied because handlers can change the list during the walk. A child that is
  // gone by its turn is skipped by the lookup at the top.
  std::vector<HWND> children;
  for (Window* c : w->children) children.push_back(c->handle);
  for (HWND c : children) send_destroy(c);
}

// What the thread still holds of a window that is going away.
void forget(ThreadState& t, HWND hwnd) {
  kill_window_timers(t, hwnd);
  if (t.focus == hwnd) t.focus = nullptr;
  if (t.active == hwnd) t.active = nullptr;
  if (t.capture == hwnd) t.capture = nullptr;
  if (t.last_click.hwnd == hwnd) t.last_click.valid = false;
  std::lock_guard lock(t.mutex);
  auto& p = t.posted;
  p.erase(std::remove_if(p.begin(), p.end(), [&](const MSG& m) { return m.hwnd == hwnd; }), p.end());
  auto& in = t.input;
  // Only events already routed to this window are dropped; the others are not yet tied to it and
  // stay queued.
  in.erase(std::remove_if(in.begin(), in.end(), [&](const InputEvent& e) { return e.routed && e.msg.hwnd == hwnd; }),
           in.end());
}

// Takes the tree apart from the bottom up, so children get WM_NCDESTROY before their parent, the
// reverse of send_destroy. CreateWindowExA also comes here directly when WM_NCCREATE is refused,
// and then no WM_DESTROY is sent.
void nc_destroy(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  if (!w) return;
  w->stage = Stage::Destroying;
  std::vector<HWND> children;
  for (Window* c : w->children) children.push_back(c->handle);
  for (HWND c : children) nc_destroy(c);
  forget(this_thread(), hwnd);
  deliver(hwnd, WM_NCDESTROY, 0, 0);
  w = find_window(hwnd);
  if (!w) return;
  // Children a WM_NCDESTROY handler made are not left behind.
  while (!w->children.empty()) nc_destroy(w->children.front()->handle);
  // The parent's list holds plain pointers, so the window must leave it before remove_window.
  unlink(w.get());
  // Balances the increment in CreateWindowExA.
  --w->cls->windows;
  // Windows it owned that still exist must not go on naming a handle that is about to vanish.
  for (Window* top : desktop_window().children)
    if (top->owner == hwnd) {
      top->owner = nullptr;
      xproc::mark(*top);
    }
  remove_window(hwnd);
}

}  // namespace

// Climbs from the window through its ancestors and stops at the first one that is not a child or
// has WS_EX_NOPARENTNOTIFY. Every ancestor is told of the original window: wp and hwnd stay the
// same on the way up.
void notify_parents(HWND hwnd, UINT event) {
  WindowPtr cur = find_window(hwnd);
  if (!cur) return;
  const WPARAM wp = MAKEWPARAM(event, static_cast<WORD>(cur->id));
  while ((cur->style & WS_CHILD) && !(cur->ex_style & WS_EX_NOPARENTNOTIFY)) {
    Window* p = parent_of(cur.get());
    if (!p) break;
    HWND ph = p->handle;
    deliver(ph, WM_PARENTNOTIFY, wp, reinterpret_cast<LPARAM>(hwnd));
    cur = find_window(ph);
    if (!cur) break;
  }
}

}  // namespace tw::user

using namespace tw::user;

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int cx,
                     int cy, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  this_thread();
  ClassPtr cls = find_class(class_name);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  Window* parent_w = &desktop_window();
  HWND owner = nullptr;
  if (parent == HWND_MESSAGE) {
    parent_w = &message_root();
  } else if (style & WS_CHILD) {
    if (!parent) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    WindowPtr p = find_window(parent);
    if (!p || p.get() == &message_root()) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    parent_w = p.get();
  } else if (parent) {
    WindowPtr p = find_or_fail(parent);
    if (!p) return nullptr;
    // Ownership belongs to top-level windows, so the handle of a button in a dialog makes the
    // dialog the owner.
    owner = root_of(p.get())->handle;
  }
  const bool top_level = parent_w->root;
  const bool overlapped = top_level && parent_w == &desktop_window() && !(style & (WS_CHILD | WS_POPUP));
  if (overlapped) style |= WS_CLIPSIBLINGS | WS_CAPTION;
  // A default x overrides y as well, and a default cx overrides cy: x = CW_USEDEFAULT with y = 40
  // gives (0, 0). Windows that are not overlapped get a default size of 0.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (y == CW_USEDEFAULT) y = 0;
  if (cx == CW_USEDEFAULT) {
    cx = overlapped ? default_width() : 0;
    cy = overlapped ? default_height() : 0;
  }
  if (cy == CW_USEDEFAULT) cy = overlapped ? default_height() : 0;
  cx = std::max(0, cx);
  cy = std::max(0, cy);

  WindowPtr w = add_window(cls);
  // From here on a failure has to pass through nc_destroy, which takes the window off this count
  // again.
  ++cls->windows;
  // The show state is held back here and applied by ShowWindow at the end, from the local style.
  // The handlers still see the full style in the CREATESTRUCT.
  w->style = style & ~static_cast<DWORD>(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  w->ex_style = ex_style;
  w->proc = cls->proc;
  w->owner = owner;
  // A top-level window keeps the menu it is made with as its menu bar where
  // a child keeps its id (GetMenu, SetMenu, the channel's describe). The bar
  // takes none of the window's client area and is not drawn: the kit's
  // frames take the menu into their own menu bar, which is drawn.
  w->id = reinterpret_cast<LONG_PTR>(menu);
  w->instance = instance;
  w->rect = RECT{x, y, x + cx, y + cy};
  w->normal_rect = w->rect;
  w->extra.assign(static_cast<std::size_t>(cls->wnd_extra), 0);
  w->icon_big = nullptr;
  link(w.get(), parent_w, top_level ? HWND_TOP : HWND_BOTTOM);

  const HWND hwnd = w->handle;
  CREATESTRUCTA cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cy = cy;
  cs.cx = cx;
  cs.y = y;
  cs.x = x;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = window_name;
  cs.lpszClass = class_name;
  cs.dwExStyle = ex_style;
  // Handlers run from here on and may destroy the window, so only the handle is carried forward
  // and looked up again.
  w.reset();

  if (!deliver(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    nc_destroy(hwnd);
    return nullptr;
  }
  if (!find_window(hwnd)) return nullptr;
  // Only -1 refuses. The stage is still Creating, so DestroyWindow does not notify parents that
  // never heard of the creation.
  if (deliver(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  w = find_window(hwnd);
  // A WM_CREATE handler that called DestroyWindow has either removed the window or moved its stage
  // on.
  if (!w || w->stage != Stage::Creating) return nullptr;
  w->stage = Stage::Alive;
  RECT client = client_in_parent(w.get());
  deliver(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right - client.left, client.bottom - client.top));
  deliver(hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
  notify_parents(hwnd, WM_CREATE);
  if (style & WS_VISIBLE) {
    ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW);
  } else if (style & (WS_MINIMIZE | WS_MAXIMIZE)) {
    tw::detail::fixme("CreateWindowEx WS_MINIMIZE / WS_MAXIMIZE of a hidden window");
  }
  if (!IsWindow(hwnd)) return nullptr;
  xproc::changed(hwnd);
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (w->root || w->thread != this_thread().id) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A nested call from a handler reports success and leaves the rest to the outer call.
  if (w->stage == Stage::Destroying) return TRUE;
  const bool was_created = w->stage == Stage::Alive;
  w->stage = Stage::Destroying;
  if (was_created) notify_parents(hwnd, WM_DESTROY);
  if (IsWindow(hwnd) && (w->style & WS_VISIBLE))
    set_window_pos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!IsWindow(hwnd)) return TRUE;
  if (is_top_level(w.get())) {
    // Owned windows go before their owner. Their handles are collected first because each
    // DestroyWindow changes the list being read.
    std::vector<HWND> owned;
    for (Window* top : w->parent->children)
      if (top->owner == hwnd) owned.push_back(top->handle);
    for (HWND o : owned) DestroyWindow(o);
  }
  activate_other(hwnd);
  leave_subtree(hwnd);
  send_destroy(hwnd);
  nc_destroy(hwnd);
  xproc::sync();
  return TRUE;
}

// A window of another process counts too, although DestroyWindow, which asks find_window alone,
// rejects its handle.
BOOL IsWindow(HWND hwnd) { return hwnd && (find_window(hwnd) || xproc::find(hwnd)) ? TRUE : FALSE; }

BOOL IsWindowUnicode(HWND) { return FALSE; }
