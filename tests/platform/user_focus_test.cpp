// Focus, activation and enabling.
#include "user_fixture.h"

namespace tw::testing {
namespace {

// These record what GetFocus answers inside the handlers, which shows whether the focus has
// already moved when the message arrives.
HWND g_focus_during_kill = nullptr;
HWND g_focus_during_set = nullptr;
HWND g_focus_on_activate = nullptr;  // a window that moves the focus there when activated

LRESULT CALLBACK FocusProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_KILLFOCUS) g_focus_during_kill = GetFocus();
  if (msg == WM_SETFOCUS) g_focus_during_set = GetFocus();
  // The IsChild check limits this to the window that contains the target; activating the other
  // top-level window falls through to the default. Returning 0 skips DefWindowProcA, which would
  // give the focus to the window itself.
  if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE && g_focus_on_activate && IsChild(hwnd, g_focus_on_activate)) {
    SetFocus(g_focus_on_activate);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class Focus : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // Reset before any window exists, since creating the visible windows below already activates
    // them and runs FocusProc.
    g_focus_on_activate = nullptr;
    ASSERT_NE(0, Register("Focus", FocusProc));
    a = Top("a", {0, 0, 200, 200}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "Focus");
    a1 = Child(a, 1, {0, 0, 50, 50}, WS_CHILD | WS_VISIBLE, "Focus");
    a2 = Child(a, 2, {50, 0, 100, 50}, WS_CHILD | WS_VISIBLE, "Focus");
    b = Top("b", {300, 0, 500, 200}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "Focus");
    b1 = Child(b, 1, {0, 0, 50, 50}, WS_CHILD | WS_VISIBLE, "Focus");
    // Window b was created last, so a is made active again. Each test starts with a active, a1
    // focused and b inactive.
    SetActiveWindow(a);
    SetFocus(a1);
    // Watching starts last, which keeps the messages of the set-up out of the log. Only the first
    // element names std::pair; the braced ones take their type from it.
    for (auto [w, n] : {std::pair{a, "a"}, {a1, "a1"}, {a2, "a2"}, {b, "b"}, {b1, "b1"}}) log.Watch(w, n);
  }
  HWND a = nullptr, a1 = nullptr, a2 = nullptr, b = nullptr, b1 = nullptr;
  MessageLog log;
};

// Puts a handle in the form in which focus messages carry the other window.
WPARAM W(HWND h) { return reinterpret_cast<WPARAM>(h); }

