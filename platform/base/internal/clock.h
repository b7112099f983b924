#pragma once
// The layer's one clock. Everything that reads time (GetTickCount, Sleep, the
// local time, timers) goes through clock(); tests install a manual backend.
#include <cstdint>
#include <functional>
#include <optional>

namespace tw::detail {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary fixed start; never goes backwards.
  virtual std::uint64_t now_ms() = 0;
  // Wall clock: UTC milliseconds since 1970-01-01.
  virtual std::int64_t unix_ms() = 0;
  // Real backend: waits. Manual backend: moves the clock by ms and runs
  // nothing: what became due waits for the message loop, as it would while a
  // real program sleeps.
  virtual void sleep(std::uint32_t ms) = 0;
  // True for the tests' manual backend: waits must not block.
  virtual bool manual() const { return false; }
  // True for the manual clock of a whole process (below): waits are real,
  // but the clock stands still while the process waits for a timer.
  virtual bool driven() const { return false; }
  // A real wait of ms ran out (a kernel wait's timeout): the driven clock
  // lets that time pass.
  virtual void waited(std::uint32_t ms) { (void)ms; }
};

Clock& clock();

// The manual clock of a whole process, chosen by TWPLATFORM_MANUAL_CLOCK=1
// when the process first reads the time: it moves only when told
// (advance_driven_clock, the control channel's "advance") and by the
// process's own Sleep and timed-out waits, which wait for real and then let
// that time pass. Ticks start at 100000; the wall clock at the real time of
// the start until set_driven_local_time.
bool driven_clock_on();
// Moves the driven clock to tick (never backwards).
void move_driven_clock_to(std::uint64_t tick);
// The wall clock from now on reads unix_ms at the current tick.
void set_driven_wall_clock(std::int64_t unix_ms);
// Installs a backend (nullptr: the real one again); returns the previous one.
Clock* set_clock(Clock* c);

// Subscribers of the manual backend's advance(ms) (the message loop). The
// advance walks time forward in steps: while some subscriber has work due
// before the target (next_due, a tick of now_ms()), the clock moves to that
// tick and every subscriber runs; then the clock moves to the target and every
// subscriber runs once more. Subscribers are kept in the order added.
struct AdvanceHook {
  std::function<std::optional<std::uint64_t>()> next_due;  // may be empty
  std::function<void()> run;
};
int add_advance_hook(AdvanceHook hook);
void remove_advance_hook(int id);
// The earliest next_due of all subscribers.
std::optional<std::uint64_t> next_advance_due();
void run_advance_hooks();

}  // namespace tw::detail
