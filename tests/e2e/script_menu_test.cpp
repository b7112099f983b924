// The Script menu as a user sees it in the running browser with scripting
// on: the scripts folder's subfolders first, then its own scripts, numbered
// depth first; choosing one hands it to the script host quoted, and none
// can be chosen while scripting is off.
#include "e2e_fixture.h"

#include <filesystem>

namespace tw::testing {
namespace {

class ScriptMenuTest : public TarnwickTest {
 protected:
  ControlClient Control() const { return program.Control(first); }
  void StartWith(const std::string& settings) {
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n" + settings);
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  // The Script menu opened from the menu bar: its items as described.
  std::string OpenScriptMenu() const {
    if (!Control().Keys("Alt+R")) return "";
    std::string items;
    for (int i = 0; i < 100 && items.empty(); ++i) {
      Control().Wait({"idle"}, 1000);
      for (const WindowLine& w : Control().Tree()) {
        if (w.cls != "#32768" || !w.visible) continue;
        const std::string text = Control().Describe(w.hwnd).text;
        if (text.find("id=33201") != std::string::npos) items = text;
      }
    }
    return items;
  }
  // The Windows path of a file of the user folder.
  std::string WinPath(const std::string& relative) const {
    std::string path = "Z:" + program.program_folder() + "/" + relative;
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }
  void Exit() {
    ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
    EXPECT_EQ(std::optional<int>(0), program.WaitForExit(first));
  }
  HWND main = nullptr;
};

TEST_F(ScriptMenuTest, TheMenuListsTheScriptsInTheirNumbersAndAChosenOneRunsInTheHost) {
  for (const char* name : {"scripts/b.js", "scripts/a.vbs", "scripts/z.wsf", "scripts/tools/x.vbs",
                           "scripts/$old/y.js", "scripts/notes.txt"})
    program.Write(name, "WScript.Echo('x');\n");
  StartWith("EnableScript=1\r\n");
  const std::string items = OpenScriptMenu();
  ASSERT_FALSE(items.empty()) << Control().TreeText().text;
  EXPECT_NE(std::string::npos, items.find("item 0 \"&New Script...\" id=33203 ")) << items;
  EXPECT_NE(std::string::npos, items.find("item 3 -")) << items;
  EXPECT_NE(std::string::npos, items.find("item 4 \"&0: tools\" ")) << items;
  EXPECT_NE(std::string::npos, items.find("item 5 \"&1: a\" id=19701 ")) << items;
  EXPECT_NE(std::string::npos, items.find("item 6 \"&2: b\" id=19702 ")) << items;
  EXPECT_NE(std::string::npos, items.find("item 7 \"&3: z\" id=19703 ")) << items;
  EXPECT_EQ(std::string::npos, items.find("item 8 ")) << items;
  EXPECT_EQ(std::string::npos, items.find("notes")) << items;
  EXPECT_EQ(std::string::npos, items.find("old")) << items;

  // Its mnemonic chooses b.js.
  ASSERT_TRUE(Control().Keys("2"));
  ASSERT_TRUE(Control().Wait({"no-window class \"#32768\" visible"}, 10000));
  ASSERT_TRUE(Control().Wait({"idle"}, 10000));
  const ControlAnswer launches = Control().Launches();
  ASSERT_TRUE(launches) << launches.text;
  EXPECT_NE(std::string::npos,
            launches.text.find("WinExec \"\" " + QuoteText("wscript.exe \"" + WinPath("scripts/b.js") + "\"") + " show 1"))
      << launches.text;
  Exit();
}

TEST_F(ScriptMenuTest, WithScriptingOffAScriptCannotBeChosen) {
  program.Write("scripts/a.js", "WScript.Echo('x');\n");
  StartWith("EnableScript=0\r\n");
  const std::string items = OpenScriptMenu();
  ASSERT_NE(std::string::npos, items.find("\"&0: a\" id=19700 ")) << items;
  ASSERT_TRUE(Control().Keys("0"));
  ASSERT_TRUE(Control().Wait({"idle"}, 10000));
  ASSERT_TRUE(Control().Keys("Escape"));
  ASSERT_TRUE(Control().Wait({"no-window class \"#32768\" visible"}, 10000));
  // Turned on from the Tools menu's command, the same item runs it.
  ASSERT_TRUE(Control().Command(main, 33210));
  ASSERT_TRUE(Control().Wait({"idle"}, 10000));
  ASSERT_FALSE(OpenScriptMenu().empty());
  ASSERT_TRUE(Control().Keys("0"));
  ASSERT_TRUE(Control().Wait({"no-window class \"#32768\" visible"}, 10000));
  ASSERT_TRUE(Control().Wait({"idle"}, 10000));
  const ControlAnswer launches = Control().Launches();
  ASSERT_TRUE(launches) << launches.text;
  EXPECT_EQ("launches 1\nWinExec \"\" " + QuoteText("wscript.exe \"" + WinPath("scripts/a.js") + "\"") + " show 1",
            launches.text);
  Exit();
}

}  // namespace
}  // namespace tw::testing
