// The rebar's bands: insertion order, band information, hidden bands, the
// children in their bands, and what the children send going on to the parent.
#include <cstring>

#include "rebar_fixture.h"

namespace tw::testing {
namespace {

// Gives the band ids in index order, such as "3 1 2", so that a test can compare the whole order
// at once. An empty rebar gives an empty string.
std::string Ids(HWND rebar) {
  std::string out;
  const int n = static_cast<int>(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    REBARBANDINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_ID;
    SendMessageA(rebar, RB_GETBANDINFOA, i, reinterpret_cast<LPARAM>(&info));
    out += (i ? " " : "") + std::to_string(info.wID);
  }
  return out;
}

// An index of -1 becomes the largest WPARAM, which asks for the band to be appended.
BOOL Insert(HWND rebar, INT_PTR at, UINT id) {
  REBARBANDINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_ID;
  info.wID = id;
  return static_cast<BOOL>(SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&info)));
}

TEST_F(RebarTest, InsertDeleteAndMoveKeepTheOrder) {
  HWND rebar = MakeRebar();
  struct Step {
    INT_PTR at;
    UINT id;
    const char* expected;
  };
  // The steps build on one another: id 4 at index 1 turns "3 1 2" into "3 4 1 2". Both -1 and 99,
  // an index beyond the end, append.
  static constexpr Step kSteps[] = {
      {-1, 1, "1"}, {-1, 2, "1 2"}, {0, 3, "3 1 2"}, {1, 4, "3 4 1 2"}, {99, 5, "3 4 1 2 5"},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.expected);
    ASSERT_TRUE(Insert(rebar, s.at, s.id));
    EXPECT_EQ(s.expected, Ids(rebar));
  }
  EXPECT_EQ(2, SendMessageA(rebar, RB_IDTOINDEX, 1, 0));
  EXPECT_EQ(-1, SendMessageA(rebar, RB_IDTOINDEX, 77, 0));

  // Drops what the insertions sent, so the two notes counted below belong to the deletion.
  notes.clear();
  EXPECT_TRUE(SendMessageA(rebar, RB_DELETEBAND, 1, 0));
  EXPECT_EQ("3 1 2 5", Ids(rebar));
  ASSERT_EQ(2u, notes.size());
  EXPECT_EQ(RBN_DELETINGBAND, notes[0].code);
  EXPECT_EQ(RBN_DELETEDBAND, notes[1].code);
  EXPECT_EQ(4u, notes[1].id);
  EXPECT_FALSE(SendMessageA(rebar, RB_DELETEBAND, 4, 0));

  // The target is the band's index after the move: taking 3 out of "3 1 2 5" and putting it at
  // index 3 gives "1 2 5 3". With four bands, index 4 is refused.
  EXPECT_TRUE(SendMessageA(rebar, RB_MOVEBAND, 0, 3));
  EXPECT_EQ("1 2 5 3", Ids(rebar));
  EXPECT_FALSE(SendMessageA(rebar, RB_MOVEBAND, 0, 4));
  EXPECT_EQ(4, SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0));
}

