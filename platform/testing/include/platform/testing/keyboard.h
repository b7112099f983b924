#pragma once
// Test driver of the key state: keys held down and let go by the "user".
// The window manager's keyboard input, when it comes, goes through the same
// state, so what a test presses here is what GetAsyncKeyState and
// GetKeyState report.
#include "platform/testing/test_mode.h"

namespace tw::testing {

// Every key is up when it starts and again when it ends.
class ScopedKeyboard {
 public:
  ScopedKeyboard();
  ~ScopedKeyboard();
  ScopedKeyboard(const ScopedKeyboard&) = delete;
  ScopedKeyboard& operator=(const ScopedKeyboard&) = delete;

  // VK_SHIFT, VK_CONTROL and VK_MENU stand for their left keys.
  void Press(int vk);
  void Release(int vk);
  // Press and release: the key is up, with its "pressed since the last
  // query" bit set.
  void Tap(int vk);
};

}  // namespace tw::testing
