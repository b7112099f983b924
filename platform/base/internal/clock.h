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
};

Clock& clock();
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
