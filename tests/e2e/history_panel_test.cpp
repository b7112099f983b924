// The History panel as a user meets it: pages visited in one run show in
// the next under today's group and their site; a click on a page hands its
// address to the shell's default action; "Working.html" is in the user
// folder while the program runs and gone after it exits. The panel is read
// from its own description: each item's depth and text.
#include "e2e_fixture.h"

#include <cstdlib>
#include <regex>
#include <sstream>

namespace tw::testing {
namespace {

constexpr int kHistoryPanelId = 15;
constexpr WPARAM kViewHistory = 33239;

class HistoryPanelTest : public TarnwickTest {
 protected:
  void StartWith(const std::string& settings = {}) {
    program.Write("Tarnwick.ini",
                  "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n" + settings);
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  void Exit() {
    Control().Post(main, WM_CLOSE, 0, 0);
    const std::optional<int> code = program.WaitForExit(first);
    ASSERT_TRUE(code) << program.failure();
    EXPECT_EQ(0, *code) << program.Errors(first);
  }
  ControlClient Control() const { return program.Control(first); }
  static bool IsPanel(const WindowLine& w) { return w.cls == "SysTreeView32" && w.id == kHistoryPanelId; }
  HWND Panel() const {
    for (const WindowLine& w : Control().Tree())
      if (IsPanel(w)) return w.hwnd;
    return nullptr;
  }
  bool WaitForPanel(const std::string& expected, std::string* last) const {
    return WaitForTreeShowing(Control(), IsPanel, expected, last);
  }
  // Opens the page in a tab and waits for the tab to carry its title.
  void Visit(const std::string& name) {
    Control().SendCopyData(main, 0, 0, Page(name) + '\0');
    ASSERT_TRUE(Control().WaitForView({}, [&](const ProgramView& v) {
      for (const WindowLine& w : v.tree)
        if (w.cls == "AfxFrameOrView" && w.text == name) return true;
      return false;
    }, 20000)) << Control().TreeText().text;
    ASSERT_TRUE(Control().Idle());
  }
  // A click on the label of the panel's row (0 at the top) at that depth.
  void ClickRow(HWND panel, int row, int depth) {
    const int height = static_cast<int>(std::strtoll(Control().Send(panel, TVM_GETITEMHEIGHT, 0, 0).text.c_str(), nullptr, 0));
    const int indent = static_cast<int>(std::strtoll(Control().Send(panel, TVM_GETINDENT, 0, 0).text.c_str(), nullptr, 0));
    ASSERT_TRUE(Control().Click(panel, depth * indent + 16 + 6, row * height + height / 2));
    ASSERT_TRUE(Control().Idle());
  }
  HWND main = nullptr;
};

TEST_F(HistoryPanelTest, VisitedPagesShowUnderTodayAndAClickHandsOneToTheShell) {
  StartWith();
  EXPECT_TRUE(std::filesystem::exists(UserFile("Working.html"))) << "made when the panel is";
  Visit("Alpha");
  Visit("Beta");
  Exit();
  EXPECT_FALSE(std::filesystem::exists(UserFile("Working.html"))) << "the panel's file goes at exit";

  // Another panel on show: View > History brings the bar up with it.
  StartWith("ExplorerPage=0\r\n");
  EXPECT_TRUE(std::filesystem::exists(UserFile("Working.html")));
  ASSERT_TRUE(Control().Post(main, WM_COMMAND, kViewHistory, 0));
  std::string shown;
  ASSERT_TRUE(WaitForPanel("Today\n", &shown)) << shown;
  HWND panel = Panel();
  ASSERT_TRUE(panel);
  ClickRow(panel, 0, 0);
  ASSERT_TRUE(WaitForPanel("Today\n  My Computer\n", &shown)) << shown;
  ClickRow(panel, 1, 1);
  ASSERT_TRUE(WaitForPanel("Today\n  My Computer\n    Alpha\n    Beta\n", &shown)) << shown;

  ClickRow(panel, 2, 2);
  const ControlAnswer launches = Control().Launches();
  ASSERT_TRUE(launches) << launches.text;
  EXPECT_NE(std::string::npos, launches.text.find("ShellExecute \"" + Page("Alpha") + "\" \"\" show 1"))
      << launches.text;
  Exit();
  EXPECT_FALSE(std::filesystem::exists(UserFile("Working.html")));
}

}  // namespace
}  // namespace tw::testing
