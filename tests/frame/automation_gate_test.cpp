// The gate: with scripting switched off every gated member does nothing
// and gives its neutral answer, read anew at each call; the others still
// answer.
#include "automation_fixture.h"

#include "core/Paths.h"
#include "core/Settings.h"
#include "platform/testing/dialog.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

// Calls the gated members of the automation object with scripting off and checks both the answers
// and that nothing else moved. The test opens two tabs while scripting is on, clears EnableScript
// in the live settings, takes State as a baseline, runs the table of calls and compares State
// again. The flag is then set back and the same object must answer as before. State reads tab 0,
// so a tab has to be open whenever it is called.
class AutomationGate : public AutomationTest {
 protected:
  // What the gated members could change, in one line.
  std::string State() {
    CString strAddress;
    Frame()->GetAddressBar().GetEdit()->GetWindowText(strAddress);
    // The lock and refresh values belong to tab 0, the tab whose id the rows pass, so
    // SetNavigateLock with true or SetAutoRefresh with 30 would show up here.
    return TabURLs() + " | " + Labels() + " | " + std::string(strAddress) + " | " +
           (program.exists("Script.ini") ? "Script.ini" : "no Script.ini") + " | lock " +
           std::to_string(Frame()->GetTabView(0)->IsNavigationLocked()) + " | refresh " +
           std::to_string(Frame()->GetTabView(0)->m_nAutoRefresh);
  }
};

