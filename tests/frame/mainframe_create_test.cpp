// The main frame's creation: what each part of it leaves behind, and a
// creation that fails after the frame announced its window.
#include "../app/app_fixture.h"

#include <wininet.h>

#include "frame/TrayIconRecord.h"
#include "platform/testing/dde.h"
#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

// Starts the frame under chosen settings and inspects what its creation set up: the tray icon, the
// shared window handle, launched programs, the DDE service, hooks, timers and the offline state.
// Whatever creation reads, such as the files, the connection state or the failure flag, has to be
// in place before the start. Timers are driven by a manual clock and read from a message log
// attached once the frame exists. The last test makes creation fail and checks that nothing of
// this remains.
class MainFrameCreate : public AppTest {
 protected:
  MainFrameCreate() { program.write("Tarnwick.ini", "[Generic]\r\n"); }
  bool Start(const std::string& settings = {}) {
    ExpectFrame();
    // Replaces the file the constructor wrote, so the section header has to be repeated.
    program.write("Tarnwick.ini", "[Generic]\r\n" + settings);
    return runner.Start();
  }
  AppRunner runner{app};
};

TEST(TrayIconRecord, TheTrayIconSettingIsClampedToFiveIcons) {
  struct Case {
    int setting;
    BOOL xp;
    UINT expected;
  };
  // Settings below 0 give icon 0 and those above 4 give icon 4, as -3 and 9 show. The system
  // matters for icon 0, which has a classic form; setting 1 before XP still gives the ordinary
  // icon 1.
  const Case cases[] = {
      {-3, TRUE, IDI_TRAY_ICON0}, {0, TRUE, IDI_TRAY_ICON0}, {0, FALSE, IDI_TRAY_ICON0_CLASSIC},
      {1, FALSE, IDI_TRAY_ICON1}, {3, TRUE, IDI_TRAY_ICON3},  {4, TRUE, IDI_TRAY_ICON4},
      {9, TRUE, IDI_TRAY_ICON4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.setting) + (c.xp ? " XP" : " before XP"));
    EXPECT_EQ(c.expected, TrayIconResource(c.setting, c.xp));
  }
}

TEST_F(MainFrameCreate, TheBuiltStepsLeaveTheirTraces) {
  // A tab ends the command line, so FirstClass is not part of what is launched, and a line that
  // begins with # is skipped: three lines, two programs.
  program.write("Programs.ini", "first.exe -a\tFirstClass\n# not this one\nsecond.exe\n");
  // Has to exist before the start, since the programs are launched during it.
  Launches launches;
  ASSERT_TRUE(Start("TrayIcon=2\r\n_DDEServerName=\r\n"));
  CMainFrame* pFrame = Frame();

  EXPECT_STREQ("CMainFrame", pFrame->GetRuntimeClass()->m_lpszClassName);
  EXPECT_TRUE(pFrame->IsKindOf(RUNTIME_CLASS(CBCGMDIFrameWnd))) << "the kit's MDI frame";
  EXPECT_NE(nullptr, pFrame->m_hWndMDIClient);
  ASSERT_NE(nullptr, pFrame->GetTrayIcon());
  EXPECT_EQ(static_cast<UINT>(IDI_TRAY_ICON2), pFrame->GetTrayIcon()->GetIconResource());
  EXPECT_FALSE(pFrame->GetTrayIcon()->IsShown()) << "made, not shown";
  EXPECT_EQ(pFrame->m_hWnd, GetSharedData()->GetMainWindow());
  EXPECT_EQ(2u, pFrame->GetPrograms().size());
  // Asserted, because the lines below index both entries.
  ASSERT_EQ(2u, launches.all().size());
  EXPECT_EQ("first.exe -a", launches.all()[0].command_line);
  EXPECT_EQ("second.exe", launches.all()[1].command_line);
  EXPECT_EQ("Tarnwick", DescribeDdeServices()) << "an empty server name registers the default one";
  EXPECT_FALSE(pFrame->IsOffline(FALSE));
  // 0xE828 to 0xE831 inclusive makes the ten ids.
  EXPECT_EQ(0xE828u, pFrame->GetFirstUserToolbarId()) << "ten user toolbars";
  EXPECT_EQ(0xE831u, pFrame->GetLastUserToolbarId());
  EXPECT_NE(nullptr, CMainFrame::GetMouseHook());
  EXPECT_NE(nullptr, CMainFrame::GetMessageHook());
  EXPECT_EQ(0, pFrame->GetSettings().Initialize);
}

