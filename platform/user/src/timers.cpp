// Timers on the layer's clock.
#include <algorithm>

#include <user/queue.h>
#include <winbase.h>

#include "user/internal/loop.h"
#include "user/src/timers.h"
#include "user/internal/wnd.h"

namespace tw::user {

// Empty without timers. The tick may already be past, which means a timer is waiting.
std::optional<std::uint64_t> earliest_timer(const ThreadState& t) {
  std::optional<std::uint64_t> best;
  for (const Timer& timer : t.timers)
    if (!best || timer.due < *best) best = timer.due;
  return best;
}

bool take_timer(ThreadState& t, const Filter& f, bool remove, MSG& out) {
  const std::uint64_t now = now_ticks();
  Timer* best = nullptr;
  for (Timer& timer : t.timers) {
    // Timers the filter excludes stay due and are found by a later call.
    if (timer.due > now || !filter_matches(f, timer.hwnd, WM_TIMER)) continue;
    if (!best || timer.due < best->due || (timer.due == best->due && timer.order < best->order)) best = &timer;
  }
  if (!best) return false;
  // WM_TIMER is made here on demand and is not queued, so a slow thread gets one message per
  // timer, not a backlog.
  out = MSG{};
  out.hwnd = best->hwnd;
  out.message = WM_TIMER;
  out.wParam = best->id;
  out.lParam = reinterpret_cast<LPARAM>(best->proc);
  out.time = static_cast<DWORD>(now);
  out.pt = cursor_pos();
  if (remove) {
    // The next period runs from the tick it fell due; periods the loop
    // missed are not made up.
    best->due += best->elapse;
    // With due 100 and elapse 30, a timer taken at 110 is next due at 130. Taken at 175, 130 is
    // already past, so it becomes 205.
    if (best->due <= now) best->due = now + best->elapse;
  }
  return true;
}

void kill_window_timers(ThreadState& t, HWND hwnd) {
  auto& v = t.timers;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Timer& x) { return x.hwnd == hwnd; }), v.end());
}

}  // namespace tw::user

using namespace tw::user;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  ThreadState* t = &this_thread();
  if (hwnd) {
    WindowPtr w = find_or_fail(hwnd);
    if (!w) return 0;
    // The timer list has no lock and belongs to its thread, so a window of another thread is
    // refused.
    if (w->thread != t->id) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  // An elapse of 0 becomes USER_TIMER_MINIMUM.
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  // The same window and id replace the running timer. A thread timer with id 0 matches none, so
  // each such call makes a new one.
  auto existing = std::find_if(t->timers.begin(), t->timers.end(),
                               [&](const Timer& x) { return x.hwnd == hwnd && x.id == id && (hwnd || id); });
  // An id the caller chose is replaced here unless it names a running thread timer; only the
  // returned id can kill the new one.
  if (!hwnd && existing == t->timers.end()) {
    // A new thread timer: an id no timer of the thread has.
    do {
      id = t->next_thread_timer++;
    } while (std::any_of(t->timers.begin(), t->timers.end(), [&](const Timer& x) { return !x.hwnd && x.id == id; }));
  }
  Timer timer;
  timer.hwnd = hwnd;
  timer.id = id;
  timer.elapse = elapse;
  timer.proc = proc;
  timer.due = now_ticks() + elapse;
  // Setting a timer again also renews its order, putting it behind others due at the same tick.
  timer.order = ++t->timer_order;
  if (existing != t->timers.end())
    *existing = timer;
  else
    t->timers.push_back(timer);
  // 0 would mean failure, so window timer 0 returns 1, yet it is stored, and must be killed, as 0.
  if (hwnd) return id ? id : 1;
  return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  ThreadState& t = this_thread();
  auto it = std::find_if(t.timers.begin(), t.timers.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
  if (it == t.timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // No queued WM_TIMER needs removing, as take_timer makes them from this list.
  t.timers.erase(it);
  return TRUE;
}
