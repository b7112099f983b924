// The address bar in a running main frame: its layout, and the address
// menu shown from it with the chosen entries run.
#include "../app/app_fixture.h"

#include "bars/AddressBar.h"
#include "bars/FlatButton.h"
#include "platform/testing/menu.h"
#include "platform/testing/shell.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// Starts a real application with its main frame, creates an address bar as a child of that frame,
// and checks the bar's layout and the menu opened from it. Tests that use the bar call Start
// first, because the frame must exist to be its parent. The menu file can be written after that,
// since it is read when the menu is used. Popup choices and message box answers are queued before
// the call that needs them, and launched command lines are read back afterwards.
class AddressBarTest : public AppTest {
 protected:
  bool Start(const std::string& settings = {}) {
    ExpectFrame();
    program.write("Tarnwick.ini", "[Generic]\r\n" + settings);
    if (!runner.Start()) return false;
    return CreateBar(bar);
  }
  bool CreateBar(CAddressBar& target) {
    return target.Create(nullptr, nullptr, 0, CRect(0, 0, 400, 24), Frame(), 32882) != FALSE;
  }
  // Ctrl+Down in the address edit.
  void OpenMenu() { bar.SendMessage(WM_COMMAND, ID_ADDRESS_MENU); }
  // Members are destroyed in reverse order, so the bar goes before the runner that started its
  // application.
  AppRunner runner{app};
  CAddressBar bar;
};

CRect ChildRect(CWnd& parent, CWnd* pChild) {
  CRect rc;
  pChild->GetWindowRect(&rc);
  ::MapWindowPoints(nullptr, parent.GetSafeHwnd(), reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

TEST_F(AddressBarTest, TheGoButtonTakesASquareAtTheRightWhenShown) {
  struct Case {
    const char* name;
    int showIcon;
    bool button;
    int comboWidth;
  };
  // 300 less the 22 pixel button and one pixel more leaves 277 for the combo.
  const Case cases[] = {
      {"with the button", 1, true, 300 - 22 - 1},
      {"without it", 0, false, 300},
  };
  ASSERT_TRUE(Start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the bar is created, with a fresh bar for each case.
    g_pSettings->_ShowReBarIcon = c.showIcon;
    CAddressBar other;
    ASSERT_TRUE(CreateBar(other));
    other.MoveWindow(0, 0, 300, 24);  // as the rebar sizes its band
    EXPECT_EQ(c.button, other.GetGoButton() != nullptr);
    EXPECT_EQ(c.comboWidth, ChildRect(other, &other.GetCombo()).Width());
    if (c.button) EXPECT_EQ(CRect(278, 0, 300, 22), ChildRect(other, other.GetGoButton()));
    other.DestroyWindow();
  }
}

TEST(AddressBarDropDown, HeightFromTheSettingOrTheScreen) {
  struct Case {
    int setting;
    int screen;
    int expected;
  };
  // A setting of zero or less takes the screen height less 150, so 1024 gives 874. Either way the
  // result is at least 100: a screen of 200 would give 50.
  const Case cases[] = {{0, 1024, 874}, {-5, 1024, 874}, {50, 1024, 100}, {350, 1024, 350}, {0, 200, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.setting << " " << c.screen);
    EXPECT_EQ(c.expected, CAddressBar::ComputeDropDownHeight(c.setting, c.screen));
  }
}

TEST_F(AddressBarTest, TheChosenApplicationEntryStartsWithTheTextQuoteSafe) {
  ASSERT_TRUE(Start());
  program.write("AddrMenu.ini",
                ">!Search|http://s.test/?q={URL}\r\n-\r\n[Tools\r\nEdit|application:edit.exe \"{URL}\" {INI_DIR}\r\n]\r\n");
  bar.GetCombo().SetWindowText("a\" /x \"b");
  Launches launches;
  PopupMenus popups;
  popups.ChoosePath("Tools|Edit");
  OpenMenu();
  ASSERT_EQ(1u, popups.shown().size());
  EXPECT_EQ("(default)Search|-|Tools[Edit]", popups.shown()[0].items);
  ASSERT_EQ(1u, launches.all().size());
  // Both quotes in the text become %22, so the template's own quotes still enclose one argument
  // and the line splits into three.
  EXPECT_EQ("edit.exe \"a%22 /x %22b\" " + program.win_path(), launches.all()[0].command_line);
  EXPECT_EQ(3u, launches.all()[0].argv.size());
}

TEST_F(AddressBarTest, InternalCommandsAndFailuresSayWhatWentWrong) {
  ASSERT_TRUE(Start());
  // No file yet: the menu says so and stays unloaded.
  boxes.Answer(IDOK, "Failed to read AddrMenu.ini");
  OpenMenu();
  EXPECT_EQ(nullptr, bar.GetAddressMenu());
  // A failed read keeps nothing, so the next use reads again.
  boxes.Answer(IDOK, "Failed to read AddrMenu.ini");
  EXPECT_FALSE(bar.RunDefaultMenuItem());

  program.write("AddrMenu.ini", "Reload|tarnwick:reload\r\nOdd|tarnwick:nosuch\r\n");
  PopupMenus popups;
  // The choices are used up in order, one for each menu opened below.
  popups.ChoosePath("Reload").ChoosePath("Odd");
  OpenMenu();  // lower-case "reload" is the RELOAD command: no box
  boxes.Answer(IDOK, "tarnwick:NOSUCH is not a registered command.");
  OpenMenu();
  ASSERT_NE(nullptr, bar.GetAddressMenu());
  EXPECT_FALSE(bar.RunDefaultMenuItem());  // no entry carries '>'
}

}  // namespace
}  // namespace tw::testing
