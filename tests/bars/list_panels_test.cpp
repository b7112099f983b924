// The Closed URL and Window Snapshot panels over a host's lists: opening,
// deleting with several lines selected, editing, adding the active page,
// moving, and the keys and menus that reach them.
#include <windows.h>

#include "controls_fixture.h"

#include "bars/ClosedURLList.h"
#include "bars/SnapshotList.h"
#include "platform/testing/menu.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/user.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// titles and urls run in parallel: index i names the same page in both, so whatever removes from
// one must remove from the other. Calls add a word and a blank to log in the order they come,
// which lets a test check both the calls and their order with one string.
class FakePanelHost : public CListPanelHost {
 public:
  std::deque<CString> titles{"t0", "t1", "t2", "t3"};
  std::deque<CString> urls{"u0", "u1", "u2", "u3"};
  CWindowSnapshotList snapshots;
  bool hasActive = true;
  bool editOk = true;
  std::string log;

  int GetClosedPageCount() override { return static_cast<int>(urls.size()); }
  CString GetClosedPageURL(int i) override { return urls[static_cast<size_t>(i)]; }
  // Later pages move down by one after this, so a caller removing several must go from the highest
  // index to the lowest. Removing 1 and then 3 of four pages would run past the end.
  void ForgetClosedPage(int i) override {
    titles.erase(titles.begin() + i);
    urls.erase(urls.begin() + i);
  }
  CQuillmarView* OpenClosedPage(LPCTSTR lpszURL, BOOL bActivate) override {
    // The '+' marks an activating open: "open:u0+ open:u2 " means u0 was opened in front and u2
    // behind it.
    log += std::string("open:") + lpszURL + (bActivate ? "+ " : " ");
    return nullptr;
  }
  CWindowSnapshotList& GetSnapshotList() override { return snapshots; }
  void OpenSnapshotPages(int i) override { log += "snapshot:" + std::to_string(i) + " "; }
  BOOL GetActivePage(CSessionPage& page) override {
    if (!hasActive) return FALSE;
    page = {"http://active/", 0x1A0, 15};
    return TRUE;
  }
  // A refusal returns before the snapshot is touched. An accepted edit changes both the name and
  // the pages, so a test can see whether the whole snapshot came back or just its name.
  BOOL EditSnapshot(CWindowSnapshot& snapshot) override {
    log += "edit:" + snapshot.strName.str() + " ";
    if (!editOk) return FALSE;
    snapshot.strName = "edited";
    snapshot.pages.clear();
    return TRUE;
  }
  void ShowNextPanel(BOOL bForward) override { log += bForward ? "next " : "prev "; }
};

std::string Lines(const CListBox& list) {
  std::string out;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    out += (i ? " " : "") + text.str();
  }
  return out;
}

std::string Names(const CWindowSnapshotList& list) {
  std::string out;
  for (const CWindowSnapshot& s : list) out += (out.empty() ? "" : " ") + s.strName.str();
  return out;
}

class ClosedURLPanelTest : public ControlsTest {
 protected:
  void Build(const std::string& settings) {
    StartApp(settings);
    list.SetHost(&fake);
    // LBS_EXTENDEDSEL allows several selected lines, so these tests select with SetSel. The
    // snapshot list below is created without it and uses SetCurSel and GetCurSel.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | LBS_EXTENDEDSEL,
                            CRect(0, 0, 200, 150), &host, 12));
    list.Fill(fake.titles);
    list.SetFocus();
  }
  // A screen point inside line i, 30 pixels from its left edge and 4 below its top, for the mouse
  // helpers.
  POINT Line(int i) {
    CRect r;
    list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return ScreenPoint(list.m_hWnd, r.left + 30, r.top + 4);
  }
  FakePanelHost fake;
  CClosedURLList list;
};

