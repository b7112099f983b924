// The application: its loop with idle time, start and exit, closing the
// main frame, message boxes, the profile and the command line.
#include <cstdlib>
#include <cstring>

#include "mfc_fixture.h"
#include "platform/testing/msgbox.h"

namespace tw::testing {
namespace {

// Drives small CWinApp objects through AppRunner, or through AfxWinMain, and compares what the
// framework did with an expected text or value. The loop test has its handlers, OnIdle and
// ExitInstance write to one shared log, so a single string shows their order. The frame tests
// share an application whose switches make start-up fail or a close be refused, and a global flag
// tells when its heap-allocated frame is deleted. The later tests cover the profile file, the
// shell switches and the quoting of arguments. The log and the flag outlive a test, so they are
// reset before use.
CallLog g_app_log;

class CLoopWnd : public CWnd {
 protected:
  afx_msg LRESULT OnApp(WPARAM wp, LPARAM) {
    // The wParam tells the posted messages apart: 1 comes from InitInstance, 2 from the end of the
    // first idle round.
    g_app_log.Add(Fmt("msg %d", static_cast<int>(wp)));
    return 0;
  }
  afx_msg void OnTimer(UINT_PTR) {
    g_app_log.Add("timer");
    // The second tick stops the timer and posts quit code 7, which Run must return.
    if (++m_ticks == 2) {
      KillTimer(1);
      ::PostQuitMessage(7);
    }
  }
  int m_ticks = 0;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLoopWnd, CWnd)
  ON_MESSAGE(WM_APP, &CLoopWnd::OnApp)
  ON_WM_TIMER()
END_MESSAGE_MAP()

class CLoopApp : public CWinApp {
 public:
  CLoopWnd main;
  BOOL InitInstance() override {
    if (!main.CreateEx(0, nullptr, "main", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr)) return FALSE;
    m_pMainWnd = &main;
    // Posted, not sent, so it waits in the queue and "msg 1" is logged once the loop runs, ahead
    // of the first idle call.
    main.PostMessage(WM_APP, 1);
    return TRUE;
  }
  // Each time idle processing ends, something new arrives: a message, then
  // a timer that ends the loop at its second tick.
  BOOL OnIdle(LONG count) override {
    g_app_log.Add(Fmt("idle %d", static_cast<int>(count)));
    // The base class decides whether idle work goes on: TRUE for count 0 and FALSE for count 1
    // here, so a round logs "idle 0 / idle 1".
    const BOOL more = CWinApp::OnIdle(count);
    // m_rounds goes up only when a round ends, because && skips the increment while more is true.
    // The first round ends with 1 and posts message 2.
    if (!more && ++m_rounds == 1) main.PostMessage(WM_APP, 2);
    // Tests the count the line above has just raised, so the order of the two matters. The second
    // round ends with 2 and starts the timer; the third ends with 3 and adds nothing, leaving the
    // loop to wait for the second tick.
    if (!more && m_rounds == 2) main.SetTimer(1, 100, nullptr);
    return more;
  }
  int ExitInstance() override {
    g_app_log.Add("ExitInstance");
    return CWinApp::ExitInstance();
  }
  int m_rounds = 0;
};

TEST_F(MfcTest, RunIdlesWhenTheQueueIsEmptyAndEndsAtQuitWithItsCode) {
  g_app_log.lines.clear();
  CLoopApp app;
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  // Taken after Start, so the difference below covers the loop alone: two ticks of 100 ms make
  // 200.
  const auto start = clock.now_ms();
  EXPECT_EQ(7, runner.Run());
  EXPECT_EQ(
      "msg 1 / idle 0 / idle 1 / msg 2 / idle 0 / idle 1 / timer / idle 0 / idle 1 / timer / ExitInstance",
      g_app_log.Take());
  EXPECT_EQ(200u, clock.now_ms() - start);  // the loop waited for the timer on the manual clock
}

// --- the main frame ------------------------------------------------------------------------

bool g_frame_deleted = false;

class CTestFrame : public CFrameWnd {
 public:
  // The frame deletes itself after its window is destroyed, so a test must read this flag instead
  // of touching the frame pointer.
  ~CTestFrame() override { g_frame_deleted = true; }
};

class CFrameApp : public CWinApp {
 public:
  // The name given here is the caption the message box summaries begin with; the frame's own title
  // is "Frame".
  CFrameApp() : CWinApp("Exemplar") {}
  CTestFrame* frame = nullptr;
  BOOL fail_init = FALSE;
  BOOL save_all = TRUE;
  BOOL InitInstance() override {
    // Reset at each start, since an earlier test may have left it true.
    g_frame_deleted = false;
    frame = new CTestFrame;
    if (!frame->Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW)) return FALSE;
    m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    // A failure is reported after the frame exists and is the main window, so the framework has
    // something to clean up.
    return !fail_init;
  }
  // Code 3 differs from the normal 0 and so proves that this override supplied the exit code after
  // a failed start.
  int ExitInstance() override { return fail_init ? 3 : CWinApp::ExitInstance(); }
  // Stands in for asking the documents: FALSE refuses the close, and the frame must then stay
  // open.
  BOOL SaveAllModified() override { return save_all; }
};

TEST_F(MfcTest, FailedInitInstanceDestroysTheMainWindowAndRunsExitInstance) {
  CFrameApp app;
  app.fail_init = TRUE;
  AppRunner runner(app);
  EXPECT_FALSE(runner.Start());
  EXPECT_TRUE(g_frame_deleted);
  EXPECT_EQ(nullptr, app.m_pMainWnd);
  EXPECT_EQ(std::optional<int>(3), runner.exit_code());
}

TEST_F(MfcTest, ClosingTheMainFrameHidesDestroysAndQuits) {
  CFrameApp app;
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  MessageLog log;
  // The handle is watched before the close, because afterwards the frame object and its window are
  // gone.
  log.Watch(app.frame->m_hWnd, "frame");
  EXPECT_EQ(std::optional<int>(0), runner.Close());
  EXPECT_TRUE(g_frame_deleted);
  EXPECT_EQ(nullptr, app.m_pMainWnd);
  std::vector<ExpectedMessage> seen;
  // Keeps the four messages whose order matters; others sent during the close would make the
  // comparison depend on details not tested here.
  for (const LoggedMessage& m : log.messages())
    if (m.message == WM_CLOSE || m.message == WM_SHOWWINDOW || m.message == WM_DESTROY || m.message == WM_NCDESTROY)
      seen.push_back({"frame", m.message, m.wParam});
  // WM_SHOWWINDOW with FALSE between close and destroy shows that the frame is hidden while its
  // window still exists.
  static const ExpectedMessage kOrder[] = {
      {"frame", WM_CLOSE, 0}, {"frame", WM_SHOWWINDOW, FALSE}, {"frame", WM_DESTROY, 0}, {"frame", WM_NCDESTROY, 0}};
  EXPECT_EQ(Describe(kOrder), Describe(seen));
}

TEST_F(MfcTest, MainFrameStaysWhenTheDocumentsMayNotClose) {
  CFrameApp app;
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  app.save_all = FALSE;
  // No exit code means the application is still running. The same runner then closes it once
  // save_all is TRUE again.
  EXPECT_EQ(std::nullopt, runner.Close());
  EXPECT_FALSE(g_frame_deleted);
  EXPECT_TRUE(app.frame->IsWindowVisible());
  app.save_all = TRUE;
  EXPECT_EQ(std::optional<int>(0), runner.Close());
}

TEST_F(MfcTest, AppExitCommandClosesTheMainFrame) {
  CFrameApp app;
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  app.frame->SendMessage(WM_COMMAND, ID_APP_EXIT);
  EXPECT_FALSE(g_frame_deleted);  // the close is posted
  // Handles the posted close, which destroys the frame and leaves the quit message pending; Finish
  // then collects the exit code, 0.
  runner.Pump();
  EXPECT_TRUE(runner.quit_pending());
  EXPECT_EQ(0, runner.Finish());
  EXPECT_TRUE(g_frame_deleted);
}

TEST_F(MfcTest, MessageBoxesBelongToTheMainWindowAndGetTheDefaultIcon) {
  CFrameApp app;
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  struct Case {
    const char* name;
    UINT type;
    int answer;
    const char* summary;
  };
  // With no icon in the type, the buttons choose one: OK and OK/Cancel get the warning sign, the
  // Yes/No kinds the question mark, Retry/Cancel none. A given icon is kept.
  static constexpr Case kCases[] = {
      {"OK: exclamation", MB_OK, IDOK, "Exemplar: text [OK|WARNING] -> OK"},
      {"OK/Cancel: exclamation", MB_OKCANCEL, IDCANCEL, "Exemplar: text [OKCANCEL|WARNING] -> CANCEL"},
      {"Yes/No: question", MB_YESNO, IDNO, "Exemplar: text [YESNO|QUESTION] -> NO"},
      {"Yes/No/Cancel: question", MB_YESNOCANCEL, IDYES, "Exemplar: text [YESNOCANCEL|QUESTION] -> YES"},
      {"Retry/Cancel: none", MB_RETRYCANCEL, IDRETRY, "Exemplar: text [RETRYCANCEL] -> RETRY"},
      {"an icon given stays", MB_OK | MB_ICONERROR, IDOK, "Exemplar: text [OK|ERROR] -> OK"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new object per case, so shown() holds that case's box alone and index 0 is the right one.
    MessageBoxes boxes;
    boxes.Answer(c.answer, "text");
    EXPECT_EQ(c.answer, AfxMessageBox("text", c.type));
    EXPECT_EQ(c.summary, boxes.Summary());
    ASSERT_EQ(1u, boxes.shown().size());
    EXPECT_EQ(app.frame->m_hWnd, boxes.shown()[0].owner);
  }
}

// --- profile ---------------------------------------------------------------------------------

TEST_F(MfcTest, ProfileFunctionsUseTheProfileFile) {
  TempFolder folder;
  CWinApp app("Test");
  AppRunner runner(app);
  ASSERT_TRUE(runner.Start());
  // The application owns this name as a malloc block and releases it with free. The old name is
  // therefore freed here and the new one allocated the same way, with one byte more for the
  // terminator; a pointer into path would not do.
  std::free(const_cast<char*>(app.m_pszProfileName));
  const std::string path = folder.win("Docking.ini");
  app.m_pszProfileName = static_cast<char*>(std::malloc(path.size() + 1));
  std::memcpy(const_cast<char*>(app.m_pszProfileName), path.c_str(), path.size() + 1);

  EXPECT_TRUE(app.WriteProfileInt("Bars", "Count", -5));
  EXPECT_TRUE(app.WriteProfileString("Bars", "Name", "Standard"));
  // GetProfileInt returns an unsigned value, so the cast is needed to get -5 back.
  EXPECT_EQ(-5, static_cast<int>(app.GetProfileInt("Bars", "Count", 0)));
  EXPECT_EQ("Standard", app.GetProfileString("Bars", "Name"));
  EXPECT_EQ("dflt", app.GetProfileString("Bars", "Missing", "dflt"));
  EXPECT_EQ("", app.GetProfileString("Other", "Missing"));
  EXPECT_EQ(9, static_cast<int>(app.GetProfileInt("Other", "Missing", 9)));
  EXPECT_EQ("[Bars]\r\nCount=-5\r\nName=Standard\r\n", folder.read("Docking.ini"));

  const std::string long_value(10000, 'x');  // longer than any fixed buffer
  EXPECT_TRUE(app.WriteProfileString("Bars", "Long", long_value.c_str()));
  EXPECT_EQ(long_value, app.GetProfileString("Bars", "Long").str());

  // A null value removes the key, so the default comes back. A null key below removes the whole
  // section, and Count falls back to 0 from -5.
  EXPECT_TRUE(app.WriteProfileString("Bars", "Long", nullptr));
  EXPECT_EQ("gone", app.GetProfileString("Bars", "Long", "gone"));
  EXPECT_TRUE(app.WriteProfileString("Bars", nullptr, nullptr));
  EXPECT_EQ(0, static_cast<int>(app.GetProfileInt("Bars", "Count", 0)));
}

// --- command line ----------------------------------------------------------------------------

const char* ShellCommandName(int command) {
  switch (command) {
    case CCommandLineInfo::FileNew: return "FileNew";
    case CCommandLineInfo::FileOpen: return "FileOpen";
    case CCommandLineInfo::FilePrint: return "FilePrint";
    case CCommandLineInfo::FilePrintTo: return "FilePrintTo";
    case CCommandLineInfo::FileDDE: return "FileDDE";
    case CCommandLineInfo::AppRegister: return "AppRegister";
    case CCommandLineInfo::AppUnregister: return "AppUnregister";
    case CCommandLineInfo::FileNothing: return "FileNothing";
    default: return "?";
  }
}

// Names the command, then adds just the fields that differ from a fresh CCommandLineInfo, so an
// unexpected switch shows up as extra text. "/Embedding" gives "FileNew embedded nosplash".
std::string Parsed(const CCommandLineInfo& info) {
  std::string s = ShellCommandName(info.m_nShellCommand);
  if (!info.m_strFileName.IsEmpty()) s += " file=" + info.m_strFileName.str();
  if (!info.m_strPrinterName.IsEmpty()) s += " printer=" + info.m_strPrinterName.str();
  if (!info.m_strDriverName.IsEmpty()) s += " driver=" + info.m_strDriverName.str();
  if (!info.m_strPortName.IsEmpty()) s += " port=" + info.m_strPortName.str();
  if (info.m_bRunEmbedded) s += " embedded";
  if (info.m_bRunAutomated) s += " automated";
  if (!info.m_bShowSplash) s += " nosplash";
  return s;
}

TEST_F(MfcTest, ParseCommandLineKnowsTheFrameworksSwitches) {
  struct Case {
    const char* name;
    const char* command_line;
    const char* parsed;
  };
  // A switch that is not recognised is dropped but the words after it still count: "/P doc.txt"
  // loses /P and opens doc.txt. After /pt the words are taken by position as file, printer, driver
  // and port.
  static constexpr Case kCases[] = {
      {"nothing", "", "FileNew"},
      {"a file opens", "http://a/", "FileOpen file=http://a/"},
      {"only the first file counts", "a b", "FileOpen file=a"},
      {"quoted", "\"two words\"", "FileOpen file=two words"},
      // OLE switches, any case, either prefix
      {"embedding", "/Embedding", "FileNew embedded nosplash"},
      {"automation, dash, lower case", "-automation", "FileNew automated nosplash"},
      {"unregister", "/Unregserver", "AppUnregister"},
      {"register, capitals", "/REGSERVER", "AppRegister"},
      // shell switches, exact case
      {"print", "/p doc.txt", "FilePrint file=doc.txt"},
      {"print is case-sensitive", "/P doc.txt", "FileOpen file=doc.txt"},
      {"print to", "/pt doc.txt Printer Driver Port", "FilePrintTo file=doc.txt printer=Printer driver=Driver port=Port"},
      {"dde", "/dde", "FileDDE"},
      // the program's own switches are not the framework's
      {"unknown switches are ignored", "/u:me http://a/ /u", "FileOpen file=http://a/"},
  };
  CWinApp app("Test");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    AppRunner runner(app, c.command_line);
    // A fresh info per case, since parsing fills in fields and would otherwise carry a file name
    // or flag into the next one.
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(c.parsed, Parsed(info));
  }
}

TEST_F(MfcTest, ProcessShellCommandOfNothingDoesNothing) {
  CWinApp app("Test");
  CCommandLineInfo info;
  info.m_nShellCommand = CCommandLineInfo::FileNothing;
  EXPECT_TRUE(app.ProcessShellCommand(info));
}

class CArgsApp : public CWinApp {
 public:
  std::string command_line;
  int argc = 0;
  int show = 0;
  // Copies what the framework set up before this call, then returns FALSE so that no message loop
  // runs and AfxWinMain returns ExitInstance's 9.
  BOOL InitInstance() override {
    command_line = m_lpCmdLine;
    argc = __argc;
    show = m_nCmdShow;
    return FALSE;
  }
  int ExitInstance() override { return 9; }
};

TEST_F(MfcTest, ProcessEntryQuotesTheArgumentsIntoTheCommandLine) {
  // AfxWinMain replaces these globals with the test's arguments. They are put back below, because
  // argv is a local vector and its pointers end with the test.
  const int saved_argc = __argc;
  char** const saved_argv = __argv;
  const char* args[] = {"prog", "a b", "say \"hi\"", "end\\", "x\\\\y", ""};
  std::vector<char*> argv;
  for (const char* a : args) argv.push_back(const_cast<char*>(a));
  argv.push_back(nullptr);
  CArgsApp app;
  EXPECT_EQ(9, AfxWinMain(6, argv.data()));
  EXPECT_EQ(R"("a b" "say \"hi\"" end\ x\\y "")", app.command_line);
  EXPECT_EQ(6, app.argc);
  EXPECT_EQ(SW_SHOWNORMAL, app.show);
  __argc = saved_argc;
  __argv = saved_argv;
  // Split by the platform's rules, the command line gives the arguments back.
  AppRunner runner(app, app.command_line);
  ASSERT_EQ(6, __argc);
  // Starts at 1 because args[0], the program name, is not part of the command line.
  for (int i = 1; i < 6; ++i) EXPECT_STREQ(args[i], __argv[i]);
}

}  // namespace
}  // namespace tw::testing
