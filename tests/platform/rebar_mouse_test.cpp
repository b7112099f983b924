// The rebar under the mouse: hit testing, dragging grippers within and
// between rows, double clicks that maximise and minimise, the chevron.
#include "rebar_fixture.h"

namespace tw::testing {
namespace {

// Starts each test from the same three bands in two rows. Build may be called again within a test
// to undo what an earlier drag did.
class RebarMouseTest : public RebarTest {
 protected:
  void SetUp() override {
    RebarTest::SetUp();
    // Away from the screen's edge, so that the mouse can go above the rebar.
    SetWindowPos(frame, nullptr, 50, 50, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    Build();
  }
  void Build() {
    // Null on the first call, from SetUp; later calls replace the rebar that the previous case has
    // rearranged.
    if (rebar) DestroyWindow(rebar);
    rebar = MakeRebar();
    ASSERT_TRUE(AddBand(rebar, {1, 0, nullptr, 20, 20, 100}));
    ASSERT_TRUE(AddBand(rebar, {2, 0, nullptr, 20, 20, 100, 0, "Go"}));
    ASSERT_TRUE(AddBand(rebar, {3, RBBS_BREAK, nullptr, 20, 20}));
    ASSERT_EQ("1:100 2:298 / 3:400", RebarState(rebar));
    // Adding bands notifies the frame too; clearing here leaves the tests with only what the mouse
    // causes.
    notes.clear();
  }
  HWND rebar = nullptr;
};

TEST_F(RebarMouseTest, HitTest) {
  struct Case {
    const char* name;
    POINT pt;
    int band;
    UINT flags;
  };
  // Band 2 starts at 102: gripper 102..110, title "Go" 110..132, then its child.
  static constexpr Case kCases[] = {
      {"gripper", {104, 10}, 1, RBHT_GRABBER},
      {"title", {120, 10}, 1, RBHT_CAPTION},
      {"child area", {200, 10}, 1, RBHT_CLIENT},
      {"second row", {5, 30}, 2, RBHT_GRABBER},
      {"between the bands", {101, 10}, -1, RBHT_NOWHERE},
      {"below the rows", {5, 60}, -1, RBHT_NOWHERE},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The 99 is no valid index here, so a miss must really write -1 into iBand as well as return
    // it.
    RBHITTESTINFO info{c.pt, 0, 99};
    EXPECT_EQ(c.band, SendMessageA(rebar, RB_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(c.band, info.iBand);
    EXPECT_EQ(c.flags, info.flags);
  }
}

TEST_F(RebarMouseTest, DraggingAGripperMovesTheBand) {
  struct Case {
    const char* name;
    POINT from, to;  // rebar client points
    const char* expected;
    std::vector<UINT> codes;
  };
  const std::vector<UINT> kMoved = {RBN_BEGINDRAG, RBN_ENDDRAG, RBN_LAYOUTCHANGED};
  // The grab at x = 104 is 2 pixels into band 2, and that offset is kept: at 154 the band starts
  // at 152, leaving 150 and 248. Leftwards it stops at band 1's minimum, 20 + 8 = 28. Dropped at
  // 300 in the second row it starts at 298, so band 3 gets 296 and band 2 gets 102.
  // RBN_LAYOUTCHANGED comes only if something moved, and RBN_HEIGHTCHANGE arrives during the drag,
  // before RBN_ENDDRAG.
  const Case kCases[] = {
      {"sideways: the band's left edge follows", {104, 10}, {154, 12}, "1:150 2:248 / 3:400", kMoved},
      {"not past the left band's minimum", {104, 10}, {5, 10}, "1:28 2:370 / 3:400", kMoved},
      {"down into the next row, where the mouse is", {104, 10}, {300, 30}, "1:400 / 3:296 2:102", kMoved},
      {"below the last row: a row of its own, and the rebar grows", {104, 10}, {104, 80}, "1:400 / 3:400 / 2:400",
       {RBN_BEGINDRAG, RBN_HEIGHTCHANGE, RBN_ENDDRAG, RBN_LAYOUTCHANGED}},
      {"above the first row", {5, 30}, {5, -5}, "3:400 / 1:100 2:298", kMoved},
      {"the first band of a row has no left edge to move", {4, 10}, {60, 10}, "1:100 2:298 / 3:400",
       {RBN_BEGINDRAG, RBN_ENDDRAG}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Build();
    MouseDown(ScreenPoint(rebar, c.from.x, c.from.y));
    MoveMouse(ScreenPoint(rebar, c.to.x, c.to.y));
    MouseUp(ScreenPoint(rebar, c.to.x, c.to.y));
    EXPECT_EQ(c.expected, RebarState(rebar));
    EXPECT_EQ(c.codes, Codes());
    // The rebar captures the mouse so that it can follow it outside its window, and must let go
    // when the button comes up.
    EXPECT_EQ(nullptr, GetCapture());
  }
}

// Band 3 was added with RBBS_BREAK. Once it is dropped into the first row the bit must be cleared,
// or the next layout would send the band back to a row of its own.
TEST_F(RebarMouseTest, DragMovesKeepBreaksWhereTheRowsStart) {
  MouseDown(ScreenPoint(rebar, 5, 30));
  MoveMouse(ScreenPoint(rebar, 300, 10));
  MouseUp(ScreenPoint(rebar, 300, 10));
  // Grabbed 5 pixels in and dropped at 300, band 3 starts at 295: 100 + 2 + 191 + 2. It gets the
  // remaining 105.
  ASSERT_EQ("1:100 2:191 3:105", RebarState(rebar));
  REBARBANDINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_STYLE | RBBIM_ID;
  SendMessageA(rebar, RB_GETBANDINFOA, 2, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(3u, info.wID);
  EXPECT_EQ(0u, info.fStyle & RBBS_BREAK);
}

TEST_F(RebarMouseTest, ARefusedDragMovesNothing) {
  struct Refuse {
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
      if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == RBN_BEGINDRAG) return 1;
      return DefWindowProcA(hwnd, msg, wp, lp);
    }
  };
  // This replaces FrameProc, so nothing is recorded in notes from here on; the test judges by the
  // capture and the layout alone.
  SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Refuse::Proc));
  MouseDown(ScreenPoint(rebar, 104, 10));
  EXPECT_EQ(nullptr, GetCapture());
  MoveMouse(ScreenPoint(rebar, 154, 10));
  MouseUp(ScreenPoint(rebar, 154, 10));
  EXPECT_EQ("1:100 2:298 / 3:400", RebarState(rebar));
}

TEST_F(RebarMouseTest, DoubleClickOnAGripperMaximisesThenMinimises) {
  DoubleClick(ScreenPoint(rebar, 104, 10));
  // Band 1 drops to its minimum of 28, so band 2 now starts at 30 and has 370.
  EXPECT_EQ("1:28 2:370 / 3:400", RebarState(rebar));
  EXPECT_EQ(RBN_LAYOUTCHANGED, Codes().back());
  clock.advance(1000);  // a new double click, not a third click
  DoubleClick(ScreenPoint(rebar, 32, 10));  // the gripper, now at 30
  // Already at its largest, band 2 is minimised instead: a header of 8 + 22 and the minimum of 20
  // make 50, and band 1 takes 400 - 2 - 50 = 348.
  EXPECT_EQ("1:348 2:50 / 3:400", RebarState(rebar));
}

TEST_F(RebarTest, ChevronShowsWhenTheChildIsNarrowerThanIdeal) {
  struct Case {
    const char* name;
    UINT style;
    UINT ideal;
    bool chevron;
  };
  // Band 2 gets 298 pixels, of which 8 are the gripper, so its child area is 290: an ideal of 500
  // does not fit, one of 200 does.
  static constexpr Case kCases[] = {
      {"ideal wider than the child area", RBBS_USECHEVRON, 500, true},
      {"ideal that fits", RBBS_USECHEVRON, 200, false},
      {"without RBBS_USECHEVRON", 0, 500, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND rebar = MakeRebar();
    ASSERT_TRUE(AddBand(rebar, {1, 0, nullptr, 20, 20, 100}));
    ASSERT_TRUE(AddBand(rebar, {32880, c.style, nullptr, 0, 20, 0, c.ideal}));
    REBARBANDINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_LPARAM;
    // The band's own lParam, set to show that it is not what the notification carries: a click
    // reports 0 as lParamNM, and RB_PUSHCHEVRON reports its own lParam.
    info.lParam = 0x77;
    SendMessageA(rebar, RB_SETBANDINFOA, 1, reinterpret_cast<LPARAM>(&info));
    notes.clear();
    // The chevron is the last 14 pixels of the band, 386 to 400, so x = 395 hits it when there is
    // one and the child area otherwise.
    Click(ScreenPoint(rebar, 395, 10));
    if (c.chevron) {
      ASSERT_EQ(1u, notes.size());
      EXPECT_EQ(RBN_CHEVRONPUSHED, notes[0].code);
      EXPECT_EQ(1u, notes[0].band);
      EXPECT_EQ(32880u, notes[0].id);
      EXPECT_EQ("(386,0,400,22)", Str(notes[0].rect));
      EXPECT_EQ(0, notes[0].extra);
    } else {
      EXPECT_EQ(std::vector<UINT>{}, Codes());
    }
    notes.clear();
    // The message notifies in all three cases, even where no chevron is showing.
    SendMessageA(rebar, RB_PUSHCHEVRON, 1, 42);
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ(RBN_CHEVRONPUSHED, notes[0].code);
    EXPECT_EQ(42, notes[0].extra);
    DestroyWindow(rebar);
  }
}

}  // namespace
}  // namespace tw::testing
