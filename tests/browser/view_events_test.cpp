// The tab view's engine events in a running browser: status text filter,
// titles and the title filter, a page that closes itself, the first tab's
// window state and the views remembered by activation.
#include "view_fixture.h"

namespace tw::testing {
namespace {

using ViewEventsTest = ViewTest;

// OnStatusTextChange is called directly, so the filter is exercised without waiting for the engine
// to send a status text.
TEST_F(ViewEventsTest, StatusTextsWithoutAnAddressAreDroppedWithShowURLOnly) {
  ASSERT_TRUE(Start("ShowURLOnly=1\r\n"));
  CQuillmarView* pView = Open("a");
  ASSERT_NE(nullptr, pView);
  struct Case {
    const char* name;
    const char* text;
    bool passes;
  };
  static constexpr Case kCases[] = {
      {"http address", "Opening http://a.test/x ...", true},
      {"mail address", "mailto:someone@a.test", true},
      {"about page", "about:blank", true},
      {"plain word", "Connecting", false},
      {"scheme letter case counts", "HTTP://A.TEST/", false},
      {"the loaded text", "Page loaded.", true},
      {"empty text", "", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The marker is set again for each case. A dropped text leaves "before" standing, while the
    // empty text passes and must replace it with "".
    pView->m_strStatusText = "before";
    pView->OnStatusTextChange(c.text);
    EXPECT_EQ(c.passes ? c.text : "before", std::string(pView->m_strStatusText));
  }
}

TEST_F(ViewEventsTest, IgnoreTitleChangeKeepsThePagesFirstTitleUntilTheNextNavigation) {
  ASSERT_TRUE(Start("IgnoreTitleChange=1\r\n"));
  CQuillmarView* pView = Open("a");
  ASSERT_NE(nullptr, pView);
  EXPECT_EQ("a", DocTitle(pView));
  // Three changes in a row, so a filter that held back just the first later title would still
  // fail.
  for (const char* title : {"second", "third", "fourth"}) pView->OnTitleChange(title);
  EXPECT_EQ("a", DocTitle(pView));
  ServePage("b");
  // A navigation lifts the hold on the title, so the first title of the new page is taken again.
  pView->NavigateURL(PageURL("b").c_str());
  LoadTabs();
  EXPECT_EQ("b", DocTitle(pView));
}

TEST_F(ViewEventsTest, AFilteredTitleClosesTheTabWithoutRecordingIt) {
  ASSERT_TRUE(Start("IgnoredTitle=1\r\n"));
  // The list takes wildcard patterns; "*secret*" matches the title "mysecretpage", which the
  // served page gets from its name.
  g_pSettings->IgnoreTitleList.Add("*secret*");
  Open("a");
  // The returned pointer is not kept, because the tab closes while its page is still loading.
  Open("mysecretpage");
  EXPECT_EQ(1, Frame()->GetTabCount());
  // A tab closed by the title filter must not turn up among the closed addresses, unlike one that
  // is merely gone from the tab count.
  EXPECT_TRUE(Frame()->GetClosedURLs().empty());
}

TEST_F(ViewEventsTest, APageThatClosesItsWindowClosesTheTab) {
  ASSERT_TRUE(Start());
  Open("a");
  CQuillmarView* pView = Open("b");
  ASSERT_EQ(2, Frame()->GetTabCount());
  PageClosesItself(*EngineOf(pView));
  // The close request is carried out while the loops run, so the tab count is read only after this
  // call.
  LoadTabs();
  EXPECT_EQ(1, Frame()->GetTabCount());
}

TEST_F(ViewEventsTest, OnlyTheFirstTabTakesTheMaximizedState) {
  ASSERT_TRUE(Start("TabMode=0\r\nMaxChild=1\r\n"));
  CQuillmarView* pFirst = Open("a");
  ASSERT_NE(nullptr, pFirst);
  // The maximized state belongs to the MDI child frame around the view, so the parent frame is
  // asked and not the view.
  EXPECT_TRUE(pFirst->GetParentFrame()->IsZoomed());
  // Windows maximizes a new MDI child while the active one is maximized. Restoring the first tab
  // makes sure that a zoomed second tab could come only from the MaxChild setting.
  Frame()->MDIRestore(pFirst->GetParentFrame());
  runner->Pump();
  CQuillmarView* pSecond = Open("b");
  ASSERT_NE(nullptr, pSecond);
  EXPECT_FALSE(pSecond->GetParentFrame()->IsZoomed());
}

TEST_F(ViewEventsTest, TheFirstTabStaysRestoredWithoutTabModeOrMaxChild) {
  ASSERT_TRUE(Start("TabMode=0\r\nMaxChild=0\r\n"));
  CQuillmarView* pFirst = Open("a");
  ASSERT_NE(nullptr, pFirst);
  EXPECT_FALSE(pFirst->GetParentFrame()->IsZoomed());
}

TEST_F(ViewEventsTest, AClosedViewIsForgottenByTheActivationMemory) {
  ASSERT_TRUE(Start());
  Open("a");
  CQuillmarView* pSecond = Open("b");
  ASSERT_EQ(pSecond, GetActiveBrowserView());
  // Closing the frame destroys the view with it. From here on pSecond is just an address to
  // compare and must not be dereferenced.
  pSecond->GetParentFrame()->SendMessage(WM_CLOSE);
  runner->Pump();
  ASSERT_EQ(1, Frame()->GetTabCount());
  // A view made later at the freed address must count as a new one.
  EXPECT_NE(pSecond, CQuillmarView::s_pLastActivated);
  EXPECT_NE(pSecond, CQuillmarView::s_pLastDeactivated);
  // A new view may get the address of the closed one. Were that address still remembered, the
  // activation of this tab could be taken for a repeat.
  CQuillmarView* pThird = Open("c");
  ASSERT_NE(nullptr, pThird);
  EXPECT_EQ(pThird, GetActiveBrowserView());
}

// The views remembered class-wide by activation never outlive their window:
// the last tab, remembered as the view last activated, is forgotten when it
// closes, though no other view activates after it.
TEST_F(ViewEventsTest, ViewsRememberedByActivationAreForgottenWhenTheyGo) {
  ASSERT_TRUE(Start());
  CQuillmarView* pOnly = Open("b");
  ASSERT_NE(nullptr, pOnly);
  ASSERT_EQ(pOnly, GetActiveBrowserView());
  // Either pointer will do, since the point is that the view is remembered at all; without this
  // the checks after the close would pass for a view that was never stored.
  ASSERT_TRUE(CQuillmarView::s_pLastActivated == pOnly || CQuillmarView::s_pLastDeactivated == pOnly)
      << "the active tab is remembered";
  pOnly->GetParentFrame()->SendMessage(WM_CLOSE);
  runner->Pump();
  ASSERT_EQ(0, Frame()->GetTabCount());
  EXPECT_NE(pOnly, CQuillmarView::s_pLastActivated);
  EXPECT_NE(pOnly, CQuillmarView::s_pLastDeactivated);
}

TEST_F(ViewEventsTest, SecurityFlagsAndDownloadControlFollowTheSwitches) {
  ASSERT_TRUE(Start());
  CQuillmarView* pView = Open("a");
  ASSERT_NE(nullptr, pView);
  struct Case {
    const char* name;
    BOOL on[7];  // JavaScript, Java, RunActiveX, DownloadActiveX, Sound, Picture, Video
    bool ignore_cache;
    DWORD download_control;
    DWORD flags;
  };
  // In flags, switch n of the array sets bit n: sound is index 4, so 0x10, and all seven give
  // 0x7F. In download_control the first four switches clear bits when on, and the last three set
  // them. All off is 0x780, sound adds 0x40 for 0x7C0, picture adds 0x10 for 0x790, and ignoring
  // the cache adds 0x4000.
  static constexpr Case kCases[] = {
      {"all on", {1, 1, 1, 1, 1, 1, 1}, false, 0x70, 0x7F},
      {"all off", {0, 0, 0, 0, 0, 0, 0}, false, 0x780, 0x00},
      {"all off, no cache", {0, 0, 0, 0, 0, 0, 0}, true, 0x4780, 0x00},
      {"sound only", {0, 0, 0, 0, 1, 0, 0}, false, 0x7C0, 0x10},
      {"picture only", {0, 0, 0, 0, 0, 1, 0}, false, 0x790, 0x20},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The cache setting is not an argument of SetSecurity; it reaches the download control through
    // the global settings, so it is set before the value is read.
    g_pSettings->IgnoreCache = c.ignore_cache;
    pView->SetSecurity(c.on[0], c.on[1], c.on[2], c.on[3], c.on[4], c.on[5], c.on[6]);
    EXPECT_EQ(c.download_control, pView->GetDownloadControl());
    EXPECT_EQ(c.flags, pView->GetSecurityFlags());
  }
  pView->SetNavigationLock(TRUE);
  pView->m_nAutoRefresh = 30;
  int nPeriod = 0;
  // The last case left only the picture on, which is 0x20. The navigation lock and the auto
  // refresh add 0x180 between them, giving 0x1A0, and the refresh period comes back through the
  // pointer.
  EXPECT_EQ(0x1A0u, pView->GetSecurityFlags(&nPeriod));
  EXPECT_EQ(30, nPeriod);
  // The engine reads the value when asked again.
  g_pSettings->RefreshSettingChanged = 0;
  // SetSecurity alone changes the view's value; this call makes the engine ask for it again, after
  // which both must agree.
  pView->ApplySecurity();
  EXPECT_EQ(pView->GetDownloadControl(), EngineOf(pView)->DownloadControl());
}

}  // namespace
}  // namespace tw::testing
