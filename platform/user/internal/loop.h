#pragma once
// The one seam under the message loop: time, waiting, taking the next
// message and dispatching what is pending all go through here, over one of
// two backends. The real backend reads the real clock and blocks on the
// thread's wake signal. The manual backend (while the layer's clock is the
// test's ManualClock) never blocks: a wait moves the clock to the next timer,
// and a wait that nothing could ever end is a stall, reported to the test.
// ManualClock::advance steps through the due ticks and calls pump_pending at
// each, so timers fire at their ticks and what they post is dispatched.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "user/internal/driver_key.h"
#include "user/internal/thread.h"

namespace tw::user {

class LoopBackend {
 public:
  virtual ~LoopBackend() = default;
  virtual std::uint64_t now() = 0;
  // Returns when the thread is woken, at the tick deadline, or (manual) at
  // once after moving the clock there.
  virtual void wait(ThreadState& t, std::optional<std::uint64_t> deadline) = 0;
};
LoopBackend& backend();
inline std::uint64_t now_ticks() { return backend().now(); }

struct Filter {
  HWND hwnd = nullptr;  // nullptr: any; (HWND)-1: thread messages only
  UINT min = 0, max = 0;
};
bool filter_matches(const Filter& f, HWND hwnd, UINT message);

// Takes the next message (order: posted, quit, input, timers) and runs the
// hooks on it. stop_at_quit leaves a pending WM_QUIT and everything after it.
bool take_message(ThreadState& t, const Filter& f, bool remove, bool stop_at_quit, MSG& out);
// Something is pending: posted, input, quit, or a due timer.
bool has_pending(ThreadState& t);
// Blocks (real) or moves the clock (manual) until something may be pending.
void wait_for_work(ThreadState& t);

// Dispatches every pending message as a message loop would (pump filter,
// TranslateMessage, DispatchMessageA), stopping before WM_QUIT. Returns the
// number dispatched, or -1 when max messages went by and more are pending.
int pump_pending(ThreadState& t, int max);

// The framework's pre-translation of a message (accelerators, dialog keys):
// true when it handled the message, which is then neither translated nor
// dispatched. Used by pump_pending.
using PumpFilter = std::function<bool(MSG&)>;
void set_pump_filter(PumpFilter filter);
// The filter run on one message (false when none is set); the dialog
// manager's modal loop asks it before the dialog's own keys.
bool pump_filtered(MSG& msg);

// --- parts the loop takes from (timers.cpp, route.cpp, hooks.cpp) ----------------
bool take_timer(ThreadState& t, const Filter& f, bool remove, MSG& out);
std::optional<std::uint64_t> earliest_timer(const ThreadState& t);
bool take_input(ThreadState& t, const Filter& f, bool remove, MSG& out);
void call_getmessage_hooks(ThreadState& t, bool remove, MSG& msg);
// True when a hook asks to throw the message away.
bool call_mouse_hooks(ThreadState& t, bool remove, UINT message, MOUSEHOOKSTRUCTEX& info);

// --- test driver ----------------------------------------------------------------------
// Called instead of waiting forever (manual clock); it should not return
// (the driver throws). The default prints the reason and aborts.
using StallHandler = std::function<void(const std::string& why)>;
void set_stall_handler(StallHandler handler, DriverKey);

}  // namespace tw::user
