// twctl, the layer's command-line view of the desktop, run as another
// program would run it.
#include <spawn.h>

#include <cstdlib>
#include <vector>

#include "platform/testing/tool.h"
#include "xproc_fixture.h"

extern char** environ;

namespace tw::testing {
namespace {

std::string g_received;

// The results 7 and 1 are arbitrary marks that twctl has to print. The copied data is turned into
// text at once, as WM_COPYDATA lends it only while the message is handled; cbData sets the length,
// so a trailing NUL is kept too.
LRESULT CALLBACK Receiver(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    g_received += std::to_string(cds->dwData) + ":" + Escaped({static_cast<const char*>(cds->lpData), cds->cbData});
    return 7;
  }
  if (msg == WM_USER + 120) return 1;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class XprocTwctl : public XprocTest {
 protected:
  using Run = ToolRun;

  // Runs twctl on the test's desktop, answering what it sends meanwhile.
  Run Twctl(const std::vector<std::string>& args) {
    return RunTool(TW_TWCTL_PATH, args, folder.linux_of("desktop"), folder.linux_path(), [](const std::function<bool()>& ended) {
      return ServeOtherProcesses(ended, 10000);
    });
  }
};

TEST_F(XprocTwctl, ListsTheDesktopsWindows) {
  HWND a = Top("First", {0, 0, 100, 100});
  SetPropA(a, "Exemplar-Mutex", reinterpret_cast<HANDLE>(1));
  SetPropA(a, MAKEINTATOM(12), reinterpret_cast<HANDLE>(0x20));
  HWND b = Top("Second", {0, 0, 100, 100}, WS_OVERLAPPEDWINDOW);
  const std::string ids = " pid=" + std::to_string(getpid()) + " thread=" + std::to_string(GetCurrentThreadId());
  Run run = Twctl({"list"});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(Hex(HandleToValue(b)) + ids + " TestWindow \"Second\"\n" + Hex(HandleToValue(a)) + ids +
                " TestWindow \"First\" visible {#12=0x20 Exemplar-Mutex=0x1}\n",
            run.out);
}

TEST_F(XprocTwctl, SendsMessagesAndCopyData) {
  ASSERT_NE(0, Register("Receiver", Receiver));
  g_received.clear();
  HWND h = Top("Receiver", {0, 0, 100, 100}, WS_OVERLAPPEDWINDOW, "Receiver");
  const std::string hwnd = Hex(HandleToValue(h));

  struct Case {
    std::string_view name;
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  // The exit status separates a target that cannot be reached (1) from a command line that is not
  // understood (2).
  const Case kCases[] = {
      {"a send prints the result", {"send", hwnd, "WM_USER+120"}, 0, "1\n"},
      {"WM_COPYDATA carries the text and its NUL", {"copydata", hwnd, "http://example.com/", "3"}, 0, "7\n"},
      {"a window that does not exist", {"send", "0x7FFFFFF0", "WM_USER"}, 1, ""},
      {"not a number", {"send", hwnd, "WM_USER", "x"}, 2, ""},
      {"an unknown command", {"frobnicate"}, 2, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Run run = Twctl(c.args);
    EXPECT_EQ(c.status, run.status) << run.err;
    EXPECT_EQ(c.out, run.out);
    // Errors must say something on stderr, and a success must leave it empty.
    EXPECT_EQ(c.status != 0, !run.err.empty());
  }
  // Collected over all cases, so it also shows that the data arrived exactly once. The 3 is the
  // last argument, passed on as dwData.
  EXPECT_EQ("3:http://example.com/\\x00", g_received);
}

}  // namespace
}  // namespace tw::testing
