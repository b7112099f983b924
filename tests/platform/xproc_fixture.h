#pragma once
// Shared set-up of the cross-process tests: a desktop of the test's own, a
// forked child process that talks to the test in lines, and a child window
// that reports what it receives.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/testing/child.h"
#include "platform/testing/xproc.h"
#include "user_fixture.h"

namespace tw::testing {

std::string Hex(DWORD v);
HWND ParseHandle(const std::string& text);
// Bytes as the child reports them: printable ASCII as is, others as \xNN;
// more than 64 as their length and a hash.
std::string Escaped(std::string_view bytes);

// The child's window ("XprocChild"). It tells the test, one line each:
//   WM_COPYDATA            "copydata tag=<dwData> size=<cbData> <escaped bytes>"   returns TRUE
//   WM_USER + 2 (posted)   "posted <wParam>"
//   WM_USER + 118          "restore"
//   WM_USER + 120          "query"                                                 returns 1
//   WM_ACTIVATE (active)   "activate"
// and answers WM_USER + 1 with wParam + lParam, WM_USER + 3 with what the
// window wParam answers to WM_USER + 4, plus 1 ("back <result>" told first),
// WM_USER + 5 with InSendMessage(); WM_USER + 6 runs a modal loop until
// WM_USER + 7 comes (answered 77), then tells "modal ended"; WM_USER + 9
// ends the child at once.
// WM_DESTROY ends the loop.
constexpr const char* kChildClass = "XprocChild";

class XprocTest : public UserTest {
 protected:
  void SetUp() override;
  // A child that makes its window ("Child window", visible, with the
  // property "Exemplar-Mutex" = 1, minimized when asked), tells "ready
  // <handle>" and runs its loop until the window goes.
  static int ServeWindow(ChildProcess& me, bool minimized = false);
  // The window of a ServeWindow child once it is ready (what it told
  // before is skipped); NULL when it did not come up.
  HWND ChildWindow(ChildProcess& child);

  TempFolder folder;
  ScopedDesktopFolder desktop{folder.linux_of("desktop")};
};

}  // namespace tw::testing
