#pragma once
// The layer's one clock. Everything that reads time (GetTickCount, Sleep, the
// local time, timers) goes through clock(); tests install a manual backend.
#include <cstdint>
#include <functional>

namespace tw::detail {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary fixed start; never goes backwards.
  virtual std::uint64_t now_ms() = 0;
  // Wall clock: UTC milliseconds since 1970-01-01.
  virtual std::int64_t unix_ms() = 0;
  // Real backend: waits. Manual backend: advances the clock by ms.
  virtual void sleep(std::uint32_t ms) = 0;
};

Clock& clock();
// Installs a backend (nullptr: the real one again); returns the previous one.
Clock* set_clock(Clock* c);

// Called by the manual backend after each advance, so that later areas (the
// timer queue) can run what became due. Subscribers are kept in order.
using AdvanceHook = std::function<void()>;
int add_advance_hook(AdvanceHook hook);
void remove_advance_hook(int id);
void run_advance_hooks();

}  // namespace tw::detail
