#include "base/internal/process_end.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace tw::detail {
namespace {

struct Steps {
  std::mutex mutex;
  std::vector<void (*)()> steps;
};

Steps& steps() {
  static Steps* s = new Steps;  // never destroyed: exit() runs the steps after static destructors began
  return *s;
}

void run_at_exit() { run_process_end_steps(); }

}  // namespace

void add_process_end_step(void (*step)()) {
  Steps& s = steps();
  std::lock_guard lock(s.mutex);
  if (std::find(s.steps.begin(), s.steps.end(), step) != s.steps.end()) return;
  if (s.steps.empty()) {
    std::atexit(run_at_exit);
    std::at_quick_exit(run_at_exit);
  }
  s.steps.push_back(step);
}

void run_process_end_steps() {
  std::vector<void (*)()> now;
  {
    Steps& s = steps();
    std::lock_guard lock(s.mutex);
    now = s.steps;
  }
  for (void (*step)() : now) step();
}

void end_process_now(int code) {
  // quick_exit runs what was registered for it (the steps, the layer's
  // socket) and flushes nothing else: no static object is destroyed while
  // the program's windows still stand.
  std::fflush(nullptr);
  std::quick_exit(code);
}

}  // namespace tw::detail