TEST_F(RebarTest, BandInformationRoundTrips) {
  HWND rebar = MakeRebar();
  HWND child = Child(frame, 5, RECT{0, 0, 50, 20});
  // Not a real bitmap; the value has to come back unchanged, nothing more.
  auto bitmap = reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(0x1234));
  REBARBANDINFOA in{};
  in.cbSize = sizeof in;
  in.fMask = RBBIM_STYLE | RBBIM_COLORS | RBBIM_TEXT | RBBIM_IMAGE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE |
             RBBIM_BACKGROUND | RBBIM_ID | RBBIM_IDEALSIZE | RBBIM_LPARAM | RBBIM_HEADERSIZE;
  in.fStyle = RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS | RBBS_VARIABLEHEIGHT;
  in.clrFore = RGB(1, 2, 3);
  in.clrBack = RGB(4, 5, 6);
  in.lpText = const_cast<LPSTR>("Address");
  in.iImage = 3;
  in.hwndChild = child;
  in.cxMinChild = 40;
  in.cyMinChild = 18;
  in.cyChild = 24;
  in.cyMaxChild = 30;
  in.cyIntegral = 2;
  in.cx = 250;
  in.hbmBack = bitmap;
  in.wID = 32882;
  in.cxIdeal = 200;
  in.lParam = 0xBEEF;
  in.cxHeader = 30;
  ASSERT_TRUE(SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&in)));

  char text[32];
  std::memset(text, '#', sizeof text);
  REBARBANDINFOA out;
  // The filler makes a field that the rebar does not write differ from the value put in, where
  // zeroes could hide it. The input fields have to be set after this.
  std::memset(&out, 0x5A, sizeof out);
  out.cbSize = sizeof out;
  out.fMask = in.fMask;
  out.lpText = text;
  out.cch = sizeof text;
  ASSERT_TRUE(SendMessageA(rebar, RB_GETBANDINFOA, 0, reinterpret_cast<LPARAM>(&out)));
  EXPECT_EQ(in.fStyle, out.fStyle);
  EXPECT_EQ(in.clrFore, out.clrFore);
  EXPECT_EQ(in.clrBack, out.clrBack);
  EXPECT_STREQ("Address", text);
  EXPECT_EQ(3, out.iImage);
  EXPECT_EQ(child, out.hwndChild);
  EXPECT_EQ(40u, out.cxMinChild);
  EXPECT_EQ(18u, out.cyMinChild);
  EXPECT_EQ(24u, out.cyChild);
  EXPECT_EQ(30u, out.cyMaxChild);
  EXPECT_EQ(2u, out.cyIntegral);
  EXPECT_EQ(250u, out.cx);
  EXPECT_EQ(bitmap, out.hbmBack);
  EXPECT_EQ(32882u, out.wID);
  EXPECT_EQ(200u, out.cxIdeal);
  EXPECT_EQ(0xBEEF, out.lParam);
  EXPECT_EQ(30u, out.cxHeader);
  EXPECT_EQ(rebar, GetParent(child));
}

TEST_F(RebarTest, BandInformationReadsOnlyWhatIsAskedAndFits) {
  HWND rebar = MakeRebar();
  ASSERT_TRUE(AddBand(rebar, {7, RBBS_BREAK, nullptr, 10, 10, 100, 300, "Links"}));
  struct Case {
    const char* name;
    UINT size;
    UINT mask;
    UINT cch;
    BOOL result;
    const char* text;  // what lpText holds afterwards
    UINT id;           // wID afterwards (0x5A5A5A5A: untouched)
    UINT ideal;        // cxIdeal afterwards
  };
  // The value a UINT has after the 0x5A fill below, so a field still holding it was not written.
  static constexpr UINT kUntouched = 0x5A5A5A5A;
  // A cch of 4 includes the NUL, which leaves "Lin" of "Links". With the oldest size the ideal
  // width is asked for but lies outside the structure, so the call succeeds and leaves that field
  // alone.
  static const Case kCases[] = {
      {"only the id", sizeof(REBARBANDINFOA), RBBIM_ID, 8, TRUE, "########", 7, kUntouched},
      {"the text cut to the buffer", sizeof(REBARBANDINFOA), RBBIM_TEXT, 4, TRUE, "Lin", kUntouched, kUntouched},
      {"the oldest size has no ideal width", REBARBANDINFOA_V3_SIZE, RBBIM_ID | RBBIM_IDEALSIZE, 8, TRUE,
       "########", 7, kUntouched},
      {"the whole size has it", sizeof(REBARBANDINFOA), RBBIM_IDEALSIZE, 8, TRUE, "########", kUntouched, 300},
      {"a size below the oldest is refused", REBARBANDINFOA_V3_SIZE - 4, RBBIM_ID, 8, FALSE, "########",
       kUntouched, kUntouched},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    char text[9] = "########";
    REBARBANDINFOA out;
    std::memset(&out, 0x5A, sizeof out);
    out.cbSize = c.size;
    out.fMask = c.mask;
    out.lpText = text;
    out.cch = c.cch;
    EXPECT_EQ(c.result, SendMessageA(rebar, RB_GETBANDINFOA, 0, reinterpret_cast<LPARAM>(&out)));
    EXPECT_STREQ(c.text, text);
    EXPECT_EQ(c.id, out.wID);
    EXPECT_EQ(c.ideal, out.cxIdeal);
  }
  // There is one band, so index 1 fails; no structure is passed.
  EXPECT_FALSE(SendMessageA(rebar, RB_GETBANDINFOA, 1, 0));
}