TEST_F(ClosedURLPanelTest, EnterOpensTheSelectedPagesInOrderOnlyTheFirstActivated) {
  Build("ActiveClosedURL=1\r\n");
  EXPECT_EQ(Lines(list), "t0 t1 t2 t3");
  // Selected in the order 3, 0, 2 but opened as u0, u2, u3: the order of the lines decides, not
  // the order of selection.
  for (int i : {3, 0, 2}) list.SetSel(i, TRUE);
  PressKey(VK_RETURN);
  EXPECT_EQ(fake.log, "open:u0+ open:u2 open:u3 ");
  // Pages opened here stay in the list.
  EXPECT_EQ(Lines(list), "t0 t1 t2 t3");
  EXPECT_EQ(fake.urls.size(), 4u);
}

TEST_F(ClosedURLPanelTest, DeleteRemovesEverySelectedPageAndTheListsStayParallel) {
  Build("");
  list.SetSel(1, TRUE);
  list.SetSel(3, TRUE);
  PressKey(VK_DELETE);
  EXPECT_EQ(Lines(list), "t0 t2");
  EXPECT_EQ(fake.titles, (std::deque<CString>{"t0", "t2"}));
  EXPECT_EQ(fake.urls, (std::deque<CString>{"u0", "u2"}));
}

TEST_F(ClosedURLPanelTest, DoubleClickOpensTheFocusedLineAndTheMenuRunsItsCommands) {
  Build("ActiveClosedURL=2\r\nActiveNewWindow=0\r\n");
  DoubleClick(Line(2));
  EXPECT_EQ(fake.log, "open:u2 ");
  fake.log.clear();
  PopupMenus popups;
  // The choice is set before the click, because the menu has already come up and run its command
  // when Click returns.
  popups.Choose(ID_CLOSEDURL_DELETE);
  Click(Line(2), VK_RBUTTON);
  ASSERT_EQ(popups.shown().size(), 1u);
  EXPECT_EQ(popups.shown()[0].items, "&Open\\tEnter|&Delete\\tDelete");
  EXPECT_EQ(Lines(list), "t0 t1 t3");
  // Shift+Tab goes to the host as a step back, Tab alone as a step forward.
  PressKey(VK_TAB, kShift);
  EXPECT_EQ(fake.log, "prev ");
}

class SnapshotPanelTest : public ControlsTest {
 protected:
  void Build() {
    StartApp("");
    for (const char* name : {"a", "b", "c"}) {
      CWindowSnapshot s;
      s.strName = name;
      s.pages.push_back({CString("http://") + name + "/", 0, 0});
      fake.snapshots.push_back(s);
    }
    // Fill takes no lines here, unlike the closed URL list's, so the names must come from the
    // host. The snapshots and the host therefore have to be in place before it runs.
    list.SetHost(&fake);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT,
                            CRect(0, 0, 200, 150), &host, 14));
    list.Fill();
    list.SetFocus();
  }
  POINT Line(int i) {
    CRect r;
    list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return ScreenPoint(list.m_hWnd, r.left + 30, r.top + 4);
  }
  FakePanelHost fake;
  CSnapshotList list;
};

TEST_F(SnapshotPanelTest, CtrlUpAndDownMoveTheSnapshotAndKeepItSelected) {
  Build();
  list.SetCurSel(0);
  PressKey(VK_UP, kCtrl);  // the first: nothing
  EXPECT_EQ(Names(fake.snapshots), "a b c");
  PressKey(VK_DOWN, kCtrl);
  // Moving swaps with the neighbour in the host's list as well as in the shown lines, and the
  // selection follows the snapshot from 0 to 1.
  EXPECT_EQ(Names(fake.snapshots), "b a c");
  EXPECT_EQ(Lines(list), "b a c");
  EXPECT_EQ(list.GetCurSel(), 1);
  PressKey(VK_DOWN, kCtrl);
  PressKey(VK_DOWN, kCtrl);  // the last: nothing
  EXPECT_EQ(Lines(list), "b c a");
  EXPECT_EQ(list.GetCurSel(), 2);
  PressKey(VK_UP, kCtrl);
  EXPECT_EQ(Lines(list), "b a c");
  EXPECT_EQ(list.GetCurSel(), 1);
  // Up without Ctrl is the list's own.
  PressKey(VK_UP);
  EXPECT_EQ(Lines(list), "b a c");
  EXPECT_EQ(list.GetCurSel(), 0);
}

