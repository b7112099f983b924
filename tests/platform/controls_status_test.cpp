// The status bar and the progress bar: layout, parts, texts, simple mode,
// icons, clicks reported to the parent, and the progress model.
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/commctrl.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

// Drives the status bar and progress bar controls through the window messages a program would send
// and checks the layout, texts, results and notifications that come back. Many checks compare a
// one-line text from StatusBarState or ProgressState; a status bar part shows there as its text, a
// colon and its width, with marks in front for flags or an icon. Bars are children of a 400 by 300
// window whose procedure stores WM_NOTIFY messages in the shared g_notes, so a test that counts
// notifications has to clear earlier ones. Several tables run on one bar, each row starting from
// the state the row before left.
struct Notification {
  UINT code;
  UINT_PTR id;
  LONG_PTR part;  // NMMOUSE dwItemSpec; 0 for other notifications
  POINT pt;
};
// Global because ParentProc is a plain callback that gets no pointer to the fixture. It outlives a
// single test, so SetUp empties it, and the click tests empty it again just before the input they
// measure.
std::vector<Notification> g_notes;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NOTIFY) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
    Notification n{hdr->code, hdr->idFrom, 0, {}};
    // A mode change is recorded from its NMHDR alone, which leaves the part at 0 and the point at
    // (0, 0). Any other code is read as an NMMOUSE, so a test that provokes a further code with a
    // shorter record needs that code excluded here too, or the read runs past the record.
    if (hdr->code != SBN_SIMPLEMODECHANGE) {
      const auto* m = reinterpret_cast<const NMMOUSE*>(lp);
      n.part = static_cast<LONG_PTR>(m->dwItemSpec);
      n.pt = m->pt;
    }
    g_notes.push_back(n);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Comes back as idFrom in the notifications, where the tests compare it to show that the bar was
// the sender.
constexpr int kBarId = 0xE801;

class StatusBarTest : public UserTest {
 protected:
  // The window class has to be registered before Top can name it. WS_POPUP without a border makes
  // the client area the whole 400 by 300, which the expected coordinates rely on. A failed ASSERT
  // here keeps the test body from running with a null parent.
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("StatusParent", ParentProc));
    g_notes.clear();
    parent = Top("Frame", RECT{0, 0, 400, 300}, WS_POPUP | WS_VISIBLE, "StatusParent");
    ASSERT_NE(nullptr, parent);
  }

  HWND MakeBar(DWORD style = WS_CHILD | WS_VISIBLE, const char* text = "") {
    return CreateStatusWindowA(static_cast<LONG>(style), text, parent, kBarId);
  }

  // Maps the window's screen rectangle into the parent's client coordinates. The RECT is passed as
  // two POINTs, hence the count of 2: one for the top left corner and one for the bottom right.
  static RECT InParent(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  // An edge is a client x coordinate, not a width, and -1 stands for the right end of the bar. The
  // ASSERT leaves only this helper, so after a refused list the calling test is marked failed but
  // still runs on.
  static void SetParts(HWND bar, std::vector<int> edges) {
    ASSERT_TRUE(SendMessageA(bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data())));
  }

  // Part number and drawing flags travel in one WPARAM: the part in the low byte, the SBT_ flags
  // above it. That is why they can be joined with a plain OR, and why SB_SIMPLEID also fits as a
  // part.
  static void SetText(HWND bar, int part, const char* text, WPARAM flags = 0) {
    ASSERT_TRUE(SendMessageA(bar, SB_SETTEXTA, part | flags, reinterpret_cast<LPARAM>(text)));
  }

  HWND parent = nullptr;
};

// --- layout ---------------------------------------------------------------------