TEST_F(RebarTest, ChildrenGoIntoTheirBands) {
  HWND rebar = MakeRebar(RBS_BANDBORDERS);
  HWND one = Child(frame, 1, RECT{0, 0, 10, 10});
  HWND two = Child(frame, 2, RECT{0, 0, 10, 10}, WS_CHILD);  // starts hidden
  ASSERT_TRUE(AddBand(rebar, {1, 0, one, 20, 20, 100}));
  ASSERT_TRUE(AddBand(rebar, {2, 0, two, 30, 10}));
  // Below the divider, one 22-pixel row; each child after the 8-pixel
  // gripper, centred in its band.
  EXPECT_EQ("(0,2,100,24)", Str(BandRect(rebar, 0)));
  EXPECT_EQ("(8,3,100,23)", Str(InParent(one)));
  EXPECT_EQ("(102,2,400,24)", Str(BandRect(rebar, 1)));
  // The second child is 10 pixels high in the 22-pixel row, so it starts at 2 + (22 - 10) / 2 = 8.
  // Its band starts at 102, 2 pixels after the first one ends, and the gripper takes it to 110.
  EXPECT_EQ("(110,8,400,18)", Str(InParent(two)));
  EXPECT_TRUE(IsWindowVisible(two));
  RECT borders{};
  SendMessageA(rebar, RB_GETBANDBORDERS, 1, reinterpret_cast<LPARAM>(&borders));
  // These are widths, not coordinates: the gaps between the second band and its child, 110 - 102 =
  // 8 on the left and 6 above and below.
  EXPECT_EQ("(8,6,0,6)", Str(borders));

  // The children follow the rebar's width.
  SetWindowPos(frame, nullptr, 0, 0, 300, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  notes.clear();
  SendMessageA(rebar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 300));
  EXPECT_EQ("(110,8,300,18)", Str(InParent(two)));
  // The first band keeps its 100 pixels, so one child changes size: the second, from 290 to 190
  // pixels wide.
  EXPECT_EQ(std::vector<UINT>{RBN_CHILDSIZE}, Codes());

  // A hidden band hides its child; the other band, alone, loses its
  // gripper, fills the row, and the row shrinks to its child.
  SendMessageA(rebar, RB_SHOWBAND, 0, FALSE);
  EXPECT_FALSE(IsWindowVisible(one));
  EXPECT_EQ("(0,3,300,13)", Str(InParent(two)));
  SendMessageA(rebar, RB_SHOWBAND, 0, TRUE);
  EXPECT_TRUE(IsWindowVisible(one));
  // Both bands share the row again: 100, the 2-pixel gap and 198 make up the width of 300.
  EXPECT_EQ("1:100 2:198", RebarState(rebar));

  // A deleted band lets its child go, hidden.
  SendMessageA(rebar, RB_DELETEBAND, 1, 0);
  EXPECT_FALSE(IsWindowVisible(two));
}

