// The up-down control: its buddy (taken, aligned, written and read), the
// range either way round, the notifications of the user's steps and their
// veto.
#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/testing/user.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

// Checks an up-down control against an Edit control and a parent window that logs the
// notifications. SetUp creates the edit first and each test then makes its own up-down, an order
// that matters because automatic buddying takes the previous sibling. A user's step asks the
// parent through UDN_DELTAPOS, and if that is not vetoed the buddy's text changes and WM_VSCROLL
// reports the new position. The parent's log and its veto live in one global record that SetUp
// resets.
struct Seen {
  std::vector<std::string> lines;
  LRESULT veto = 0;
};
Seen g_seen;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NOTIFY) {
    const auto* nm = reinterpret_cast<const NMUPDOWN*>(lp);
    if (nm->hdr.code == UDN_DELTAPOS) {
      // iPos is the position before the step and iDelta the proposed change, so "delta 41 1" asks
      // to go from 41 to 42.
      g_seen.lines.push_back("delta " + std::to_string(nm->iPos) + " " + std::to_string(nm->iDelta));
      return g_seen.veto;
    }
  }
  if (msg == WM_VSCROLL && LOWORD(wp) == SB_THUMBPOSITION) {
    // HIWORD is unsigned; the cast to short keeps a negative position negative, 0xFFFF reading as
    // -1.
    g_seen.lines.push_back("scroll " + std::to_string(static_cast<short>(HIWORD(wp))));
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

constexpr DWORD kBuddyStyles = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

class UpDownTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("UpDownParent", ParentProc));
    g_seen = Seen{};
    parent = Top("Page", RECT{0, 0, 300, 200}, WS_POPUP | WS_VISIBLE, "UpDownParent");
    edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 80, 20, parent,
                           reinterpret_cast<HMENU>(1050), nullptr, nullptr);
  }
  HWND MakeUpDown(DWORD styles) {
    return CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | styles, 0, 0, 16, 16, parent,
                           reinterpret_cast<HMENU>(1057), nullptr, nullptr);
  }
  std::string EditText() const {
    char text[32] = {};
    GetWindowTextA(edit, text, sizeof text);
    return text;
  }
  // Aims near the top or bottom edge, well inside either arrow: in a client area 16 high, y is 2
  // for up and 13 for down.
  void ClickArrow(HWND updown, bool up) {
    RECT r{};
    GetClientRect(updown, &r);
    Click(ScreenPoint(updown, r.right / 2, up ? 2 : r.bottom - 3));
  }
  HWND parent = nullptr;
  HWND edit = nullptr;
};

TEST_F(UpDownTest, TakesThePreviousWindowAsBuddySitsOnItsRightEdgeAndWritesThePosition) {
  HWND updown = MakeUpDown(kBuddyStyles);
  EXPECT_EQ(edit, reinterpret_cast<HWND>(SendMessageA(updown, UDM_GETBUDDY, 0, 0)));
  RECT e{}, u{};
  GetWindowRect(edit, &e);
  GetWindowRect(updown, &u);
  // GetWindowRect answers in screen coordinates. Each RECT is converted as two points so it
  // compares with the parent coordinates the edit was created with.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&e), 2);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&u), 2);
  // The edit spanned 10 to 90; the control is 16 wide, which leaves 74 as the new right edge.
  EXPECT_EQ((std::vector<LONG>{10, 10, 74, 30}), (std::vector<LONG>{e.left, e.top, e.right, e.bottom}))
      << "the buddy narrows by the control's width";
  EXPECT_EQ((std::vector<LONG>{74, 10, 90, 30}), (std::vector<LONG>{u.left, u.top, u.right, u.bottom}))
      << "the control takes the buddy's right edge and height";
  SendMessageA(updown, UDM_SETRANGE32, 1, 1024);
  SendMessageA(updown, UDM_SETPOS32, 0, 2000);
  EXPECT_EQ("1024", EditText()) << "clamped and written without separators";
  EXPECT_TRUE(g_seen.lines.empty()) << "a position set by message notifies nobody";
}

