// The main window as a user sees it: its bars and status panes in their
// order, menus reached from the keyboard, commands without a handler doing
// nothing, and what closing it writes.
#include "e2e_fixture.h"

namespace tw::testing {
namespace {

class MainWindowTest : public TarnwickTest {
 protected:
  void SetUp() override {
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n");
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  // The lines of a window's description that begin with the prefix.
  std::vector<std::string> Described(HWND hwnd, const std::string& prefix) const {
    std::vector<std::string> lines;
    std::istringstream in(Control().Describe(hwnd).text);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
  }
  HWND Child(long long id) const {
    for (const WindowLine& line : Control().Tree())
      if (line.parent == main && line.id == id) return line.hwnd;
    return nullptr;
  }
  std::vector<std::string> TopLevelCaptions() const {
    std::vector<std::string> captions;
    for (const WindowLine& line : Control().Tree())
      if (!line.parent && line.visible) captions.push_back(line.cls + " " + line.text);
    return captions;
  }

  HWND main = nullptr;
};

// The value of "key=" in a described line.
std::string Field(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return "";
  const std::size_t from = at + key.size() + 2;
  return line.substr(from, line.find(' ', from) - from);
}

TEST_F(MainWindowTest, TheBarsAndStatusPanesStandInTheirOrder) {
  std::string title = "(none)";
  for (const WindowLine& line : Control().Tree())
    if (line.hwnd == main) title = line.text;
  EXPECT_EQ("Tarnwick", title);
  HWND rebar = Child(0xE804);
  ASSERT_TRUE(rebar) << Control().TreeText().text;
  std::vector<std::string> bands;
  for (const std::string& line : Described(rebar, "band ")) bands.push_back(Field(line, "id") + ":" + Field(line, "style"));
  // Menu bar, throbber, then the standard toolbar, the address bar, the
  // search bar (a returning user's: not on the address bar's row) and the
  // link bar (with its chevron) on rows of their own.
  EXPECT_EQ((std::vector<std::string>{"32949:0x000000A0", "108:0x00000022", "32948:0x000000A1", "32882:0x000000A1",
                                      "32881:0x000000A1", "32880:0x000002A1"}),
            bands);

  HWND status = Child(0xE801);
  ASSERT_TRUE(status);
  std::vector<std::string> panes;
  for (const std::string& line : Described(status, "pane ")) panes.push_back(Field(line, "id"));
  EXPECT_EQ((std::vector<std::string>{"0", "32803", "32784", "32786", "32787", "32788", "32789", "32791", "32790",
                                      "32792", "32821", "32820", "32819"}),
            panes);

  HWND menuBar = nullptr;  // a band of the rebar
  for (const WindowLine& line : Control().Tree())
    if (line.id == 0xE806) menuBar = line.hwnd;
  ASSERT_TRUE(menuBar);
  const std::vector<std::string> items = Described(menuBar, "item ");
  ASSERT_EQ(10u, items.size());
  EXPECT_EQ(0u, items.front().find("item 0 \"&File\""));
  EXPECT_EQ(0u, items.back().find("item 9 \"&Help\""));
}

TEST_F(MainWindowTest, MenusOpenFromTheKeyboardAndCommandsWithoutAHandlerDoNothing) {
  // Help > About through the menu bar's mnemonics.
  ASSERT_TRUE(Control().Keys("Alt+H"));
  ASSERT_TRUE(Control().Keys("A"));
  HWND about = program.WaitForCaption("Version Information");
  ASSERT_TRUE(about) << program.Report();
  std::string version = "(none)";
  for (const WindowLine& line : Control().Tree())
    if (line.parent == about && line.id == 1169) version = line.text;
  EXPECT_EQ("Tarnwick Version 1.56", version);
  ASSERT_TRUE(Control().Keys("Escape"));
  ASSERT_TRUE(Control().Ping());
  const std::vector<std::string> before = TopLevelCaptions();
  EXPECT_EQ(1u, before.size()) << "the about box is gone";

  // A key without an accelerator does nothing, and neither does a command
  // no window handles, sent straight to the frame.
  ASSERT_TRUE(Control().Keys("F8"));
  ASSERT_TRUE(Control().Command(main, 0x7FF0));
  ASSERT_TRUE(Control().Ping());
  EXPECT_EQ(before, TopLevelCaptions());
  EXPECT_TRUE(program.Running(first));
}

TEST_F(MainWindowTest, ExitFromTheMenuWritesTheSettingsAndTheKitState) {
  EXPECT_FALSE(std::filesystem::exists(UserFile("Customiz.ini")));
  ASSERT_TRUE(Control().Keys("Alt+F"));
  Control().Keys("X");  // the program may end before it answers
  const std::optional<int> code = program.WaitForExit(first);
  ASSERT_TRUE(code) << program.failure();
  EXPECT_EQ(0, *code) << program.Errors(first);
  for (const char* name : {"Tarnwick.ini", "Startup.ini", "IgnorURL.ini", "IgnTitle.ini", "Customiz.ini"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::is_regular_file(UserFile(name)));
  }
  EXPECT_NE(std::string::npos, ReadFileText(UserFile("Tarnwick.ini")).find("[Generic]"));
  // The kit's layout is kept in its own file, the bars' docking in Docking.ini.
  EXPECT_FALSE(ReadFileText(UserFile("Customiz.ini")).empty());
}

}  // namespace
}  // namespace tw::testing
