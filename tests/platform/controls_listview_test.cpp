// The list view in report mode: sorted insertion, one selection at a time
// with the parent asked and told, clicks and arrow keys, finding and
// deleting rows.
#include <commctrl.h>

#include <afxwin.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/testing/user.h"
#include "user_fixture.h"

namespace tw::testing {
namespace {

// Drives a report-mode list view through CListCtrl calls and simulated clicks and keys, while its
// parent window logs what the control notifies. The window procedure and the tests share one
// global record: the procedure appends a line per change or deletion, and a test may name a row
// whose changes are to be refused. SetUp empties that record before it creates the windows. Tests
// fill the list with Add and compare the whole of it with Rows, so a misplaced row or a stray
// selection shows up too.
struct Seen {
  std::vector<std::string> lines;
  int keep_item = -1;  // LVN_ITEMCHANGING of this item is refused
};
Seen g_seen;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NOTIFY) {
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lp);
    // A nonzero answer refuses the change. No row has index -1, so the default refuses none.
    if (nm->hdr.code == LVN_ITEMCHANGING) return nm->iItem == g_seen.keep_item;
    if (nm->hdr.code == LVN_ITEMCHANGED) {
      // States are logged as decimal flags: LVIS_SELECTED is 2, so "0>2" is a row becoming
      // selected and "2>0" one losing it.
      g_seen.lines.push_back("changed " + std::to_string(nm->iItem) + " " + std::to_string(nm->uOldState) + ">" +
                             std::to_string(nm->uNewState));
      return 0;
    }
    if (nm->hdr.code == LVN_DELETEITEM) {
      g_seen.lines.push_back("deleted " + std::to_string(nm->iItem) + " param " + std::to_string(nm->lParam));
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class ListViewTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_NE(0, Register("ListParent", ParentProc));
    g_seen = Seen{};
    parent = Top("Page", RECT{0, 0, 400, 300}, WS_POPUP | WS_VISIBLE, "ListParent");
    list = CreateWindowExA(0, WC_LISTVIEWA, "",
                           WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING |
                               LVS_NOSORTHEADER,
                           0, 0, 300, 200, parent, reinterpret_cast<HMENU>(1188), nullptr, nullptr);
    ctl.Attach(list);
    ctl.InsertColumn(0, "Gesture", LVCFMT_LEFT, 110);
    ctl.InsertColumn(1, "Command", LVCFMT_LEFT, 185);
  }
  void TearDown() override {
    // Detach before the windows go, since a CListCtrl that still holds a handle would destroy that
    // window in its own destructor.
    ctl.Detach();
    UserTest::TearDown();
  }
  // Asks for the end of the list, but the sort style decides the place. The second column must
  // therefore be set at the returned index: adding "L " after "U D " asks for 1 and gets 0.
  int Add(const char* gesture, const char* command) {
    const int at = ctl.InsertItem(ctl.GetItemCount(), gesture);
    ctl.SetItemText(at, 1, command);
    return at;
  }
  // Snapshot in display order, one "first|second" string per row, with "*" after a selected one.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (int i = 0; i < ctl.GetItemCount(); ++i)
      out.push_back(std::string(ctl.GetItemText(i, 0)) + "|" + std::string(ctl.GetItemText(i, 1)) +
                    (ctl.GetItemState(i, LVIS_SELECTED) ? "*" : ""));
    return out;
  }
  HWND parent = nullptr;
  HWND list = nullptr;
  CListCtrl ctl;
};

TEST_F(ListViewTest, RowsTakeTheirPlaceByTheFirstColumn) {
  EXPECT_EQ(0, Add("U D ", "Refresh"));
  EXPECT_EQ(0, Add("L ", "Back"));
  EXPECT_EQ(2, Add("u d ", "Close")) << "after an equal text, case not counted";
  EXPECT_EQ(1, Add("R ", "Forward"));
  EXPECT_EQ((std::vector<std::string>{"L |Back", "R |Forward", "U D |Refresh", "u d |Close"}), Rows());
}

TEST_F(ListViewTest, OneSelectionAtATimeWithTheParentAskedAndTold) {
  Add("A", "1");
  Add("B", "2");
  Add("C", "3");
  ctl.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  ctl.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ((std::vector<std::string>{"A|1", "B|2", "C|3*"}), Rows());
  EXPECT_EQ((std::vector<std::string>{"changed 0 0>2", "changed 0 2>0", "changed 2 0>2"}), g_seen.lines)
      << "the old selection is cleared before the new one is told";
  g_seen.keep_item = 1;
  ctl.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Row 2 must keep its selection: clearing it before the parent answered would leave nothing
  // selected.
  EXPECT_EQ(2, ctl.GetNextItem(-1, LVNI_SELECTED)) << "the parent refused the change";
  EXPECT_EQ(1, ctl.GetSelectedCount());
}