TEST_F(UpDownTest, TheUsersStepsAskTheParentFirstAndReadTheBuddysTextBefore) {
  HWND updown = MakeUpDown(kBuddyStyles);
  SendMessageA(updown, UDM_SETRANGE32, 0, 256);
  SendMessageA(updown, UDM_SETPOS32, 0, 10);
  // Differs from the stored position 10 on purpose: a step up must give 42 from the text, not 11.
  SetWindowTextA(edit, "41");
  ClickArrow(updown, true);
  EXPECT_EQ("42", EditText());
  // The keys go to the edit, not to the up-down; UDS_ARROWKEYS makes the control act on its
  // buddy's arrow keys.
  SetFocus(edit);
  PressKey(VK_DOWN);
  EXPECT_EQ("41", EditText());
  EXPECT_EQ((std::vector<std::string>{"delta 41 1", "scroll 42", "delta 42 -1", "scroll 41"}), g_seen.lines);
  g_seen.veto = 1;
  PressKey(VK_UP);
  EXPECT_EQ("41", EditText()) << "the parent's veto keeps the position";
  // Text that is no number in the range: the position stays and says so.
  SetWindowTextA(edit, "abc");
  BOOL error = FALSE;
  EXPECT_EQ(41, SendMessageA(updown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)));
  EXPECT_TRUE(error);
  // The older message has no error pointer and reports the failure in the high word of its result.
  EXPECT_EQ(1, HIWORD(SendMessageA(updown, UDM_GETPOS, 0, 0)));
}

TEST_F(UpDownTest, TheRangeRunsEitherWayStopsAtItsEndsOrWraps) {
  struct Case {
    int lower, upper, start;
    DWORD styles;
    bool up;
    int expected;
  };
  // Up always means towards the upper end, even when that is the smaller number: in 10..0, up from
  // 5 gives 4. At an end the position stays, or with UDS_WRAP jumps to the other end, so 10..0
  // down from 10 gives 0.
  const Case cases[] = {
      {0, 10, 5, 0, true, 6},     {0, 10, 10, 0, true, 10},  {0, 10, 10, UDS_WRAP, true, 0},
      {10, 0, 5, 0, true, 4},     {10, 0, 0, 0, true, 0},    {10, 0, 10, UDS_WRAP, false, 0},
      {0, 10, 0, 0, false, 0},    {0, 10, 0, UDS_WRAP, false, 10},
  };
  for (const Case& c : cases) {
    HWND updown = MakeUpDown(c.styles);
    SendMessageA(updown, UDM_SETRANGE32, static_cast<WPARAM>(c.lower), c.upper);
    SendMessageA(updown, UDM_SETPOS32, 0, c.start);
    ClickArrow(updown, c.up);
    EXPECT_EQ(c.expected, SendMessageA(updown, UDM_GETPOS32, 0, 0))
        << c.lower << ".." << c.upper << " from " << c.start << (c.up ? " up" : " down");
    // Each control is created at the same spot, so the old one goes before the next is clicked.
    DestroyWindow(updown);
  }
  HWND plain = MakeUpDown(0);
  // The low word holds the upper end and the high word the lower, so MAKELONG(0, 100) is upper 0,
  // lower 100.
  EXPECT_EQ(MAKELONG(0, 100), SendMessageA(plain, UDM_GETRANGE, 0, 0)) << "the default range is 100 down to 0";
  EXPECT_EQ(nullptr, reinterpret_cast<HWND>(SendMessageA(plain, UDM_GETBUDDY, 0, 0)));
}

TEST_F(UpDownTest, ThousandsAreSeparatedUnlessAskedNot) {
  HWND updown = MakeUpDown(UDS_SETBUDDYINT | UDS_AUTOBUDDY);
  SendMessageA(updown, UDM_SETRANGE32, 0, 100000);
  SendMessageA(updown, UDM_SETPOS32, 0, 12345);
  EXPECT_EQ("12,345", EditText());
  // The position was 12345, so reading 1000 shows that the buddy's text is parsed with its
  // separator.
  SetWindowTextA(edit, "1,000");
  EXPECT_EQ(1000, SendMessageA(updown, UDM_GETPOS32, 0, 0));
}

}  // namespace
}  // namespace tw::testing