TEST_F(StatusBarTest, LaysItselfAlongTheParent) {
  struct Case {
    const char* name;
    DWORD style;
    int min_height;  // SB_SETMINHEIGHT before the parent's WM_SIZE; 0: none
    RECT expected;   // in the parent's client coordinates
  };
  // The bar spans the full width, and its height decides the other edge: 300 - 19 = 281 for the
  // default. A minimum of 30 gains the 2-pixel border above and below, so the bar is 34 high and
  // starts at 266. A minimum of 5 is below what the font needs and the height stays 19.
  static const Case kCases[] = {
      {"bottom by default: 13-pixel cell, edges and borders make 19", 0, 0, {0, 281, 400, 300}},
      {"CCS_BOTTOM", CCS_BOTTOM, 0, {0, 281, 400, 300}},
      {"CCS_TOP", CCS_TOP, 0, {0, 0, 400, 19}},
      {"a minimum height counts without the borders", 0, 30, {0, 266, 400, 300}},
      {"a minimum below the font's changes nothing", 0, 5, {0, 281, 400, 300}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND bar = MakeBar(WS_CHILD | WS_VISIBLE | c.style);
    // The new minimum is checked after a WM_SIZE, the message on which the bar lays itself out
    // again. Rows with 0 send neither message and so test the layout made at creation.
    if (c.min_height) {
      SendMessageA(bar, SB_SETMINHEIGHT, c.min_height, 0);
      SendMessageA(bar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
    }
    const RECT r = InParent(bar);
    EXPECT_EQ(c.expected.left, r.left);
    EXPECT_EQ(c.expected.top, r.top);
    EXPECT_EQ(c.expected.right, r.right);
    EXPECT_EQ(c.expected.bottom, r.bottom);
    // Each row gets a new bar, so a minimum height or style from one row can't reach the next.
    DestroyWindow(bar);
  }
}

TEST_F(StatusBarTest, FollowsTheParentOnWmSizeUnlessNoResize) {
  HWND bar = MakeBar();
  // Created directly rather than through MakeBar because this bar needs its own position and size,
  // which CCS_NORESIZE is expected to preserve: 10 + 50 = 60 for the right edge and 20 + 30 = 50
  // for the bottom.
  HWND fixed = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | CCS_NORESIZE, 10, 20, 50, 30, parent,
                               nullptr, nullptr, nullptr);
  SetWindowPos(parent, nullptr, 0, 0, 500, 200, SWP_NOZORDER | SWP_NOACTIVATE);
  // Still where it was until the parent hands its WM_SIZE on.
  EXPECT_EQ(281, InParent(bar).top);
  // ParentProc doesn't pass WM_SIZE on to its children, so the test does it by hand. The bar then
  // sits at 200 - 19 = 181 and widens to 500, while the other one stays put.
  SendMessageA(bar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(500, 200));
  SendMessageA(fixed, WM_SIZE, SIZE_RESTORED, MAKELPARAM(500, 200));
  const RECT r = InParent(bar);
  EXPECT_EQ(181, r.top);
  EXPECT_EQ(500, r.right);
  EXPECT_EQ(200, r.bottom);
  const RECT f = InParent(fixed);
  EXPECT_EQ(10, f.left);
  EXPECT_EQ(20, f.top);
  EXPECT_EQ(60, f.right);
  EXPECT_EQ(50, f.bottom);
}

TEST_F(StatusBarTest, Borders) {
  HWND bar = MakeBar();
  // Filled with -7 so that an entry the control fails to write can't pass for the expected 0. The
  // three values are the horizontal border, the vertical border and the gap between parts.
  int borders[3] = {-7, -7, -7};
  EXPECT_TRUE(SendMessageA(bar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders)));
  EXPECT_EQ(0, borders[0]);
  EXPECT_EQ(2, borders[1]);
  EXPECT_EQ(2, borders[2]);
}

// --- parts ------------------------------------------------------------------------

TEST_F(StatusBarTest, PartsAndRectangles) {
  struct Case {
    const char* name;
    std::vector<int> edges;
    const char* expected;
  };
  // A part starts 2 pixels after the end of the one before, so 100, 140, -1 gives 100, 140 - 102 =
  // 38 and 400 - 142 = 258. With 100, 60, -1 the second part starts at 102 and is empty; the third
  // starts 2 pixels after that point, not after 60, which leaves 400 - 104 = 296.
  const Case kCases[] = {
      {"one part to the right edge", {-1}, "[:400]"},
      {"fixed parts then the rest", {100, 140, -1}, "[:100|:38|:258]"},
      {"all fixed: nothing to the right edge", {50, 100}, "[:50|:48]"},
      {"an edge left of the part's start gives an empty part", {100, 60, -1}, "[:100|:0|:296]"},
      {"an edge past the bar is kept", {100, 600}, "[:100|:498]"},
      {"the program's status bar: a message pane and fixed panes",
       {150, 170, 210, 230, 250, 270, 290, 310, 330, 350, 370, 390, -1},
       "[:150|:18|:38|:18|:18|:18|:18|:18|:18|:18|:18|:18|:8]"},
  };
  HWND bar = MakeBar();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetParts(bar, c.edges);
    EXPECT_EQ(c.expected, StatusBarState(bar));
  }
}

