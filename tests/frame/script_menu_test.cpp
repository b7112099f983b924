// The Script menu: the scan of the scripts folder with its order and
// numbering, folders that link back, the menu the frame fills from it, the
// scripts it runs, the gate of EnableScript, Reload, Edit and New Script.
#include "../app/app_fixture.h"

#include <bcgpopupmenu.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/Paths.h"
#include "frame/ScriptMenu.h"
#include "platform/testing/menu.h"
#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

// The tree as "folder[item=number ...] item=number", items named without
// their folder.
std::string Tree(const CScriptMenuFolder& folder) {
  std::string out;
  for (const auto& pNode : folder.m_children) {
    if (!out.empty()) out += " ";
    if (pNode->IsItem()) {
      const auto& item = static_cast<const CScriptMenuItem&>(*pNode);
      const std::string path = item.m_strPath.str();
      out += path.substr(path.rfind('\\') + 1) + "=" + std::to_string(item.m_nNumber);
    } else {
      const auto& sub = static_cast<const CScriptMenuFolder&>(*pNode);
      out += sub.m_strName.str() + "[" + Tree(sub) + "]";
    }
  }
  return out;
}

// Files and folders of a scripts folder; a name ending in '\' is a folder.
void MakeFiles(const TempFolder& folder, std::initializer_list<const char*> names) {
  for (const char* pszName : names) {
    const std::string name = pszName;
    if (name.back() == '\\')
      CreateDirectoryA(folder.win(name.substr(0, name.size() - 1)).c_str(), nullptr);
    else
      folder.write(name, "// " + name + "\n");
  }
}

