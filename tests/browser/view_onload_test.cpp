// On-load scripts: a suffix "<script=name>" on a user-chosen address runs
// the named script of the scripts folder once the page has arrived.
#include "view_fixture.h"

#include "bars/AddressBar.h"
#include "core/Paths.h"
#include "platform/testing/shell.h"

namespace tw::testing {
namespace {

using OnLoadScriptTest = ViewTest;

// An empty script file in the scripts folder (made when missing).
bool WriteScript(const CString& strFolder, const char* name) {
  ::CreateDirectoryA(strFolder, nullptr);
  // The name is joined straight on to the folder, which therefore has to end with a separator.
  // CREATE_ALWAYS empties a file that is already there, so the helper can be called again.
  HANDLE hFile = ::CreateFileA(strFolder + name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(hFile);
  return true;
}

TEST(ScriptSuffixTest, ParsesTheSuffix) {
  struct Case {
    const char* name;
    const char* text;
    bool parses;
    const char* url;
    const char* script;
  };
  // The script name runs up to the last '>' of the text, so "a>b>" gives "a>b"; without a '>' it
  // runs to the end. Blanks and tabs around '=' are skipped, but the '=' itself is required.
  static constexpr Case kCases[] = {
      {"plain", "http://a.test/<script=x.js>", true, "http://a.test/", "x.js"},
      {"blanks around =", "http://a.test/<script \t= \tx.js>", true, "http://a.test/", "x.js"},
      {"no closing mark", "http://a.test/<script=x.js", true, "http://a.test/", "x.js"},
      {"cut before the last >", "u<script=a>b>", true, "u", "a>b"},
      {"no =", "http://a.test/<script x.js>", false, "", ""},
      {"none", "http://a.test/", false, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CString url, script;
    ASSERT_EQ(c.parses, CQuillmarView::ParseScriptSuffix(c.text, url, script) != FALSE);
    // Without a suffix the two results are not compared, so the table leaves them blank.
    if (!c.parses) continue;
    EXPECT_EQ(c.url, std::string(url));
    EXPECT_EQ(c.script, std::string(script));
  }
}

TEST_F(OnLoadScriptTest, RunsOnlyForUserChosenAddressesInsideTheScriptsFolder) {
  struct Case {
    const char* name;
    const char* script;
    bool user_chosen;
    bool launched;
    bool missing_box;
  };
  // A script runs only when the address is user-chosen, the name stays inside the folder, its type
  // is a script and the file exists. Of the refusals just the missing file is announced by a box.
  static constexpr Case kCases[] = {
      {"user chosen", "run.js", true, true, false},
      {"from a page: the suffix is text", "run.js", false, false, false},
      {"climbing out", "..\\run.js", true, false, false},
      {"not a script", "run.txt", true, false, false},
      {"missing file", "none.js", true, false, true},
  };
  // Both settings are switched on here, so a script that does not run was held back by the case
  // and not by the configuration.
  ASSERT_TRUE(Start("EnableScript=1\r\nEnableOnLoadScript=1\r\n"));
  CQuillmarView* pView = Open("a");
  ASSERT_NE(nullptr, pView);
  const CString strFolder = GetScriptPath();
  ASSERT_TRUE(WriteScript(strFolder, "run.js"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each pass, so the launch counts start from zero.
    Launches launches;
    // An answer is queued only where a box is expected; the path that climbs out and the wrong
    // file type are refused without one.
    if (c.missing_box) boxes.Answer(IDOK, "Cannot find Script files");
    const std::string address = PageURL("b") + "<script = " + c.script + ">";
    ServePage("b");
    // The full text, suffix included, is served as an address too. When a page chooses the address
    // the suffix is not cut off, and the navigation must still find something to load.
    pages.Serve(address, "<title>suffix</title>");
    pView->NavigateURL(address.c_str(), 0, nullptr, nullptr, c.user_chosen);
    LoadTabs();
    // The suffix is stripped only for a user-chosen address, whether or not the script then runs.
    EXPECT_EQ(c.user_chosen ? PageURL("b") : address, std::string(pView->GetLocationURL()));
    ASSERT_EQ(c.launched ? 1u : 0u, launches.all().size());
    if (c.launched) {
      char hwnd[16];
      // The script gets the view's window handle as a decimal number after its quoted path, so the
      // expected command line is built from the same handle.
      std::snprintf(hwnd, sizeof hwnd, "%lu", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(pView->m_hWnd)));
      EXPECT_EQ("WinExec", launches.all()[0].api);
      EXPECT_EQ("wscript.exe \"" + std::string(strFolder) + "run.js\" " + hwnd, launches.all()[0].command_line);
    }
    // The pending script is cleared after a launch as well as after a refusal, so it cannot run on
    // the next page that arrives.
    EXPECT_TRUE(pView->m_strOnLoadScript.IsEmpty());
  }
}

// An address-menu template is an address the user chose, in the current tab
// as in a new one.
TEST_F(OnLoadScriptTest, AnAddressMenuTemplateRunsItsScriptInTheCurrentTabAsInANewTab) {
  struct Case {
    const char* name;
    const char* line;
    int new_tabs;
  };
  // The mark after '>' decides where the address opens: '$' takes the current tab and '!' a new
  // one. {URL} stands for the address bar's text.
  static constexpr Case kCases[] = {
      {"current tab", ">$Here|{URL}<script=run.js>\r\n", 0},
      {"new tab", ">!New|{URL}<script=run.js>\r\n", 1},
  };
  ASSERT_TRUE(Start("EnableScript=1\r\nEnableOnLoadScript=1\r\n"));
  const CString strFolder = GetScriptPath();
  ASSERT_TRUE(WriteScript(strFolder, "run.js"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Tabs left from the pass before are closed first. Index 0 is taken again and again because
    // the list shrinks with each close, and the pump lets the close finish before the next count.
    while (Frame()->GetTabCount() > 0) {
      Frame()->GetTabView(0)->GetParentFrame()->SendMessage(WM_CLOSE);
      runner->Pump();
    }
    ASSERT_NE(nullptr, Open("a"));
    const int tabs_before = Frame()->GetTabCount();
    program.write("AddrMenu.ini", c.line);
    ServePage("b");
    CAddressBar& bar = Frame()->GetAddressBar();
    // The text is set before the menu item runs, because the template takes its address from the
    // combo box.
    bar.GetCombo().SetWindowText(PageURL("b").c_str());
    Launches launches;
    // Returns true because the menu file was just written anew, so each pass works with its own
    // template.
    ASSERT_TRUE(bar.LoadAddressMenu());  // the file changed
    ASSERT_TRUE(bar.RunDefaultMenuItem());
    LoadTabs();
    ASSERT_EQ(tabs_before + c.new_tabs, Frame()->GetTabCount());
    // The page opened without its suffix, in whichever tab took it.
    int shown = 0;
    for (int i = 0; i < Frame()->GetTabCount(); ++i) {
      const std::string location(Frame()->GetTabView(i)->GetLocationURL());
      EXPECT_EQ(std::string::npos, location.find("<script")) << location;
      // Adds one for each tab that shows the page. In the new-tab case the first tab still shows
      // the other page, so the sum is 1 in both cases.
      shown += location == PageURL("b");
    }
    EXPECT_EQ(1, shown);
    // One launch and not two: the script must not run again for the tab that stayed in the
    // background or kept its page.
    ASSERT_EQ(1u, launches.all().size());
    EXPECT_EQ("WinExec", launches.all()[0].api);
    EXPECT_NE(std::string::npos, launches.all()[0].command_line.find("run.js\""));
  }
}

}  // namespace
}  // namespace tw::testing
