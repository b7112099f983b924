#include "base/src/process_end.h"

#include <unistd.h>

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
  if (s.steps.empty()) std::atexit(run_at_exit);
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
  run_process_end_steps();
  std::fflush(nullptr);
  _exit(code);
}

}  // namespace tw::detail