TEST_F(MainFrameCreate, TimersRunAtTheirPeriods) {
  ASSERT_TRUE(Start("_ExplorerBarAutoVisibleTime=700\r\n"));
  MessageLog log;
  log.Watch(Frame()->m_hWnd, "frame");
  clock.advance(2000);
  std::string ticks;
  for (const LoggedMessage& m : log.messages())
    if (m.message == WM_TIMER) ticks += std::to_string(m.wParam) + " ";
  // 6 every 700 ms, 3 and 4 every 800, 1 every 1000, 5 every 2000.
  EXPECT_EQ("6 3 4 1 6 3 4 1 5 ", ticks);
}

TEST_F(MainFrameCreate, IsOfflineGivesTheRememberedStateOrAsksAgain) {
  ASSERT_TRUE(Start());
  CMainFrame* pFrame = Frame();
  EXPECT_FALSE(pFrame->IsOffline(FALSE));
  EXPECT_FALSE(pFrame->IsOffline(TRUE));

  // The user goes offline behind the frame's back: only a fresh query sees it.
  INTERNET_CONNECTED_INFO offline = {INTERNET_STATE_DISCONNECTED_BY_USER, ISO_FORCE_DISCONNECTED};
  ASSERT_TRUE(InternetSetOption(nullptr, INTERNET_OPTION_CONNECTED_STATE, &offline, sizeof offline));
  EXPECT_TRUE(pFrame->IsOffline(TRUE));
  // The fresh query above answered TRUE but did not store its answer; the remembered state changes
  // through SetOffline.
  EXPECT_FALSE(pFrame->IsOffline(FALSE)) << "the remembered state";
  EXPECT_FALSE(pFrame->IsOffline(FALSE)) << "asking does not change it";
  pFrame->SetOffline(TRUE);
  INTERNET_CONNECTED_INFO online = {INTERNET_STATE_CONNECTED, 0};
  // Now the two disagree the other way round: the remembered state is offline and the connection
  // is back.
  InternetSetOption(nullptr, INTERNET_OPTION_CONNECTED_STATE, &online, sizeof online);
  EXPECT_TRUE(pFrame->IsOffline(FALSE));
  EXPECT_FALSE(pFrame->IsOffline(TRUE));
  pFrame->SetOffline(FALSE);
}

TEST_F(MainFrameCreate, AFrameStartedOfflineWatchesTheEngineDialogs) {
  INTERNET_CONNECTED_INFO offline = {INTERNET_STATE_DISCONNECTED_BY_USER, ISO_FORCE_DISCONNECTED};
  ASSERT_TRUE(InternetSetOption(nullptr, INTERNET_OPTION_CONNECTED_STATE, &offline, sizeof offline));
  // The result is kept and asserted only after the connection is restored; an assertion here would
  // leave the test with the process still offline.
  const bool started = Start("_ExplorerBarAutoVisibleTime=10000\r\n");
  INTERNET_CONNECTED_INFO online = {INTERNET_STATE_CONNECTED, 0};
  InternetSetOption(nullptr, INTERNET_OPTION_CONNECTED_STATE, &online, sizeof online);
  ASSERT_TRUE(started);
  EXPECT_TRUE(Frame()->IsOffline(FALSE));
  MessageLog log;
  log.Watch(Frame()->m_hWnd, "frame");
  // Shorter than the periods of the other timers, the explorer bar's being set to 10000 ms, so
  // timer 2 ticks alone. A single tick puts its period above 250 and at most at 500 ms.
  clock.advance(500);
  std::string ticks;
  for (const LoggedMessage& m : log.messages())
    if (m.message == WM_TIMER) ticks += std::to_string(m.wParam) + " ";
  EXPECT_EQ("2 ", ticks);
}

TEST_F(MainFrameCreate, ACreationThatFailsLeavesNoWindowInTheSharedBlockAndNothingRunning) {
  // Has to be set before the start, which then reports failure instead of leaving a frame.
  app.bFailFrameCreation = true;
  EXPECT_FALSE(Start());
  EXPECT_EQ(nullptr, app.m_pMainWnd);
  EXPECT_EQ(0u, app.hwndMainAtExit) << "the tool must not talk to a window that is gone";
  EXPECT_EQ(nullptr, CMainFrame::GetMouseHook());
  EXPECT_EQ(nullptr, CMainFrame::GetMessageHook());
  EXPECT_EQ("", DescribeDdeServices());
  // A frame that was never finished must not save its customization.
  EXPECT_FALSE(program.exists("Customiz.ini"));
}

}  // namespace
}  // namespace tw::testing
