// twctl's commands over the control channel, run as a person runs them.
#include "control_fixture.h"

namespace tw::testing {
namespace {

// Runs the twctl tool as a process of its own against a demo window served by a child process, and
// checks exit status, output and error text. The fixture starts the child and learns its frame; a
// test then builds command lines from the child's pid and window handles. Commands act on the same
// living child, so what one changes, later ones in the test see. Some results are also read
// directly through a ControlClient, without the tool.
class ControlTwctl : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    RegisterDemoClass();
    // Forked once the harness has set the desktop, so the child shares it.
    child = std::make_unique<ChildProcess>(ServeDemo);
    frame = DemoFrame(*child);
    ASSERT_TRUE(frame);
  }

  using Run = ToolRun;
  // Waits for the tool to finish and returns its status, output and error text.
  Run Twctl(std::vector<std::string> args) { return RunTool(tool, args); }
  std::string Pid() const { return std::to_string(child->pid()); }

  ProgramUnderTest tool{TW_TWCTL_PATH};
  std::unique_ptr<ChildProcess> child;
  HWND frame = nullptr;
};

TEST_F(ControlTwctl, CommandsReachEveryWindowOfTheProcess) {
  const std::vector<WindowLine> tree = ControlClient(static_cast<DWORD>(child->pid())).Tree();
  const WindowLine* edit = FindLine(tree, "Edit");
  const WindowLine* status = FindLine(tree, "msctls_statusbar32");
  ASSERT_TRUE(edit && status);
  const std::string e = Hex(HandleToValue(edit->hwnd)), f = Hex(HandleToValue(frame));
  struct Case {
    std::string_view name;
    std::vector<std::string> args;
    int status;
    std::string out;  // a line the output holds ("" : no output)
  };
  // The rows run in order against one child and build on each other: "hi" is typed before it is
  // described, command 200 is posted before the status pane is read, and the clipboard is set
  // before it is read. Status 1 stands for a request that could not be met, 2 for a command line
  // that is wrong in itself.
  const Case kCases[] = {
      {"the tree, children indented", {"tree", Pid()}, 0, "  " + e + " \"Edit\" \"\" id=100 "},
      {"every process's tree", {"tree", "all"}, 0, "pid=" + Pid() + "\n" + f + " \"DemoFrame\" \"Demo\" "},
      {"text set in a child window", {"send", e, "0x000C"}, 1, ""},  // WM_SETTEXT needs its text
      {"a send to a child window", {"send", e, "WM_USER+21"}, 0, "0\n"},
      {"typing into the focus", {"type", Pid(), "hi"}, 0, "done\n"},
      {"what the edit holds", {"describe", e}, 0, "text \"hi\"\n"},
      {"a command posted", {"command", f, "200"}, 0, "done\n"},
      {"a post to a child window", {"post", e, "WM_USER+21"}, 0, "posted\n"},
      {"the status pane it changed", {"describe", Hex(HandleToValue(status->hwnd))}, 0, "pane 0 \"command 200\""},
      {"keys", {"keys", Pid(), "End Backspace"}, 0, "done\n"},
      {"the focus", {"focus", Pid()}, 0, "focus " + e + " active " + f},
      {"no message box", {"box", Pid()}, 1, ""},
      {"no chooser", {"chooser", Pid()}, 1, ""},
      {"the clipboard set", {"set-clipboard", Pid(), "copied"}, 0, "sequence "},
      {"the clipboard read", {"clipboard", Pid()}, 0, "text \"copied\"\n"},
      {"one format's bytes", {"clipboard", Pid(), "CF_TEXT"}, 0, "copied"},
      {"a window nobody has", {"describe", "0x7FFFFFF0"}, 1, ""},
      {"keys that name no key", {"keys", Pid(), "Ctrl+Nope"}, 1, ""},
      {"the pointer moved", {"move", f, "10", "10"}, 0, "done\n"},
      {"the real clock is not advanced", {"advance", Pid(), "100"}, 1, ""},
      {"an advance without a time", {"advance", Pid()}, 2, ""},
      {"the real clock's local time is not set", {"set-time", Pid(), "2027-01-04 12:00:00"}, 1, ""},
      {"not a process", {"tree", "me"}, 2, ""},
      {"no snapshot file named", {"snapshot", f}, 2, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Run run = Twctl(c.args);
    EXPECT_EQ(c.status, run.status) << run.err << tool.failure();
    // A substring is enough, since handles and geometry around it vary from run to run.
    if (!c.out.empty()) EXPECT_NE(std::string::npos, run.out.find(c.out)) << run.out;
    // Error text has to appear exactly when the status is not 0, so a silent failure and a noisy
    // success both fail here.
    EXPECT_EQ(c.status != 0, !run.err.empty()) << run.err;
  }
  // "hi" lost its last character to End and Backspace; the "h" left over also shows that the
  // refused "Ctrl+Nope" and the later rows did not alter the text.
  const ControlAnswer now = ControlClient(static_cast<DWORD>(child->pid())).Describe(edit->hwnd);
  EXPECT_EQ("\"h\"", DescribedValue(now.text, "text").value_or("(none)"));
}

TEST_F(ControlTwctl, TheLogCommands) {
  const std::string f = Hex(HandleToValue(frame));
  EXPECT_EQ(0, Twctl({"log", "start", Pid(), f, "-m", "0x0111"}).status);
  EXPECT_EQ(0, Twctl({"command", f, "200"}).status);
  Run read = Twctl({"log", "read", Pid()});
  EXPECT_EQ(0, read.status) << read.err;
  // Command 200 is 0xC8 in wp. The whole output is compared, so a message outside the -m filter
  // would fail the test.
  EXPECT_EQ(f + " posted 0x0111 WM_COMMAND wp=0xC8 lp=0x0\n", read.out);
  EXPECT_EQ(0, Twctl({"log", "stop", Pid()}).status);
  EXPECT_EQ(2, Twctl({"log", "begin", Pid()}).status);
}

TEST_F(ControlTwctl, WaitAndIdle) {
  const std::string f = Hex(HandleToValue(frame));
  // The command starts a chain of posts; idle comes once it has run.
  EXPECT_EQ(0, Twctl({"command", f, "205"}).status);
  Run idle = Twctl({"idle", Pid()});
  EXPECT_EQ(0, idle.status) << idle.err;
  EXPECT_EQ("idle\n", idle.out);
  Run chain = Twctl({"wait", Pid(), "window class \"msctls_statusbar32\"", "no-window text \"Late\""});
  EXPECT_EQ(0, chain.status) << chain.err;
  // The leading newline shows that this is not the first line: the answer follows the order of the
  // conditions, with the status bar's window before it.
  EXPECT_NE(std::string::npos, chain.out.find("\nno window matches\n")) << chain.out;
  // -t bounds the wait; what the process showed is the error.
  Run late = Twctl({"-t", "50", "wait", Pid(), "window text \"Late\""});
  // A wait that times out ends with 1, like other requests that were not met.
  EXPECT_EQ(1, late.status);
  EXPECT_EQ("twctl: timed out: not yet no window matches\n", late.err);
  // A missing condition or a surplus word is a wrong command line and gives 2; "sunrise" has the
  // right form but names no condition, and gives 1.
  EXPECT_EQ(2, Twctl({"wait", Pid()}).status);
  EXPECT_EQ(2, Twctl({"idle", Pid(), "now"}).status);
  EXPECT_EQ(1, Twctl({"wait", Pid(), "sunrise"}).status);
}

}  // namespace
}  // namespace tw::testing
