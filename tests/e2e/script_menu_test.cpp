// The Script menu as a user sees it in the running browser with scripting
// on: the scripts folder's subfolders first, then its own scripts, numbered
// depth first; choosing one hands it to the script host quoted, and none
// can be chosen while scripting is off. A script run from the menu by the
// real host drives the browser through "Tarnwick.API", writes to the output
// bar, and a double-click on one of its lines runs it again with the line.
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

// The output bar's list (the list box inside the bar of id 32804).
HWND OutputList(const std::vector<WindowLine>& tree) {
  HWND bar = nullptr;
  for (const WindowLine& w : tree)
    if (w.id == 32804 && w.cls != "ListBox") bar = w.hwnd;
  for (const WindowLine& w : tree)
    if (bar && w.parent == bar && w.cls == "ListBox") return w.hwnd;
  return nullptr;
}

TEST_F(ScriptMenuTest, AScriptFromTheMenuDrivesTheBrowserAndADoubleClickOnItsOutputRunsItAgain) {
  const std::string alpha = Page("Alpha"), beta = Page("Beta");
  // Two pages in tabs of their own, each awaited and read through the
  // browser and the document objects; a run with "/output:" adds the line
  // it was given.
  program.Write("scripts/pages.js", R"(
var api = new ActiveXObject("Tarnwick.API");
var named = WScript.Arguments.Named;
if (named.Exists("output")) {
  api.OutputAddString("again " + named("output"));
} else {
  var urls = [")" + alpha + R"(", ")" + beta + R"("];
  var lines = [];
  for (var i = 0; i < urls.length; ++i) {
    var id = api.NewWindow(urls[i], false);
    while (api.IsBusy(id)) WScript.Sleep(10);
    var browser = api.GetWebBrowserObject(id);
    var doc = api.GetDocumentObject(id);
    lines.push(doc.title + " " + browser.LocationName);
  }
  api.OutputVisible = true;
  for (var j = 0; j < lines.length; ++j) api.OutputAddString(lines[j]);
  api.OutputScript = "pages.js";
}
)");
  // The layer's host beside the program, as the build puts it.
  const std::filesystem::path host = TW_WSCRIPT_PATH;
  program.Place(host.string(), "twwscript");
  program.Place((host.parent_path() / "twwscript-runtime").string(), "twwscript-runtime");
  StartWith("EnableScript=1\r\n");
  const std::string items = OpenScriptMenu();
  ASSERT_NE(std::string::npos, items.find("\"&0: pages\" id=19700 ")) << items;
  ASSERT_TRUE(Control().Keys("0"));

  auto isList = [](const WindowLine& w) { return w.cls == "ListBox"; };
  auto listShows = [&](const std::string& expected) {
    ProgramView last;
    const bool shown = Control().WaitForView(
        isList,
        [&](const ProgramView& v) {
          const HWND list = OutputList(v.tree);
          const std::string* d = list ? v.Description(list) : nullptr;
          return d && d->find("\n" + expected) != std::string::npos;
        },
        30000, &last);
    if (!shown) {
      const HWND list = OutputList(last.tree);
      const std::string* d = list ? last.Description(list) : nullptr;
      ADD_FAILURE() << "the output bar shows: " << (d ? *d : std::string("nothing")) << "\n"
                    << Control().Launches().text << "\n" << program.Report();
    }
    return shown;
  };
  ASSERT_TRUE(listShows("count 2\nitem 0 \"Alpha Alpha\"\nitem 1 \"Beta Beta\"\nselection 1\n"));
  const HWND list = OutputList(Control().Tree());
  ASSERT_TRUE(list);

  // A double-click on line 1 runs the script again with "/output:1".
  const ControlAnswer height = Control().Send(list, LB_GETITEMHEIGHT, 0, 0);
  ASSERT_TRUE(height) << height.text;
  const int h = std::stoi(height.text);
  ASSERT_TRUE(Control().Click(list, 10, h + h / 2, 0, 2));
  ASSERT_TRUE(listShows("count 3\nitem 0 \"Alpha Alpha\"\nitem 1 \"Beta Beta\"\nitem 2 \"again 1\"\nselection 2\n"));
  const ControlAnswer launches = Control().Launches();
  EXPECT_NE(std::string::npos,
            launches.text.find(QuoteText("wscript.exe \"" + WinPath("scripts/pages.js") + "\" /output:1")))
      << launches.text;
  Exit();
}

TEST_F(ScriptMenuTest, AScriptThatThrowsOrEndsHoldingObjectsLetsThemGo) {
  const std::string alpha = Page("Alpha");
  // Each holds the object, a tab's browser and its document when it ends.
  struct Case {
    const char* file;
    const char* ending;
  };
  const Case kCases[] = {
      {"a_throws.js", "throw new Error('broken while holding');"},
      {"b_quits.js", "WScript.Quit(3);"},
      {"c_ends.js", ""},
      {"d_closes_its_tab.js", "api.Close(id); WScript.Quit(0);"},
  };
  for (const Case& c : kCases)
    program.Write(std::string("scripts/") + c.file, R"(
var api = new ActiveXObject("Tarnwick.API");
var id = api.NewWindow(")" + alpha + R"(", true);
while (api.IsBusy(id)) WScript.Sleep(10);
var browser = api.GetWebBrowserObject(id), doc = api.GetDocumentObject(id);
api.OutputAddString(")" + c.file + R"( " + doc.title + " " + browser.LocationName);
)" + c.ending + "\n");
  const std::filesystem::path host = TW_WSCRIPT_PATH;
  program.Place(host.string(), "twwscript");
  program.Place((host.parent_path() / "twwscript-runtime").string(), "twwscript-runtime");
  StartWith("EnableScript=1\r\n");
  UINT command = 19700;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(Control().Command(main, command++));
    const std::string line = std::string("\"") + c.file + " Alpha Alpha\"";
    const bool shown = Control().WaitForView(
        [](const WindowLine& w) { return w.cls == "ListBox"; },
        [&](const ProgramView& v) {
          const HWND list = OutputList(v.tree);
          const std::string* d = list ? v.Description(list) : nullptr;
          return d && d->find(line) != std::string::npos;
        },
        30000);
    ASSERT_TRUE(shown) << Control().Launches().text << "\n" << program.Report();
  }
  // Nothing is held for the ended scripts: the window closes and the
  // program ends.
  Exit();
}

}  // namespace
}  // namespace tw::testing
