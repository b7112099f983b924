// Closing a tab's frame and its window state in tab mode.
#include "view_fixture.h"

#include "platform/testing/http_server.h"

namespace tw::testing {
namespace {

using ChildFrameTest = ViewTest;

TEST_F(ChildFrameTest, ClosingRecordsTheLoadedPageAndMarksTheSession) {
  ASSERT_TRUE(Start("MaxClosedURL=10\r\n"));
  CQuillmarView* pView = Open("a");
  ASSERT_NE(nullptr, pView);
  // Opening the tab may have marked the session already. Clearing the mark here means the check at
  // the end can be met by the close alone.
  Frame()->ClearSessionChanged();
  pView->GetParentFrame()->SendMessage(WM_CLOSE);
  runner->Pump();
  EXPECT_EQ(0, Frame()->GetTabCount());
  ASSERT_EQ(1u, Frame()->GetClosedURLs().size());
  EXPECT_EQ(PageURL("a"), std::string(Frame()->GetClosedURLs()[0]));
  // The lists of closed addresses and closed titles run in parallel: the same index describes the
  // same tab.
  EXPECT_EQ("a", std::string(Frame()->GetClosedTitles()[0]));
  EXPECT_TRUE(Frame()->IsSessionChanged());
}

TEST_F(ChildFrameTest, APageThatNeverLoadedIsNotRecordedButTheSessionChanges) {
  ASSERT_TRUE(Start("MaxClosedURL=10\r\n"));
  // The page is never served to its end: no location yet.
  CQuillmarView* pView = Frame()->OpenNewWindow("", TRUE);
  ASSERT_NE(nullptr, pView);
  // Cleared after the open for the same reason as above: the mark must come from closing, even
  // though no address is recorded.
  Frame()->ClearSessionChanged();
  pView->GetParentFrame()->SendMessage(WM_CLOSE);
  runner->Pump();
  EXPECT_EQ(0, Frame()->GetTabCount());
  EXPECT_TRUE(Frame()->GetClosedURLs().empty());
  EXPECT_TRUE(Frame()->IsSessionChanged());
}

TEST_F(ChildFrameTest, ClosingTabsWhosePagesAreLoadingCancelsTheirFetchesWithoutWaiting) {
  ASSERT_TRUE(Start());
  // The worker count covers the whole process, so leftovers from another test would spoil the
  // exact count of 2 below.
  ASSERT_TRUE(WaitForFetchWorkers(0)) << "fetches of earlier tests have ended";
  SilentHttpServer first, second;
  // Keeps the workers from ending until Release(), which makes the count after the closes
  // independent of timing.
  HeldFetchWorkers held;
  CQuillmarView* pFirst = Frame()->OpenNewWindow(first.Url("/never").c_str(), TRUE);
  CQuillmarView* pSecond = Frame()->OpenNewWindow(second.Url("/never").c_str(), TRUE);
  ASSERT_NE(nullptr, pFirst);
  ASSERT_NE(nullptr, pSecond);
  runner->Pump();
  // Waits until both requests have arrived, so that the closes meet fetches already under way and
  // not ones still to start.
  ASSERT_TRUE(first.WaitForRequest());
  ASSERT_TRUE(second.WaitForRequest());
  pFirst->GetParentFrame()->SendMessage(WM_CLOSE);
  pSecond->GetParentFrame()->SendMessage(WM_CLOSE);
  runner->Pump();
  EXPECT_EQ(0, Frame()->GetTabCount());
  // Both tabs are gone while their workers are still there, held.
  EXPECT_EQ(2, FetchWorkersRunning()) << "a close waited for its fetch";
  // The server sees its connection close while the workers are still held, so cancelling does not
  // depend on a worker finishing.
  EXPECT_TRUE(first.WaitForClose()) << "the fetch was cancelled";
  EXPECT_TRUE(second.WaitForClose()) << "the fetch was cancelled";
  // The workers must be let go before the wait for 0, which could not succeed while they are held.
  held.Release();
  EXPECT_TRUE(WaitForFetchWorkers(0));
}

TEST_F(ChildFrameTest, ALockedTabRefusesToCloseButRemembersItsWindowState) {
  ASSERT_TRUE(Start("DoNotCloseNavigateLocked=1\r\nMaxChild=0\r\nTabMode=1\r\n"));
  CQuillmarView* pView = Open("a");
  ASSERT_NE(nullptr, pView);
  ASSERT_TRUE(pView->GetParentFrame()->IsZoomed());
  pView->SetNavigationLock(TRUE);
  pView->GetParentFrame()->SendMessage(WM_CLOSE);
  runner->Pump();
  EXPECT_EQ(1, Frame()->GetTabCount());
  // MaxChild was 0 at the start and the frame is maximized, so the 1 shows that the state was
  // stored although the close was refused.
  EXPECT_EQ(1, g_pSettings->MaxChild);
  // Without the lock the same message closes the tab, which shows that the lock was the reason for
  // the refusal.
  pView->SetNavigationLock(FALSE);
  pView->GetParentFrame()->SendMessage(WM_CLOSE);
  runner->Pump();
  EXPECT_EQ(0, Frame()->GetTabCount());
}

TEST_F(ChildFrameTest, TabModeKeepsTheTabMaximized) {
  ASSERT_TRUE(Start("TabMode=1\r\n"));
  CQuillmarView* pView = Open("a");
  ASSERT_NE(nullptr, pView);
  CFrameWnd* pFrame = pView->GetParentFrame();
  ASSERT_TRUE(pFrame->IsZoomed());
  // Both commands would normally take a window out of the maximized state. They run on the same
  // frame in turn, so the second one also starts from what the first left behind.
  for (WPARAM command : {static_cast<WPARAM>(SC_MINIMIZE), static_cast<WPARAM>(SC_RESTORE)}) {
    SCOPED_TRACE(command);
    pFrame->SendMessage(WM_SYSCOMMAND, command, 0);
    runner->Pump();
    EXPECT_TRUE(pFrame->IsZoomed());
    EXPECT_FALSE(pFrame->IsIconic());
  }
}

}  // namespace
}  // namespace tw::testing
