// The driver's own code does not depend on GoogleTest.
#define TW_TESTING_NO_GTEST
#include "platform/testing/mfc.h"

#include <stdexcept>

#include "mfc/internal/wnd_state.h"
#include "platform/testing/msgbox.h"
#include "platform/testing/user.h"
#include "shell/internal/launch.h"

namespace tw::testing {

AppRunner::AppRunner(CWinApp& app, std::string command_line, int show)
    : m_app(app), m_command_line(std::move(command_line)), m_show(show), m_saved_argc(__argc), m_saved_argv(__argv) {
  // Checked before anything global is changed, since the destructor does not run when the
  // constructor throws.
  if (AfxGetApp() != &app) throw std::logic_error("AppRunner: the application is not the current one");
  char path[MAX_PATH] = "";
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  // The module path goes first, as in a normal argv, and is quoted because it may contain spaces.
  m_args = tw::detail::split_command_line("\"" + std::string(path) + "\" " + m_command_line);
  // The pointers refer to the strings in m_args, which must not change while __argv is in use.
  for (std::string& a : m_args) m_argv.push_back(a.data());
  m_argv.push_back(nullptr);
  __argc = static_cast<int>(m_args.size());
  __argv = m_argv.data();
}

AppRunner::~AppRunner() {
  // Started but never finished: the window, the queued messages and the application are taken down
  // here.
  if (m_started && !m_exit) {
    if (m_app.m_pMainWnd && m_app.m_pMainWnd->m_hWnd) m_app.m_pMainWnd->DestroyWindow();
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // ExitInstance in MFC takes its result from m_msgCur, so the quit message is kept there.
      if (msg.message == WM_QUIT) m_app.m_msgCur = msg;
    }
    End(m_app.ExitInstance());
  }
  __argc = m_saved_argc;
  __argv = m_saved_argv;
}

void AppRunner::End(int code) {
  // A set m_exit also marks the run as finished: Close, Finish and Run then return it, and the
  // destructor skips the shutdown.
  m_exit = code;
  AfxWinTerm();
}

bool AppRunner::Start() {
  if (m_started) throw std::logic_error("AppRunner::Start: already started");
  // Set first, so the destructor still cleans up if initialisation throws.
  m_started = true;
  if (!AfxWinInit(nullptr, nullptr, m_command_line.data(), m_show) || !m_app.InitApplication()) {
    End(-1);
    return false;
  }
  if (!m_app.InitInstance()) {
    if (m_app.m_pMainWnd && m_app.m_pMainWnd->m_hWnd) m_app.m_pMainWnd->DestroyWindow();
    End(m_app.ExitInstance());
    return false;
  }
  return true;
}

bool AppRunner::quit_pending() const {
  MSG msg;
  // The message stays in the queue for Finish to fetch.
  return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) && msg.message == WM_QUIT;
}

void AppRunner::Idle() {
  LONG count = 0;
  MSG msg;
  // OnIdle returns zero when it has no more to do; a waiting message ends idling as well.
  while (m_app.OnIdle(count++))
    if (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) break;
}

void AppRunner::Pump() {
  // Idle work may post messages and messages may bring idle work, so both repeat until the queue
  // stays empty. The limit turns endless posting into an exception.
  for (int rounds = 0; rounds < 1000; ++rounds) {
    PumpMessages();
    if (quit_pending()) return;
    Idle();
    MSG msg;
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) return;
  }
  throw std::runtime_error("AppRunner::Pump: idle processing never ends posting");
}

std::optional<int> AppRunner::Close() {
  if (m_exit) return m_exit;
  if (m_app.m_pMainWnd && m_app.m_pMainWnd->m_hWnd) m_app.m_pMainWnd->PostMessage(WM_CLOSE);
  Pump();
  // No pending quit means that the application did not end, for instance because it refused to
  // close.
  if (!quit_pending()) return std::nullopt;
  return Finish();
}

int AppRunner::Finish() {
  if (m_exit) return *m_exit;
  // Without a pending WM_QUIT the GetMessageA below would block.
  if (!quit_pending()) throw std::logic_error("AppRunner::Finish: no WM_QUIT is pending");
  MSG msg;
  ::GetMessageA(&msg, nullptr, WM_QUIT, WM_QUIT);
  m_app.m_msgCur = msg;
  End(m_app.ExitInstance());
  return *m_exit;
}

int AppRunner::Run() {
  if (m_exit) return *m_exit;
  // CWinApp::Run calls ExitInstance itself, so only its result is passed on.
  End(m_app.Run());
  return *m_exit;
}

size_t TemporaryWindowObjects() { return tw::mfc::wnd_state().temp_windows.size(); }
size_t TemporaryMenuObjects() { return tw::mfc::wnd_state().temp_menus.size(); }

}  // namespace tw::testing