TEST_F(StatusBarTest, PartRectangleIsInsideTheBorders) {
  HWND bar = MakeBar();
  SetParts(bar, {100, 140, -1});
  RECT r{-1, -1, -1, -1};
  // Part 1 runs from 100 + 2 to its edge at 140. Vertically the 2-pixel borders come off the
  // 19-pixel bar, giving 2 to 17.
  ASSERT_TRUE(SendMessageA(bar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&r)));
  EXPECT_EQ(102, r.left);
  EXPECT_EQ(2, r.top);
  EXPECT_EQ(140, r.right);
  EXPECT_EQ(17, r.bottom);
  RECT untouched{-1, -1, -1, -1};
  // With three parts, index 3 is the first one out of range. The call must fail without writing to
  // the rectangle, and a null rectangle must fail as well.
  EXPECT_FALSE(SendMessageA(bar, SB_GETRECT, 3, reinterpret_cast<LPARAM>(&untouched)));
  EXPECT_EQ(-1, untouched.left);
  EXPECT_FALSE(SendMessageA(bar, SB_GETRECT, 0, 0));
}

TEST_F(StatusBarTest, GetPartsCopiesAtMostTheCountAsked) {
  HWND bar = MakeBar();
  SetParts(bar, {100, 140, -1});
  int edges[4] = {7, 7, 7, 7};
  // The result is the number of parts that exist, not the number copied. Asking for 2 fills two
  // entries and leaves the 7 in the third; asking for 4 writes only the three there are. A count
  // of 0 with a null buffer is the way to ask for the number alone.
  EXPECT_EQ(3, SendMessageA(bar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)));
  EXPECT_EQ(100, edges[0]);
  EXPECT_EQ(140, edges[1]);
  EXPECT_EQ(7, edges[2]);
  EXPECT_EQ(3, SendMessageA(bar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)));
  EXPECT_EQ(-1, edges[2]);
  EXPECT_EQ(7, edges[3]);
  EXPECT_EQ(3, SendMessageA(bar, SB_GETPARTS, 0, 0));
}

TEST_F(StatusBarTest, BadPartListsAreRefusedAndChangeNothing) {
  HWND bar = MakeBar();
  SetParts(bar, {100, -1});
  // One more than the 256 parts a bar accepts. The same vector serves the accepted call, which
  // reads only its first 256 entries.
  std::vector<int> many(257, -1);
  EXPECT_FALSE(SendMessageA(bar, SB_SETPARTS, 0, reinterpret_cast<LPARAM>(many.data())));
  EXPECT_FALSE(SendMessageA(bar, SB_SETPARTS, 257, reinterpret_cast<LPARAM>(many.data())));
  EXPECT_FALSE(SendMessageA(bar, SB_SETPARTS, 2, 0));
  // Checked before the accepted call, since it shows that a refused list leaves the earlier parts
  // in place.
  EXPECT_EQ("[:100|:298]", StatusBarState(bar));
  EXPECT_TRUE(SendMessageA(bar, SB_SETPARTS, 256, reinterpret_cast<LPARAM>(many.data())));
  EXPECT_EQ(256, SendMessageA(bar, SB_GETPARTS, 0, 0));
}

// --- texts ------------------------------------------------------------------------

TEST_F(StatusBarTest, TextsKeepTheirFlags) {
  struct Case {
    const char* name;
    int part;
    const char* text;
    WPARAM flags;
    const char* expected;
  };
  // Rows build on each other: the bar is made once, so the expected text also holds what earlier
  // rows set. An exclamation mark stands for SBT_POPOUT and a minus for SBT_NOBORDERS;
  // SBT_NOTABPARSING has no mark and shows only in the flags read back below.
  static const Case kCases[] = {
      {"plain", 0, "Ready", 0, "[Ready:100|:38|:258]"},
      {"popout", 1, "40", SBT_POPOUT, "[Ready:100|!40:38|:258]"},
      {"no borders", 2, "Done", SBT_NOBORDERS, "[Ready:100|!40:38|-Done:258]"},
      {"a new text takes the new flags", 1, "Progress 40", 0, "[Ready:100|Progress 40:38|-Done:258]"},
      {"tabs are kept", 0, "a\tb", SBT_NOTABPARSING, "[a\tb:100|Progress 40:38|-Done:258]"},
  };
  HWND bar = MakeBar();
  SetParts(bar, {100, 140, -1});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetText(bar, c.part, c.text, c.flags);
    EXPECT_EQ(c.expected, StatusBarState(bar));
    // The length comes back in the low word and the flags in the high word, in the same bit
    // positions SB_SETTEXTA takes them.
    const LRESULT info = SendMessageA(bar, SB_GETTEXTLENGTHA, c.part, 0);
    EXPECT_EQ(std::strlen(c.text), LOWORD(info));
    EXPECT_EQ(c.flags, HIWORD(info));
  }
}

