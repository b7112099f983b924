// Keyboard and mouse input: routing, capture, double clicks, translation.
#include <string>

#include "user_fixture.h"

#include <functional>
#include <vector>

#include "platform/testing/menu.h"
#include "platform/testing/msgbox.h"

namespace tw::testing {
namespace {

// A global because a window procedure cannot reach the fixture. SetUp sets it back, so one test's
// answer does not leak into the next.
LRESULT g_mouse_activate = MA_ACTIVATE;

// HTTRANSPARENT sends the hit test on to the window beneath in the same thread, so a click on the
// label lands in the frame.
LRESULT CALLBACK TransparentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCHITTEST) return HTTRANSPARENT;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK ActivateProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MOUSEACTIVATE) return g_mouse_activate;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// frame (100,100)-(500,400), overlapped: client origin (104,123)
//   view  (0,0)-(300,200) in the frame's client area
//     button (10,10)-(60,30) in the view
//   label (300,0)-(390,50), answers HTTRANSPARENT
class Input : public UserTest {
 protected:
  // The classes must exist before the windows that use them. Watching starts once the windows are
  // made, so messages from their creation are not in the log.
  void SetUp() override {
    UserTest::SetUp();
    g_mouse_activate = MA_ACTIVATE;
    ASSERT_NE(0, Register("Dbl", nullptr, CS_DBLCLKS));
    ASSERT_NE(0, Register("Transparent", TransparentProc));
    frame = Top("frame", {100, 100, 500, 400});
    view = Child(frame, 1, {0, 0, 300, 200});
    button = Child(view, 2, {10, 10, 60, 30}, WS_CHILD | WS_VISIBLE, "Dbl");
    label = Child(frame, 3, {300, 0, 390, 50}, WS_CHILD | WS_VISIBLE, "Transparent");
    for (auto [w, n] : {std::pair{frame, "frame"}, {view, "view"}, {button, "button"}, {label, "label"}})
      log.Watch(w, n);
    // These come along with mouse movement and would upset tests that count messages or look at
    // the first one.
    log.Ignore({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE});
  }
  HWND frame = nullptr, view = nullptr, button = nullptr, label = nullptr;
  MessageLog log;
};

LPARAM XY(int x, int y) { return MAKELPARAM(x, y); }

