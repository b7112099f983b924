// A second start hands its arguments to the running instance and ends
// without touching the user folder.
#include "e2e_fixture.h"

namespace tw::testing {
namespace {

constexpr unsigned kRestoreFromTray = WM_USER + 118;
constexpr unsigned kQueryActivate = WM_USER + 120;

// Each copy carries its text with the terminating NUL.
std::string Z(const char* text) { return std::string(text) + '\0'; }

class SecondStartTest : public TarnwickTest {
 protected:
  // Runs a second start with the arguments and returns what the running
  // instance's main window received meanwhile.
  LoggedMessages SecondStart(HWND main, const std::vector<std::string>& args) {
    ControlClient control = program.Control(first);
    EXPECT_TRUE(control.LogStart({main}, {WM_COPYDATA, kRestoreFromTray, kQueryActivate}));
    const pid_t second = program.Start(args);
    EXPECT_GT(second, 0) << program.failure();
    const std::optional<int> code = program.WaitForExit(second);
    EXPECT_TRUE(code) << program.failure();
    EXPECT_EQ(0, code.value_or(-1)) << program.Errors(second);
    // The channel answers after the sends it served: the log is complete.
    LoggedMessages got = ParseLog(control.LogRead().text);
    EXPECT_TRUE(control.LogStop());
    return got;
  }
};

TEST_F(SecondStartTest, ArgumentsArriveOneCopyEachAfterTheActivateMark) {
  ReturningUser();
  HWND main = StartMain();
  ASSERT_TRUE(main) << program.Report();
  const auto before = FilesBelow(program.program_folder());

  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> copied;
    std::vector<unsigned> numbers;
  } cases[] = {
      {"two addresses in order",
       {"http://one.example/", "C:\\pages\\two.url"},
       {Z("%activate"), Z("http://one.example/"), Z("C:\\pages\\two.url")},
       {kQueryActivate, WM_COPYDATA, WM_COPYDATA, WM_COPYDATA}},
      {"another user's switch is never handed over",
       {"/u:other", "http://three.example/"},
       {Z("%activate"), Z("http://three.example/")},
       {kQueryActivate, WM_COPYDATA, WM_COPYDATA}},
      {"no arguments asks for the restore",
       {},
       {Z("%activate")},
       {kQueryActivate, WM_COPYDATA, kRestoreFromTray}},
      {"an automation start hands nothing over", {"/Automation"}, {}, {}},
      {"nor does one for embedding, with an address", {"-Embedding", "http://four.example/"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LoggedMessages got = SecondStart(main, c.args);
    EXPECT_EQ(c.copied, got.copied);
    EXPECT_EQ(c.numbers, got.numbers);
  }
  // A handed-over start writes nothing: no user folder for "other", no
  // file changed.
  EXPECT_EQ(before, FilesBelow(program.program_folder()));
  EXPECT_TRUE(program.Running(first));
}

TEST_F(SecondStartTest, AStartWhileTheFirstIsAtItsWelcomeWaitsAndItsAddressOpensAsATab) {
  // A new user folder: the first instance asks its welcome question before
  // it has a main window to hand over to.
  first = program.Start();
  ASSERT_GT(first, 0) << program.failure();
  HWND welcome = program.WaitForCaption("Welcome to Tarnwick!");
  ASSERT_TRUE(welcome) << program.Report();
  ASSERT_TRUE(program.WaitForChannel(first)) << program.failure();
  ControlClient control = program.Control(first);
  ASSERT_TRUE(control.LogStart({}, {WM_COPYDATA}));

  const std::string page = Page("Late");
  const pid_t second = program.Start({page});
  ASSERT_GT(second, 0) << program.failure();
  ASSERT_TRUE(control.Command(welcome, IDOK));
  HWND question = program.WaitForCaption("Default Browser");
  ASSERT_TRUE(question) << program.Report();
  ASSERT_TRUE(control.Command(question, IDCANCEL));

  const std::optional<int> code = program.WaitForExit(second);
  ASSERT_TRUE(code) << program.failure();
  EXPECT_EQ(0, *code) << program.Errors(second);
  const LoggedMessages got = ParseLog(control.LogRead().text);
  EXPECT_EQ((std::vector<std::string>{Z("%activate"), Z(page.c_str())}), got.copied);
  // The address is a tab of the first instance now.
  const std::vector<WindowLine> tree = control.Tree();
  const WindowLine* client = FindLine(tree, "MDIClient");
  ASSERT_TRUE(client) << control.TreeText().text;
  int tabs = 0;
  for (const WindowLine& line : tree) tabs += line.parent == client->hwnd;
  EXPECT_EQ(1, tabs) << control.TreeText().text;
  EXPECT_TRUE(program.Running(first));
}

}  // namespace
}  // namespace tw::testing