TEST_F(StatusBarTest, GetTextCopiesTheTextWithItsTerminator) {
  HWND bar = MakeBar(WS_CHILD | WS_VISIBLE, "Ready");
  char buffer[16];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(MAKELONG(5, 0), SendMessageA(bar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(buffer)));
  EXPECT_STREQ("Ready", buffer);
  // Five letters and the terminator fill indexes 0 to 5, so index 6 has to keep its filler.
  EXPECT_EQ('x', buffer[6]);
  // The window text is part 0's text.
  SetWindowTextA(bar, "Opening page");
  EXPECT_EQ("[Opening page:400]", StatusBarState(bar));
}

TEST_F(StatusBarTest, OwnerDrawKeepsTheData) {
  HWND bar = MakeBar();
  SetParts(bar, {100, -1});
  // For an owner-drawn part the LPARAM is a plain value, not a pointer to text. It must come back
  // unchanged from SB_GETTEXTA, with a text length of 0.
  ASSERT_TRUE(SendMessageA(bar, SB_SETTEXTA, 1 | SBT_OWNERDRAW, 0x1234));
  EXPECT_EQ(0x1234, SendMessageA(bar, SB_GETTEXTA, 1, 0));
  EXPECT_EQ(MAKELONG(0, SBT_OWNERDRAW), SendMessageA(bar, SB_GETTEXTLENGTHA, 1, 0));
  EXPECT_EQ("[:100|#1234:298]", StatusBarState(bar));
}

TEST_F(StatusBarTest, TextsFollowThePartsThatStay) {
  HWND bar = MakeBar();
  SetParts(bar, {100, 140, -1});
  SetText(bar, 0, "Ready");
  SetText(bar, 2, "Zone");
  EXPECT_FALSE(SendMessageA(bar, SB_SETTEXTA, 3, reinterpret_cast<LPARAM>("none")));
  EXPECT_EQ(0, SendMessageA(bar, SB_GETTEXTLENGTHA, 3, 0));
  // Shrinking to two parts drops the third with its text. When the list grows again, part 2 must
  // come back empty and not with the old text, while part 0 keeps its own throughout.
  SetParts(bar, {100, -1});
  SetParts(bar, {100, 140, 200, -1});
  EXPECT_EQ("[Ready:100|:38|:58|:198]", StatusBarState(bar));
}

TEST_F(StatusBarTest, IconsAndTips) {
  HWND bar = MakeBar();
  SetParts(bar, {100, 140, -1});
  // An arbitrary value instead of a real icon: the test only needs the bar to store it and hand it
  // back.
  HICON icon = reinterpret_cast<HICON>(static_cast<UINT_PTR>(0x5150));
  EXPECT_TRUE(SendMessageA(bar, SB_SETICON, 1, reinterpret_cast<LPARAM>(icon)));
  EXPECT_FALSE(SendMessageA(bar, SB_SETICON, 5, reinterpret_cast<LPARAM>(icon)));
  EXPECT_EQ(reinterpret_cast<LRESULT>(icon), SendMessageA(bar, SB_GETICON, 1, 0));
  EXPECT_EQ(0, SendMessageA(bar, SB_GETICON, 5, 0));
  EXPECT_EQ("[:100|@:38|:258]", StatusBarState(bar));
  EXPECT_TRUE(SendMessageA(bar, SB_SETICON, 1, 0));
  EXPECT_EQ("[:100|:38|:258]", StatusBarState(bar));

  SendMessageA(bar, SB_SETTIPTEXTA, 2, reinterpret_cast<LPARAM>("Enable/Disable JavaScript"));
  char tip[8];
  std::memset(tip, 'x', sizeof tip);
  // The high word of the WPARAM is the buffer size with room for the terminator, so 8 bytes hold
  // the seven characters of "Enable/" and a zero.
  SendMessageA(bar, SB_GETTIPTEXTA, MAKEWPARAM(2, sizeof tip), reinterpret_cast<LPARAM>(tip));
  EXPECT_STREQ("Enable/", tip);
}

// --- simple mode ------------------------------------------------------------------

