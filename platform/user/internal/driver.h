#pragma once
// The layer's entry points for the test driver (platform/testing/user.h).
#include <string>
#include <vector>

#include "user/internal/driver_key.h"
#include "user/internal/thread.h"

namespace tw::user {

// Destroys every window of the calling thread without running its code
// (procedures become DefWindowProcA first; hooks and timers go first), then
// empties the queue, forgets focus, activation, capture and double-click
// state, unregisters the classes the program registered, puts the mouse at
// (0, 0), lets every key up and the double-click time back to 500 ms.
void reset_thread(DriverKey);

struct PendingSnapshot {
  std::vector<MSG> posted;
  std::vector<InputEvent> input;
  bool quit = false;
  int quit_code = 0;
  std::vector<Timer> due_timers;  // in the order they would fire
};
PendingSnapshot pending_snapshot(DriverKey);

// input.cpp: the system's swapped-buttons setting (SM_SWAPBUTTON); mouse
// events name the physical buttons and are routed as the logical ones.
bool swap_buttons();
void set_swap_buttons(bool swapped);

// hooks.cpp
void clear_hooks(ThreadState& t);

}  // namespace tw::user
