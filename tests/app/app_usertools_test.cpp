// The user tools of the kit's customisation as the browser runs them: the
// command of a tool runs it with the active tab's URL in place of every
// "{URL}", encoded so that it stays one argument.
#include "app_fixture.h"

#include <bcgpopupmenu.h>
#include <bcgtoolbar.h>
#include <bcgusertools.h>

#include "platform/testing/menu.h"
#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

constexpr UINT kFirstTool = 33101;

class UserToolsTest : public AppTest {
 protected:
  void SetUp() override {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\nAlertQuit=0\r\n");
    ASSERT_TRUE(runner.Start());
    ASSERT_NE(nullptr, g_pUserToolsManager);
    // The kit's store outlives an application of the process: tools an
    // earlier test saved are taken away.
    while (!g_pUserToolsManager->GetUserTools().IsEmpty())
      g_pUserToolsManager->RemoveTool(static_cast<CBCGUserTool*>(g_pUserToolsManager->GetUserTools().GetHead()));
  }
  CBCGUserTool* NewTool(const char* command, const char* arguments) {
    CBCGUserTool* pTool = g_pUserToolsManager->CreateNewTool();
    pTool->m_strLabel = "Viewer";
    pTool->SetCommand(command);
    pTool->m_strArguments = arguments;
    pTool->m_strInitialDirectory = "Z:\\tmp";
    return pTool;
  }
  // The tool command's state as a menu asks for it.
  bool Enabled(UINT nID) {
    struct Probe : CCmdUI {
      BOOL bEnabled = TRUE;
      void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        bEnabled = bOn;
      }
    } probe;
    probe.m_nID = nID;
    probe.DoUpdate(Frame(), FALSE);
    return probe.bEnabled != FALSE;
  }
  // The Tools popup of the main menu as the kit shows it, with ids.
  std::string ShowToolsMenu() {
    HMENU hBar = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_MAINFRAME));
    HMENU hTools = nullptr;
    for (int i = 0; i < GetMenuItemCount(hBar) && !hTools; ++i)
      if (HMENU hSub = GetSubMenu(hBar, i); hSub && GetMenuState(hSub, ID_TOOLS_TOOLS, MF_BYCOMMAND) != 0xFFFFFFFF)
        hTools = hSub;
    std::string state = "<no tools menu>";
    if (hTools) {
      PopupMenus popups;
      popups.Input([&state](HMENU hPopup) {
        state = MenuState(hPopup, MenuFormat{true, false});
        QueueKey(VK_ESCAPE);
      });
      (new CBCGPopupMenu)->Create(Frame(), 0, 0, hTools);
      if (popups.shown().empty()) popups.Dismiss();
    }
    DestroyMenu(hBar);
    // Only the end of the menu counts here.
    const std::size_t at = state.find("Monitor C&lipboard");
    return at == std::string::npos ? state : state.substr(at);
  }
  AppRunner runner{app};
};

TEST_F(UserToolsTest, AToolGetsTheActivePageURLAsOneArgument) {
  const std::string url = "data:text/html,<p class=\"a b\">\tz</p>";
  ASSERT_NE(nullptr, Frame()->OpenNewWindow(url.c_str(), TRUE));
  runner.Pump();
  ASSERT_EQ(url, std::string(GetActivePageURL()));
  NewTool("Z:\\bin\\{URL}viewer.exe", "\"{URL}\" -x {URL}");
  EXPECT_TRUE(Enabled(kFirstTool));
  EXPECT_FALSE(Enabled(kFirstTool + 1)) << "no tool has that command";

  Launches launches;
  Frame()->SendMessage(WM_COMMAND, kFirstTool);
  ASSERT_EQ(1u, launches.all().size());
  const Launch& run = launches.all()[0];
  const std::string encoded = "data:text/html,<p%20class=%22a%20b%22>%09z</p>";
  EXPECT_EQ("ShellExecute", run.api);
  EXPECT_EQ("Z:\\bin\\" + encoded + "viewer.exe", run.file);
  EXPECT_EQ("\"" + encoded + "\" -x " + encoded, run.command_line);
  EXPECT_EQ((std::vector<std::string>{encoded, "-x", encoded}), SplitCommandLine(run.command_line));
  EXPECT_EQ("Z:\\tmp", run.folder);
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(UserToolsTest, WithoutATabTheURLIsEmptyAndAToolWithoutACommandRunsNothing) {
  NewTool("Z:\\bin\\viewer.exe", "-open {URL} -new");
  NewTool("", "{URL}");
  Launches launches;
  Frame()->SendMessage(WM_COMMAND, kFirstTool);
  Frame()->SendMessage(WM_COMMAND, kFirstTool + 1);
  ASSERT_EQ(1u, launches.all().size());
  EXPECT_EQ("-open  -new", launches.all()[0].command_line);
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(UserToolsTest, TheToolsMenuEndsWithTheToolsInTheirOrder) {
  EXPECT_EQ("Monitor C&lipboard#32900", ShowToolsMenu()) << "no tool: the entry goes";
  NewTool("Z:\\bin\\viewer.exe", "");
  NewTool("Z:\\bin\\editor.exe", "")->m_strLabel = "&Editor";
  EXPECT_EQ("Monitor C&lipboard#32900|Viewer#33101|&Editor#33102", ShowToolsMenu());
  CBCGToolBar::SetCustomizeMode(TRUE);
  const std::string customizing = ShowToolsMenu();
  CBCGToolBar::SetCustomizeMode(FALSE);
  EXPECT_NE(std::string::npos, customizing.find("\"\"#32805")) << customizing;
  ASSERT_TRUE(runner.Close().has_value());
}

}  // namespace
}  // namespace tw::testing
