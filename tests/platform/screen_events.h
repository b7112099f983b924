#pragma once
// Events a test sends to a program's X window as the server would deliver
// them: at (x, y) in the window, the pointer's root position from the
// window's screen origin.
#include <windows.h>

#include <X11/Xlib.h>

namespace screen_events {

inline void SendButton(Display* peer, ::Window w, POINT origin, int type, unsigned button, unsigned state = 0,
                       int x = 30, int y = 20) {
  XEvent ev{};
  ev.xbutton.type = type;
  ev.xbutton.window = w;
  ev.xbutton.root = DefaultRootWindow(peer);
  ev.xbutton.x = x;
  ev.xbutton.y = y;
  ev.xbutton.x_root = origin.x + x;
  ev.xbutton.y_root = origin.y + y;
  ev.xbutton.button = button;
  ev.xbutton.state = state;
  ev.xbutton.same_screen = True;
  XSendEvent(peer, w, False, NoEventMask, &ev);
}

inline void SendKey(Display* peer, ::Window w, int type, unsigned keycode, unsigned state = 0) {
  XEvent ev{};
  ev.xkey.type = type;
  ev.xkey.window = w;
  ev.xkey.root = DefaultRootWindow(peer);
  ev.xkey.keycode = keycode;
  ev.xkey.state = state;
  ev.xkey.same_screen = True;
  XSendEvent(peer, w, False, NoEventMask, &ev);
}

}  // namespace screen_events
