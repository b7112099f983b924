#include "user/internal/loop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <user/window.h>

#include "base/internal/clock.h"
#include "user/internal/control_channel.h"
#include "user/internal/paint.h"
#include "user/internal/presenter.h"
#include "user/internal/session_end.h"
#include "user/internal/wnd.h"
#include "user/src/xproc.h"

namespace tw::user {
namespace {

class RealLoop final : public LoopBackend {
 public:
  std::uint64_t now() override { return tw::detail::clock().now_ms(); }
  void wait(ThreadState& t, std::optional<std::uint64_t> deadline) override {
    // The paint pass is over: what it drew goes to the display first.
    if (presenter::Hooks* p = presenter::hooks()) p->flush();
    // A driven clock asked to advance moves now, instead of a wait.
    if (tw::detail::clock().driven() && control::step_driven_clock(t)) return;
    std::unique_lock lock(t.mutex);
    if (!t.posted.empty() || !t.input.empty() || t.quit || xproc::has_calls(t) || session_end_requested(t)) return;
    if (presenter::Hooks* p = presenter::hooks(); p && p->pending()) return;
    // A driven clock moves only when told: a timer never falls due while
    // the thread waits, so it waits for work alone.
    if (tw::detail::clock().driven()) deadline.reset();
    if (!deadline) {
      t.wake.wait(lock);
      return;
    }
    std::uint64_t n = now();
    if (*deadline <= n) return;
    t.wake.wait_for(lock, std::chrono::milliseconds(*deadline - n));
  }
};

// Manual time passes only when the test advances it, or when the program
// waits for a timer: then the clock jumps to that timer. A loop that would
// wait for ever, or that keeps jumping far beyond the test's own advances,
// has stalled.
class ManualLoop final : public LoopBackend {
 public:
  static constexpr std::uint64_t kMaxJump = 10 * 60 * 1000;  // ten minutes of manual time
  std::uint64_t now() override { return tw::detail::clock().now_ms(); }
  void wait(ThreadState& t, std::optional<std::uint64_t> deadline) override;
  std::uint64_t jumped = 0;  // since the test last advanced
};

RealLoop g_real;
ManualLoop g_manual;

StallHandler& stall_handler() {
  static StallHandler h;
  return h;
}

void stall(const std::string& why) {
  if (stall_handler()) stall_handler()(why);
  std::fprintf(stderr, "twplatform: %s\n", why.c_str());
  // A handler that returns still ends here, so stall never returns to its caller. ManualLoop::wait
  // relies on this when it reads *deadline after the check for a missing one.
  std::abort();
}

void ManualLoop::wait(ThreadState& t, std::optional<std::uint64_t> deadline) {
  if (presenter::Hooks* p = presenter::hooks()) {
    p->flush();
    if (p->pending()) return;
  }
  {
    std::lock_guard lock(t.mutex);
    if (!t.posted.empty() || !t.input.empty() || t.quit || xproc::has_calls(t) || session_end_requested(t)) return;
  }
  if (!deadline && xproc::wait_for_others(t)) return;
  if (!deadline) stall("the message loop would wait for ever: nothing is queued and no timer is armed");
  std::uint64_t n = now();
  if (*deadline <= n) return;
  jumped += *deadline - n;
  if (jumped > kMaxJump)
    stall("the message loop ran for ten minutes of manual time waiting for timers the test did not advance to");
  tw::detail::clock().sleep(static_cast<std::uint32_t>(*deadline - n));
}

PumpFilter& pump_filter() {
  static PumpFilter f;
  return f;
}

// ManualClock::advance drives the calling thread's loop through this.
void ensure_advance_hook() {
  // The static initializer runs once, so repeated calls to backend() add a single hook.
  static const bool added = [] {
    tw::detail::AdvanceHook hook;
    hook.next_due = []() -> std::optional<std::uint64_t> {
      ThreadState* t = &this_thread();
      {
        std::lock_guard lock(t->mutex);
        if (t->quit) return std::nullopt;  // the loop would have ended
        // Queued work is due at the current tick, so it is reported ahead of a later timer.
        if (!t->posted.empty() || !t->input.empty() || xproc::has_calls(*t)) return now_ticks();
      }
      return earliest_timer(*t);
    };
    hook.run = [] {
      g_manual.jumped = 0;
      pump_pending(this_thread(), 100000);
    };
    tw::detail::add_advance_hook(std::move(hook));
    return true;
  }();
  (void)added;
}

}  // namespace

LoopBackend& backend() {
  if (tw::detail::clock().manual()) {
    ensure_advance_hook();
    return g_manual;
  }
  return g_real;
}

void set_stall_handler(StallHandler handler, DriverKey) { stall_handler() = std::move(handler); }

void set_pump_filter(PumpFilter filter) { pump_filter() = std::move(filter); }

bool pump_filtered(MSG& msg) {
  const PumpFilter filter = pump_filter();
  return filter && filter(msg);
}

bool filter_matches(const Filter& f, HWND hwnd, UINT message) {
  if (f.min != 0 || f.max != 0) {
    // A range with min above max wraps around: min 0x200 and max 0x100 accept messages from 0x200
    // up or up to 0x100. With both 0 the range is not tested.
    bool in = f.min <= f.max ? (message >= f.min && message <= f.max) : (message >= f.min || message <= f.max);
    if (!in) return false;
  }
  if (!f.hwnd) return true;
  if (f.hwnd == reinterpret_cast<HWND>(-1)) return hwnd == nullptr;
  if (hwnd == f.hwnd) return true;
  return hwnd && IsChild(f.hwnd, hwnd);
}

bool take_message(ThreadState& t, const Filter& f, bool remove, bool stop_at_quit, MSG& out) {
  // A signal that asks the process to end comes before anything else.
  if (session_end_requested(t)) run_requested_session_end(t);
  // What the display reported enters the queue like any other input.
  if (presenter::Hooks* p = presenter::hooks()) p->pump();
  // Calls of other processes run first, whatever the filter; then others
  // may see what the thread's windows have become.
  xproc::serve(t);
  xproc::sync();
  bool found = false;
  {
    std::lock_guard lock(t.mutex);
    for (auto it = t.posted.begin(); it != t.posted.end(); ++it) {
      if (!filter_matches(f, it->hwnd, it->message)) continue;
      out = *it;
      if (remove) t.posted.erase(it);
      found = true;
      break;
    }
    if (!found && t.quit) {
      if (stop_at_quit) return false;
      if (filter_matches(f, nullptr, WM_QUIT)) {
        out = MSG{};
        out.message = WM_QUIT;
        out.wParam = static_cast<WPARAM>(t.quit_code);
        out.time = static_cast<DWORD>(now_ticks());
        out.pt = cursor_pos();
        if (remove) t.quit = false;
        found = true;
      }
    }
  }
  if (!found) found = take_input(t, f, remove, out);
  // WM_PAINT stays until the window validates: it is never removed here.
  if (!found) found = paint::take_paint(t, f, out);
  if (!found) found = take_timer(t, f, remove, out);
  if (!found) return false;
  call_getmessage_hooks(t, remove, out);
  t.last = out;
  return true;
}

bool has_pending(ThreadState& t) {
  {
    std::lock_guard lock(t.mutex);
    if (!t.posted.empty() || !t.input.empty() || t.quit || xproc::has_calls(t) || session_end_requested(t))
      return true;
  }
  if (paint::paint_pending(t)) return true;
  if (presenter::Hooks* p = presenter::hooks(); p && p->pending()) return true;
  auto due = earliest_timer(t);
  return due && *due <= now_ticks();
}

void wait_for_work(ThreadState& t) {
  if (has_pending(t)) return;
  backend().wait(t, earliest_timer(t));
}

int pump_pending(ThreadState& t, int max) {
  int count = 0;
  MSG msg;
  while (count < max && take_message(t, Filter{}, true, true, msg)) {
    ++count;
    // A message the filter handles is still counted towards max.
    if (pump_filter() && pump_filter()(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (count == max && has_pending(t)) {
    std::lock_guard lock(t.mutex);
    // With quit set the count is returned even at max, so -1 means that work is left and the loop
    // has not been told to end.
    if (!t.quit) return -1;
  }
  return count;
}

}  // namespace tw::user