TEST_F(SnapshotPanelTest, OpenEditAddActivePageAndDelete) {
  Build();
  list.SetCurSel(1);
  PressKey(VK_RETURN);
  PressKey(VK_SPACE);
  DoubleClick(Line(2));
  EXPECT_EQ(fake.log, "snapshot:1 snapshot:1 snapshot:2 ");
  fake.log.clear();

  list.SetCurSel(1);
  PressKey('A', kCtrl);
  // Build gave each snapshot one page, so a second one is the added active page, with its security
  // and refresh values carried along.
  ASSERT_EQ(fake.snapshots[1].pages.size(), 2u);
  EXPECT_STREQ(fake.snapshots[1].pages[1].strURL, "http://active/");
  EXPECT_EQ(fake.snapshots[1].pages[1].nSecurity, 0x1A0);
  EXPECT_EQ(fake.snapshots[1].pages[1].nAutoRefresh, 15);
  fake.hasActive = false;
  PressKey('A', kCtrl);
  EXPECT_EQ(fake.snapshots[1].pages.size(), 2u);

  fake.editOk = false;
  // The refused edit still reaches the host, which is why "edit:b" is logged twice while the name
  // changes once.
  PressKey('E', kCtrl);
  EXPECT_EQ(Names(fake.snapshots), "a b c");
  fake.editOk = true;
  PressKey('E', kCtrl);
  EXPECT_EQ(fake.log, "edit:b edit:b ");
  EXPECT_EQ(Names(fake.snapshots), "a edited c");
  EXPECT_EQ(Lines(list), "a edited c");
  EXPECT_TRUE(fake.snapshots[1].pages.empty());
  EXPECT_EQ(list.GetCurSel(), 1);

  // Deleting asks nothing; deleting the last leaves no selection.
  list.SetCurSel(2);
  PressKey(VK_DELETE);
  EXPECT_EQ(Lines(list), "a edited");
  EXPECT_EQ(list.GetCurSel(), -1);
  list.SetCurSel(0);
  PressKey(VK_DELETE);
  EXPECT_EQ(Names(fake.snapshots), "edited");
  // "edited" moves up from 1 to 0 and is selected, because a line still stands at the deleted
  // index. After deleting index 2 of three there was none.
  EXPECT_EQ(list.GetCurSel(), 0);
}

TEST_F(SnapshotPanelTest, TheMenuNeedsASelectionAndGraysAddActivePageWithoutATab) {
  Build();
  // Beeps from building the panel must not count, as the check below expects exactly one.
  ClearBeeps();
  PopupMenus popups;
  list.SetCurSel(-1);
  list.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list.m_hWnd), MAKELPARAM(10, 10));
  EXPECT_EQ(Beeps(), std::vector<UINT>{1});
  EXPECT_TRUE(popups.shown().empty());
  fake.hasActive = false;
  popups.Choose(ID_SNAPSHOT_MOVE_DOWN);
  // A right click selects nothing: the line chosen before counts.
  list.SetCurSel(1);
  Click(Line(0), VK_RBUTTON);
  ASSERT_EQ(popups.shown().size(), 1u);
  EXPECT_EQ(popups.shown()[0].items,
            "&Open Window Snapshot\\tEnter|(gray)&Add Active Page\\tCtrl+A|&Edit...\\tCtrl+E|-|&Delete\\tDelete|-|"
            "&Up\\tCtrl+Up|&Down\\tCtrl+Down");
  EXPECT_EQ(Names(fake.snapshots), "a c b");
  PressKey(VK_TAB);
  EXPECT_EQ(fake.log, "next ");
}

}  // namespace
}  // namespace tw::testing
