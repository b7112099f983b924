// Ending tarnwick with a signal (Ctrl+C in its terminal, SIGTERM from the
// system, SIGHUP when the terminal goes) is the end of the session: every
// file a close writes is written, and the process ends with code 0.
#include <signal.h>

#include <set>

#include "e2e_fixture.h"

namespace tw::testing {
namespace {

constexpr const char* kSettings = "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n";

// The names of the files below the folder, without the program and its
// default files.
std::set<std::string> WrittenFiles(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : FilesBelow(folder))
    if (name != "tarnwick" && name.rfind("default/", 0) != 0) names.insert(name);
  return names;
}

class SessionEndTest : public TarnwickTest {};

TEST_F(SessionEndTest, ASignalWritesEveryFileACloseWritesAndEndsWithZero) {
  // What closing the window writes.
  program.Write("Tarnwick.ini", kSettings);
  HWND closing = StartMain();
  ASSERT_TRUE(closing) << program.Report();
  program.Control(first).Post(closing, WM_CLOSE, 0, 0);
  ASSERT_EQ(std::optional<int>(0), program.WaitForExit(first)) << program.Report();
  const std::set<std::string> closed = WrittenFiles(program.program_folder());
  // A normal run prints none of the layer's gap lines.
  EXPECT_EQ(std::string::npos, program.Errors(first).find("fixme")) << program.Errors(first);
  ASSERT_TRUE(closed.count("Customiz.ini") && closed.count("Docking.ini") && closed.count("Tarnwick.ini"));

  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    for (const std::string& name : WrittenFiles(program.program_folder()))
      std::filesystem::remove(UserFile(name));
    program.Write("Tarnwick.ini", kSettings);
    HWND main = StartMain();
    ASSERT_TRUE(main) << program.Report();
    ASSERT_EQ(0, ::kill(first, sig));
    const std::optional<int> code = program.WaitForExit(first);
    ASSERT_TRUE(code) << program.failure();
    EXPECT_EQ(0, *code) << program.Errors(first);
    EXPECT_EQ(closed, WrittenFiles(program.program_folder()));
    // Nothing of the ended process stays on the desktop: its socket went with it.
    EXPECT_FALSE(std::filesystem::exists(program.desktop_folder() + "/p" + std::to_string(first) + ".sock"));
    EXPECT_NE(std::string::npos, ReadFileText(UserFile("Tarnwick.ini")).find("\r\nAlertQuit="));
    EXPECT_EQ(0u, ReadFileText(UserFile("Customiz.ini")).find("<CURRENT_USER>\r\n"));
    EXPECT_NE(std::string::npos, ReadFileText(UserFile("Docking.ini")).find("-Summary]\r\nBars="));
  }

  // The ended process holds nothing: the next start is the first instance
  // again, with a main window of its own.
  EXPECT_TRUE(StartMain()) << program.Report();
}

TEST_F(SessionEndTest, ASignalWhileTheWelcomeDialogIsOpenEndsWithZero) {
  // Nobody answered the first-run setup, so nothing of it is kept: the next
  // start asks again.
  const pid_t pid = program.Start();
  ASSERT_TRUE(program.WaitForCaption("Welcome to Tarnwick!")) << program.Report();
  ASSERT_EQ(0, ::kill(pid, SIGINT));
  EXPECT_EQ(std::optional<int>(0), program.WaitForExit(pid)) << program.Report();
  EXPECT_FALSE(std::filesystem::exists(UserFile("Tarnwick.ini")));
}

}  // namespace
}  // namespace tw::testing
