// The first start in an empty user folder: the welcome dialog, answered as
// a user would, then the default files, and what the close writes.
#include "e2e_fixture.h"

namespace tw::testing {
namespace {

using FirstRunTest = TarnwickTest;

HWND ChildWithId(const std::vector<WindowLine>& tree, HWND parent, long long id) {
  for (const WindowLine& line : tree)
    if (line.parent == parent && line.id == id) return line.hwnd;
  return nullptr;
}

TEST_F(FirstRunTest, TheWelcomeAnswerSetsUpTheUserFolderWithoutReplacingItsFiles) {
  // A list file the user already has stays as it is.
  program.Write("Search.ini", "[SearchEngine]\r\nSearchEngineCount=0\r\n");
  const pid_t pid = program.Start();
  ASSERT_GT(pid, 0) << program.failure();
  HWND welcome = program.WaitForCaption("Welcome to Tarnwick!");
  ASSERT_TRUE(welcome) << program.Report();
  ASSERT_TRUE(program.WaitForChannel(pid)) << program.failure();
  ControlClient control = program.Control(pid);
  // Nothing is written while the question is open.
  EXPECT_FALSE(std::filesystem::exists(UserFile("Tarnwick.ini")));

  const std::vector<WindowLine> tree = control.Tree();
  // The picture at the left shows the welcome bitmap.
  HWND picture = ChildWithId(tree, welcome, 1181);
  ASSERT_TRUE(picture) << control.TreeText().text;
  EXPECT_NE("0", control.Send(picture, STM_GETIMAGE, IMAGE_BITMAP, 0).text);
  HWND largeImages = ChildWithId(tree, welcome, 1183);
  HWND preset = ChildWithId(tree, welcome, 1058);
  ASSERT_TRUE(largeImages && preset) << control.TreeText().text;
  EXPECT_EQ("1", control.Send(largeImages, BM_GETCHECK, 0, 0).text) << "large images preselected";
  EXPECT_EQ("2", control.Send(preset, CB_GETCURSEL, 0, 0).text) << "\"Like Opera\" preselected";
  // Small images and no gestures.
  ASSERT_TRUE(control.Send(largeImages, BM_SETCHECK, BST_UNCHECKED, 0));
  ASSERT_TRUE(control.Send(preset, CB_SETCURSEL, 0, 0));
  // Esc does not close it: only OK does.
  ASSERT_TRUE(control.Command(welcome, IDCANCEL));
  ASSERT_TRUE(control.Ping());
  EXPECT_TRUE(IsWindow(welcome));
  ASSERT_TRUE(control.Command(welcome, IDOK));

  // Then the default-browser question: "No", and not again.
  HWND question = program.WaitForCaption("Default Browser");
  ASSERT_TRUE(question) << program.Report();
  HWND notAgain = ChildWithId(control.Tree(), question, 1044);
  ASSERT_TRUE(notAgain) << control.TreeText().text;
  ASSERT_TRUE(control.Send(notAgain, BM_SETCHECK, BST_CHECKED, 0));
  ASSERT_TRUE(control.Command(question, IDCANCEL));

  HWND main = program.WaitForWindow("", "Tarnwick-Mutex");
  ASSERT_TRUE(main) << program.Report();
  for (const char* name : {"AddrMenu.ini", "UsrAgent.ini", "SecGroup.ini", "Programs.ini", "skins/UserImg.bmp",
                           "skins/UserImgS.bmp"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::is_regular_file(UserFile(name)));
  }
  EXPECT_EQ(ReadFileText(program.program_folder() + "/default/AddrMenu.$ni"), ReadFileText(UserFile("AddrMenu.ini")));
  EXPECT_EQ("[SearchEngine]\r\nSearchEngineCount=0\r\n", ReadFileText(UserFile("Search.ini")));
  EXPECT_FALSE(std::filesystem::exists(UserFile("Gesture.ini"))) << "no gesture preset chosen";
  EXPECT_TRUE(std::filesystem::is_directory(UserFile("scripts")));
  EXPECT_FALSE(std::filesystem::exists(UserFile("Customiz.ini"))) << "written at exit only";

  // The program may end before it answers the post: its end is the answer.
  control.Post(main, WM_CLOSE, 0, 0);
  const std::optional<int> code = program.WaitForExit(pid);
  ASSERT_TRUE(code) << program.failure();
  EXPECT_EQ(0, *code) << program.Errors(pid);
  const std::string settings = ReadFileText(UserFile("Tarnwick.ini"));
  EXPECT_NE(std::string::npos, settings.find("LargeToolBar=0")) << settings;
  EXPECT_NE(std::string::npos, settings.find("EnableMouseGesture=0")) << settings;
  EXPECT_NE(std::string::npos, settings.find("Initialize=0")) << settings;
  EXPECT_NE(std::string::npos, settings.find("QueryDefaultBrowser=0")) << settings;
  EXPECT_TRUE(std::filesystem::is_regular_file(UserFile("Customiz.ini")));
  // A later start is no first run: no welcome, straight to the main window.
  const pid_t again = program.Start();
  ASSERT_GT(again, 0);
  EXPECT_TRUE(program.WaitForWindow("", "Tarnwick-Mutex")) << program.Report();
  EXPECT_FALSE(program.WaitForCaption("Welcome to Tarnwick!", 0));
}

}  // namespace
}  // namespace tw::testing
