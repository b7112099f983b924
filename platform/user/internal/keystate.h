#pragma once
// The key state table. Input (the test driver now, the window manager's
// input later) reports key transitions here.
namespace tw::detail {

// vk 1..255. Pressing VK_SHIFT, VK_CONTROL or VK_MENU itself stands for its
// left key.
void key_event(int vk, bool down);
// Every key up, toggles off, no pending presses.
void reset_keys();

}  // namespace tw::detail
