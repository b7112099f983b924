/*
 * Plays key presses and releases on a simulated keyboard and checks what GetAsyncKeyState and
 * GetKeyState report. The first test gives each table row a fresh keyboard, replays its steps and
 * asks twice, because the first query uses up the pressed-since bit. The second test follows caps
 * lock on a single keyboard, so each of its checks builds on the key events before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include <windows.h>

#include "platform/testing/keyboard.h"

namespace {

using tw::testing::ScopedKeyboard;

struct Step {
  enum { Press, Release } what;
  int vk;
};

TEST(KeyState, AsyncStateHasTheDownBitAndThePressedSinceLastQueryBit) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int vk;
    unsigned first, second;  // two GetAsyncKeyState calls in a row
  } cases[] = {
      {"never pressed", {}, 'A', 0x0000, 0x0000},
      {"held", {{Step::Press, 'A'}}, 'A', 0x8001, 0x8000},
      {"pressed and let go", {{Step::Press, 'A'}, {Step::Release, 'A'}}, 'A', 0x0001, 0x0000},
      {"left shift is shift", {{Step::Press, VK_LSHIFT}}, VK_SHIFT, 0x8001, 0x8000},
      {"shift is the left shift", {{Step::Press, VK_SHIFT}}, VK_LSHIFT, 0x8001, 0x8000},
      {"one of both shifts still held",
       {{Step::Press, VK_LSHIFT}, {Step::Press, VK_RSHIFT}, {Step::Release, VK_LSHIFT}},
       VK_SHIFT,
       0x8001,
       0x8000},
      {"right control", {{Step::Press, VK_RCONTROL}}, VK_CONTROL, 0x8001, 0x8000},
      {"alt let go", {{Step::Press, VK_RMENU}, {Step::Release, VK_RMENU}}, VK_MENU, 0x0001, 0x0000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedKeyboard keys;
    for (const auto& s : c.steps) s.what == Step::Press ? keys.Press(s.vk) : keys.Release(s.vk);
    // The result is a signed SHORT. Without the step through unsigned short, 0x8001 would widen to
    // 0xFFFF8001 and not match the table.
    EXPECT_EQ(c.first, static_cast<unsigned>(static_cast<unsigned short>(GetAsyncKeyState(c.vk))));
    EXPECT_EQ(c.second, static_cast<unsigned>(static_cast<unsigned short>(GetAsyncKeyState(c.vk))));
  }
}

TEST(KeyState, KeyStateIsNegativeWhileDownAndToggles) {
  ScopedKeyboard keys;
  EXPECT_EQ(0, GetKeyState(VK_CAPITAL));
  keys.Tap(VK_CAPITAL);
  EXPECT_EQ(1, GetKeyState(VK_CAPITAL));  // up, toggled on
  // The toggle flips on the press, not on the release: the tap left it on, and this press turns it
  // off while the key is still down.
  keys.Press(VK_CAPITAL);
  EXPECT_LT(GetKeyState(VK_CAPITAL), 0);
  EXPECT_EQ(0, GetKeyState(VK_CAPITAL) & 1);  // toggled off again
  keys.Release(VK_CAPITAL);
  EXPECT_EQ(0, GetKeyState(VK_CAPITAL));
  // Codes outside the range of virtual keys, 0 here and 300 below, read as up.
  EXPECT_EQ(0, GetKeyState(0));
  EXPECT_EQ(0, GetAsyncKeyState(300));
}

}  // namespace