TEST_F(StatusBarTest, SimpleModeShowsOnePaneAndKeepsTheParts) {
  HWND bar = MakeBar();
  SetParts(bar, {100, -1});
  SetText(bar, 0, "Ready");
  // The simple pane has a text of its own, which can be set before the mode is on and doesn't
  // touch part 0.
  SetText(bar, SB_SIMPLEID, "Loading");
  EXPECT_FALSE(SendMessageA(bar, SB_ISSIMPLE, 0, 0));

  SendMessageA(bar, SB_SIMPLE, TRUE, 0);
  SendMessageA(bar, SB_SIMPLE, TRUE, 0);  // no change: no notification
  EXPECT_TRUE(SendMessageA(bar, SB_ISSIMPLE, 0, 0));
  EXPECT_EQ("[=Loading:400]", StatusBarState(bar));
  SetText(bar, 1, "Zone");  // parts still take texts meanwhile

  SendMessageA(bar, SB_SIMPLE, FALSE, 0);
  EXPECT_EQ("[Ready:100|Zone:298]", StatusBarState(bar));
  // One notification for switching on and one for switching off; the repeated SB_SIMPLE adds none.
  ASSERT_EQ(2u, g_notes.size());
  for (const Notification& n : g_notes) {
    EXPECT_EQ(SBN_SIMPLEMODECHANGE, n.code);
    EXPECT_EQ(static_cast<UINT_PTR>(kBarId), n.id);
  }
}

// --- clicks -----------------------------------------------------------------------

TEST_F(StatusBarTest, ClicksNotifyTheParentWithThePart) {
  struct Case {
    const char* name;
    POINT at;  // client point of the bar
    int button;
    bool twice;
    std::vector<UINT> codes;
    LONG_PTR part;
  };
  // Part 0 ends at 100 and part 1 starts at 102, so x = 101 lies in the gap and reports -1. A y of
  // 0 is above the part's rectangle, yet only x decides the part there. A double click is reported
  // as click, double click, click, in that order.
  const Case kCases[] = {
      {"left click on the message pane", {10, 9}, VK_LBUTTON, false, {NM_CLICK}, 0},
      {"left click on the second part", {120, 9}, VK_LBUTTON, false, {NM_CLICK}, 1},
      {"the border above a part counts", {120, 0}, VK_LBUTTON, false, {NM_CLICK}, 1},
      {"between two parts: no part", {101, 9}, VK_LBUTTON, false, {NM_CLICK}, -1},
      {"right click on the last part", {300, 9}, VK_RBUTTON, false, {NM_RCLICK}, 2},
      {"double click", {120, 9}, VK_LBUTTON, true, {NM_CLICK, NM_DBLCLK, NM_CLICK}, 1},
      {"right double click", {300, 9}, VK_RBUTTON, true, {NM_RCLICK, NM_RDBLCLK, NM_RCLICK}, 2},
  };
  HWND bar = MakeBar();
  SetParts(bar, {100, 140, -1});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_notes.clear();
    clock.advance(1000);  // apart from the previous case's clicks
    const POINT screen = ScreenPoint(bar, c.at.x, c.at.y);
    if (c.twice)
      DoubleClick(screen, c.button);
    else
      Click(screen, c.button);
    std::vector<UINT> codes;
    for (const Notification& n : g_notes) {
      codes.push_back(n.code);
      EXPECT_EQ(c.part, n.part);
      EXPECT_EQ(c.at.x, n.pt.x);
      EXPECT_EQ(c.at.y, n.pt.y);
      EXPECT_EQ(static_cast<UINT_PTR>(kBarId), n.id);
    }
    // The loop above checks nothing when no notification arrived, so this comparison is what
    // catches a missing one, as well as a wrong order.
    EXPECT_EQ(c.codes, codes);
  }
}

TEST_F(StatusBarTest, ClickInSimpleModeNamesTheSimplePane) {
  HWND bar = MakeBar();
  SetParts(bar, {100, -1});
  SendMessageA(bar, SB_SIMPLE, TRUE, 0);
  // Turning simple mode on has itself notified the parent, so that entry is removed before the
  // click is counted.
  g_notes.clear();
  Click(ScreenPoint(bar, 10, 9));
  ASSERT_EQ(1u, g_notes.size());
  EXPECT_EQ(NM_CLICK, g_notes[0].code);
  EXPECT_EQ(SB_SIMPLEID, g_notes[0].part);
}

// --- progress ---------------------------------------------------------------------

