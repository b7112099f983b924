// The output bar of a running browser: its line operations, and the
// double-click that runs the bar's script again with the selected line.
#include <functional>
#include <string>

#include "../app/app_fixture.h"

#include "browser/OleControlSite.h"
#include "core/Paths.h"
#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

// Runs the whole application and works on the bar of its real frame, so commands, layout and
// launches go through the same paths as in use.
class OutputBarTest : public AppTest {
 protected:
  void SetUp() override {
    program.write("Tarnwick.ini", "[Generic]\r\n");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the frame
    // and the bar without checking them again.
    ASSERT_TRUE(runner.Start());
    ASSERT_TRUE(Bar().GetSafeHwnd());
  }
  COutputBar& Bar() { return Frame()->GetOutputBar(); }
  // The lines joined by blanks, the selected one marked with '*', line
  // feeds shown as "\n".
  std::string Lines() {
    std::string out;
    for (int i = 0; i < Bar().GetCount(); ++i) {
      const std::string text = Bar().GetString(i).str();
      std::string line;
      // A line feed the bar kept becomes visible text: adding "d\n\n" leaves "d\n" in the bar, and
      // it reads as d, a backslash and an n.
      for (char c : text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
      out += (i ? " " : "") + std::string(i == Bar().GetCurSel() ? "*" : "") + line;
    }
    return out;
  }
  void DoubleClick() {
    // The message goes straight to the list box without a button press before it, so the selection
    // set by the test stands, even when it is -1.
    Bar().GetListBox().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
  }
  AppRunner runner{app};
};

TEST_F(OutputBarTest, IsCreatedHiddenAtTheBottomAndCommandShowsIt) {
  EXPECT_FALSE(Bar().IsVisible());
  // The bar's control ID equals the command ID, and the WM_COMMAND sent below with that ID shows
  // the bar and then hides it.
  EXPECT_EQ(static_cast<UINT>(ID_VIEW_OUTPUT_BAR), static_cast<UINT>(Bar().GetDlgCtrlID()));
  EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_BOTTOM), Bar().GetBarStyle() & CBRS_ALIGN_ANY);
  CWnd* pList = Bar().GetDlgItem(COutputBar::ID_LIST);
  ASSERT_EQ(static_cast<CWnd*>(&Bar().GetListBox()), pList);
  EXPECT_EQ(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)),
            reinterpret_cast<HFONT>(pList->SendMessage(WM_GETFONT)));
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_OUTPUT_BAR);
  EXPECT_TRUE(Bar().IsVisible());
  // The layout is brought up to date before the rectangles are measured.
  Frame()->RecalcLayout();
  CRect client, list;
  Bar().GetClientRect(&client);
  pList->GetWindowRect(&list);
  // GetWindowRect gives screen coordinates; both rectangles must be in the bar's client
  // coordinates to compare.
  Bar().ScreenToClient(&list);
  EXPECT_EQ(client, list) << "the list fills the bar";
  // Two empty rectangles would also be equal, so the check above needs this one.
  EXPECT_FALSE(client.IsRectEmpty());
  Frame()->SendMessage(WM_COMMAND, ID_VIEW_OUTPUT_BAR);
  EXPECT_FALSE(Bar().IsVisible());
}

