// The harness that starts a real program of the layer: its program folder,
// its desktop, second starts, the channel, and waits that end cleanly.
#include "control_fixture.h"

namespace tw::testing {
namespace {

// Starts the demo program as a real process and checks what the harness reports about it: windows,
// captions, the control channel, exit codes and files. A test that talks to the program starts it,
// waits for its window, then for its channel, and uses a client from there on; failure() supplies
// the text shown when a wait gives nothing. Tests share no program, since googletest builds a
// fresh fixture for each.
class ControlProgram : public UserTest {
 protected:
  ProgramUnderTest program{TW_TWDEMO_PATH};
};

TEST_F(ControlProgram, TheProgramRunsAndEndsWithItsCode) {
  const pid_t first = program.Start();
  ASSERT_GT(first, 0) << program.failure();
  HWND frame = program.WaitForWindow("TwDemoFrame", "TwDemo-Instance");
  ASSERT_TRUE(frame) << program.failure();
  EXPECT_EQ(frame, program.WaitForCaption("Demo")) << program.failure();
  ASSERT_TRUE(program.WaitForChannel(first)) << program.failure();
  ControlClient control = program.Control();
  const std::vector<WindowLine> tree = control.Tree();
  const WindowLine* edit = FindLine(tree, "Edit");
  ASSERT_TRUE(edit);
  EXPECT_EQ(frame, edit->parent);
  EXPECT_TRUE(FindLine(tree, "msctls_statusbar32"));
  ASSERT_TRUE(control.Type("bye"));
  // The program ends before it takes the rest of the chord: no answer.
  control.Keys("Ctrl+W");
  // The text typed above ends up in closed.txt in the program's folder, so the typing has to come
  // before the chord that closes the program.
  EXPECT_EQ(7, program.WaitForExit(first)) << program.failure();
  EXPECT_EQ("bye", program.folder().read("program/closed.txt"));
}

TEST_F(ControlProgram, ASecondStartHandsItsArgumentsOverInOrder) {
  const pid_t first = program.Start();
  HWND frame = program.WaitForWindow("TwDemoFrame");
  ASSERT_TRUE(frame) << program.failure();
  ASSERT_TRUE(program.WaitForChannel(first)) << program.failure();
  ControlClient control = program.Control(first);
  // Logging begins before the second start, because messages that came earlier would be missing
  // from the text compared below.
  ASSERT_TRUE(control.LogStart({frame}, {WM_COPYDATA}));
  const pid_t second = program.Start({"http://example.com/", "Page.url"});
  EXPECT_EQ(0, program.WaitForExit(second)) << program.failure();
  const std::string h = Hex(HandleToValue(frame));
  // The sizes count the closing NUL: "%activate" has 9 characters and makes 10, the address 19 and
  // makes 20, "Page.url" 8 and makes 9.
  EXPECT_EQ(h + " sent 0x004A WM_COPYDATA wp=0x0 lp=0x0 tag=0 size=10 data=\"%activate\\x00\"\n" + h +
                " sent 0x004A WM_COPYDATA wp=0x0 lp=0x0 tag=0 size=20 data=\"http://example.com/\\x00\"\n" + h +
                " sent 0x004A WM_COPYDATA wp=0x0 lp=0x0 tag=0 size=9 data=\"Page.url\\x00\"\n",
            control.LogRead().text);
  EXPECT_TRUE(program.Running(first));
}

TEST_F(ControlProgram, WaitsEndCleanly) {
  // A program that ends at once: the wait for its window ends with it.
  const pid_t quick = program.Start({"--exit", "3"});
  EXPECT_EQ(nullptr, program.WaitForWindow("TwDemoFrame"));
  EXPECT_NE(std::string::npos, program.failure().find("every process ended")) << program.failure();
  EXPECT_NE(std::string::npos, program.failure().find("ended with 3")) << program.failure();
  // The exit code can still be fetched after the window wait has already noticed the end.
  EXPECT_EQ(3, program.WaitForExit(quick));

  // A window that never comes: the deadline, and what the desktop held.
  const pid_t running = program.Start();
  ASSERT_TRUE(program.WaitForWindow("TwDemoFrame")) << program.failure();
  EXPECT_EQ(nullptr, program.WaitForWindow("NoSuchFrame", {}, 50));
  EXPECT_NE(std::string::npos, program.failure().find("timed out after 50 ms")) << program.failure();
  EXPECT_NE(std::string::npos, program.failure().find("TwDemoFrame \"Demo\"")) << program.failure();
  // No value means that the bound passed while the program ran on, which keeps a timeout distinct
  // from an exit code.
  EXPECT_EQ(std::nullopt, program.WaitForExit(running, 50));
  EXPECT_TRUE(program.Running(running));
}

TEST_F(ControlProgram, PlacedFilesAreInTheProgramFolder) {
  TempFolder source;
  source.write("default/Exemplar.ini", "[Main]\r\n");
  source.write("default/skins/a.bmp", "BM");
  // The placed folder keeps its own name and its subfolders under "program", while Write puts a
  // file directly there.
  program.Place(source.linux_of("default"));
  program.Write("Extra.ini", "x");
  EXPECT_EQ("[Main]\r\n", program.folder().read("program/default/Exemplar.ini"));
  EXPECT_EQ("BM", program.folder().read("program/default/skins/a.bmp"));
  EXPECT_EQ("x", program.folder().read("program/Extra.ini"));
  EXPECT_EQ("", program.failure());
}

}  // namespace
}  // namespace tw::testing
