/*
 * Gives each test a "TestWindow" class and helpers that create top-level and child windows of it.
 * SetUp registers the class before a test body runs, so derived fixtures with their own SetUp call
 * this one first and then add their classes and windows.
 */
#pragma once
// Shared set-up of the windows-and-messages tests: a manual clock, a clean
// window system, and small builders of windows.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/user.h"

namespace tw::testing {

class UserTest : public ::testing::Test {
 protected:
  static constexpr const char* kClass = "TestWindow";

  // Registers a class; a null procedure means DefWindowProcA.
  static ATOM Register(const char* name, WNDPROC proc = nullptr, UINT style = 0, int wnd_extra = 0) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc ? proc : DefWindowProcA;
    wc.cbWndExtra = wnd_extra;
    wc.lpszClassName = name;
    return RegisterClassExA(&wc);
  }

  void SetUp() override { ASSERT_NE(0, Register(kClass)); }

  static HWND Top(const char* title, RECT r, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                  const char* cls = kClass, HWND owner = nullptr, DWORD ex = 0) {
    // Callers pass edges, while the call wants a size: {100, 100, 500, 400} becomes 400 by 300 at
    // (100, 100).
    return CreateWindowExA(ex, cls, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, owner, nullptr,
                           nullptr, nullptr);
  }

  static HWND Child(HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, const char* cls = kClass,
                    const char* title = "") {
    // For a child window the menu argument carries the control id.
    return CreateWindowExA(0, cls, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }

  // Declared before the session, so it is constructed first and destroyed last.
  ManualClock clock;
  UserSession session;
};

}  // namespace tw::testing
