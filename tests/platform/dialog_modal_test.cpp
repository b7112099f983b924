// Modal dialogs: the loop serves timers and posts, disables the owner,
// nests, and the test driver answers them.
#include <string>

#include <windows.h>

#include "dialog_fixture.h"
#include "platform/testing/dialog.h"
#include "user_fixture.h"

namespace {

const char kScript[] =
    "1 DIALOG 10, 10, 100, 50\n"
    "STYLE WS_POPUP | WS_CAPTION\n"
    "CAPTION \"Outer\"\n"
    "BEGIN\n"
    "    EDITTEXT 10, 4, 4, 60, 12\n"
    "    DEFPUSHBUTTON \"OK\", IDOK, 4, 30, 40, 14\n"
    "    PUSHBUTTON \"Cancel\", IDCANCEL, 50, 30, 40, 14\n"
    "END\n"
    "2 DIALOG 0, 0, 60, 30\n"
    "STYLE WS_POPUP | WS_CAPTION\n"
    "CAPTION \"Inner\"\n"
    "BEGIN\n"
    "    DEFPUSHBUTTON \"OK\", IDOK, 4, 10, 40, 14\n"
    "END\n";

const tw::testing::CompiledDialogs& Compiled() {
  static tw::testing::CompiledDialogs c(kScript);
  return c;
}

// A dialog that ends itself from its timer (after two ticks) or from a
// posted message, and opens the inner dialog on command 100.
HWND g_owner = nullptr;
BOOL g_owner_enabled_inside = TRUE;
INT_PTR g_inner_result = 0;
INT_PTR CALLBACK SelfEndingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  static int ticks = 0;
  switch (msg) {
    case WM_INITDIALOG:
      ticks = 0;
      if (lParam == 1) SetTimer(hwnd, 7, 100, nullptr);
      if (lParam == 2) PostMessageA(hwnd, WM_APP, 42, 0);
      return TRUE;
    case WM_TIMER:
      g_owner_enabled_inside = IsWindowEnabled(g_owner);
      if (++ticks == 2) EndDialog(hwnd, 500 + ticks);
      return TRUE;
    case WM_APP:
      EndDialog(hwnd, static_cast<INT_PTR>(wParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == 100)
        g_inner_result = DialogBoxIndirectParamA(nullptr, Compiled().get(1), hwnd, SelfEndingProc, 0);
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(hwnd, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

class DialogModalTest : public tw::testing::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    g_owner = Top("owner", {100, 100, 500, 400});
  }
};

TEST_F(DialogModalTest, TheLoopServesTimersAndDisablesTheOwnerMeanwhile) {
  DWORD start = GetTickCount();
  EXPECT_EQ(502, DialogBoxIndirectParamA(nullptr, Compiled().get(0), g_owner, SelfEndingProc, 1));
  EXPECT_EQ(200u, GetTickCount() - start);  // two periods on the manual clock
  EXPECT_FALSE(g_owner_enabled_inside);
  EXPECT_TRUE(IsWindowEnabled(g_owner));
  EXPECT_EQ(nullptr, FindWindowA("#32770", "Outer"));  // destroyed
}

TEST_F(DialogModalTest, TheLoopDispatchesPostedMessages) {
  EXPECT_EQ(42, DialogBoxIndirectParamA(nullptr, Compiled().get(0), g_owner, SelfEndingProc, 2));
}

TEST_F(DialogModalTest, TheOwnerIsActiveAgainWhenTheDialogEnds) {
  SetActiveWindow(g_owner);
  ASSERT_EQ(g_owner, GetActiveWindow());
  EXPECT_EQ(42, DialogBoxIndirectParamA(nullptr, Compiled().get(0), g_owner, SelfEndingProc, 2));
  EXPECT_EQ(g_owner, GetActiveWindow());
  EXPECT_EQ(g_owner, GetFocus());
}

TEST_F(DialogModalTest, DriverAnswersNestedDialogsAndSeesPlacementAndFocus) {
  tw::testing::Dialogs dialogs;
  dialogs.Expect("Outer", [](tw::testing::DialogDriver& d) {
    RECT r;
    GetWindowRect(d.hwnd(), &r);
    POINT origin{0, 0};
    ClientToScreen(g_owner, &origin);
    EXPECT_EQ(origin.x + 18, r.left);  // 10 dialog units from the owner's client area
    EXPECT_EQ(origin.y + 16, r.top);
    EXPECT_EQ(10, d.Focus());
    EXPECT_EQ(IDOK, d.DefaultButton());
    d.SetText(10, "typed");
    d.Press(100);  // opens the inner dialog, answered below
    EXPECT_EQ(IDOK, g_inner_result);
    EXPECT_EQ(d.hwnd(), GetActiveWindow());  // the inner dialog's owner again
    d.Press(IDCANCEL);
  });
  dialogs.Expect("Inner", [](tw::testing::DialogDriver& d) {
    EXPECT_FALSE(IsWindowEnabled(GetParent(d.hwnd())));  // the outer dialog is its disabled owner
    d.Key(VK_RETURN);
  });
  EXPECT_EQ(IDCANCEL, DialogBoxIndirectParamA(nullptr, Compiled().get(0), g_owner, SelfEndingProc, 0));
  EXPECT_EQ((std::vector<std::string>{"Outer", "Inner"}), dialogs.shown());
  EXPECT_TRUE(IsWindowEnabled(g_owner));
}

TEST_F(DialogModalTest, DialogUnitsAndMissingTemplates) {
  EXPECT_EQ(MAKELONG(7, 13), GetDialogBaseUnits());
  HWND d = CreateDialogIndirectParamA(nullptr, Compiled().get(1), nullptr, nullptr, 0);
  RECT r{4, 8, 44, 16};
  ASSERT_TRUE(MapDialogRect(d, &r));
  EXPECT_EQ(7, r.left);
  EXPECT_EQ(13, r.top);
  EXPECT_EQ(77, r.right);
  EXPECT_EQ(26, r.bottom);
  DestroyWindow(d);
  // No resource module with dialogs is linked into these tests.
  EXPECT_EQ(-1, DialogBoxParamA(nullptr, MAKEINTRESOURCE(9999), g_owner, nullptr, 0));
  EXPECT_TRUE(IsWindowEnabled(g_owner));
}

}  // namespace
