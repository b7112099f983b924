// The main frame's exit: the questions that may keep it, what closing and a
// session end save and free, and the notification-area icon around them.
#include "../app/app_fixture.h"

#include <utility>
#include <vector>

#include "platform/testing/dde.h"
#include "platform/testing/gdi.h"
#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

// Runs the whole application on a settings file, then closes it, ends the session or minimises it,
// and checks what was asked, saved and freed. Start writes the file before the program runs, by
// default with the quit question off so that Close goes through. SettingsSaved looks for a line
// that the tests' own texts do not contain, which tells the program's write from theirs. Expected
// answers are queued before a close, since the boxes come up during it. The window and icon
// helpers supply the download dialogs and pixel copies the tests compare.
class MainFrameExit : public AppTest {
 protected:
  static constexpr const char* kSettings = "[Generic]\r\nAlertQuit=0\r\n";
  bool Start(const std::string& settings = kSettings) {
    ExpectFrame();
    program.write("Tarnwick.ini", settings);
    return runner.Start();
  }
  // The settings file was written by the program (not the test's copy).
  bool SettingsSaved() const { return program.read("Tarnwick.ini").find("\nInitialize=0") != std::string::npos; }
  AppRunner runner{app};
};

// Default handling is enough here: the windows just have to exist with the right class name and
// title.
LRESULT CALLBACK PlainProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// A window of this process as the engine's download dialog would be.
HWND MakeDownloadDialog(const char* title) {
  HWND hWnd = CreateWindowExA(0, "#32770", title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // "#32770" is the system's dialog class, so the first attempt succeeds where it is predefined.
  // Otherwise the class is registered here and the creation repeated. The window is created
  // without WS_VISIBLE, and the caller destroys it.
  if (hWnd) return hWnd;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &PlainProc;
  wc.lpszClassName = "#32770";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "#32770", title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(MainFrameExit, TheQuestionsMayKeepTheProgramRunningWithNothingSaved) {
  // Called directly because the rows build their own application and do not go through Start.
  ExpectFrame();
  struct Case {
    const char* name;
    int alert_quit;
    int alert_downloading;
    const char* dialog_title;  // an open download dialog, or NULL
    // In the order the questions are asked. An empty list stands for a close without a question.
    std::vector<int> answers;
    bool closes;
  };
  // The title decides what counts as a download: "File Download" and "Download complete - a.zip"
  // bring the question, "Downloads" does not. The quit question comes first, so a Yes there still
  // leaves the download question to be answered.
  const Case cases[] = {
      {"no question", 0, 1, nullptr, {}, true},
      {"quit: No", 1, 1, nullptr, {IDNO}, false},
      {"quit: Yes", 1, 1, nullptr, {IDYES}, true},
      {"a download dialog: No", 0, 1, "File Download", {IDNO}, false},
      {"both in turn, the second No", 1, 1, "Download complete - a.zip", {IDYES, IDNO}, false},
      {"both in turn, Yes and Yes", 1, 1, "File Download", {IDYES, IDYES}, true},
      {"a download dialog, its question off", 0, 0, "File Download", {}, true},
      {"another title is no download", 0, 1, "Downloads", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string settings = "[Generic]\r\nAlertQuit=" + std::to_string(c.alert_quit) +
                                 "\r\nbAlertQuitDownloading=" + std::to_string(c.alert_downloading) + "\r\n";
    // Rewritten for each row, or the settings saved by an earlier row would satisfy SettingsSaved.
    program.write("Tarnwick.ini", settings);
    HWND hDialog = c.dialog_title ? MakeDownloadDialog(c.dialog_title) : nullptr;
    CTestQuillmarApp rowApp;
    AppRunner rowRunner(rowApp);
    ASSERT_TRUE(rowRunner.Start());
    MessageBoxes rowBoxes;
    // Both questions contain this text, so one pattern serves for either.
    for (int answer : c.answers) rowBoxes.Answer(answer, "exit Tarnwick?");
    // The optional stays empty when a No keeps the program running.
    const std::optional<int> code = rowRunner.Close();
    EXPECT_EQ(c.closes, code.has_value());
    if (c.closes) {
      EXPECT_TRUE(SettingsSaved());
    } else {
      // The file still equals the test's text to the byte, so the refused close wrote nothing to
      // it.
      EXPECT_EQ(settings, program.read("Tarnwick.ini"));
      EXPECT_TRUE(rowApp.GetMainFrame()->IsWindowVisible());
      EXPECT_NE(nullptr, CMainFrame::GetMouseHook());
      // The program still has to end before the next row. Both questions are switched off, because
      // the dialog may still be open and would bring up the second one.
      rowApp.GetMainFrame()->GetSettings().AlertQuit = 0;
      rowApp.GetMainFrame()->GetSettings().bAlertQuitDownloading = 0;
      EXPECT_TRUE(rowRunner.Close().has_value());
    }
    // A dialog left open would add a download question to the rows after this one.
    if (hDialog) DestroyWindow(hDialog);
  }
}

TEST_F(MainFrameExit, ClosingEndsTheServicesOfTheFrameAndAsksCompanionsToClose) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &PlainProc;
  wc.lpszClassName = "CompanionWnd";
  RegisterClassA(&wc);
  // The class name matches the entry written to Programs.ini below, which is how the frame can
  // find this window.
  HWND hCompanion = CreateWindowExA(0, "CompanionWnd", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                    nullptr);
  program.write("Programs.ini", "companion.exe\tCompanionWnd\n");
  Launches launches;
  ASSERT_TRUE(Start());
  MessageLog log;
  // Watching begins after the start, so the log holds what the companion receives from then on.
  log.Watch(hCompanion, "companion");
  // Shows the service registered first; the empty result after the close would otherwise prove
  // nothing.
  ASSERT_EQ("Tarnwick", DescribeDdeServices());
  EXPECT_EQ(std::optional<int>(0), runner.Close());
  EXPECT_EQ("", DescribeDdeServices());
  EXPECT_EQ(nullptr, InstanceWindow());
  EXPECT_EQ(nullptr, CMainFrame::GetMouseHook());
  EXPECT_EQ(nullptr, CMainFrame::GetMessageHook());
  EXPECT_EQ(nullptr, g_pSettings);
  bool bAskedToClose = false;
  // The close request must be posted, not sent, so the exiting frame does not wait for the
  // companion. One such message among those logged is enough.
  for (const LoggedMessage& m : log.messages()) bAskedToClose |= m.message == WM_CLOSE && m.posted;
  EXPECT_TRUE(bAskedToClose);
  DestroyWindow(hCompanion);
}

TEST_F(MainFrameExit, AnEndingSessionSavesEverythingAtOnceAndACancelledOneNothing) {
  // The quit question is on and no answer is queued, so a question during the session end would
  // show up. UseTaskTray gives the frame a tray record to free.
  ASSERT_TRUE(Start("[Generic]\r\nAlertQuit=1\r\nUseTaskTray=1\r\n"));
  CMainFrame* pFrame = Frame();

  // FALSE in wParam says the session is not ending after all, so files, tray record and hooks have
  // to stay as they were.
  pFrame->SendMessage(WM_ENDSESSION, FALSE, 0);
  EXPECT_FALSE(SettingsSaved());
  EXPECT_FALSE(program.exists("Customiz.ini"));
  EXPECT_FALSE(program.exists("Docking.ini"));
  EXPECT_NE(nullptr, pFrame->GetTrayIcon());
  EXPECT_NE(nullptr, CMainFrame::GetMouseHook());

  // No question may stop it: the session ends whatever the user would say.
  pFrame->SendMessage(WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(SettingsSaved());
  // The kit's layout and the bars' docking state too: neither the kit
  // frame's close nor the application's exit comes after a session end.
  EXPECT_EQ(0u, program.read("Customiz.ini").find("<CURRENT_USER>\r\n"));
  EXPECT_NE(std::string::npos, program.read("Customiz.ini").find("<KeyboardManager>"));
  EXPECT_NE(std::string::npos, program.read("Docking.ini").find("-Summary]\r\nBars="));
  EXPECT_EQ(nullptr, pFrame->GetTrayIcon());
  EXPECT_EQ(nullptr, CMainFrame::GetMouseHook());
  EXPECT_EQ(nullptr, CMainFrame::GetMessageHook());
  MSG msg;
  // Looks without removing, and for WM_SYSCOMMAND alone, so other waiting messages do not matter.
  EXPECT_FALSE(PeekMessageA(&msg, pFrame->m_hWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_NOREMOVE))
      << "no close request: the saves are done";

  // Minimising to the tray without a record only hides nothing away.
  pFrame->ShowWindow(SW_MINIMIZE);
  // Minimising and then losing activation is the sequence that brings up the tray icon in the test
  // below. Here the tray record is already gone, and the frame has to get through it without one.
  pFrame->SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, TRUE), 0);
  EXPECT_EQ("", DescribeTrayIcons());
  // Keeps a later close of this frame from asking.
  pFrame->GetSettings().AlertQuit = 0;
}

// The icon's size and its colour pixels, row by row (transparent ones
// black); nothing for no icon.
std::pair<SIZE, std::vector<COLORREF>> IconPicture(HICON hIcon) {
  ICONINFO info = {};
  // Returns before there are bitmaps to free; the caller sees a size of 0 x 0 and no pixels.
  if (!hIcon || !GetIconInfo(hIcon, &info)) return {};
  const SIZE size = BitmapSize(info.hbmColor);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) pixels.push_back(BitmapPixel(info.hbmColor, x, y));
  // GetIconInfo creates new bitmaps for the caller, so both are deleted here. The icon stays with
  // its owner.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return {size, pixels};
}

