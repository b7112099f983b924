// The rebar's layout: rows and breaks, widths shared out in a row, heights,
// the window fitted along its parent, maximising and minimising bands.
#include "rebar_fixture.h"

namespace tw::testing {
namespace {

// --- rows and widths -------------------------------------------------------------

TEST_F(RebarTest, BandsFallIntoRows) {
  // A band is given as id, style, child, minimum width, minimum height, width asked for, ideal
  // width and title; fields left out are zero.
  struct Case {
    const char* name;
    std::vector<BandSpec> bands;
    // Written as id:width from left to right, with " / " between rows and hidden bands in braces
    // at the end.
    const char* expected;
  };
  // Widths add up to the client width of 400 with 2 pixels between neighbours: 100 + 2 + 298.
  // Minimums exclude the header, so 250 and 200 with 8-pixel grippers need 258 + 2 + 208 = 468 and
  // wrap. The fixed band has no gripper and stays at 28, which leaves 400 - 2 - 28 = 370 for the
  // one before it. "Links" has five characters: 8 + 4 + 35 + 4 = 51.
  const Case kCases[] = {
      {"one band fills the row", {{1, 0, nullptr, 50, 0, 100}}, "1:400"},
      {"the last band takes the rest", {{1, 0, nullptr, 20, 0, 100}, {2, 0, nullptr, 20, 0, 100}}, "1:100 2:298"},
      {"a break starts a row", {{1, 0, nullptr, 20, 0, 100}, {2, RBBS_BREAK, nullptr, 20, 0, 100}}, "1:400 / 2:400"},
      {"bands on the right give way down to their minimum",
       {{1, 0, nullptr, 20, 0, 300}, {2, 0, nullptr, 50, 0, 300}},
       "1:300 2:98"},
      {"minimums that do not fit wrap", {{1, 0, nullptr, 250}, {2, 0, nullptr, 200}}, "1:400 / 2:400"},
      {"a fixed band keeps its minimum and the one before it stretches",
       {{1, 0, nullptr, 20, 0, 100}, {108, RBBS_FIXEDSIZE, nullptr, 28, 20}},
       "1:370 108:28"},
      {"a hidden band takes no room", {{1, 0, nullptr, 20, 0, 100}, {2, RBBS_HIDDEN}, {3, 0, nullptr, 20, 0, 50}},
       "1:100 3:298 {2}"},
      {"a title widens the header: gripper 8, 4 + 7 per character + 4",
       {{1, 0, nullptr, 0, 0, 0, 0, "Links"}, {2, 0, nullptr, 10}},
       "1:51 2:347"},
      {"a break on the first band makes no empty row", {{1, RBBS_BREAK, nullptr, 20}}, "1:400"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND rebar = MakeRebar();
    for (const BandSpec& b : c.bands) ASSERT_TRUE(AddBand(rebar, b));
    EXPECT_EQ(c.expected, RebarState(rebar));
    // The frame lives through the whole loop, so the old rebar has to go before the next case adds
    // one with the same identifier.
    DestroyWindow(rebar);
  }
}

// A gripper is 8 pixels wide and, unless RBBS_GRIPPERALWAYS forces it, appears only on a sizable
// band that has company. None of these bands has a title, so the header's width is the gripper's
// or zero.
TEST_F(RebarTest, GripperAndHeaderFollowTheBandStyle) {
  struct Case {
    const char* name;
    UINT style;
    int others;     // more visible bands
    LONG expected;  // RB_GETBANDBORDERS left: the header's width
  };
  static constexpr Case kCases[] = {
      {"alone: no gripper", 0, 0, 0},
      {"alone with RBBS_GRIPPERALWAYS", RBBS_GRIPPERALWAYS, 0, 8},
      {"among others", 0, 1, 8},
      {"RBBS_NOGRIPPER among others", RBBS_NOGRIPPER, 1, 0},
      {"fixed size among others", RBBS_FIXEDSIZE, 1, 0},
      {"fixed size with RBBS_GRIPPERALWAYS", RBBS_FIXEDSIZE | RBBS_GRIPPERALWAYS, 1, 8},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND rebar = MakeRebar();
    ASSERT_TRUE(AddBand(rebar, {1, c.style, nullptr, 20}));
    for (int i = 0; i < c.others; ++i) ASSERT_TRUE(AddBand(rebar, {UINT(10 + i), 0, nullptr, 20}));
    // Starting from -1 tells a border of 0 written by the rebar from a structure it never filled.
    RECT borders{-1, -1, -1, -1};
    SendMessageA(rebar, RB_GETBANDBORDERS, 0, reinterpret_cast<LPARAM>(&borders));
    EXPECT_EQ(c.expected, borders.left);
    DestroyWindow(rebar);
  }
}

TEST_F(RebarTest, RowHeightsAndBarHeight) {
  struct Case {
    const char* name;
    DWORD style;
    int row0, row1, bar;
  };
  // Children of 20 and 30 pixels, 1 pixel above and below each band, a
  // 2-pixel line between the rows and the 2-pixel divider on top.
  static constexpr Case kCases[] = {
      {"every row as high as the highest band", RBS_BANDBORDERS, 32, 32, 68},
      {"RBS_VARHEIGHT: each row its own", RBS_BANDBORDERS | RBS_VARHEIGHT, 22, 32, 58},
      {"no divider", RBS_BANDBORDERS | CCS_NODIVIDER, 32, 32, 66},
      {"no band borders: no line between the rows", 0, 32, 32, 66},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND rebar = MakeRebar(c.style);
    ASSERT_TRUE(AddBand(rebar, {1, 0, nullptr, 20, 20}));
    // The break forces a second row; side by side, the two bands would share one row and its
    // height.
    ASSERT_TRUE(AddBand(rebar, {2, RBBS_BREAK, nullptr, 20, 30}));
    EXPECT_EQ(2, SendMessageA(rebar, RB_GETROWCOUNT, 0, 0));
    EXPECT_EQ(c.row0, SendMessageA(rebar, RB_GETROWHEIGHT, 0, 0));
    EXPECT_EQ(c.row1, SendMessageA(rebar, RB_GETROWHEIGHT, 1, 0));
    EXPECT_EQ(c.bar, SendMessageA(rebar, RB_GETBARHEIGHT, 0, 0));
    // The reported height must also be the real window height, since the rebar resizes itself as
    // bands are added.
    EXPECT_EQ(c.bar, InParent(rebar).bottom - InParent(rebar).top);
    DestroyWindow(rebar);
  }
}

// --- the window --------------------------------------------------------------------

TEST_F(RebarTest, FitsItselfToItsRowsWhenTheParentsSizeReachesIt) {
  struct Case {
    const char* name;
    DWORD style;
    RECT expected;  // in the frame's client area after a WM_SIZE of 500 x 200
  };
  // Two rows of 32, the line and the divider make 68, so at the bottom of a 200-pixel client area
  // the bar starts at 132. With CCS_NOPARENTALIGN the top stays at 10 and only the height follows,
  // to 78; with CCS_NORESIZE even the height of 50 remains.
  static constexpr Case kCases[] = {
      {"along the top by default", RBS_BANDBORDERS, {0, 0, 500, 68}},
      {"CCS_BOTTOM", RBS_BANDBORDERS | CCS_BOTTOM, {0, 132, 500, 200}},
      {"CCS_NOPARENTALIGN keeps its place and width", RBS_BANDBORDERS | CCS_NOPARENTALIGN, {10, 10, 110, 78}},
      {"CCS_NORESIZE leaves the window alone", RBS_BANDBORDERS | CCS_NORESIZE, {10, 10, 110, 60}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The previous case left the frame at 500 x 200; going back to 400 x 300 makes the later
    // resize a real change for each case.
    SetWindowPos(frame, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    HWND rebar = MakeRebar(c.style, RECT{10, 10, 110, 60});
    ASSERT_TRUE(AddBand(rebar, {1, 0, nullptr, 20, 20}));
    ASSERT_TRUE(AddBand(rebar, {2, RBBS_BREAK, nullptr, 20, 30}));
    SetWindowPos(frame, nullptr, 0, 0, 500, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    // FrameProc leaves WM_SIZE to DefWindowProcA, which does not pass it to children, so the test
    // hands it on as a real frame would. The popup frame has no border, so its client area is the
    // full 500 x 200.
    SendMessageA(rebar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(500, 200));
    EXPECT_EQ(Str(c.expected), Str(InParent(rebar)));
    DestroyWindow(rebar);
  }
}

// RBN_HEIGHTCHANGE follows a change of the bar's height, not of its bands. A row is 20 + 2 = 22
// high here.
TEST_F(RebarTest, TellsTheParentWhenItsHeightChanges) {
  HWND rebar = MakeRebar();
  ASSERT_TRUE(AddBand(rebar, {1, 0, nullptr, 20, 20}));
  // Adding the first band may have notified already; only what the second band causes is of
  // interest.
  notes.clear();
  ASSERT_TRUE(AddBand(rebar, {2, 0, nullptr, 20, 20}));  // same row, same height
  EXPECT_EQ(std::vector<UINT>{}, Codes());
  ASSERT_TRUE(AddBand(rebar, {3, RBBS_BREAK, nullptr, 20, 20}));
  EXPECT_EQ(std::vector<UINT>{RBN_HEIGHTCHANGE}, Codes());
  // Two rows and the line between them: 22 + 2 + 22. There is no divider in the default style of
  // MakeRebar.
  EXPECT_EQ(46, InParent(rebar).bottom);
  notes.clear();
  // The message takes the band's index, not its id: index 2 is the band with id 3. Hiding it
  // empties the second row, and the line goes with it.
  SendMessageA(rebar, RB_SHOWBAND, 2, FALSE);
  EXPECT_EQ(std::vector<UINT>{RBN_HEIGHTCHANGE}, Codes());
  EXPECT_EQ(22, InParent(rebar).bottom);
}

TEST_F(RebarTest, AutosizeReportsEachSizing) {
  HWND rebar = MakeRebar(RBS_BANDBORDERS | CCS_NODIVIDER | RBS_AUTOSIZE);
  ASSERT_TRUE(AddBand(rebar, {1, 0, nullptr, 20, 20, 100}));
  ASSERT_TRUE(AddBand(rebar, {2, 0, nullptr, 20, 20, 100}));
  notes.clear();
  // Only the width changes, so the single row keeps its height and RBN_AUTOSIZE comes without
  // RBN_HEIGHTCHANGE. The last band takes the extra 100 pixels: 298 becomes 398.
  SetWindowPos(frame, nullptr, 0, 0, 500, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageA(rebar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(500, 300));
  EXPECT_EQ(std::vector<UINT>{RBN_AUTOSIZE}, Codes());
  EXPECT_EQ("1:100 2:398", RebarState(rebar));
}

TEST_F(RebarTest, SizeToRectLaysTheRowsOutForItsWidth) {
  // CCS_NORESIZE keeps the window at the size it is given, so RB_SIZETORECT alone decides the
  // width that the rows are laid out for.
  HWND rebar = MakeRebar(RBS_BANDBORDERS | CCS_NODIVIDER | CCS_NORESIZE, RECT{0, 0, 400, 30});
  ASSERT_TRUE(AddBand(rebar, {1, 0, nullptr, 150, 20}));
  ASSERT_TRUE(AddBand(rebar, {2, 0, nullptr, 150, 20}));
  // Neither band asks for a width, so the first stands at its minimum of 150 + 8 and the last
  // takes 400 - 158 - 2 = 240.
  ASSERT_EQ("1:158 2:240", RebarState(rebar));
  RECT narrow{0, 0, 300, 60};
  EXPECT_TRUE(SendMessageA(rebar, RB_SIZETORECT, 0, reinterpret_cast<LPARAM>(&narrow)));
  // The two minimums need 158 + 2 + 158 = 318, more than 300, so the second band wraps.
  EXPECT_EQ("1:300 / 2:300", RebarState(rebar));
  EXPECT_EQ("(0,0,300,60)", Str(InParent(rebar)));
  // The same rectangle again changes nothing, which the message reports as FALSE.
  EXPECT_FALSE(SendMessageA(rebar, RB_SIZETORECT, 0, reinterpret_cast<LPARAM>(&narrow)));
}

// --- maximising and minimising ---------------------------------------------------------

TEST_F(RebarTest, MaximiseAndMinimiseShareTheRow) {
  struct Case {
    const char* name;
    UINT message;
    int band;
    // Passed as lParam: for RB_MAXIMIZEBAND nonzero asks for the ideal width instead of all the
    // room there is.
    LPARAM ideal;
    const char* expected;
  };
  // Three bands of 100 asking, minimum 20 + the gripper; the middle one has
  // an ideal width of 150. Before: "1:100 2:100 3:196".
  static constexpr Case kCases[] = {
      {"maximise: the others go to their minimum", RB_MAXIMIZEBAND, 1, FALSE, "1:28 2:340 3:28"},
      {"maximise to the ideal width takes from the right", RB_MAXIMIZEBAND, 1, TRUE, "1:100 2:158 3:138"},
      {"maximise to an ideal smaller than the band gives to the right", RB_MAXIMIZEBAND, 0, TRUE,
       "1:28 2:172 3:196"},
      {"minimise gives the width to the left neighbour", RB_MINIMIZEBAND, 1, 0, "1:172 2:28 3:196"},
      {"minimising the first gives to the right", RB_MINIMIZEBAND, 0, 0, "1:28 2:172 3:196"},
      {"minimising the last", RB_MINIMIZEBAND, 2, 0, "1:100 2:268 3:28"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HWND rebar = MakeRebar();
    ASSERT_TRUE(AddBand(rebar, {1, 0, nullptr, 20, 0, 100}));
    ASSERT_TRUE(AddBand(rebar, {2, 0, nullptr, 20, 0, 100, 150}));
    ASSERT_TRUE(AddBand(rebar, {3, 0, nullptr, 20, 0, 100}));
    // Pins the starting widths, so that a failure after the message is the message's doing and not
    // the layout's.
    ASSERT_EQ("1:100 2:100 3:196", RebarState(rebar));
    SendMessageA(rebar, c.message, c.band, c.ideal);
    EXPECT_EQ(c.expected, RebarState(rebar));
    DestroyWindow(rebar);
  }
}

TEST_F(RebarTest, FirstRunLayoutOfTheBrowserBars) {
  // Menu bar and throbber, toolbar, then address and search bar on one row,
  // the address band maximised and the search band at its ideal width.
  HWND rebar = MakeRebar(RBS_BANDBORDERS);
  ASSERT_TRUE(AddBand(rebar, {32949, 0xA0, nullptr, 40, 20, 3000, 3000}));
  ASSERT_TRUE(AddBand(rebar, {108, 0x22, nullptr, 28, 20}));
  ASSERT_TRUE(AddBand(rebar, {32948, 0xA1, nullptr, 24, 22, 240, 240}));
  ASSERT_TRUE(AddBand(rebar, {32882, 0xA1, nullptr, 0, 24, 0, 200}));
  ASSERT_TRUE(AddBand(rebar, {32881, 0xA0, nullptr, 0, 24, 300, 300}));
  // The order matters. This first gives band 3 the whole row and squeezes band 4 to its gripper;
  // then band 4 takes back its ideal width from its left neighbour. The other way round, band 4
  // would end up squeezed.
  SendMessageA(rebar, RB_MAXIMIZEBAND, 3, FALSE);
  SendMessageA(rebar, RB_MAXIMIZEBAND, 4, TRUE);
  // The search band gets 300 + 8 = 308, which leaves 400 - 2 - 308 = 90 for the address band. In
  // the first row the fixed band keeps 28 and its neighbour gets 370.
  EXPECT_EQ("32949:370 108:28 / 32948:400 / 32882:90 32881:308", RebarState(rebar));
  EXPECT_EQ(3, SendMessageA(rebar, RB_GETROWCOUNT, 0, 0));
}

}  // namespace
}  // namespace tw::testing