TEST_F(OutputBarTest, LineOperations) {
  struct Case {
    const char* name;
    std::function<void(COutputBar&)> change;
    std::string expected;
  };
  // Each case starts from a, b, c with c selected, since adding selects the new line. "a b *c"
  // therefore means the call changed nothing. Index 3 equals the count: inserting there appends,
  // while selecting or deleting there does nothing. Inserting keeps the trailing line feed that
  // adding drops.
  const Case cases[] = {
      // Adding: one trailing line feed goes, the new line is selected.
      {"add", [](COutputBar& b) { b.AddString("d"); }, "a b c *d"},
      {"add drops one line feed", [](COutputBar& b) { b.AddString("d\n\n"); }, "a b c *d\\n"},
      {"add a lone line feed", [](COutputBar& b) { b.AddString("\n"); }, "a b c *"},
      {"add empty", [](COutputBar& b) { b.AddString(""); }, "a b c *"},
      // Inserting: a negative index appends; the new line is selected.
      {"insert first", [](COutputBar& b) { b.InsertString(0, "x"); }, "*x a b c"},
      {"insert in the middle", [](COutputBar& b) { b.InsertString(2, "x\n"); }, "a b *x\\n c"},
      {"insert at the end", [](COutputBar& b) { b.InsertString(3, "x"); }, "a b c *x"},
      {"insert negative", [](COutputBar& b) { b.InsertString(-5, "x"); }, "a b c *x"},
      {"insert beyond the end", [](COutputBar& b) { b.InsertString(9, "x"); }, "a b *c"},
      // Selecting: only below the line count.
      {"select", [](COutputBar& b) { b.SetCurSel(0); }, "*a b c"},
      {"select the count", [](COutputBar& b) { b.SetCurSel(3); }, "a b *c"},
      {"select none", [](COutputBar& b) { b.SetCurSel(-1); }, "a b c"},
      // Deleting: only 0..count-1.
      {"delete the last", [](COutputBar& b) { b.DeleteString(2); }, "a b"},
      {"delete negative", [](COutputBar& b) { b.DeleteString(-1); }, "a b *c"},
      {"delete the count", [](COutputBar& b) { b.DeleteString(3); }, "a b *c"},
      {"reset", [](COutputBar& b) { b.ResetContent(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bar().ResetContent();
    for (LPCTSTR lpszLine : {"a", "b", "c"}) Bar().AddString(lpszLine);
    c.change(Bar());
    EXPECT_EQ(c.expected, Lines());
  }
  Bar().ResetContent();
  Bar().AddString("only");
  // An index outside the lines gives an empty string; 1 is the nearest such index, being the count
  // itself.
  for (int nIndex : {-1, 1, 1000}) EXPECT_EQ("", Bar().GetString(nIndex).str()) << nIndex;
  EXPECT_EQ("only", Bar().GetString(0).str());
}

TEST_F(OutputBarTest, DoubleClickRunsOnlyAScriptOfTheScriptsFolder) {
  // Names are appended to this directly, so it has to end with a separator.
  const std::string folder = GetScriptPath().str();
  struct Case {
    const char* name;
    const char* script;
    int selected;
    std::string command;  // "" when nothing runs
  };
  // The script runs by its full path in quotes, with the selected line's index after /output:, or
  // -1 when none is selected. A name in a subfolder runs. Nothing runs for an empty name, one with
  // a quote, a step to a parent folder, a drive or a leading slash of either kind, or for a file
  // that is not a script.
  const Case cases[] = {
      {"no script name", "", 1, ""},
      {"the selected line", "again.js", 1, "wscript.exe \"" + folder + "again.js\" /output:1"},
      {"no line selected", "again.js", -1, "wscript.exe \"" + folder + "again.js\" /output:-1"},
      {"in a subfolder", "tools\\x.vbs", 0, "wscript.exe \"" + folder + "tools\\x.vbs\" /output:0"},
      {"a quote adds host options", "a.js\" //e:jscript \"b.js", 0, ""},
      {"climbs out", "..\\..\\evil.js", 0, ""},
      {"climbs out further in", "tools\\..\\..\\evil.JS", 0, ""},
      {"climbs out with slashes", "../evil.js", 0, ""},
      {"a drive", "c:\\evil.js", 0, ""},
      {"a drive-relative path", "d:evil.js", 0, ""},
      {"a leading backslash", "\\evil.js", 0, ""},
      {"a leading slash", "/evil.js", 0, ""},
      {"not a script", "notes.txt", 0, ""},
      {"a program", "evil.exe", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bar().ResetContent();
    for (LPCTSTR lpszLine : {"one", "two"}) Bar().AddString(lpszLine);
    Bar().SetCurSel(c.selected);
    Bar().SetScriptName(c.script);
    // The bar keeps the name as given, even one it will not run; the decision falls at the double
    // click.
    EXPECT_EQ(c.script, Bar().GetScriptName().str());
    Launches launches;
    DoubleClick();
    if (c.command.empty()) {
      // The message is evaluated only when the check fails, and then the list has a first entry
      // for front() to return.
      EXPECT_TRUE(launches.all().empty()) << launches.all().front().command_line;
    } else {
      ASSERT_EQ(1u, launches.all().size());
      EXPECT_EQ("WinExec", launches.all()[0].api);
      EXPECT_EQ(c.command, launches.all()[0].command_line);
      EXPECT_EQ(SW_SHOWNORMAL, launches.all()[0].show);
    }
  }
}

// Script errors of pages that came before the bar wait for it; while the
// frame lives they go to the bar; after it they are kept again.
class OutputBarScriptErrors : public AppTest {
 protected:
  // Not started by a SetUp, because the test must add a line before the application runs.
  AppRunner runner{app};
};

TEST_F(OutputBarScriptErrors, TheBarTakesTheKeptLinesAndThoseThatCome) {
  // The kept lines are static and outlive a test, so they are emptied here and again at the end.
  ROleControlSite::s_scriptErrorLines.RemoveAll();
  ROleControlSite::AddOutputLine("**ScriptError** early");
  program.write("Tarnwick.ini", "[Generic]\r\n");
  ASSERT_TRUE(runner.Start());
  COutputBar& bar = Frame()->GetOutputBar();
  // Starting moved the early line into the bar and emptied the store, so the bar has two lines
  // once the next one comes.
  EXPECT_EQ(0, ROleControlSite::s_scriptErrorLines.GetSize());
  ROleControlSite::AddOutputLine("**ScriptError** later");
  ASSERT_EQ(2, bar.GetCount());
  EXPECT_EQ("**ScriptError** early", bar.GetString(0).str());
  EXPECT_EQ("**ScriptError** later", bar.GetString(1).str());
  EXPECT_EQ(1, bar.GetCurSel());
  // The frame goes with this call, so bar must not be used below it.
  ASSERT_TRUE(runner.Close().has_value());
  ROleControlSite::AddOutputLine("**ScriptError** after");
  // Just the line added after closing is kept; the two earlier ones had gone to the bar.
  ASSERT_EQ(1, ROleControlSite::s_scriptErrorLines.GetSize());
  EXPECT_EQ("**ScriptError** after", std::string(ROleControlSite::s_scriptErrorLines[0]));
  ROleControlSite::s_scriptErrorLines.RemoveAll();
}

}  // namespace
}  // namespace tw::testing
