#pragma once
// The "Button" and "Static" window classes (behaviour in user/controls.h).
//
// State lives in the control's extra window bytes (no allocation): a button
// keeps its check and push state, its font and its image; a static keeps its
// image and its font. Neither owns the handles it is given.

namespace tw::user {

// Registers "Button" and "Static"; the system class table calls it once.
void register_button_controls();

// Each class alone (control_button.cpp, control_static.cpp).
void register_button_class();
void register_static_class();

}  // namespace tw::user