TEST(ScriptScan, SubfoldersFirstThenTheFolderInByteOrder) {
  struct Case {
    const char* name;
    std::initializer_list<const char*> files;
    std::string tree;
  };
  const Case cases[] = {
      {"the folder's scripts follow its subfolders'",
       {"b.js", "a.vbs", "z.wsf", "tools\\", "tools\\x.vbs"},
       "tools[x.vbs=0] a.vbs=1 b.js=2 z.wsf=3"},
      {"the extensions do not group",
       {"m.js", "c.wsf", "k.vbs", "a.js"},
       "a.js=0 c.wsf=1 k.vbs=2 m.js=3"},
      {"capitals sort before small letters",
       {"b.js", "B.vbs", "alpha\\", "alpha\\r.js", "Zed\\", "Zed\\q.js", "_x.js"},
       "Zed[q.js=0] alpha[r.js=1] B.vbs=2 _x.js=3 b.js=4"},
      {"any case of the extensions",
       {"UP.JS", "Mixed.Vbs", "w.WSF"},
       "Mixed.Vbs=0 UP.JS=1 w.WSF=2"},
      {"'$' folders, other files and folders named as scripts are left out",
       {"$old\\", "$old\\gone.js", "notes.txt", "x.jsx", "x.js.bak", "template_js", "dir.js\\", "dir.js\\in.js",
        "ok.js"},
       "dir.js[in.js=0] ok.js=1"},
      {"folders deep, depth first",
       {"a\\", "a\\b\\", "a\\b\\deep.js", "a\\mid.js", "c\\", "c\\side.vbs", "top.js"},
       "a[b[deep.js=0] mid.js=1] c[side.vbs=2] top.js=3"},
      {"empty folders stay as folders", {"empty\\", "one.js"}, "empty[] one.js=0"},
      {"nothing", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    MakeFiles(folder, c.files);
    CScriptMenu scripts;
    const int nCount = scripts.Build(folder.win_path().c_str());
    EXPECT_EQ(c.tree, Tree(scripts.GetRoot()));
    ASSERT_EQ(nCount, scripts.GetCount());
    // Number n's path is the item's path.
    std::function<void(const CScriptMenuFolder&)> check = [&](const CScriptMenuFolder& f) {
      for (const auto& pNode : f.m_children) {
        if (!pNode->IsItem()) {
          check(static_cast<const CScriptMenuFolder&>(*pNode));
          continue;
        }
        const auto& item = static_cast<const CScriptMenuItem&>(*pNode);
        ASSERT_LT(item.m_nNumber, nCount);
        EXPECT_EQ(item.m_strPath, scripts.GetPath(item.m_nNumber));
        EXPECT_EQ(0, item.m_strPath.Find(folder.win_path().c_str())) << item.m_strPath.str();
      }
    };
    check(scripts.GetRoot());
  }
}

TEST(ScriptScan, ABuildForgetsTheLastAndAMissingFolderHasNoScripts) {
  TempFolder folder;
  MakeFiles(folder, {"a.js", "sub\\", "sub\\b.js"});
  CScriptMenu scripts;
  EXPECT_EQ(2, scripts.Build(folder.win_path().c_str()));
  EXPECT_EQ(0, scripts.Build(folder.win("missing\\").c_str()));
  EXPECT_EQ("", Tree(scripts.GetRoot()));
  EXPECT_EQ(2, scripts.Build(folder.win_path().c_str()));
  EXPECT_EQ("sub[b.js=0] a.js=1", Tree(scripts.GetRoot()));
}

TEST(ScriptScan, TenThousandFilesAndFoldersLinkingBackEndTheScan) {
  TempFolder folder;
  for (int i = 0; i < 10000; ++i) {
    char name[32];
    snprintf(name, sizeof name, "s%05d.js", i);
    folder.write(name, "");
  }
  MakeFiles(folder, {"sub\\", "sub\\inner.js"});
  // A link to the folder itself, to its parent from below, and two to one
  // folder: each folder is listed once.
  std::filesystem::create_directory_symlink(folder.linux_path(), folder.linux_of("again"));
  std::filesystem::create_directory_symlink(folder.linux_path(), folder.linux_of("sub/up"));
  std::filesystem::create_directory_symlink(folder.linux_of("sub"), folder.linux_of("twin"));
  CScriptMenu scripts;
  EXPECT_EQ(10001, scripts.Build(folder.win_path().c_str()));
  EXPECT_EQ("sub[inner.js=0]", Tree(scripts.GetRoot()).substr(0, 15));
  EXPECT_EQ(folder.win("s00000.js"), scripts.GetPath(1).str());
  EXPECT_EQ(folder.win("s09999.js"), scripts.GetPath(10000).str());
}

class ScriptMenuFrame : public AppTest {
 public:
  bool Start(const std::string& settings = "EnableScript=1\r\n") {
    program.write("Tarnwick.ini", "[Generic]\r\nAlertQuit=0\r\n" + settings);
    return runner.Start();
  }
  std::string Scripts() const { return program.win("scripts\\"); }
  void Write(const std::string& relative, const std::string& bytes = "// a script\n") const {
    CreateDirectoryA(Scripts().c_str(), nullptr);
    program.write("scripts\\" + relative, bytes);
  }
  // The Script menu as the kit shows it, ids included.
  std::string ShowScriptMenu() {
    HMENU hBar = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_MAINFRAME));
    HMENU hScript = nullptr;
    for (int i = 0; i < GetMenuItemCount(hBar) && !hScript; ++i) {
      HMENU hSub = GetSubMenu(hBar, i);
      if (hSub && GetMenuState(hSub, ID_SCRIPT_RELOAD_SCRIPT, MF_BYCOMMAND) != static_cast<UINT>(-1)) hScript = hSub;
    }
    std::string state;
    if (hScript) {
      PopupMenus popups;
      popups.Input([&state](HMENU hPopup) {
        state = MenuState(hPopup, {true, false});
        QueueKey(VK_ESCAPE);
      });
      (new CBCGPopupMenu)->Create(Frame(), 0, 0, hScript);
      if (popups.shown().empty()) popups.Dismiss();
    }
    DestroyMenu(hBar);
    return state;
  }
  bool IsEnabled(UINT nID) {
    struct Probe : CCmdUI {
      bool bEnabled = true;
      void Enable(BOOL bOn) override {
        bEnabled = bOn != FALSE;
        m_bEnableChanged = TRUE;
      }
    } probe;
    probe.m_nID = nID;
    probe.DoUpdate(Frame(), TRUE);
    return probe.bEnabled;
  }
  void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, nID); }
  AppRunner runner{app};
};

