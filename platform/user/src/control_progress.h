#pragma once
// The progress bar ("msctls_progress32"): range, position and step (see
// commctrl.h). ProgressModel is the data model apart from the window.
#include <commctrl.h>

namespace tw::user {

// Registers "msctls_progress32"; a row of the system class table.
void register_progress_class();

struct ProgressModel {
  int low = 0;
  int high = 100;
  int pos = 0;
  int step = 10;

  // Each returns what the message returns.
  LRESULT set_range(int new_low, int new_high);  // the previous range, MAKELONG(low, high)
  LRESULT set_pos(int value);                    // the previous position
  LRESULT delta_pos(int delta);                  // the previous position
  LRESULT step_it();                             // the previous position
};

}  // namespace tw::user
