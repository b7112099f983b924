#pragma once
// The up-down control ("msctls_updown32"; see commctrl_updown.h).
// UpDownModel is its data apart from the window.
#include <commctrl.h>

#include <string>

namespace tw::user {

// Registers "msctls_updown32"; a row of the system class table.
void register_updown_class();

struct UpDownModel {
  int lower = 100;  // the platform's default range runs from 100 down to 0
  int upper = 0;
  int pos = 0;
  int base = 10;
  HWND buddy = nullptr;
  bool pressed_up = false;  // the arrow held down, for the picture
  bool pressed_down = false;

  // The position clamped into the range (either way round).
  int clamp(int value) const;
  // The position one step from pos toward upper (up) or lower, wrapping
  // when asked; nullopt-like false when it stays where it is.
  bool step(bool up, bool wrap, int* next) const;
  // The buddy's text for a position in this base, with thousands
  // separated unless told not to.
  std::string format(int value, bool thousands) const;
  // A position read from the buddy's text; false when it is none in range.
  bool parse(const std::string& text, int* value) const;
};

// The control channel's description: range, position, the buddy's id.
std::string describe_updown(HWND hwnd);

}  // namespace tw::user
