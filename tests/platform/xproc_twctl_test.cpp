// twctl, the layer's command-line view of the desktop, run as another
// program would run it.
#include <spawn.h>

#include <cstdlib>
#include <vector>

#include "xproc_fixture.h"

extern char** environ;

namespace tw::testing {
namespace {

std::string g_received;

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
  struct Run {
    int status = -1;
    std::string out, err;
  };

  // Runs twctl on the test's desktop, answering what it sends meanwhile.
  Run Twctl(const std::vector<std::string>& args) {
    std::vector<std::string> env_text{"TWPLATFORM_DESKTOP=" + folder.linux_of("desktop")};
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("TWPLATFORM_DESKTOP=", 0) != 0) env_text.emplace_back(*e);
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> argv_text{TW_TWCTL_PATH};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string out = folder.linux_of("out.txt"), err = folder.linux_of("err.txt");
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    Run run;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), env.data()) != 0) return run;
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    bool ended = ServeOtherProcesses([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10000);
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return run;
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = folder.read("out.txt");
    run.err = folder.read("err.txt");
    return run;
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
    EXPECT_EQ(c.status != 0, !run.err.empty());
  }
  EXPECT_EQ("3:http://example.com/\\x00", g_received);
}

}  // namespace
}  // namespace tw::testing
