#pragma once
// Test driver of the framework: an application run step by step instead of
// through a real main(), and what the framework holds for the thread.
//
//   tw::testing::ManualClock clock;
//   tw::testing::UserSession session;
//   CTestApp app;                              // becomes AfxGetApp()
//   tw::testing::AppRunner runner(app, "/u:test http://a/");
//   ASSERT_TRUE(runner.Start());               // InitApplication, InitInstance
//   runner.Pump();                             // messages, then idle time, as Run does
//   clock.advance(1000);                       // timers, through the app's pre-translation
//   EXPECT_EQ(std::optional<int>(0), runner.Close());  // WM_CLOSE ... WM_QUIT, ExitInstance
//
// While the runner lives, __argc / __argv hold the program's path and the
// arguments split from the command line by the platform's rules, and every
// message the test driver dispatches (PumpMessages, ManualClock::advance)
// goes through the application's PreTranslateMessage first, as in Run. Make
// the runner after the UserSession (the session's reset forgets the
// pre-translation).
#include <optional>
#include <string>
#include <vector>

#include <afxwin.h>

namespace tw::testing {

class AppRunner {
 public:
  // app must be the current application (the one constructed last).
  explicit AppRunner(CWinApp& app, std::string command_line = {}, int show = SW_SHOWNORMAL);
  // An application still running is ended: its main window is destroyed
  // and ExitInstance runs.
  ~AppRunner();
  AppRunner(const AppRunner&) = delete;
  AppRunner& operator=(const AppRunner&) = delete;

  // AfxWinInit, InitApplication, InitInstance. When InitInstance fails the
  // framework's clean-up runs (the main window is destroyed, ExitInstance)
  // and exit_code() holds its result.
  bool Start();
  // Dispatches what is pending, then runs the idle processing (OnIdle with
  // 0, 1, ... until it returns FALSE or something is pending), and again
  // until nothing is left. Stops before WM_QUIT.
  void Pump();
  // Only the idle processing, from count 0.
  void Idle();
  // WM_QUIT is pending: the loop would end now.
  bool quit_pending() const;
  // Posts WM_CLOSE to the main window and pumps; when that brings WM_QUIT,
  // finishes (Finish). nullopt when the application keeps running.
  std::optional<int> Close();
  // Takes the pending WM_QUIT, runs ExitInstance and returns its result.
  int Finish();
  // The application's own loop (Run) until WM_QUIT; for a test that has
  // arranged the end.
  int Run();
  std::optional<int> exit_code() const { return m_exit; }

 private:
  void End(int code);
  CWinApp& m_app;
  std::string m_command_line;
  int m_show;
  std::vector<std::string> m_args;
  std::vector<char*> m_argv;
  int m_saved_argc;
  char** m_saved_argv;
  bool m_started = false;
  std::optional<int> m_exit;
};

// The temporary CWnd / CMenu objects FromHandle made since the last idle
// time.
size_t TemporaryWindowObjects();
size_t TemporaryMenuObjects();

}  // namespace tw::testing