TEST_F(Input, KeysGoToTheFocusWindowAndTranslateToCharacters) {
  SetFocus(view);
  log.Clear();
  PressKey('A');
  PressKey('1', kShift);
  // In lParam the low word is the repeat count and bits 16 to 23 are the scan code: 0x001E0001 is
  // one press of scan code 0x1E. The key-up value 0xC01E0001 adds bit 30 (the key was down) and
  // bit 31 (it is being released).
  const ExpectedMessage kSeq[] = {
      {"view", WM_KEYDOWN, 'A', 0x001E0001},
      {"view", WM_CHAR, 'a', 0x001E0001},
      {"view", WM_KEYUP, 'A', static_cast<LPARAM>(0xC01E0001u)},
      {"view", WM_KEYDOWN, VK_SHIFT, 0x002A0001},
      {"view", WM_KEYDOWN, '1'},
      {"view", WM_CHAR, '!'},
      {"view", WM_KEYUP, '1'},
      {"view", WM_KEYUP, VK_SHIFT},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
}

// Collects WM_CHAR and leaves out WM_SYSCHAR, so characters typed with Alt do not appear here.
std::string Chars(const MessageLog& log) {
  std::string s;
  for (const auto& m : log.messages())
    if (m.message == WM_CHAR) s += static_cast<char>(m.wParam);
  return s;
}

TEST_F(Input, TypingText) {
  SetFocus(button);
  TypeText("Hi, you!\r\t\x01");
  EXPECT_EQ("Hi, you!\r\t\x01", Chars(log));
}

TEST_F(Input, DoubleByteTextArrivesAsTwoCharacters) {
  ScopedCodePage cp(932);
  SetFocus(button);
  log.Clear();
  // In code page 932 the bytes 0x82 0xA0 are one character. It arrives as two WM_CHAR messages,
  // one for each byte, followed by the plain x.
  TypeText("\x82\xa0x");
  EXPECT_EQ("\x82\xa0x", Chars(log));
  EXPECT_EQ(static_cast<UINT>(WM_KEYDOWN), log.messages()[0].message);
  // VK_PACKET stands for a character sent without a key of its own. The comparison covers the low
  // word of wParam, where the key code is.
  EXPECT_EQ(static_cast<WPARAM>(VK_PACKET), LOWORD(log.messages()[0].wParam));
}

TEST_F(Input, AltMakesSystemKeys) {
  SetFocus(view);
  log.Clear();
  // Alt+F ends in SC_KEYMENU at the default procedure, which reports it, so the report is
  // announced before the key is pressed.
  session.ExpectFixme("DefWindowProc WM_SYSCOMMAND SC_KEYMENU (menus from the keyboard)");
  PressKey('F', kAlt);
  // Bit 29, the 0x20000000 in lParam, says that Alt is down. The scan codes are 0x38 for Alt and
  // 0x21 for F.
  const ExpectedMessage kSeq[] = {
      {"view", WM_SYSKEYDOWN, VK_MENU, 0x20380001},
      {"view", WM_SYSKEYDOWN, 'F', 0x20210001},
      {"view", WM_SYSCHAR, 'f'},
      {"frame", WM_SYSCOMMAND, SC_KEYMENU, 'f'},  // the menu's mnemonic, from the default procedure
      {"view", WM_SYSKEYUP, 'F'},
      {"view", WM_SYSKEYUP, VK_MENU},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  log.Clear();
  PressKey('Q', kCtrl | kAlt);
  // Messages 0 and 1 are the two modifiers going down, so index 2 is the Q itself.
  EXPECT_EQ(static_cast<UINT>(WM_KEYDOWN), log.messages()[2].message) << "Ctrl and Alt: no system key";
  EXPECT_EQ(0, static_cast<int>(std::string(Chars(log)).size()));
}

TEST_F(Input, WithoutFocusKeysReachTheActiveWindowAsSystemKeys) {
  // The frame stays active while no window has the focus. Keyboard input then goes to the active
  // window, as WM_SYSKEYDOWN and WM_SYSKEYUP even without Alt.
  SetFocus(nullptr);
  log.Clear();
  PressKey(VK_F5);
  const ExpectedMessage kSeq[] = {{"frame", WM_SYSKEYDOWN, VK_F5}, {"frame", WM_SYSKEYUP, VK_F5}};
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
}

TEST_F(Input, EveryClickInAChildWindowAsksWhetherItActivates) {
  // Also when the top-level window is already active: a view in an inactive
  // pane of the active frame becomes the active view this way.
  ASSERT_EQ(GetAncestor(button, GA_ROOT), GetActiveWindow());
  // The second round shows that the question is asked again and the first answer is not
  // remembered.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    log.Clear();
    MouseDown(ScreenPoint(button, 5, 5));
    ASSERT_FALSE(log.messages().empty());
    EXPECT_EQ("button", log.messages()[0].window);
    EXPECT_EQ(static_cast<UINT>(WM_MOUSEACTIVATE), log.messages()[0].message);
    MouseUp(ScreenPoint(button, 5, 5));
  }
}

TEST_F(Input, ClicksGoToTheDeepestEnabledWindowUnderThePoint) {
  struct Case {
    const char* name;
    POINT screen;
    bool disable_button;
    const char* window;
    UINT message;
    LPARAM lParam;
  };
  // Client messages carry client coordinates: screen (124,138) less the button's origin (114,133)
  // is (10,5), and less the view's origin (104,123) it is (20,15). The non-client message in the
  // last case keeps screen coordinates.
  const Case kCases[] = {
      {"the button", {104 + 20, 123 + 15}, false, "button", WM_LBUTTONDOWN, XY(10, 5)},
      {"a disabled button passes to its parent", {104 + 20, 123 + 15}, true, "view", WM_LBUTTONDOWN, XY(20, 15)},
      {"the view", {104 + 200, 123 + 100}, false, "view", WM_LBUTTONDOWN, XY(200, 100)},
      {"through a transparent label", {104 + 310, 123 + 10}, false, "frame", WM_LBUTTONDOWN, XY(310, 10)},
      {"the frame's border", {101, 200}, false, "frame", WM_NCLBUTTONDOWN, XY(101, 200)},
  };
  session.ExpectFixme("DefWindowProc WM_NCLBUTTONDOWN (moving and sizing by mouse)");
  log.Ignore({WM_MOUSEACTIVATE});  // asked by every click in a child window
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Set in both directions on each pass, so the disabled state of one case does not carry into
    // the next.
    EnableWindow(button, !c.disable_button);
    log.Clear();
    MouseDown(c.screen);
    ASSERT_FALSE(log.messages().empty());
    const auto& m = log.messages()[0];
    EXPECT_EQ(c.window, m.window);
    EXPECT_EQ(c.message, m.message);
    EXPECT_EQ(c.lParam, m.lParam);
    MouseUp(c.screen);
  }
  // The log still holds the border click, so this check depends on that case staying last in the
  // table.
  EXPECT_EQ(static_cast<WPARAM>(HTLEFT), log.messages()[0].wParam);
}