TEST_F(StatusBarTest, ProgressRangePositionAndStep) {
  struct Step {
    const char* name;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    LRESULT result;
    const char* state;
  };
  // Each row starts from the state the row before left, and result is what the message returns,
  // usually the previous value. A step past an end wraps by the length of the range: 90 + 30 = 120
  // becomes 20 in 0..100, and 30 - 50 = -20 becomes 69980 in 0..70000. Setting a position or
  // adding a delta clamps instead. The previous range comes back in two 16-bit halves, so 70000
  // returns as 4464.
  const Step kSteps[] = {
      {"made", WM_NULL, 0, 0, 0, "0 in 0..100 step 10"},
      {"set pos returns the previous", PBM_SETPOS, 40, 0, 0, "40 in 0..100 step 10"},
      {"set pos above the range clamps", PBM_SETPOS, 150, 0, 40, "100 in 0..100 step 10"},
      {"set pos below the range clamps", PBM_SETPOS, static_cast<WPARAM>(-5), 0, 100, "0 in 0..100 step 10"},
      {"delta", PBM_DELTAPOS, 25, 0, 0, "25 in 0..100 step 10"},
      {"negative delta clamps", PBM_DELTAPOS, static_cast<WPARAM>(-40), 0, 25, "0 in 0..100 step 10"},
      {"set step returns the previous", PBM_SETSTEP, 30, 0, 10, "0 in 0..100 step 30"},
      {"step", PBM_STEPIT, 0, 0, 0, "30 in 0..100 step 30"},
      {"step", PBM_STEPIT, 0, 0, 30, "60 in 0..100 step 30"},
      {"step", PBM_STEPIT, 0, 0, 60, "90 in 0..100 step 30"},
      {"step past the end starts over", PBM_STEPIT, 0, 0, 90, "20 in 0..100 step 30"},
      {"16-bit range returns the previous", PBM_SETRANGE, 0, MAKELPARAM(10, 50), MAKELONG(0, 100),
       "20 in 10..50 step 30"},
      {"a narrower range clamps the position", PBM_SETRANGE32, 30, 40, MAKELONG(10, 50), "30 in 30..40 step 30"},
      {"32-bit range", PBM_SETRANGE32, 0, 70000, MAKELONG(30, 40), "30 in 0..70000 step 30"},
      {"negative step", PBM_SETSTEP, static_cast<WPARAM>(-50), 0, 30, "30 in 0..70000 step -50"},
      {"step below the start starts over from the end", PBM_STEPIT, 0, 0, 30, "69980 in 0..70000 step -50"},
      {"an empty range pins the position", PBM_SETRANGE32, 5, 5, MAKELONG(0, 70000), "5 in 5..5 step -50"},
      {"step in an empty range", PBM_STEPIT, 0, 0, 5, "5 in 5..5 step -50"},
  };
  HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 0, 0, 60, 14, parent,
                             nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, bar);
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.name);
    // The WM_NULL row sends nothing and only checks the state the control is created with.
    if (s.msg != WM_NULL) EXPECT_EQ(s.result, SendMessageA(bar, s.msg, s.wp, s.lp));
    EXPECT_EQ(s.state, ProgressState(bar));
  }
  EXPECT_EQ(5, SendMessageA(bar, PBM_GETRANGE, TRUE, 0));
  EXPECT_EQ(5, SendMessageA(bar, PBM_GETRANGE, FALSE, 0));
  EXPECT_EQ(5, SendMessageA(bar, PBM_GETPOS, 0, 0));
}

TEST_F(StatusBarTest, MessagesNotHereYetAnnounceThemselves) {
  // Message numbers from WM_USER up belong to each window class, so the expected text names the
  // control as well as the number. Both expectations are set before the messages are sent.
  session.ExpectFixme("status bar WM_USER+11");
  session.ExpectFixme("progress bar WM_USER+9");
  HWND bar = MakeBar();
  HWND progress = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 0, 0, 60, 14, parent, nullptr, nullptr, nullptr);
  EXPECT_EQ(0, SendMessageA(bar, WM_USER + 11, 0, 0));       // the wide SB_SETTEXT
  EXPECT_EQ(0, SendMessageA(progress, WM_USER + 9, 0, 0));  // PBM_SETBARCOLOR
}

TEST_F(StatusBarTest, InitCommonControlsExChecksItsRecord) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
  EXPECT_TRUE(InitCommonControlsEx(&icc));
  icc.dwSize = 3;
  // Cleared first, so the error read afterwards must come from the refused call.
  SetLastError(0);
  EXPECT_FALSE(InitCommonControlsEx(&icc));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
}

}  // namespace
}  // namespace tw::testing
