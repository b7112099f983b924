// A signal that asks the process to end (Ctrl+C, SIGTERM, SIGHUP) ends the
// Windows session for the process: every top-level window is asked and then
// told that the session ends, and the process ends with code 0. Each case
// runs in a child process of its own (a death test), since the process does
// not come back.
#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "user_fixture.h"

namespace tw::testing {
namespace {

LRESULT CALLBACK ReportingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_QUERYENDSESSION && msg != WM_ENDSESSION && msg != WM_CLOSE && msg != WM_DESTROY)
    return DefWindowProcA(hwnd, msg, wp, lp);
  char title[32] = {};
  GetWindowTextA(hwnd, title, sizeof title);
  if (msg == WM_QUERYENDSESSION)
    std::fprintf(stderr, "query %s 0x%lx\n", title, static_cast<unsigned long>(lp));
  if (msg == WM_ENDSESSION)
    std::fprintf(stderr, "end %s %d 0x%lx\n", title, static_cast<int>(wp), static_cast<unsigned long>(lp));
  if (msg == WM_CLOSE || msg == WM_DESTROY) std::fprintf(stderr, "closed %s\n", title);
  // The end cannot be refused: this answer changes nothing.
  if (msg == WM_QUERYENDSESSION) return FALSE;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class SessionEndDeathTest : public UserTest {
 protected:
  // Two top-level windows (one hidden) and a child, then the signal; the
  // loop looks at its queue once.
  static void RaiseWithWindows(int sig, bool modal_loop) {
    Register("Reporting", ReportingProc);
    HWND first = Top("first", {0, 0, 100, 100}, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "Reporting");
    Top("hidden", {0, 0, 100, 100}, WS_OVERLAPPEDWINDOW, "Reporting");
    Child(first, 5, {0, 0, 10, 10}, WS_CHILD | WS_VISIBLE, "Reporting", "child");
    EndSessionOnSignals();
    raise(sig);
    std::fprintf(stderr, "raised\n");
    MSG msg;
    if (modal_loop) {
      // A loop of its own, as a modal dialog runs: it gets nothing back.
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    } else {
      PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
    std::fprintf(stderr, "still running\n");
    std::exit(3);
  }
};

TEST_F(SessionEndDeathTest, EachSignalAsksThenEndsEveryTopLevelWindowAndExitsWithZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Both windows, in Z order (the hidden one was made last, so it is on
  // top), are asked before either is told; the child window is neither; no
  // window is closed or destroyed by the program's code.
  const char* kExpected =
      "^raised\nquery hidden 0x40000000\nquery first 0x40000000\n"
      "end hidden 1 0x40000000\nend first 1 0x40000000\n$";
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    EXPECT_EXIT(RaiseWithWindows(sig, false), ::testing::ExitedWithCode(0), kExpected);
  }
  EXPECT_EXIT(RaiseWithWindows(SIGTERM, true), ::testing::ExitedWithCode(0), kExpected);
}

TEST_F(SessionEndDeathTest, WithoutTheHandlersASignalKeepsItsDefaultReaction) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        raise(SIGTERM);
        std::exit(3);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace tw::testing
