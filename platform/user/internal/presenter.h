#pragma once
// The seam between the window manager and a presenter that shows the
// top-level windows somewhere outside the process (an X display). The
// window manager knows nothing of the presenter but this: a presenter that
// starts installs its hooks here, and the message loop calls them on the UI
// thread. Without one the layer stays headless.

#include <cstdint>

namespace tw::user::presenter {

class Hooks {
 public:
  virtual ~Hooks() = default;
  // Events from the display wait to be taken. Any thread may ask.
  virtual bool pending() = 0;
  // Takes the display's events into the layer (UI thread, from the loop).
  virtual void pump() = 0;
  // The thread is about to wait: the windows' state and their painted
  // pixels go out to the display.
  virtual void flush() = 0;
  // A request of the control channel is about to run: the windows' state
  // goes out, and every event the display had queued for the process by
  // then is taken, so that the request sees what the display did.
  virtual void settle() = 0;
  // Every event read from the display has entered the layer and the thread
  // took the input it gave (UI thread). A key still waiting behind an
  // earlier one, or the input of the last one still in the thread's queue,
  // leaves it false.
  virtual bool drained() = 0;
  // The windows' state and their painted pixels go out and the server has
  // them (a round trip), now (UI thread). The microseconds the pixels' copy
  // took, from the first of them handed to Xlib to the end of the round
  // trip; -1 when nothing can be shown (the display is gone).
  virtual std::int64_t show_now() = 0;
};

// The pointer left every window of the process on the display: a window
// that asked for leave tracking hears of it (mousetrack.cpp).
void pointer_left();

// nullptr: the presenter (or none) leaves.
void install(Hooks* hooks);
Hooks* hooks();

// The screen's size: the display's once a presenter set it, else 1024 x 768.
// Set before the first window is made.
void set_screen_size(int width, int height);

}  // namespace tw::user::presenter
