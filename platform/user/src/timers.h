#pragma once
#include "user/internal/thread.h"

namespace tw::user {

// Called when a window is destroyed.
void kill_window_timers(ThreadState& t, HWND hwnd);

}  // namespace tw::user
