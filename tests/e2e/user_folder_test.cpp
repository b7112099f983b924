// A "/u:" name chooses the user folder below the program's user root; a
// name that would lead out of it is refused before any folder is made.
#include "e2e_fixture.h"

namespace tw::testing {
namespace {

using UserFolderTest = TarnwickTest;

TEST_F(UserFolderTest, ANameThatLeadsOutOfTheUserRootIsRefusedWithAMessage) {
  const std::filesystem::path outside = std::filesystem::path(program.program_folder()).parent_path() / "name";
  const pid_t pid = program.Start({"/u:..\\..\\name"});
  ASSERT_GT(pid, 0) << program.failure();
  // The message box is the process's only window.
  ASSERT_TRUE(program.WaitForChannel(pid)) << program.failure();
  ControlClient control = program.Control(pid);
  const ControlAnswer box = control.MessageBoxShown();
  ASSERT_TRUE(box) << box.text;
  EXPECT_NE(std::string::npos, box.text.find("The user name \\\"..\\\\..\\\\name\\\" cannot be used.")) << box.text;
  // The start ends once the box is answered: its end is the answer.
  control.AnswerMessageBox(IDOK);
  const std::optional<int> code = program.WaitForExit(pid);
  ASSERT_TRUE(code) << program.failure();

  EXPECT_FALSE(std::filesystem::exists(outside)) << "no folder beside the program folder";
  EXPECT_FALSE(std::filesystem::exists(UserFile("user"))) << "not even the user root";
  EXPECT_FALSE(std::filesystem::exists(UserFile("Tarnwick.ini")));
  EXPECT_FALSE(std::filesystem::exists(UserFile("Customiz.ini")));
}

}  // namespace
}  // namespace tw::testing