TEST_F(Focus, SetFocusKillsTheOldFocusThenSetsTheNew) {
  EXPECT_EQ(a1, SetFocus(a2));
  const ExpectedMessage kSeq[] = {{"a1", WM_KILLFOCUS, W(a2)}, {"a2", WM_SETFOCUS, W(a1)}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  // The focus has already moved when the old window hears WM_KILLFOCUS, so both handlers see a2.
  EXPECT_EQ(a2, g_focus_during_kill);
  EXPECT_EQ(a2, g_focus_during_set);
  log.Clear();
  EXPECT_EQ(a2, SetFocus(a2));
  EXPECT_TRUE(log.messages().empty()) << "focus on the focus window sends nothing";
}

TEST_F(Focus, ActivationDeactivatesTheOldWindowAndGivesTheNewOneTheFocus) {
  EXPECT_EQ(a, SetActiveWindow(b));
  // The order matters: b is raised, a is deactivated, b is activated, and only then does the focus
  // move from a1 to b. Each WM_ACTIVATE names the other window in lParam.
  const ExpectedMessage kSeq[] = {
      {"b", WM_WINDOWPOSCHANGING},                                // raised to the top
      {"b", WM_WINDOWPOSCHANGED},
      {"a", WM_NCACTIVATE, FALSE},
      {"a", WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(W(b))},
      {"b", WM_NCACTIVATE, TRUE},
      {"b", WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(W(a))},
      {"a1", WM_KILLFOCUS, W(b)},
      {"b", WM_SETFOCUS, W(a1)},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  EXPECT_EQ(b, GetActiveWindow());
  EXPECT_EQ(b, GetForegroundWindow());
  EXPECT_EQ(b, GetFocus());
}

TEST_F(Focus, AWindowThatFocusesAChildWhenActivatedKeepsThatFocus) {
  g_focus_on_activate = b1;
  SetActiveWindow(b);
  EXPECT_EQ(b1, GetFocus());
  // Leaves only the focus messages to compare when a is activated again.
  log.Ignore({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE});
  log.Clear();
  SetActiveWindow(a);
  g_focus_on_activate = nullptr;
  // The focus goes to a itself and not back to a1, which held it before b was activated.
  const ExpectedMessage kSeq[] = {{"b1", WM_KILLFOCUS, W(a)}, {"a", WM_SETFOCUS, W(b1)}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq)) << "without a handler the window itself takes the focus";
}

TEST_F(Focus, FocusingAChildOfAnInactiveWindowActivatesIt) {
  // The return value is the old focus window, even though it belongs to the other top-level
  // window.
  EXPECT_EQ(a1, SetFocus(b1));
  EXPECT_EQ(b, GetActiveWindow());
  EXPECT_EQ(b1, GetFocus());
}

TEST_F(Focus, LeavingTheApplication) {
  log.Ignore({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED});
  SetActiveWindow(nullptr);
  // No window takes over, so WM_ACTIVATE and WM_KILLFOCUS carry 0 where they would name one. Both
  // top-level windows hear WM_ACTIVATEAPP, not just the active one.
  const ExpectedMessage kSeq[] = {
      {"a", WM_NCACTIVATE, FALSE}, {"a", WM_ACTIVATE, WA_INACTIVE, 0},
      {"a", WM_ACTIVATEAPP, FALSE}, {"b", WM_ACTIVATEAPP, FALSE},  // in Z order
      {"a1", WM_KILLFOCUS, 0},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  EXPECT_EQ(nullptr, GetForegroundWindow());
  EXPECT_EQ(nullptr, GetFocus());
  log.Clear();
  // Passing a child activates its top-level window b, which also gets the focus instead of b1.
  // Nothing was active before, so the handles in the expected messages are 0.
  SetForegroundWindow(b1);
  const ExpectedMessage kBack[] = {
      {"b", WM_ACTIVATEAPP, TRUE}, {"a", WM_ACTIVATEAPP, TRUE}, {"b", WM_NCACTIVATE, TRUE},
      {"b", WM_ACTIVATE, WA_ACTIVE, 0}, {"b", WM_SETFOCUS, 0},
  };
  EXPECT_EQ(Describe(kBack), log.Describe(kBack));
  EXPECT_EQ(b, GetForegroundWindow());
}

TEST_F(Focus, DestroyingTheActiveWindowActivatesItsOwnerOrTheNextWindow) {
  HWND dialog = Top("dialog", {0, 0, 50, 50}, WS_POPUP | WS_VISIBLE, "Focus", a);
  // Activating b first puts it above a. When the dialog goes, a can then become active only
  // because it owns the dialog.
  SetActiveWindow(b);
  SetActiveWindow(dialog);
  EXPECT_EQ(dialog, GetLastActivePopup(a));
  DestroyWindow(dialog);
  EXPECT_EQ(a, GetActiveWindow()) << "the owner, though b is above it";
  EXPECT_EQ(a, GetFocus());
  // Window a has no owner, so activation passes to the next window, b. Once b is gone too, no
  // active window or focus remains.
  DestroyWindow(a);
  EXPECT_EQ(b, GetActiveWindow());
  DestroyWindow(b);
  EXPECT_EQ(nullptr, GetActiveWindow());
  EXPECT_EQ(nullptr, GetFocus());
}

TEST_F(Focus, DisabledAndMinimizedWindowsTakeNoFocus) {
  // EnableWindow returns whether the window was disabled before the call, hence FALSE here and
  // TRUE when it is enabled again.
  EXPECT_FALSE(EnableWindow(a2, FALSE));
  // The refusal returns null and leaves the focus with a1.
  EXPECT_EQ(nullptr, SetFocus(a2));
  EXPECT_EQ(a1, GetFocus());
  EXPECT_TRUE(EnableWindow(a2, TRUE));
  log.Clear();
  EXPECT_FALSE(EnableWindow(a, FALSE));  // disabling takes the focus from a child
  // No window receives the focus, so wParam is 0 and no WM_SETFOCUS follows. The focus leaves
  // before WM_ENABLE is sent.
  const ExpectedMessage kSeq[] = {{"a1", WM_KILLFOCUS, 0}, {"a", WM_ENABLE, FALSE}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  EXPECT_EQ(nullptr, GetFocus());
  EXPECT_FALSE(IsWindowEnabled(a));
  EXPECT_TRUE(EnableWindow(a, TRUE));
  ShowWindow(b, SW_SHOWMINIMIZED);
  EXPECT_EQ(b, GetActiveWindow());
  EXPECT_EQ(nullptr, GetFocus()) << "a minimized active window holds no focus";
  // The child is enabled, but its minimized parent keeps it from taking the focus.
  EXPECT_EQ(nullptr, SetFocus(b1));
}

TEST_F(Focus, HidingTheFocusedChildGivesTheFocusToItsParent) {
  ShowWindow(a1, SW_HIDE);
  EXPECT_EQ(a, GetFocus());
  // A hidden top-level window has no parent to fall back on, so activation and focus move to b.
  ShowWindow(a, SW_HIDE);
  EXPECT_EQ(b, GetActiveWindow());
  EXPECT_EQ(b, GetFocus());
}

}  // namespace
}  // namespace tw::testing