std::vector<COLORREF> ResourceIconPixels(UINT nID) {
  // Loaded without LR_SHARED, so this copy belongs to the function and is destroyed below.
  HICON hIcon = static_cast<HICON>(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(nID), IMAGE_ICON, 16, 16, 0));
  std::vector<COLORREF> pixels = IconPicture(hIcon).second;
  if (hIcon) DestroyIcon(hIcon);
  return pixels;
}

TEST_F(MainFrameExit, TheTrayIconComesWithAMinimisedWindowAndGoesWhenItIsRestored) {
  ASSERT_TRUE(Start("[Generic]\r\nUseTaskTray=1\r\nActiveTarnwick=1\r\nTrayIcon=3\r\n"));
  CMainFrame* pFrame = Frame();
  EXPECT_EQ(1, pFrame->SendMessage(WM_QUERY_ACTIVATE_INSTANCE));

  pFrame->ShowWindow(SW_MINIMIZE);
  // The high word of wParam marks the window as minimised, the low word as losing activation. The
  // icon is expected after both steps.
  pFrame->SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, TRUE), 0);
  EXPECT_TRUE(pFrame->GetTrayIcon()->IsShown());
  EXPECT_FALSE(pFrame->IsWindowVisible());
  EXPECT_NE("", DescribeTrayIcons());
  // The shell got the picture the TrayIcon setting chose, at 16 x 16.
  const std::vector<TrayIcon> shown = ShownTrayIcons();
  ASSERT_EQ(1u, shown.size());
  const auto [size, pixels] = IconPicture(shown[0].icon);
  EXPECT_EQ(16, size.cx);
  EXPECT_EQ(16, size.cy);
  // TrayIcon=3 must select the third picture. The next check keeps this one meaningful, since
  // identical resources would pass whatever was chosen.
  EXPECT_EQ(ResourceIconPixels(IDI_TRAY_ICON3), pixels);
  EXPECT_NE(ResourceIconPixels(IDI_TRAY_ICON2), pixels) << "the icons differ";

  // One message has to undo it all: the icon goes, and the window is visible, no longer minimised
  // and in the foreground.
  pFrame->SendMessage(WM_RESTORE_FROM_TRAY);
  EXPECT_FALSE(pFrame->GetTrayIcon()->IsShown());
  EXPECT_EQ("", DescribeTrayIcons());
  EXPECT_TRUE(pFrame->IsWindowVisible());
  EXPECT_FALSE(pFrame->IsIconic());
  EXPECT_EQ(pFrame->m_hWnd, GetForegroundWindow());
}

}  // namespace
}  // namespace tw::testing