TEST_F(Input, TheCaptureTakesEveryMouseMessage) {
  SetCapture(button);
  log.Clear();
  MouseDown(POINT{50, 60});  // outside every window
  MouseUp(POINT{50, 60});
  // With the capture, a point outside the window gives negative client coordinates: 50 - 114 = -64
  // and 60 - 133 = -73. wParam shows the buttons held at that moment, hence MK_LBUTTON going down
  // and 0 coming up.
  const ExpectedMessage kSeq[] = {
      {"button", WM_LBUTTONDOWN, MK_LBUTTON, XY(50 - 114, 60 - 133)},  // client origin (114,133)
      {"button", WM_LBUTTONUP, 0, XY(-64, -73)},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  log.Clear();
  EXPECT_EQ(button, SetCapture(view));
  ReleaseCapture();
  // The window that loses the capture is told who gets it in lParam. On ReleaseCapture there is no
  // successor, so the view sees 0.
  const ExpectedMessage kChanged[] = {{"button", WM_CAPTURECHANGED, 0, static_cast<LPARAM>(reinterpret_cast<WPARAM>(view))},
                                      {"view", WM_CAPTURECHANGED, 0, 0}};
  EXPECT_EQ(Describe(kChanged), log.Describe(kChanged));
  EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(Input, ABoxOrAPopupMenuOpeningTakesTheCaptureAway) {
  HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, 7, "Item");
  struct Case {
    const char* what;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"a message box", [&] {
         // The answer is set up before the box opens, because MessageBoxA does not return until
         // the box is closed.
         MessageBoxes boxes;
         boxes.Answer(IDOK, "text");
         MessageBoxA(frame, "text", "caption", MB_OK);
       }},
      {"a popup menu", [&] {
         PopupMenus menus;
         // As with the box, the dismissal has to be arranged before TrackPopupMenu starts its own
         // loop.
         menus.Dismiss();
         TrackPopupMenu(popup, TPM_RETURNCMD, 150, 150, 0, frame, nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCapture(button);
    log.Clear();
    c.open();
    EXPECT_EQ(nullptr, GetCapture());
    // The order matters: the button is first told to cancel its mode, and losing the capture
    // follows from that. Messages to other windows are left out because the box and the menu cause
    // different ones.
    std::vector<UINT> seen;
    for (const LoggedMessage& m : log.messages())
      if (m.hwnd == button && (m.message == WM_CANCELMODE || m.message == WM_CAPTURECHANGED)) seen.push_back(m.message);
    EXPECT_EQ((std::vector<UINT>{WM_CANCELMODE, WM_CAPTURECHANGED}), seen);
  }
  DestroyMenu(popup);
}

TEST_F(Input, DoubleClicksByTimeAndDistance) {
  HWND plain = view;  // its class has no CS_DBLCLKS
  struct Case {
    const char* name;
    HWND window;
    DWORD pause_ms;
    int dx;
    UINT second;
  };
  // The limits are 500 ms and a 4 pixel wide area centred on the first click. A pause of 499 ms
  // with a shift of 2 still pairs; 500 ms, or a shift of 3, makes the second press an ordinary
  // one.
  const Case kCases[] = {
      {"quick and close", button, 100, 0, WM_LBUTTONDBLCLK},
      {"just within the time", button, 499, 2, WM_LBUTTONDBLCLK},
      {"at the double-click time", button, 500, 0, WM_LBUTTONDOWN},
      {"too far", button, 100, 3, WM_LBUTTONDOWN},
      {"a class without CS_DBLCLKS", plain, 100, 0, WM_LBUTTONDOWN},
  };
  log.Ignore({WM_MOUSEACTIVATE});  // asked by every click in a child window
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const POINT p = ScreenPoint(c.window, 30, 5);
    // Longer than the double-click time, so the last click of one case cannot pair with the first
    // click of the next.
    Sleep(1000);  // forget earlier clicks
    Click(p);
    Sleep(c.pause_ms);
    // Drops the first click, leaving two messages from the second: button down (or double click)
    // and button up.
    log.Clear();
    Click(POINT{p.x + c.dx, p.y});
    ASSERT_EQ(2u, log.messages().size());
    EXPECT_EQ(c.second, log.messages()[0].message);
  }
  // The click after a double click starts over.
  const POINT p = ScreenPoint(button, 30, 5);
  Sleep(1000);
  // The third press comes at once and in the same place, so nothing but the finished double click
  // keeps it from pairing.
  DoubleClick(p);
  log.Clear();
  Click(p);
  EXPECT_EQ(static_cast<UINT>(WM_LBUTTONDOWN), log.messages()[0].message);
  EXPECT_EQ(500u, GetDoubleClickTime());
}

TEST_F(Input, TheWheelGoesToTheFocusAndUpToItsParents) {
  SetFocus(button);
  log.Clear();
  // The default procedure hands an unhandled WM_MOUSEWHEEL to the parent, so a single turn is
  // logged in the button, the view and the frame. The delta is the signed high word of wParam,
  // which the macro extracts.
  TurnWheel(-WHEEL_DELTA);
  ASSERT_EQ(3u, log.messages().size());
  const char* kWindows[] = {"button", "view", "frame"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kWindows[i], log.messages()[static_cast<std::size_t>(i)].window);
    EXPECT_EQ(static_cast<UINT>(WM_MOUSEWHEEL), log.messages()[static_cast<std::size_t>(i)].message);
    EXPECT_EQ(-WHEEL_DELTA, GET_WHEEL_DELTA_WPARAM(log.messages()[static_cast<std::size_t>(i)].wParam));
  }
}

TEST_F(Input, ClickingAnInactiveWindowActivatesIt) {
  ASSERT_NE(0, Register("Activate", ActivateProc));
  HWND other = Top("other", {600, 100, 800, 300}, WS_POPUP | WS_VISIBLE, "Activate");
  // The first two cases can show that nothing was activated only if the other window starts out
  // inactive.
  SetActiveWindow(frame);
  log.Watch(other, "other");
  struct Case {
    const char* name;
    LRESULT answer;
    bool activated, seen;
  };
  // The activating answer comes last: once the other window is active, the cases that expect no
  // activation could not tell the difference.
  const Case kCases[] = {
      {"no activation, eaten", MA_NOACTIVATEANDEAT, false, false},
      {"no activation", MA_NOACTIVATE, false, true},
      {"activation", MA_ACTIVATE, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_mouse_activate = c.answer;
    log.Clear();
    Click(POINT{700, 200});
    EXPECT_EQ(c.activated, GetActiveWindow() == other);
    bool seen = false;
    for (const auto& m : log.messages()) seen = seen || (m.window == "other" && m.message == WM_LBUTTONDOWN);
    EXPECT_EQ(c.seen, seen);
  }
  // These checks read what the last case, MA_ACTIVATE, left in the log.
  const auto& first = log.messages()[0];
  EXPECT_EQ(static_cast<UINT>(WM_MOUSEACTIVATE), first.message);
  // The low word of wParam tells activation by a click, WA_CLICKACTIVE, from activation by a call.
  bool click_activated = false;
  for (const auto& m : log.messages())
    click_activated = click_activated || (m.message == WM_ACTIVATE && LOWORD(m.wParam) == WA_CLICKACTIVE);
  EXPECT_TRUE(click_activated);
}

TEST_F(Input, RightClicksAndBrowserButtonsBecomeCommandsOfTheParents) {
  // Every click in a child window asks WM_MOUSEACTIVATE first: not the point here.
  log.Ignore({WM_RBUTTONDOWN, WM_RBUTTONUP, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_MOUSEACTIVATE});
  const POINT p = ScreenPoint(button, 5, 5);
  Click(p, VK_RBUTTON);
  Click(p, VK_XBUTTON1);
  const LPARAM at = MAKELPARAM(p.x, p.y);
  const WPARAM from = reinterpret_cast<WPARAM>(button);
  // The high word joins the command with the device bits that name the mouse as its source. The
  // low word, the key state, is 0.
  const LPARAM back = MAKELPARAM(0, APPCOMMAND_BROWSER_BACKWARD | FAPPCOMMAND_MOUSE);
  // The default procedure turns the right button's release into WM_CONTEXTMENU and the X button's
  // into WM_APPCOMMAND, and passes each up the parents. wParam stays the button all the way, and
  // the menu's point is in screen coordinates.
  const ExpectedMessage kSeq[] = {
      {"button", WM_CONTEXTMENU, from, at}, {"view", WM_CONTEXTMENU, from, at}, {"frame", WM_CONTEXTMENU, from, at},
      {"button", WM_APPCOMMAND, from, back}, {"view", WM_APPCOMMAND, from, back}, {"frame", WM_APPCOMMAND, from, back},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
}

TEST_F(Input, TheCursorStaysOnTheScreen) {
  // The screen is 1024 by 768, so x is held at its last column, 1023, and y at 0.
  SetCursorPos(2000, -5);
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(1023, p.x);
  EXPECT_EQ(0, p.y);
  PumpMessages();
  MoveMouse(POINT{300, 250});
  EXPECT_EQ(MAKELONG(300, 250), static_cast<LONG>(GetMessagePos()));
  // MoveMouse has already dealt with the messages it caused; nothing is left in the queue.
  EXPECT_EQ("", PendingMessages());
}

}  // namespace
}  // namespace tw::testing