TEST_F(ScriptMenuFrame, TheMenuListsTheTreeAndAChosenScriptRunsInTheHost) {
  for (const char* pszName : {"b.js", "a.vbs", "z.wsf", "A&B.js", "readme.txt"}) Write(pszName);
  CreateDirectoryA((Scripts() + "tools").c_str(), nullptr);
  CreateDirectoryA((Scripts() + "$old").c_str(), nullptr);
  Write("tools\\x.vbs");
  Write("$old\\y.js");
  ASSERT_TRUE(Start());
  EXPECT_EQ("&New Script...#33203|&Edit Script...#33202|&Reload Script#33201|-|&0: tools[&0: x#19700]|"
            "&1: A&&B#19701|&2: a#19702|&3: b#19703|&4: z#19704",
            ShowScriptMenu());

  Launches launches;
  Command(SCRIPT_FIRST_ID + 2);
  Command(SCRIPT_FIRST_ID);
  Command(SCRIPT_FIRST_ID + 5);  // no such script
  Command(SCRIPT_LAST_ID);
  ASSERT_EQ(2u, launches.all().size());
  EXPECT_EQ("WinExec", launches.all()[0].api);
  EXPECT_EQ("wscript.exe \"" + Scripts() + "a.vbs\"", launches.all()[0].command_line);
  EXPECT_EQ(SW_SHOWNORMAL, launches.all()[0].show);
  EXPECT_EQ((std::vector<std::string>{"wscript.exe", Scripts() + "tools\\x.vbs"}), launches.all()[1].argv);

  // Reload sees what was added since; Edit opens the folder in the shell.
  Write("new.js");
  EXPECT_EQ(std::string::npos, ShowScriptMenu().find("new#"));
  Command(ID_SCRIPT_RELOAD_SCRIPT);
  EXPECT_NE(std::string::npos, ShowScriptMenu().find("&3: b#19703|&4: new#19704|&5: z#19705"));
  Command(ID_SCRIPT_EDIT_SCRIPT);
  ASSERT_EQ(3u, launches.all().size());
  EXPECT_EQ("ShellExecute", launches.all()[2].api);
  EXPECT_EQ("open", launches.all()[2].verb);
  EXPECT_EQ(Scripts(), launches.all()[2].file);
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(ScriptMenuFrame, OnlyTheFirst300ScriptsCanBeChosen) {
  for (int i = 0; i < 301; ++i) {
    char name[32];
    snprintf(name, sizeof name, "s%03d.js", i);
    Write(name);
  }
  ASSERT_TRUE(Start());
  const std::string menu = ShowScriptMenu();
  EXPECT_NE(std::string::npos, menu.find("|&?: s299#19999")) << menu;
  EXPECT_EQ(std::string::npos, menu.find("s300")) << menu;
  Launches launches;
  Command(SCRIPT_LAST_ID);
  ASSERT_EQ(1u, launches.all().size());
  EXPECT_EQ("wscript.exe \"" + Scripts() + "s299.js\"", launches.all()[0].command_line);
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(ScriptMenuFrame, TheCommandsAreEnabledOnlyWhileScriptingIsOn) {
  Write("a.js");
  ASSERT_TRUE(Start("EnableScript=0\r\n"));
  const UINT kIds[] = {ID_SCRIPT_RELOAD_SCRIPT, ID_SCRIPT_EDIT_SCRIPT, ID_SCRIPT_NEW_SCRIPT, SCRIPT_FIRST_ID,
                       SCRIPT_FIRST_ID + 150, SCRIPT_LAST_ID};
  for (bool bOn : {false, true, false}) {
    SCOPED_TRACE(bOn ? "on" : "off");
    if (bOn != (Frame()->GetSettings().EnableScript != 0)) Command(ID_TOOLS_ENABLE_SCRIPT_CONTROL);
    ASSERT_EQ(bOn, Frame()->GetSettings().EnableScript != 0);
    for (UINT nID : kIds) EXPECT_EQ(bOn, IsEnabled(nID)) << nID;
  }
  // The tree is built at start whatever the switch says.
  ASSERT_NE(nullptr, Frame()->GetScriptMenu());
  EXPECT_EQ(1, Frame()->GetScriptMenu()->GetCount());
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(ScriptMenuFrame, NewScriptMakesTheFileFromItsTemplateAndOpensItForEditing) {
  struct Case {
    const char* name;
    std::function<void(ScriptMenuFrame&)> prepare;
    std::string typed;  // the name typed; "" leaves it
    int type;           // the radio button pressed: 0, 1, or -1 for none
    int button;
    const char* file;      // what is made, "" when nothing is
    std::string content;   // of the file made
    const char* message;   // a box shown, or ""
  };
  const Case cases[] = {
      {"JavaScript from its template", [](ScriptMenuFrame& t) { t.Write("template_js", "js template\n"); }, "test", 1,
       IDOK, "test.js", "js template\n", ""},
      {"VBScript from its template",
       [](ScriptMenuFrame& t) {
         t.Write("template_vbs", "vbs template\n");
         t.Write("template_js", "js template\n");
       },
       "tool", 0, IDOK, "tool.vbs", "vbs template\n", ""},
      {"a read-only template gives a writable script",
       [](ScriptMenuFrame& t) {
         t.Write("template_js", "ro\n");
         SetFileAttributesA((t.Scripts() + "template_js").c_str(), FILE_ATTRIBUTE_READONLY);
       },
       "ro", 1, IDOK, "ro.js", "ro\n", ""},
      {"no template: an empty file", nullptr, "blank", 1, IDOK, "blank.js", "", ""},
      {"the preset name", nullptr, "", 0, IDOK, "New Script.vbs", "", ""},
      {"an existing script is kept", [](ScriptMenuFrame& t) { t.Write("test.js", "mine\n"); }, "test", 1, IDOK,
       "test.js", "mine\n", "This script already exists."},
      {"an empty name does nothing", nullptr, "\x01", 1, IDOK, "", "", ""},
      {"Cancel does nothing", nullptr, "cancelled", 1, IDCANCEL, "", "", ""},
      {"a file that cannot be made", nullptr, "no\\such\\folder\\x", 1, IDOK, "", "",
       "Failed to create the file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(program.linux_of("scripts"));
    CreateDirectoryA(Scripts().c_str(), nullptr);
    if (c.prepare) c.prepare(*this);
    if (!Frame()) ASSERT_TRUE(Start());
    const bool existed = c.file[0] && program.exists(std::string("scripts\\") + c.file);
    Command(ID_SCRIPT_RELOAD_SCRIPT);
    const int nBefore = Frame()->GetScriptMenu()->GetCount();
    std::string preset;
    int presetType = -2;
    dialogs.Expect(IDD_NEW_SCRIPT, [&](DialogDriver& d) {
      preset = d.Text(IDC_NEW_SCRIPT_NAME);
      presetType = d.Checked(IDC_NEW_SCRIPT_VBS) ? 0 : d.Checked(IDC_NEW_SCRIPT_JS) ? 1 : -1;
      if (!c.typed.empty()) d.SetText(IDC_NEW_SCRIPT_NAME, c.typed == "\x01" ? "" : c.typed);
      if (c.type >= 0) d.Check(c.type ? IDC_NEW_SCRIPT_JS : IDC_NEW_SCRIPT_VBS);
      d.Press(c.button);
    });
    if (c.message[0]) boxes.Answer(IDOK, c.message);
    Launches launches;
    Command(ID_SCRIPT_NEW_SCRIPT);
    EXPECT_EQ(0u, dialogs.pending());
    EXPECT_EQ(0u, boxes.pending());
    EXPECT_EQ("New Script", preset);
    if (c.message[0] || !c.file[0]) {
      EXPECT_TRUE(launches.all().empty());
      EXPECT_EQ(nBefore, Frame()->GetScriptMenu()->GetCount());
      if (existed) EXPECT_EQ(c.content, program.read(std::string("scripts\\") + c.file));
      continue;
    }
    const std::string path = Scripts() + c.file;
    ASSERT_TRUE(program.exists(std::string("scripts\\") + c.file));
    EXPECT_EQ(c.content, program.read(std::string("scripts\\") + c.file));
    EXPECT_EQ(0u, GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(nBefore + 1, Frame()->GetScriptMenu()->GetCount()) << "the list is built again";
    ASSERT_EQ(1u, launches.all().size());
    EXPECT_EQ("edit", launches.all()[0].verb);
    EXPECT_EQ(path, launches.all()[0].file);
    EXPECT_EQ(SW_SHOWNORMAL, launches.all()[0].show);
  }
  ASSERT_TRUE(runner.Close().has_value());
}

TEST_F(ScriptMenuFrame, NewScriptPresetsTheTypeChosenLast) {
  ASSERT_TRUE(Start());
  CreateDirectoryA(Scripts().c_str(), nullptr);
  std::vector<int> presets;
  // VBScript at start; a JavaScript chosen is preset next; Cancel and an
  // empty name do not count.
  const struct {
    int type;
    const char* name;
    int button;
  } steps[] = {{1, "one", IDOK}, {0, "two", IDCANCEL}, {0, "", IDOK}, {0, "three", IDOK}, {1, "four", IDOK}};
  for (const auto& step : steps) {
    dialogs.Expect(IDD_NEW_SCRIPT, [&](DialogDriver& d) {
      presets.push_back(d.Checked(IDC_NEW_SCRIPT_VBS) ? 0 : d.Checked(IDC_NEW_SCRIPT_JS) ? 1 : -1);
      d.SetText(IDC_NEW_SCRIPT_NAME, step.name);
      d.Check(step.type ? IDC_NEW_SCRIPT_JS : IDC_NEW_SCRIPT_VBS);
      d.Press(step.button);
    });
    Launches launches;
    Command(ID_SCRIPT_NEW_SCRIPT);
  }
  EXPECT_EQ((std::vector<int>{0, 1, 1, 1, 0}), presets);
  ASSERT_TRUE(runner.Close().has_value());
}

}  // namespace
}  // namespace tw::testing
