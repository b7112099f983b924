// A real program on the manual clock (TWPLATFORM_MANUAL_CLOCK=1): its
// timers and its clock stand still until the channel advances them, each
// timer then fires at its own tick in order, and its local time can be set.
#include "control_fixture.h"

namespace tw::testing {
namespace {

class ControlClock : public UserTest {
 protected:
  ProgramUnderTest program{TW_TWDEMO_PATH};

  // Starts the demo; its frame.
  HWND Start(bool manual) {
    if (manual) program.SetEnv("TWPLATFORM_MANUAL_CLOCK", "1");
    first = program.Start();
    HWND frame = program.WaitForWindow("TwDemoFrame", "TwDemo-Instance");
    if (!frame || !program.WaitForChannel(first)) return nullptr;
    return frame;
  }
  std::string Pane(int pane) {
    ControlClient control = program.Control(first);
    const std::vector<WindowLine> tree = control.Tree();
    const WindowLine* status = FindLine(tree, "msctls_statusbar32");
    if (!status) return "(no status bar)";
    const std::string text = control.Describe(status->hwnd).text;
    const std::optional<std::string> value = DescribedValue(text, "pane " + std::to_string(pane));
    return value ? Unquote(value->substr(0, value->find(" right="))) : "(none)";
  }
  pid_t first = -1;
};

TEST_F(ControlClock, TimersFireOnlyWhenAdvancedEachAtItsTickInOrder) {
  HWND frame = Start(true);
  ASSERT_TRUE(frame) << program.failure();
  ControlClient control = program.Control(first);
  ASSERT_TRUE(control.Command(frame, 203));
  // Real time passing changes nothing.
  ASSERT_TRUE(control.Idle());
  EXPECT_EQ("", Pane(1));
  const ControlAnswer first_step = control.Advance(1000);
  ASSERT_TRUE(first_step) << first_step.text;
  EXPECT_EQ(0u, first_step.text.rfind("ticks 101000 local ", 0)) << first_step.text;
  // Armed at tick 100000: timer 1 at 300, 600, 900, timer 2 at 500, 1000.
  EXPECT_EQ("1@100300 2@100500 1@100600 1@100900 2@101000", Pane(1));
  ASSERT_TRUE(control.Advance(200));
  EXPECT_EQ("1@100300 2@100500 1@100600 1@100900 2@101000 1@101200", Pane(1));
}

TEST_F(ControlClock, TheLocalTimeIsSetAndFollowsTheTicks) {
  HWND frame = Start(true);
  ASSERT_TRUE(frame) << program.failure();
  ControlClient control = program.Control(first);
  const ControlAnswer set = control.SetLocalTime("2027-01-04 23:59:30");
  ASSERT_TRUE(set) << set.text;
  EXPECT_EQ("ticks 100000 local 2027-01-04 23:59:30.000", set.text);
  ASSERT_TRUE(control.Advance(45000));
  ASSERT_TRUE(control.Command(frame, 204));
  EXPECT_EQ("2027-01-05 00:00:15", Pane(0));
  EXPECT_EQ("ticks 145000 local 2027-01-05 00:00:15.000", control.SetLocalTime("").text);
  for (const char* bad : {"2027-13-01 00:00:00", "yesterday", "2027-01-04"})
    EXPECT_EQ(2, control.SetLocalTime(bad).status) << bad;
}

TEST_F(ControlClock, TheRealClockRefusesToBeAdvanced) {
  HWND frame = Start(false);
  ASSERT_TRUE(frame) << program.failure();
  const ControlAnswer a = program.Control(first).Advance(1000);
  EXPECT_EQ(3, a.status) << a.text;
}

}  // namespace
}  // namespace tw::testing
