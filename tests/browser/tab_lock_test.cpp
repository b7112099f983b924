// A tab's navigation lock as the tab strip holds it: the Navigation Lock
// command, a locked security record and a tab that comes back after being
// hidden all reach the strip's model and the record it draws from.
#include "tabs_fixture.h"

#include "res/resource.h"

namespace tw::testing {
namespace {

class TabLock : public TabsTest {
 protected:
  TabLock() {
    for (const char* name : {"a", "b"}) ServePage(name);
  }
  // The tabs in strip order as "a b!", a locked tab marked with ! in the
  // model; the drawn record must agree.
  std::string Locks() {
    std::string out;
    for (int i = 0; i < Strip().m_nTabs; ++i) {
      const TabStripTab* tab = Strip().GetModel().Tab(i);
      const CBCGTabInfo* drawn = Strip().GetTabInfo(i);
      EXPECT_EQ(tab->locked, drawn->m_bLocked != FALSE) << "tab " << i;
      out += (out.empty() ? "" : " ") + tab->label + (tab->locked ? "!" : "");
    }
    return out;
  }
};

TEST_F(TabLock, TheNavigationLockCommandLocksAndUnlocksTheActiveTab) {
  ASSERT_TRUE(Start("ActiveNewWindow=1\r\nNewTabPosition=0\r\n"));
  CQuillmarView* pFirst = Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  CQuillmarView* pSecond = Frame()->OpenNewWindow(PageURL("b").c_str(), TRUE);
  LoadAll();
  ASSERT_EQ(pSecond, GetActiveBrowserView());
  ASSERT_EQ("a b", Locks());

  Frame()->SendMessage(WM_COMMAND, ID_VIEW_NAVIGATION_LOCK);
  EXPECT_TRUE(pSecond->IsNavigationLocked());
  EXPECT_FALSE(pFirst->IsNavigationLocked());
  EXPECT_EQ("a b!", Locks());
  EXPECT_TRUE(IsCommandEnabled(pSecond, ID_VIEW_NAVIGATION_LOCK));

  Frame()->SendMessage(WM_COMMAND, ID_VIEW_NAVIGATION_LOCK);
  EXPECT_FALSE(pSecond->IsNavigationLocked());
  EXPECT_EQ("a b", Locks());
}

TEST_F(TabLock, ALockedRecordShowsTheLockOnceThePageIsInAndUnlockingClearsIt) {
  ASSERT_TRUE(Start("NewTabPosition=0\r\n"));
  CQuillmarView* pOpen = Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  CQuillmarView* pLocked = Frame()->OpenNewWindowWithFlags(PageURL("b").c_str(), FALSE, 0x80, 0);
  ASSERT_NE(nullptr, pLocked);
  LoadAll();
  EXPECT_EQ("a b!", Locks());
  EXPECT_EQ(pOpen, GetActiveBrowserView());

  pLocked->SetNavigationLock(FALSE);
  EXPECT_EQ("a b", Locks());
  pLocked->SetNavigationLock(TRUE);
  EXPECT_EQ("a b!", Locks());
}

TEST_F(TabLock, ATabThatComesBackBringsItsViewsLock) {
  ASSERT_TRUE(Start("NewTabPosition=0\r\n"));
  Frame()->OpenNewWindow(PageURL("a").c_str(), TRUE);
  CQuillmarView* pLocked = Frame()->OpenNewWindowWithFlags(PageURL("b").c_str(), FALSE, 0x80, 0);
  LoadAll();
  ASSERT_EQ("a b!", Locks());
  CFrameWnd* pChild = pLocked->GetParentFrame();
  pChild->ShowWindow(SW_HIDE);
  Frame()->GetTabbedClient().UpdateTabs(FALSE);
  ASSERT_EQ("a", Locks()) << "a hidden child has no tab";
  pChild->ShowWindow(SW_SHOWNA);
  Frame()->GetTabbedClient().UpdateTabs(FALSE);
  EXPECT_EQ("a b!", Locks());
}

}  // namespace
}  // namespace tw::testing
