/*
 * Builds small trees of real windows and asks the window helpers about their class, their
 * top-level frame, their text and whether a menu is showing. The fixture registers the window
 * classes first, because a window of an unknown class cannot be created. The tests then make
 * frames and children and change them by showing, minimising or destroying them between questions.
 * Every test runs in a new fixture object, with its own clock and session members.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "core/WindowUtil.h"
#include "platform/testing/base.h"
#include "platform/testing/user.h"

namespace {

class WindowUtil : public ::testing::Test {
 protected:
  void SetUp() override {
    // "Edit" and the menu class "#32768" are the platform's own classes;
    // the others are registered here.
    for (const char* name : {"Frame", "Edit", "EditEx", "#32768", "#327680"}) {
      WNDCLASSEXA wc{};
      wc.cbSize = sizeof wc;
      // A class that already exists is skipped. Registering a name twice fails, so without this
      // the assertion below would stop SetUp.
      if (GetClassInfoExA(nullptr, name, &wc)) continue;
      wc.lpfnWndProc = DefWindowProcA;
      wc.lpszClassName = name;
      ASSERT_NE(0, RegisterClassExA(&wc)) << name;
    }
  }
  static HWND Top(const char* cls, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, const char* text = "") {
    return CreateWindowExA(0, cls, text, style, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  }
  // The parent may itself be a child, which is how the tests get a grandchild.
  static HWND Child(HWND parent, const char* cls = "Edit") {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, parent, nullptr, nullptr, nullptr);
  }

  tw::testing::ManualClock m_clock;
  tw::testing::UserSession m_session;
};

// The match goes one way: "EditEx" begins with "Edit", but "Edit" does not begin with "EditEx".
TEST_F(WindowUtil, ClassNamesMatchByTheirBeginning) {
  HWND frame = Top("Frame");
  HWND edit = Child(frame, "Edit");
  HWND editEx = Child(frame, "EditEx");
  EXPECT_TRUE(IsWindowClass(edit, "Edit"));
  EXPECT_TRUE(IsWindowClass(editEx, "Edit"));
  EXPECT_FALSE(IsWindowClass(edit, "EditEx"));
  EXPECT_FALSE(IsWindowClass(frame, "Edit"));
  EXPECT_FALSE(IsWindowClass(nullptr, "Edit"));
}

// Here the whole class name must match, unlike in IsWindowClass, and the window must be visible
// too. Each of the first two windows meets just one of these conditions.
TEST_F(WindowUtil, PopupMenuIsAVisibleTopLevelWindowOfTheMenuClass) {
  EXPECT_FALSE(IsPopupMenuVisible());
  HWND hidden = Top("#32768", WS_POPUP);
  HWND longer = Top("#327680", WS_POPUP | WS_VISIBLE);
  EXPECT_FALSE(IsPopupMenuVisible()) << "hidden, or a class that only begins like a menu's";
  ShowWindow(hidden, SW_SHOWNA);
  EXPECT_TRUE(IsPopupMenuVisible());
  DestroyWindow(longer);
}

TEST_F(WindowUtil, TopLevelRelations) {
  HWND a = Top("Frame");
  HWND b = Top("Frame");
  HWND childA = Child(a);
  HWND grandchildA = Child(childA);
  EXPECT_TRUE(IsSameTopLevelWindow(childA, grandchildA));
  EXPECT_TRUE(IsSameTopLevelWindow(a, a));
  EXPECT_FALSE(IsSameTopLevelWindow(childA, b));
  // Two null handles are not taken as sharing a frame, although they are equal.
  EXPECT_FALSE(IsSameTopLevelWindow(nullptr, nullptr));
  EXPECT_TRUE(IsOwnProcessWindow(grandchildA));
  EXPECT_FALSE(IsOwnProcessWindow(nullptr));

  SetForegroundWindow(a);
  EXPECT_TRUE(IsForegroundTopLevel(grandchildA));
  EXPECT_FALSE(IsForegroundTopLevel(b));
  ShowWindow(a, SW_MINIMIZE);
  EXPECT_FALSE(IsForegroundTopLevel(grandchildA)) << "a minimised frame is not in front";
}

TEST_F(WindowUtil, WindowTextAsAString) {
  HWND frame = Top("Frame", WS_OVERLAPPEDWINDOW, "Tarnwick - page");
  EXPECT_STREQ("Tarnwick - page", GetWindowTextString(frame));
  SetWindowTextA(frame, "");
  EXPECT_STREQ("", GetWindowTextString(frame));
  // The handle is now stale, and asking for its text still gives an empty string.
  DestroyWindow(frame);
  EXPECT_STREQ("", GetWindowTextString(frame));
}

}  // namespace