TEST_F(RebarTest, ChildCommandsAndNotificationsReachTheParent) {
  HWND rebar = MakeRebar();
  HWND child = Child(frame, 32882, RECT{0, 0, 10, 10});
  ASSERT_TRUE(AddBand(rebar, {32882, 0, child, 20, 20}));
  SendMessageA(rebar, WM_COMMAND, MAKEWPARAM(32882, 5), reinterpret_cast<LPARAM>(child));
  ASSERT_EQ(1u, commands.size());
  EXPECT_EQ(frame, commands[0].to);
  EXPECT_EQ(MAKEWPARAM(32882, 5), commands[0].wp);
  EXPECT_EQ(reinterpret_cast<LPARAM>(child), commands[0].lp);
  NMHDR nm{child, 32882, NM_CLICK};
  SendMessageA(rebar, WM_NOTIFY, 32882, reinterpret_cast<LPARAM>(&nm));
  ASSERT_EQ(1u, foreign.size());
  // The pointer itself is compared: the parent must get the child's own structure, not a copy, so
  // that fields it changes reach the sender.
  EXPECT_EQ(&nm, foreign[0]);
}

TEST_F(RebarTest, EnterInAChildEditReachesTheParentAsIdOk) {
  HWND rebar = MakeRebar();
  HWND edit = CreateWindowExA(0, "Edit", "example.com", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 100, 20, rebar,
                              reinterpret_cast<HMENU>(1001), nullptr, nullptr);
  ASSERT_TRUE(AddBand(rebar, {32882, 0, edit, 20, 20}));
  SetFocus(edit);
  // The edit is created as a child of the rebar, so its notification goes there first. It is
  // checked and cleared to leave the Enter command alone in the list.
  ASSERT_EQ(1u, commands.size());  // EN_SETFOCUS, passed on
  EXPECT_EQ(MAKEWPARAM(1001, EN_SETFOCUS), commands[0].wp);
  commands.clear();
  // The framework's pre-translation runs the dialog manager for the rebar.
  MSG msg{edit, WM_KEYDOWN, VK_RETURN, 0x001C0001, 0, {}};
  // The dialog manager turns Enter into a WM_COMMAND with IDOK for the window it is given, here
  // the rebar, which has to pass it on to its parent.
  EXPECT_TRUE(IsDialogMessageA(rebar, &msg));
  ASSERT_EQ(1u, commands.size());
  EXPECT_EQ(IDOK, LOWORD(commands[0].wp));
}

TEST_F(RebarTest, ColoursAndTheNotifyWindow) {
  HWND rebar = MakeRebar();
  // Setting a colour returns the previous one, and CLR_NONE shows that none was set before.
  EXPECT_EQ(CLR_NONE, static_cast<COLORREF>(SendMessageA(rebar, RB_SETBKCOLOR, 0, RGB(1, 2, 3))));
  EXPECT_EQ(RGB(1, 2, 3), static_cast<COLORREF>(SendMessageA(rebar, RB_GETBKCOLOR, 0, 0)));
  EXPECT_EQ(CLR_NONE, static_cast<COLORREF>(SendMessageA(rebar, RB_SETTEXTCOLOR, 0, RGB(9, 9, 9))));
  EXPECT_EQ(RGB(9, 9, 9), static_cast<COLORREF>(SendMessageA(rebar, RB_GETTEXTCOLOR, 0, 0)));

  HWND other = Top("Other", RECT{0, 0, 100, 100}, WS_POPUP, "RebarFrame");
  // Returns the previous notify window, none at first. From here on commands go to the other
  // window instead of the frame, and the last call gets that window back as the previous one.
  EXPECT_EQ(0, SendMessageA(rebar, RB_SETPARENT, reinterpret_cast<WPARAM>(other), 0));
  SendMessageA(rebar, WM_COMMAND, 42, 0);
  ASSERT_EQ(1u, commands.size());
  EXPECT_EQ(other, commands[0].to);
  EXPECT_EQ(other, reinterpret_cast<HWND>(SendMessageA(rebar, RB_SETPARENT, 0, 0)));
}

}  // namespace
}  // namespace tw::testing