TEST_F(ListViewTest, AClickSelectsTheRowArrowsMoveAndBelowTheRowsClears) {
  Add("A", "1");
  Add("B", "2");
  Add("C", "3");
  // The rows sit under the header, one font height and a little apart.
  const int header = 20;
  // A y of 0 means not found, which is unambiguous because the scan starts at 20. Going down pixel
  // by pixel spares the test from knowing the exact row height, and the loop stops with row 1
  // still selected for the key presses below.
  POINT row1{};
  for (int y = header; y < 80; ++y) {
    Click(ScreenPoint(list, 20, y));
    if (ctl.GetNextItem(-1, LVNI_SELECTED) == 1) {
      row1.y = y;
      break;
    }
  }
  ASSERT_NE(0, row1.y) << "no click selected the second row";
  // The click moves the focus along with the selection, and the arrow keys step from there.
  EXPECT_EQ(1, ctl.GetNextItem(-1, LVNI_FOCUSED));
  PressKey(VK_DOWN);
  EXPECT_EQ((std::vector<std::string>{"A|1", "B|2", "C|3*"}), Rows());
  PressKey(VK_UP);
  PressKey(VK_UP);
  // From row 2 the first two presses reach row 0; this third one has nowhere to go and must leave
  // row 0 selected.
  PressKey(VK_UP);
  EXPECT_EQ((std::vector<std::string>{"A|1*", "B|2", "C|3"}), Rows());
  Click(ScreenPoint(list, 20, 190));
  EXPECT_EQ(0, ctl.GetSelectedCount());
}

TEST_F(ListViewTest, FindsAndDeletesRowsTellingTheParent) {
  Add("A", "1");
  const int b = Add("B", "2");
  ctl.SetItemData(b, 42);
  LVFINDINFOA find{};
  find.flags = LVFI_STRING;
  // Lower case on purpose: the text search finds "B" regardless of case.
  find.psz = "b";
  EXPECT_EQ(1, ctl.FindItem(&find));
  find.flags = LVFI_PARAM;
  find.lParam = 42;
  EXPECT_EQ(1, ctl.FindItem(&find));
  EXPECT_EQ(-1, ctl.FindItem(&find, 1)) << "the search starts after the item given";
  // Drops the lines logged so far, so that the check below sees only what the deletions send.
  g_seen.lines.clear();
  EXPECT_TRUE(ctl.DeleteItem(1));
  // Deleting a row that does not exist fails and sends nothing, hence the single line expected
  // next.
  EXPECT_FALSE(ctl.DeleteItem(5));
  EXPECT_EQ((std::vector<std::string>{"deleted 1 param 42"}), g_seen.lines);
  EXPECT_EQ((std::vector<std::string>{"A|1"}), Rows());
  EXPECT_EQ("", std::string(ctl.GetItemText(7, 0))) << "a row that is not there reads empty";
}

TEST_F(ListViewTest, TheChannelTellsTheRowsAndWhereAClickSelectsOne) {
  Add("B", "Say \"hi\"");
  Add("A", "Back");
  // "A" was sorted in front, so index 1 is now "B", the row expected to carry the "*f" marks.
  ctl.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  const std::string described = ChannelDescription(list);
  EXPECT_NE(std::string::npos, described.find("columns \"Gesture\":110 \"Command\":185\n"
                                              "row    \"A\" \"Back\"\n"
                                              "row *f \"B\" \"Say \\\"hi\\\"\"\n"))
      << described;
  // Each row's rectangle: a click at its centre selects that row.
  int left = 0, top = 0, right = 0, bottom = 0;
  const std::size_t at = described.find("row-rect 0 ");
  ASSERT_NE(std::string::npos, at) << described;
  ASSERT_EQ(4, std::sscanf(described.c_str() + at, "row-rect 0 %d,%d,%d,%d", &left, &top, &right, &bottom));
  // 110 + 185, the widths given to the two columns in SetUp.
  EXPECT_EQ(295, right - left) << "the columns' width";
  Click(ScreenPoint(list, (left + right) / 2, (top + bottom) / 2));
  EXPECT_EQ((std::vector<std::string>{"A|Back*", "B|Say \"hi\""}), Rows());
  // The second row starts exactly where the first one ends, with no gap between them.
  EXPECT_NE(std::string::npos, described.find("row-rect 1 0," + std::to_string(bottom) + ",295,")) << described;
}

}  // namespace
}  // namespace tw::testing
