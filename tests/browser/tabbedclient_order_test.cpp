// The tabbed client in the running browser: where new tabs go and whether
// they become active, which tab follows a closed one, icons off and on, the
// single-tab row and the strip framing the MDI client.
#include "tabs_fixture.h"

#include "platform/testing/user.h"

namespace tw::testing {
namespace {

// Checks tab order, activation and layout in a running browser. A test starts it with ini lines,
// opens pages, acts on the strip or closes a tab's frame, and mostly compares Labels, where "a b*
// c" means that b is active. Pages load and closes are handled in the message loop, so LoadAll or
// Pump runs before the strip is read. The tests with a table start a browser for each row, because
// the settings go in through the ini file.
class TabbedClient : public TabsTest {
 protected:
  TabbedClient() {
    for (const char* name : {"a", "b", "c", "d", "n"}) ServePage(name);
  }
  // Opens a, b, c in the background (a, the first, is active) and makes
  // the tab at nActive the active one.
  void OpenThree(int nActive) {
    // Position 0 makes the order a b c whatever the test's own setting; with 1 it would come out
    // as c b a. The setting is put back before the test opens its own tab.
    const int position = Frame()->GetSettings().NewTabPosition;
    Frame()->GetSettings().NewTabPosition = 0;
    for (const char* name : {"a", "b", "c"}) Frame()->OpenNewWindow(PageURL(name).c_str(), FALSE);
    Frame()->GetSettings().NewTabPosition = position;
    LoadAll();
    Strip().SetActiveTab(nActive);
    runner->Pump();
  }
  void CloseTab(int nIndex) {
    CWnd* pFrame = Strip().GetTabWindow(nIndex);
    ASSERT_NE(nullptr, pFrame);
    pFrame->PostMessage(WM_CLOSE);
    runner->Pump();
  }
};

TEST_F(TabbedClient, NewTabsGoWhereNewTabPositionSays) {
  struct Case {
    const char* name;
    int position;
    BOOL activate;
    const char* expected;
  };
  // With b active at index 1, position 2 puts n at 1 and pushes b to 2, and position 3 puts n at
  // 2. Activating moves the star and not the tab.
  const Case cases[] = {
      {"1: first", 1, FALSE, "n a b* c"},
      {"2: left of the active tab", 2, FALSE, "a n b* c"},
      {"3: right of the active tab", 3, FALSE, "a b* n c"},
      {"0: at the end", 0, FALSE, "a b* c n"},
      {"3, activated", 3, TRUE, "a b n* c"},
      {"1, activated", 1, TRUE, "n* a b c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Start("NewTabPosition=" + std::to_string(c.position) + "\r\n"));
    OpenThree(1);
    Frame()->OpenNewWindow(PageURL("n").c_str(), c.activate);
    LoadAll();
    EXPECT_EQ(c.expected, Labels());
    runner.reset();
  }
}

// A tab opened behind the active one is not activated, not even while it is
// made: the active tab keeps its place on top, and the address edit keeps
// the focus and the text the user is typing.
TEST_F(TabbedClient, ABackgroundTabIsNeverActivated) {
  ASSERT_TRUE(Start("NewTabPosition=0\r\n"));
  Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  LoadAll();
  CWnd* pEdit = Frame()->GetAddressBar().GetEdit();
  ASSERT_NE(nullptr, pEdit);
  const HWND edit = pEdit->m_hWnd;
  ::SetFocus(edit);
  ::SetWindowTextA(edit, "typed so f");

  MessageLog log;
  // The tab's frame is among the first windows made for it.
  for (int i = 0; i < 4; ++i) log.WatchNext("window " + std::to_string(i));
  CQuillmarView* pView = Frame()->OpenNewWindow(PageURL("b").c_str(), FALSE);
  ASSERT_NE(nullptr, pView);
  LoadAll();
  const std::string frame = log.NameOf(pView->GetParentFrame()->m_hWnd);
  // An empty name means the frame was not among the four windows watched, and the loop below would
  // then prove nothing.
  ASSERT_NE("", frame);
  // An MDI child gets WM_MDIACTIVATE when it gains or loses activation, so a single one shows that
  // the new tab was active for a moment.
  for (const LoggedMessage& m : log.messages())
    EXPECT_FALSE(m.message == WM_MDIACTIVATE && log.NameOf(m.hwnd) == frame) << log.Describe();
  EXPECT_EQ("a* b", Labels());
  EXPECT_EQ(Frame()->GetTabView(0), GetActiveBrowserView());
  EXPECT_EQ(Strip().GetTabWindow(0)->m_hWnd, ::GetWindow(Frame()->m_hWndMDIClient, GW_CHILD))
      << "the active tab's window is the top one";
  EXPECT_EQ(edit, ::GetFocus());
  char text[64] = {};
  ::GetWindowTextA(edit, text, sizeof text);
  EXPECT_STREQ("typed so f", text);
}

TEST_F(TabbedClient, ABatchOfPagesGoesToTheEndInOrder) {
  ASSERT_TRUE(Start("NewTabPosition=1\r\n"));
  OpenThree(1);
  // Position 1 alone would give n d a b* c. The batch flag overrides it, and it is cleared before
  // the pages load, so the place is settled when a tab is opened.
  Frame()->GetSettings().BatchOpen = TRUE;
  Frame()->OpenNewWindow(PageURL("d").c_str(), FALSE);
  Frame()->OpenNewWindow(PageURL("n").c_str(), FALSE);
  Frame()->GetSettings().BatchOpen = FALSE;
  LoadAll();
  EXPECT_EQ("a b* c d n", Labels());
}

TEST_F(TabbedClient, ClosingTheActiveTabActivatesByActiveTabClosed) {
  struct Case {
    const char* name;
    int choice;
    int active;
    const char* expected;
  };
  // Neighbour choices stop at the ends: closing c at 2 under 3 activates b at 1, while closing a
  // at 0 has nothing to its left and takes the new index 0.
  const Case cases[] = {
      {"1: the first", 1, 2, "a* b"},
      {"2: the last", 2, 0, "b c*"},
      {"3: the left neighbour", 3, 2, "a b*"},
      {"3: the first tab closed: the new first", 3, 0, "b* c"},
      {"4: the right neighbour", 4, 0, "b* c"},
      {"4: the last tab closed: the new last", 4, 2, "a b*"},
      // b was raised over a, which had been raised over c.
      {"0: the window after it in the Z order", 0, 1, "a* c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Start("ActiveTabClosed=" + std::to_string(c.choice) + "\r\nNewTabPosition=0\r\n"));
    OpenThree(c.active);
    CloseTab(c.active);
    EXPECT_EQ(c.expected, Labels());
    runner.reset();
  }
}

TEST_F(TabbedClient, ClosingATabLeftOfTheActiveOneKeepsThePage) {
  ASSERT_TRUE(Start("NewTabPosition=0\r\n"));
  OpenThree(2);
  CloseTab(0);
  EXPECT_EQ("b c*", Labels());
  // The active index drops from 2 to 1 while the MDI child stays the same, so strip and client
  // must agree on the window.
  EXPECT_EQ(Strip().GetTabWindow(1), Frame()->MDIGetActive());
}

TEST_F(TabbedClient, StatesAreRememberedWhileIconsAreOff) {
  ASSERT_TRUE(Start("NewTabPosition=0\r\n"));
  OpenThree(0);
  CWnd* pFrame = Strip().GetTabWindow(1);
  CTabbedMDIClient& client = Frame()->GetTabbedClient();
  // The second argument switches the icons. While it is off the strip shows -1, but the client
  // still takes and returns a tab's state.
  client.Configure(TRUE, FALSE, 1, FALSE, FALSE);
  EXPECT_EQ(-1, Strip().GetTabImage(1));
  client.SetTabIcon(pFrame, 2);
  EXPECT_EQ(2, client.GetTabIcon(pFrame));
  EXPECT_EQ(-1, Strip().GetTabImage(1)) << "not drawn";
  client.Configure(TRUE, TRUE, 1, FALSE, FALSE);
  // State 2 is drawn as image 3: the strip's image number is not the state itself.
  EXPECT_EQ(3, Strip().GetTabImage(1)) << "icons back on: seen";
  client.SetTabIcon(pFrame, 1);
  EXPECT_EQ(1, client.GetTabIcon(pFrame));
  EXPECT_EQ(-1, client.GetTabIcon(Frame()));
}

TEST_F(TabbedClient, TheRowGoesWhenTheSecondLastTabCloses) {
  ASSERT_TRUE(Start("HideSingleTab=1\r\nNewTabPosition=0\r\n"));
  Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  Frame()->OpenNewWindow(PageURL("b").c_str(), TRUE);
  LoadAll();
  CRect withRow;
  Frame()->GetTabbedClient().GetWindowRect(&withRow);
  CloseTab(1);
  CRect withoutRow;
  Frame()->GetTabbedClient().GetWindowRect(&withoutRow);
  EXPECT_EQ(0, Strip().GetTabsHeight());
  EXPECT_LT(withoutRow.top, withRow.top) << "the client took the row's place";
}

TEST_F(TabbedClient, TheStripFramesTheClient) {
  struct Case {
    const char* name;
    std::string settings;
  };
  // HideAroundLine is a choice and not a width: 0 gives margin 3, 2 gives margin 2 and 1 gives
  // none.
  const Case cases[] = {
      {"row on top, margin 3", "TabBottom=0\r\nHideAroundLine=0\r\n"},
      {"row at the bottom, margin 2", "TabBottom=1\r\nHideAroundLine=2\r\n"},
      {"no margin", "TabBottom=0\r\nHideAroundLine=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Start(c.settings));
    Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
    LoadAll();
    CRect page = Strip().GetPageArea();
    // The page area is in the strip's client coordinates and GetWindowRect answers in the
    // screen's, so one has to be converted before they compare.
    Strip().ClientToScreen(&page);
    CRect client;
    Frame()->GetTabbedClient().GetWindowRect(&client);
    EXPECT_EQ(page, client);
    EXPECT_TRUE(Strip().IsWindowVisible());
    runner.reset();
  }
}

}  // namespace
}  // namespace tw::testing
