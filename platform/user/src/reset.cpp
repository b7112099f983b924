// The test driver's view of the thread: reset and what is pending.
#include <algorithm>

#include <user/window.h>

#include "user/internal/driver.h"
#include "user/internal/keystate.h"
#include "user/internal/loop.h"
#include "user/internal/send.h"
#include "user/internal/wnd.h"

namespace tw::user {

void reset_thread(DriverKey key) {
  ThreadState& t = this_thread();
  clear_hooks(t);
  t.timers.clear();
  set_message_observer(nullptr, key);
  set_pump_filter(nullptr);
  // Handlers may make windows while others go: a few rounds.
  for (int round = 0; round < 8; ++round) {
    std::vector<HWND> tops;
    for (Window* root : {&desktop_window(), &message_root()})
      for (Window* w : root->children)
        if (w->thread == t.id) tops.push_back(w->handle);
    if (tops.empty()) break;
    for (HWND h : windows_of_thread(t.id))
      if (WindowPtr w = find_window(h)) w->proc = &DefWindowProcA;
    for (HWND h : tops)
      if (IsWindow(h)) DestroyWindow(h);
  }
  clear_hooks(t);
  t.timers.clear();
  {
    std::lock_guard lock(t.mutex);
    t.posted.clear();
    t.input.clear();
    t.quit = false;
    t.quit_code = 0;
  }
  t.focus = t.active = t.capture = nullptr;
  t.app_active = false;
  t.alt_alone = false;
  t.last = MSG{};
  t.last_extra = 0;
  t.last_click = ThreadState::Click{};
  t.next_thread_timer = 1;
  unregister_program_classes();
  SetDoubleClickTime(0);
  set_swap_buttons(false);
  set_cursor_pos(POINT{0, 0});
  tw::detail::reset_keys();
}

PendingSnapshot pending_snapshot(DriverKey) {
  ThreadState& t = this_thread();
  PendingSnapshot s;
  {
    std::lock_guard lock(t.mutex);
    s.posted.assign(t.posted.begin(), t.posted.end());
    s.input.assign(t.input.begin(), t.input.end());
    s.quit = t.quit;
    s.quit_code = t.quit_code;
  }
  const std::uint64_t now = now_ticks();
  for (const Timer& timer : t.timers)
    if (timer.due <= now) s.due_timers.push_back(timer);
  // The same order in which take_timer would pick them.
  std::sort(s.due_timers.begin(), s.due_timers.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  return s;
}

}  // namespace tw::user
