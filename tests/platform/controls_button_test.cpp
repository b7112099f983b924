// The "Button" and "Static" controls: what they tell their parent, their
// check and push states, radio groups, disabled buttons, BM_CLICK.
#include <string>
#include <vector>

#include "user_fixture.h"

namespace tw::testing {
namespace {

// The WM_COMMAND notifications the parent received: "#7 BN_CLICKED ...".
std::vector<std::string> g_commands;
// The parent destroys the control that notifies it.
bool g_destroy_sender = false;

// Notification codes are unique only within one window class: BN_CLICKED and STN_CLICKED are both
// 0. The caller therefore has to say which class sent the code. A code without a case becomes "?",
// so an unexpected notification still shows up in the log and fails the comparison.
const char* CodeName(WORD code, bool is_static) {
  if (is_static) {
    switch (code) {
      case STN_CLICKED: return "STN_CLICKED";
      case STN_DBLCLK: return "STN_DBLCLK";
      case STN_ENABLE: return "STN_ENABLE";
      case STN_DISABLE: return "STN_DISABLE";
    }
    return "?";
  }
  switch (code) {
    case BN_CLICKED: return "BN_CLICKED";
    case BN_DOUBLECLICKED: return "BN_DOUBLECLICKED";
    case BN_SETFOCUS: return "BN_SETFOCUS";
    case BN_KILLFOCUS: return "BN_KILLFOCUS";
  }
  return "?";
}

// Turns what reaches the parent into text that the tests can compare. For WM_COMMAND the low word
// of wParam is the control's id, the high word is the code and lParam is the control's handle, so
// id 7 with code 0 from a button is logged as "#7 BN_CLICKED".
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    char cls[16] = "";
    // The class is asked of the sender here, before the possible DestroyWindow below makes its
    // handle invalid.
    GetClassNameA(reinterpret_cast<HWND>(lParam), cls, sizeof cls);
    bool is_static = std::string(cls) == "Static";
    g_commands.push_back("#" + std::to_string(LOWORD(wParam)) + " " + CodeName(HIWORD(wParam), is_static));
    // The entry is already logged when the control goes. The destruction happens inside the
    // notification, so the control's own code resumes afterwards with its window gone.
    if (g_destroy_sender) DestroyWindow(reinterpret_cast<HWND>(lParam));
    return 0;
  }
  // A button press that arrives here was not taken by a child. This entry is how the tests see
  // that a group box, a plain static or a disabled button let the click through. The message still
  // goes on to DefWindowProcA.
  if (msg == WM_LBUTTONDOWN) g_commands.push_back("parent WM_LBUTTONDOWN");
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The separator depends on what has been collected so far: {"a", "b"} gives "a, b", and an empty
// list gives an empty string, which the tests use to say that nothing was reported.
std::string Joined(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// Gives a test one visible parent window whose procedure writes to the global log. The log and the
// destroy flag are globals because ParentProc is a plain function that receives no pointer to the
// fixture.
class Controls : public UserTest {
 protected:
  // The globals outlive a single test, so both are reset before the parent exists. The class must
  // be registered before Top can create a window of it. Focus ends on the parent, so that a later
  // click on a button is a real focus change.
  void SetUp() override {
    UserTest::SetUp();
    g_commands.clear();
    g_destroy_sender = false;
    ASSERT_NE(0, Register("Parent", ParentProc));
    parent = Top("parent", {100, 100, 500, 400}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "Parent");
    ASSERT_NE(nullptr, parent);
    SetFocus(parent);
  }

  // A 80 x 20 control at (10, 10 + 30 * slot) of the parent.
  HWND Make(const char* cls, int id, DWORD style, int slot = 0) {
    // The rectangle is left, top, right, bottom: slot 2 gives {10, 70, 90, 90}. Slots are 30 apart
    // and controls 20 high, so neighbours do not overlap and a click hits one control.
    HWND h = Child(parent, id, {10, 10 + 30 * slot, 90, 30 + 30 * slot}, WS_CHILD | WS_VISIBLE | style, cls,
                   std::string(cls) == "Static" ? "" : "x");
    // A function that returns a value cannot use the ASSERT macros, so a failed creation is
    // recorded here and the null handle is still returned.
    EXPECT_NE(nullptr, h);
    return h;
  }
  HWND Button(int id, DWORD style, int slot = 0) { return Make("Button", id, style, slot); }

  // Clicks the middle of a control, well after any earlier click.
  void ClickOn(HWND h) {
    // A second is longer than the usual double-click time, so repeated calls on the same control
    // count as separate single clicks.
    Sleep(1000);
    Click(ScreenPoint(h, 40, 10));
  }

  // Reading empties the log, so a call returns what arrived since the previous call. Store the
  // result if it is needed twice.
  std::string Commands() {
    std::string s = Joined(g_commands);
    g_commands.clear();
    return s;
  }

  static LRESULT Check(HWND h) { return SendMessageA(h, BM_GETCHECK, 0, 0); }
  // The result combines the check value in the low two bits with BST_PUSHED (4) and BST_FOCUS (8).
  // Tests that care about one part mask the rest.
  static LRESULT State(HWND h) { return SendMessageA(h, BM_GETSTATE, 0, 0); }

  HWND parent = nullptr;
};

TEST_F(Controls, ClickOnPushButtonRunsAsAPressWithCapture) {
  HWND ok = Button(1, BS_PUSHBUTTON);
  MessageLog log;
  // Watching starts after both windows exist, so their creation messages are not part of the
  // sequence.
  log.Watch(ok, "ok");
  log.Watch(parent, "parent");
  log.Ignore({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_MOUSEACTIVATE, WM_KILLFOCUS,
              WM_CTLCOLORBTN, WM_NCACTIVATE, WM_ACTIVATE});
  const POINT p = ScreenPoint(ok, 40, 10);
  MouseDown(p);
  EXPECT_EQ(ok, GetCapture());
  EXPECT_EQ(ok, GetFocus());
  // State sends BM_GETSTATE to the watched button, which is why that message appears twice in the
  // expected sequence. Adding or removing a State call here changes kSeq.
  EXPECT_EQ(BST_PUSHED | BST_FOCUS, State(ok));
  MouseUp(p);
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ(BST_FOCUS, State(ok));
  // The order matters: the capture is given up before the parent hears BN_CLICKED, so a parent
  // that opens another window in its handler does not find the mouse still captured.
  static constexpr ExpectedMessage kSeq[] = {
      {"ok", WM_LBUTTONDOWN},
      {"ok", WM_SETFOCUS},
      {"ok", BM_GETSTATE},
      {"ok", WM_LBUTTONUP},
      {"ok", WM_CAPTURECHANGED},
      {"parent", WM_COMMAND, MAKEWPARAM(1, BN_CLICKED)},
      {"ok", BM_GETSTATE},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  // kSeq compares the id and code but not the sender's handle. Index 5, counted from zero, is the
  // WM_COMMAND entry.
  EXPECT_EQ(reinterpret_cast<LPARAM>(ok), log.messages()[5].lParam);
}

// Three clicks are enough to show a full cycle: the automatic 3-state box goes 1, 2, 0 and is back
// where it began. The types without "auto" stay at 0 because ParentProc logs the click and does
// not set a check.
TEST_F(Controls, ThreeClicksOnEachType) {
  struct Case {
    const char* name;
    DWORD style;
    LRESULT checks[3];  // BM_GETCHECK after each click
    const char* commands;
  };
  static constexpr const char* kThree = "#5 BN_CLICKED, #5 BN_CLICKED, #5 BN_CLICKED";
  const Case kCases[] = {
      {"push button", BS_PUSHBUTTON, {0, 0, 0}, kThree},
      {"default push button", BS_DEFPUSHBUTTON, {0, 0, 0}, kThree},
      {"push-like check box", BS_AUTOCHECKBOX | BS_PUSHLIKE, {1, 0, 1}, kThree},
      {"owner-drawn", BS_OWNERDRAW, {0, 0, 0}, kThree},
      {"check box (the parent checks it)", BS_CHECKBOX, {0, 0, 0}, kThree},
      {"auto check box", BS_AUTOCHECKBOX, {1, 0, 1}, kThree},
      {"3-state (the parent checks it)", BS_3STATE, {0, 0, 0}, kThree},
      {"auto 3-state cycles", BS_AUTO3STATE, {1, 2, 0}, kThree},
      {"radio button (the parent checks it)", BS_RADIOBUTTON, {0, 0, 0}, kThree},
      {"auto radio button stays checked", BS_AUTORADIOBUTTON, {1, 1, 1}, kThree},
      {"group box lets the click through", BS_GROUPBOX, {0, 0, 0},
       "parent WM_LBUTTONDOWN, parent WM_LBUTTONDOWN, parent WM_LBUTTONDOWN"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND b = Button(5, c.style);
    // Drops anything logged while the button was created, so the comparison below covers the three
    // clicks alone.
    Commands();
    for (LRESULT expected : c.checks) {
      ClickOn(b);
      EXPECT_EQ(expected, Check(b));
    }
    EXPECT_EQ(c.commands, Commands());
    // The next case puts its button in the same slot with the same id, so the old one has to be
    // gone first.
    DestroyWindow(b);
  }
}

TEST_F(Controls, SetCheckKeepsWhatTheTypeHolds) {
  struct Case {
    const char* name;
    DWORD style;
    WPARAM check;
    LRESULT expected;
  };
  const Case kCases[] = {
      {"push button has no check", BS_PUSHBUTTON, BST_CHECKED, 0},
      {"group box has no check", BS_GROUPBOX, BST_CHECKED, 0},
      {"check box", BS_AUTOCHECKBOX, BST_CHECKED, 1},
      {"check box takes indeterminate as checked", BS_CHECKBOX, BST_INDETERMINATE, 1},
      {"3-state indeterminate", BS_3STATE, BST_INDETERMINATE, 2},
      {"3-state out of range", BS_AUTO3STATE, 7, 2},
      {"radio button", BS_RADIOBUTTON, BST_CHECKED, 1},
      {"unchecked", BS_AUTOCHECKBOX, BST_UNCHECKED, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND b = Button(5, c.style);
    EXPECT_EQ(0, SendMessageA(b, BM_SETCHECK, c.check, 0));
    EXPECT_EQ(c.expected, Check(b));
    // BM_GETSTATE must agree with BM_GETCHECK. The mask is 1 | 2, which removes the push and focus
    // bits. For the value 7 on a 3-state box both answers are 2, and for indeterminate on a
    // two-state box both are 1.
    EXPECT_EQ(c.expected, State(b) & (BST_CHECKED | BST_INDETERMINATE));
    DestroyWindow(b);
  }
  EXPECT_EQ("", Commands());  // BM_SETCHECK notifies no one
}

TEST_F(Controls, CheckingARadioButtonMakesItTheTabStop) {
  HWND r = Button(5, BS_AUTORADIOBUTTON);
  SendMessageA(r, BM_SETCHECK, BST_CHECKED, 0);
  // Make was not given WS_TABSTOP, so the bit seen here comes from BM_SETCHECK. Moving it with the
  // check lets the Tab key enter a radio group at its checked button.
  EXPECT_TRUE(GetWindowLongA(r, GWL_STYLE) & WS_TABSTOP);
  SendMessageA(r, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_FALSE(GetWindowLongA(r, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(Controls, AutoRadioButtonsUncheckTheirGroupOnly) {
  // Two groups: a b c (c a plain radio button), then d e.
  HWND a = Button(1, BS_AUTORADIOBUTTON | WS_GROUP, 0);
  HWND b = Button(2, BS_AUTORADIOBUTTON, 1);
  HWND c = Button(3, BS_RADIOBUTTON, 2);
  HWND d = Button(4, BS_AUTORADIOBUTTON | WS_GROUP, 3);
  HWND e = Button(5, BS_AUTORADIOBUTTON, 4);
  // Gives one digit per button in the order a to e, so "10110" means that a, c and d are checked.
  auto checks = [&] {
    std::string s;
    for (HWND h : {a, b, c, d, e}) s += Check(h) ? '1' : '0';
    return s;
  };
  // BM_SETCHECK does not touch the neighbours: a and c end up checked together although they share
  // a group. Clearing the others belongs to a click on an automatic radio button.
  for (HWND h : {a, c, d}) SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
  ASSERT_EQ("10110", checks());
  ClickOn(b);
  EXPECT_EQ("01110", checks());  // a unchecked; c is not automatic
  ClickOn(e);
  EXPECT_EQ("01101", checks());
  // A click by message clears the group just as the mouse does: b goes off, a comes on, and
  // "01101" becomes "10101".
  SendMessageA(a, BM_CLICK, 0, 0);
  EXPECT_EQ("10101", checks());
  // The three clicks give three entries. Buttons that lose their check because of a neighbour's
  // click do not notify the parent.
  EXPECT_EQ("#2 BN_CLICKED, #5 BN_CLICKED, #1 BN_CLICKED", Commands());
}

TEST_F(Controls, GroupWithoutWsGroupStartsAtTheFirstChild) {
  HWND a = Button(1, BS_AUTORADIOBUTTON, 0);
  HWND b = Button(2, BS_AUTORADIOBUTTON, 1);
  HWND other = Button(3, BS_AUTORADIOBUTTON | WS_GROUP, 2);
  SendMessageA(a, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);
  // No button in front of b has WS_GROUP, so its group reaches back to a. It ends before the third
  // button, whose WS_GROUP opens the next group, and that check survives.
  ClickOn(b);
  EXPECT_EQ(0, Check(a));
  EXPECT_EQ(1, Check(b));
  EXPECT_EQ(1, Check(other));
}

TEST_F(Controls, BmClickIsAClickOfTheButton) {
  HWND box = Button(9, BS_AUTOCHECKBOX);
  MessageLog log;
  log.Watch(box, "box");
  log.Watch(parent, "parent");
  log.Ignore({WM_KILLFOCUS, WM_CTLCOLORBTN});
  EXPECT_EQ(0, SendMessageA(box, BM_CLICK, 0, 0));
  // BM_CLICK is played as a press and a release sent to the button itself, at position 0. The new
  // check is set before WM_COMMAND goes out, so a parent that reads the check in its handler gets
  // the new value.
  static constexpr ExpectedMessage kSeq[] = {
      {"box", BM_CLICK},
      {"box", WM_LBUTTONDOWN, MK_LBUTTON, 0},
      {"box", WM_SETFOCUS},
      {"box", WM_LBUTTONUP, 0, 0},
      {"box", WM_CAPTURECHANGED},
      {"box", BM_SETCHECK, BST_CHECKED},
      {"parent", WM_COMMAND, MAKEWPARAM(9, BN_CLICKED)},
  };
  EXPECT_EQ(Describe(kSeq), log.Describe(kSeq));
  // Check sends BM_GETCHECK to the watched box, so it has to come after the log has been compared.
  EXPECT_EQ(1, Check(box));
  EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(Controls, ParentMayDestroyTheButtonItHearsFrom) {
  g_destroy_sender = true;
  struct Case {
    const char* name;
    DWORD style;
    // A lambda without captures converts to this plain function pointer, so the button is passed
    // in as an argument.
    void (*act)(HWND);
  };
  const Case kCases[] = {
      {"mouse", BS_AUTORADIOBUTTON, [](HWND b) { Click(ScreenPoint(b, 40, 10)); }},
      {"BM_CLICK", BS_AUTOCHECKBOX, [](HWND b) { SendMessageA(b, BM_CLICK, 0, 0); }},
      {"space", BS_PUSHBUTTON, [](HWND b) {
         SetFocus(b);
         PressKey(VK_SPACE);
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Sleep(1000);
    HWND b = Button(1, c.style);
    c.act(b);
    // The button was destroyed in the middle of its own click. The three checks require that the
    // window is gone, that the capture did not stay behind and that nothing further was reported
    // after the first BN_CLICKED.
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ("#1 BN_CLICKED", Commands());
  }
}

TEST_F(Controls, DisabledButtonsIgnoreEveryInput) {
  HWND box = Button(4, BS_AUTOCHECKBOX);
  SetFocus(box);
  EnableWindow(box, FALSE);
  ClickOn(box);  // reaches the parent instead
  SendMessageA(box, BM_CLICK, 0, 0);
  // Messages sent directly skip the input routing that keeps mouse clicks away from a disabled
  // window, so here the control itself has to refuse them.
  SendMessageA(box, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageA(box, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(0, Check(box));
  EXPECT_EQ("parent WM_LBUTTONDOWN", Commands());
  EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(Controls, DisablingDuringAPressEndsItWithoutAClick) {
  HWND ok = Button(1, BS_PUSHBUTTON);
  const POINT p = ScreenPoint(ok, 40, 10);
  MouseDown(p);
  ASSERT_EQ(ok, GetCapture());
  EnableWindow(ok, FALSE);
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ(0, State(ok) & BST_PUSHED);
  // The release no longer belongs to a press. ParentProc logs button presses but not releases, so
  // an empty log means that no BN_CLICKED was sent.
  MouseUp(p);
  EXPECT_EQ("", Commands());
}

TEST_F(Controls, ReleasingOutsideCancelsAndComingBackCompletes) {
  HWND ok = Button(1, BS_PUSHBUTTON);
  const POINT in = ScreenPoint(ok, 40, 10);
  // The button is 20 high, so a y of 60 lies 40 below its bottom edge. The button still follows
  // the pointer there because it holds the capture.
  const POINT out = ScreenPoint(ok, 40, 60);
  MouseDown(in);
  MoveMouse(out);
  EXPECT_EQ(0, State(ok) & BST_PUSHED);
  MouseUp(out);
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_EQ("", Commands());

  // Keeps the next press at the same point from being paired with the first one as a double-click.
  Sleep(1000);
  MouseDown(in);
  MoveMouse(out);
  MoveMouse(in);
  EXPECT_EQ(BST_PUSHED, State(ok) & BST_PUSHED);
  MouseUp(in);
  EXPECT_EQ("#1 BN_CLICKED", Commands());
}

TEST_F(Controls, LosingTheCaptureEndsThePress) {
  HWND ok = Button(1, BS_PUSHBUTTON);
  const POINT p = ScreenPoint(ok, 40, 10);
  MouseDown(p);
  SetCapture(parent);
  EXPECT_EQ(0, State(ok) & BST_PUSHED);
  // With the capture free again, the release below goes to the window under the pointer, which is
  // the button. It must not click, since its press ended when the parent took the capture.
  ReleaseCapture();
  MouseUp(p);
  EXPECT_EQ("", Commands());
}

TEST_F(Controls, SpaceClicksTheFocusedButton) {
  HWND box = Button(3, BS_AUTOCHECKBOX);
  SetFocus(box);
  // Space down only pushes the button in, giving 4 | 8. The check changes and the parent is told
  // on release, giving 1 | 8.
  KeyDown(VK_SPACE);
  EXPECT_EQ(BST_PUSHED | BST_FOCUS, State(box));
  EXPECT_EQ("", Commands());
  KeyUp(VK_SPACE);
  EXPECT_EQ(BST_CHECKED | BST_FOCUS, State(box));
  EXPECT_EQ("#3 BN_CLICKED", Commands());
  PressKey('A');  // other keys do nothing
  EXPECT_EQ("", Commands());
}

TEST_F(Controls, FocusLeavingWhileSpaceIsDownClicksNothing) {
  HWND ok = Button(3, BS_PUSHBUTTON);
  SetFocus(ok);
  KeyDown(VK_SPACE);
  SetFocus(parent);
  // The whole state is compared without a mask: the push has to end together with the focus. The
  // key release then goes to the parent.
  EXPECT_EQ(0, State(ok));
  KeyUp(VK_SPACE);
  EXPECT_EQ("", Commands());
}

TEST_F(Controls, DoubleClicks) {
  struct Case {
    const char* name;
    DWORD style;
    const char* commands;
  };
  const Case kCases[] = {
      {"push button: two clicks", BS_PUSHBUTTON, "#6 BN_CLICKED, #6 BN_CLICKED"},
      {"push button with BS_NOTIFY", BS_PUSHBUTTON | BS_NOTIFY,
       "#6 BN_SETFOCUS, #6 BN_CLICKED, #6 BN_DOUBLECLICKED, #6 BN_KILLFOCUS"},
      {"radio button", BS_RADIOBUTTON, "#6 BN_CLICKED, #6 BN_DOUBLECLICKED"},
      {"auto radio button", BS_AUTORADIOBUTTON, "#6 BN_CLICKED, #6 BN_DOUBLECLICKED"},
      {"owner-drawn", BS_OWNERDRAW, "#6 BN_CLICKED, #6 BN_DOUBLECLICKED"},
      {"check box: two toggles", BS_AUTOCHECKBOX, "#6 BN_CLICKED, #6 BN_CLICKED"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND b = Button(6, c.style);
    // Separates this double-click from the one in the previous case, which hit the same screen
    // position.
    Sleep(1000);
    DoubleClick(ScreenPoint(b, 40, 10));
    // Moving the focus away before the log is read makes the BS_NOTIFY button add its
    // BN_KILLFOCUS. Without BS_NOTIFY the push button treats the second press as another click.
    SetFocus(parent);
    EXPECT_EQ(c.commands, Commands());
    DestroyWindow(b);
  }
}

TEST_F(Controls, DialogCodes) {
  struct Case {
    const char* name;
    const char* cls;
    DWORD style;
    LRESULT expected;
  };
  const Case kCases[] = {
      {"push button", "Button", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {"default push button", "Button", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {"check box", "Button", BS_AUTOCHECKBOX, DLGC_BUTTON},
      {"3-state", "Button", BS_3STATE, DLGC_BUTTON},
      {"radio button", "Button", BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {"auto radio button", "Button", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {"group box", "Button", BS_GROUPBOX, DLGC_STATIC},
      {"owner-drawn", "Button", BS_OWNERDRAW, DLGC_BUTTON},
      {"static", "Static", SS_LEFT, DLGC_STATIC},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND h = Make(c.cls, 1, c.style);
    EXPECT_EQ(c.expected, SendMessageA(h, WM_GETDLGCODE, 0, 0));
    DestroyWindow(h);
  }
}

TEST_F(Controls, SetStyleChangesTheTypeOnly) {
  HWND ok = Button(1, BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP);
  EXPECT_EQ(0, SendMessageA(ok, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE));
  // The full style is compared to show that one field changed. BS_PUSHBUTTON is 0 and becomes
  // BS_DEFPUSHBUTTON, 1, while BS_NOTIFY stays although it shares the low word with the type.
  EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY | BS_DEFPUSHBUTTON),
            static_cast<DWORD>(GetWindowLongA(ok, GWL_STYLE)));
  EXPECT_EQ(DLGC_BUTTON | DLGC_DEFPUSHBUTTON, SendMessageA(ok, WM_GETDLGCODE, 0, 0));
}

TEST_F(Controls, SetStateOnlyMovesThePushBit) {
  HWND box = Button(1, BS_AUTOCHECKBOX);
  SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(box, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(BST_CHECKED | BST_PUSHED, State(box));
  SendMessageA(box, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(BST_CHECKED, State(box));
  EXPECT_EQ("", Commands());
}

TEST_F(Controls, FontAndImageAreKeptNotOwned) {
  HWND ok = Button(1, BS_PUSHBUTTON | BS_BITMAP);
  // These numbers are not real GDI objects. The test works because the control just stores a
  // handle and gives it back, and setting an image returns the one it replaces.
  const auto font = reinterpret_cast<HFONT>(0x1234);
  SendMessageA(ok, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  EXPECT_EQ(reinterpret_cast<LRESULT>(font), SendMessageA(ok, WM_GETFONT, 0, 0));
  EXPECT_EQ(0, SendMessageA(ok, BM_SETIMAGE, IMAGE_BITMAP, 0x55));
  EXPECT_EQ(0x55, SendMessageA(ok, BM_SETIMAGE, IMAGE_BITMAP, 0x66));
  EXPECT_EQ(0x66, SendMessageA(ok, BM_GETIMAGE, IMAGE_BITMAP, 0));
}

// --- Static -------------------------------------------------------------------

TEST_F(Controls, StaticNotifiesOnlyWithSsNotify) {
  HWND quiet = Make("Static", 1, SS_LEFT, 0);
  HWND link = Make("Static", 2, SS_LEFT | SS_NOTIFY, 1);
  ClickOn(quiet);
  EXPECT_EQ("parent WM_LBUTTONDOWN", Commands());
  ClickOn(link);
  EXPECT_EQ("#2 STN_CLICKED", Commands());
  // Keeps the click above from pairing with the first half of the double-click, which itself
  // reports STN_CLICKED and then STN_DBLCLK.
  Sleep(1000);
  DoubleClick(ScreenPoint(link, 40, 10));
  EXPECT_EQ("#2 STN_CLICKED, #2 STN_DBLCLK", Commands());
  EnableWindow(link, FALSE);
  EnableWindow(link, TRUE);
  EnableWindow(quiet, FALSE);
  EXPECT_EQ("#2 STN_DISABLE, #2 STN_ENABLE", Commands());
}

TEST_F(Controls, StaticImagesFollowTheStyle) {
  struct Case {
    const char* name;
    DWORD style;
    UINT message;
    WPARAM type;  // STM_SETIMAGE
    bool kept;
  };
  const Case kCases[] = {
      {"icon by STM_SETICON", SS_ICON, STM_SETICON, 0, true},
      {"STM_SETICON on a text static", SS_LEFT, STM_SETICON, 0, false},
      {"icon image", SS_ICON, STM_SETIMAGE, IMAGE_ICON, true},
      {"cursor image on an icon static", SS_ICON, STM_SETIMAGE, IMAGE_CURSOR, true},
      {"bitmap image", SS_BITMAP, STM_SETIMAGE, IMAGE_BITMAP, true},
      {"bitmap on an icon static", SS_ICON, STM_SETIMAGE, IMAGE_BITMAP, false},
      {"icon on a bitmap static", SS_BITMAP, STM_SETIMAGE, IMAGE_ICON, false},
  };
  const LPARAM first = 0x1111, second = 0x2222;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND s = Make("Static", 1, c.style);
    // The two messages carry the handle in different places: STM_SETICON in wParam, STM_SETIMAGE
    // in lParam with the image type in wParam.
    auto set = [&](LPARAM image) {
      return c.message == STM_SETICON ? SendMessageA(s, STM_SETICON, static_cast<WPARAM>(image), 0)
                                      : SendMessageA(s, STM_SETIMAGE, c.type, image);
    };
    EXPECT_EQ(0, set(first));
    // The first call returns 0 whether or not the image was taken, so the second one tells them
    // apart: 0x1111 if the first was kept, 0 if the style refused it.
    EXPECT_EQ(c.kept ? first : 0, set(second));
    LRESULT got = c.message == STM_SETICON ? SendMessageA(s, STM_GETICON, 0, 0)
                                           : SendMessageA(s, STM_GETIMAGE, c.type, 0);
    EXPECT_EQ(c.kept ? second : 0, got);
    DestroyWindow(s);
  }
}

TEST_F(Controls, IconStaticNamingAResourceAnnouncesTheGap) {
  // The expectation has to be in place before the window is created, because creation is what
  // triggers the message.
  session.ExpectFixme("Static image from a resource name");
  HWND s = CreateWindowExA(0, "Static", MAKEINTRESOURCEA(101), WS_CHILD | SS_ICON, 0, 0, 32, 32, parent,
                           nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, s);
  // The "text" is the number 101 in a pointer, not a string. A length of 0 shows that the control
  // did not take it as its text.
  EXPECT_EQ(0, GetWindowTextLengthA(s));
}

}  // namespace
}  // namespace tw::testing