TEST_F(AutomationGate, GatedMembersGiveTheirNeutralAnswerWhileScriptingIsOff) {
  ASSERT_TRUE(StartWithObject());
  ASSERT_NE(nullptr, Open("a"));
  ASSERT_NE(nullptr, Open("b"));
  const LONG id = IdOfView(Frame()->GetTabView(0));
  // A count of 2 with the gate open gives the 0 in the table its meaning: that row can't pass just
  // because there are no tabs.
  ASSERT_EQ("I4 2", Call("GetCount"));
  // Switched off in the options: the next call sees it.
  g_pSettings->EnableScript = 0;
  const std::string before = State();
  struct Case {
    const char* member;
    WORD flags;
    std::vector<Arg> args;
    const char* neutral;
  };
  const WORD G = DISPATCH_PROPERTYGET, P = DISPATCH_PROPERTYPUT, M = DISPATCH_METHOD;
  // The id of a tab that is open, so a neutral answer can't be put down to an unknown document.
  const Arg d = Long(id);
  // Neutral is not the caller's default: GetProfileInt is offered 7 and GetProfileString "dflt",
  // but the gate gives 0 and an empty text. Indexes give -1, since 0 would name the first tab or
  // line. Where a property is both read and put, the flags tell its two rows apart.
  const std::vector<Case> kCases = {
      {"AddressBarString", G, {}, "BSTR "},
      {"AddressBarString", P, {"typed"}, "EMPTY"},
      {"SearchBarString", G, {}, "BSTR "},
      {"SearchBarString", P, {"words"}, "EMPTY"},
      {"URL", G, {}, "BSTR "},
      {"URL", P, {"http://c.test/"}, "EMPTY"},
      {"ActiveIndex", G, {}, "I4 -1"},
      {"ActiveIndex", P, {Long(0)}, "EMPTY"},
      {"Version", G, {}, "I4 0"},
      {"ShiftDown", G, {}, "BOOL 0"},
      {"CtrlDown", G, {}, "BOOL 0"},
      {"AltDown", G, {}, "BOOL 0"},
      {"OutputVisible", G, {}, "BOOL 0"},
      {"OutputVisible", P, {Bool(true)}, "EMPTY"},
      {"OutputCurSel", G, {}, "I4 -1"},
      {"OutputCurSel", P, {Long(0)}, "EMPTY"},
      {"OutputScript", G, {}, "BSTR "},
      {"OutputScript", P, {"x.js"}, "EMPTY"},
      {"GetCount", M, {}, "I4 0"},
      {"GetDocumentID", M, {Long(0)}, "I4 0"},
      {"GetWindowObject", M, {d}, "DISPATCH null"},
      {"GetDocumentObject", M, {d}, "DISPATCH null"},
      {"GetWebBrowserObject", M, {d}, "DISPATCH null"},
      {"NewWindow", M, {"http://c.test/", Bool(true)}, "I4 0"},
      {"Close", M, {d}, "EMPTY"},
      {"Navigate", M, {d, "http://c.test/"}, "EMPTY"},
      {"GetIndex", M, {d}, "I4 -1"},
      {"MessageBox", M, {"shown?"}, "EMPTY"},
      {"Beep", M, {}, "EMPTY"},
      {"IsBusy", M, {d}, "BOOL 0"},
      {"SetSecurity", M, {d, Bool(true), Bool(true), Bool(true), Bool(true), Bool(true), Bool(true), Bool(true)},
       "EMPTY"},
      {"IsJavaScriptEnabled", M, {d}, "BOOL 0"},
      {"IsJavaEnabled", M, {d}, "BOOL 0"},
      {"IsRunActiveXEnabled", M, {d}, "BOOL 0"},
      {"IsDownloadActiveXEnabled", M, {d}, "BOOL 0"},
      {"IsPictureEnabled", M, {d}, "BOOL 0"},
      {"IsSoundEnabled", M, {d}, "BOOL 0"},
      {"IsVideoEnabled", M, {d}, "BOOL 0"},
      {"IsNavigateLock", M, {d}, "BOOL 0"},
      {"SetNavigateLock", M, {d, Bool(true)}, "EMPTY"},
      {"Search", M, {d, "a"}, "BOOL 0"},
      {"Hilight", M, {d, "a"}, "EMPTY"},
      {"WriteProfileInt", M, {"s", "k", Long(1)}, "EMPTY"},
      {"WriteProfileString", M, {"s", "k", "v"}, "EMPTY"},
      {"GetProfileInt", M, {"s", "k", Long(7)}, "I4 0"},
      {"GetProfileString", M, {"s", "k", "dflt"}, "BSTR "},
      {"WriteProfileStringCipher", M, {"s", "k", "v"}, "EMPTY"},
      {"GetProfileStringCipher", M, {"s", "k", "dflt"}, "BSTR "},
      {"WriteProfileIntCipher", M, {"s", "k", Long(1)}, "EMPTY"},
      {"GetProfileIntCipher", M, {"s", "k", Long(7)}, "I4 0"},
      {"IsRead", M, {d}, "BOOL 0"},
      {"InputBox", M, {"prompt", "dflt"}, "BSTR "},
      {"SetAutoRefresh", M, {d, Long(30)}, "EMPTY"},
      {"GetAutoRefresh", M, {d}, "I4 0"},
      {"OutputGetCount", M, {}, "I4 0"},
      {"OutputAddString", M, {"line"}, "EMPTY"},
      {"OutputInsertString", M, {Long(0), "line"}, "EMPTY"},
      {"OutputClear", M, {}, "EMPTY"},
      {"OutputGetString", M, {Long(0)}, "BSTR "},
      {"OutputDeleteString", M, {Long(0)}, "EMPTY"},
      {"MaskedInputBox", M, {"prompt", "dflt"}, "BSTR "},
      {"DeleteProfileKey", M, {"s", "k"}, "EMPTY"},
      {"WriteProfileIntEx", M, {"s", "k", Long(1), "other.ini"}, "EMPTY"},
      {"WriteProfileStringEx", M, {"s", "k", "v", "other.ini"}, "EMPTY"},
      {"GetProfileIntEx", M, {"s", "k", Long(7), "other.ini"}, "I4 0"},
      {"GetProfileStringEx", M, {"s", "k", "dflt", "other.ini"}, "BSTR "},
      {"ReloadClosedURL", M, {}, "EMPTY"},
      {"AddSearchBarHistory", M, {"words"}, "EMPTY"},
      {"ExecCommand", M, {Long(ID_FILE_CLOSE_TAB)}, "EMPTY"},
  };
  // Result lies outside the gate, so this put works with scripting off. The 5 differs from the 1
  // and 0 that the prompts store, so a prompt that got through would visibly overwrite it.
  EXPECT_EQ("EMPTY", Put("Result", Long(5)));
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.member) + (c.flags == P ? " put" : ""));
    // These are plain copies of the VARIANT structs, whose BSTRs still belong to c.args. They must
    // not be cleared here, or the strings would be freed twice.
    std::vector<VARIANT> in;
    for (const Arg& a : c.args) in.push_back(a.v);
    VARIANT result;
    // Starts as VT_EMPTY, so a member that returns nothing shows as EMPTY and VariantClear has a
    // valid variant to work on.
    VariantInit(&result);
    const HRESULT hr = com::DispInvokeId(api, IdOf(Wide(c.member)), c.flags, in, &result);
    EXPECT_EQ(c.neutral, Show(hr, result));
    // The result is the caller's to free, since it can carry a BSTR, as in the rows that answer
    // with text.
    VariantClear(&result);
  }
  LoadTabs();
  // Nothing changed: no tab, page, bar, file or box; the prompts left
  // Result alone.
  EXPECT_EQ(before, State());
  EXPECT_EQ(0u, boxes.shown().size());
  EXPECT_EQ("I4 5", Get("Result"));
  // The members outside the gate still answer.
  EXPECT_EQ("I4 " + std::to_string(reinterpret_cast<LONG_PTR>(Frame()->GetSafeHwnd())), Get("Handle"));
  EXPECT_EQ("BSTR " + std::string(GetUserPath()), Get("UserPath"));
  EXPECT_EQ("BSTR " + std::string(g_pSettings->UserAgent), Get("UserAgent"));
  // Switched on again: the next call answers.
  g_pSettings->EnableScript = 1;
  EXPECT_EQ("I4 2", Call("GetCount"));
  // GetIndex gave -1 for this same id in the table, so the 0 here shows that it was the gate that
  // answered there.
  EXPECT_EQ("I4 0", Call("GetIndex", {d}));
}

}  // namespace
}  // namespace tw::testing
