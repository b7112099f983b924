// Who answers the tabs, the bars and the main frame when they ask upward:
// the running main frame and the application, and nobody while the main
// window is another one.
#include "app_fixture.h"

#include "bars/BarHost.h"
#include "browser/TabHost.h"
#include "frame/MainFrameOwner.h"

namespace tw::testing {
namespace {

class HostsTest : public AppTest {};

TEST_F(HostsTest, TheMainFrameHostsTheTabsAndBarsAndTheApplicationOwnsIt) {
  ExpectFrame();
  program.write("Tarnwick.ini", "[Generic]\r\n");
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  CMainFrame* pFrame = Frame();
  ASSERT_NE(nullptr, pFrame);
  EXPECT_EQ(static_cast<CTabHost*>(pFrame), GetTabHost());
  EXPECT_EQ(static_cast<CBarHost*>(pFrame), GetBarHost());
  EXPECT_EQ(static_cast<CMainFrameOwner*>(&app), GetMainFrameOwner());
  CQuillmarView* pView = pFrame->OpenNewWindow("about:blank", TRUE);
  ASSERT_NE(nullptr, pView);
  EXPECT_EQ(pView, GetActiveBrowserView());
  EXPECT_EQ(pFrame->m_hWndMDIClient, GetTabHost()->GetMDIClientWindow());

  // A main window that is no browser frame hosts nothing.
  CWnd* pMain = app.m_pMainWnd;
  CFrameWnd other;
  app.m_pMainWnd = &other;
  EXPECT_EQ(nullptr, GetTabHost());
  EXPECT_EQ(nullptr, GetBarHost());
  EXPECT_EQ(nullptr, GetActiveBrowserView());
  app.m_pMainWnd = pMain;

  EXPECT_EQ(std::optional<int>(0), runner.Close());
}

}  // namespace
}  // namespace tw::testing
