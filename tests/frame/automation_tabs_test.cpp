// The automation object's tab and page members: tabs named by document
// IDs, the switches in the client's order, refresh periods, the bars'
// texts, new tabs and commands.
#include "automation_fixture.h"

#include <mshtml.h>

#include "core/Settings.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

class AutomationTabs : public AutomationTest {
 protected:
  // The top page's body as HTML.
  static std::string Body(CQuillmarView* pView) {
    std::string out;
    LPDISPATCH pDoc = pView->GetHtmlDocument();
    IHTMLDocument2* pHtml = nullptr;
    IHTMLElement* pBody = nullptr;
    BSTR bstr = nullptr;
    if (pDoc && SUCCEEDED(pDoc->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pHtml))) &&
        SUCCEEDED(pHtml->get_body(&pBody)) && pBody && SUCCEEDED(pBody->get_innerHTML(&bstr)))
      out = std::string(CString(reinterpret_cast<const char16_t*>(bstr)));
    if (bstr) SysFreeString(bstr);
    if (pBody) pBody->Release();
    if (pHtml) pHtml->Release();
    if (pDoc) pDoc->Release();
    return out;
  }
};

TEST_F(AutomationTabs, ReadSearchAndHighlight) {
  ASSERT_TRUE(StartWithObject("EnableScript=1\r\nHilightStyle=\"s0\"\r\n"));
  CQuillmarView* pView = Open("a", "one two one");
  ASSERT_NE(nullptr, pView);
  ServePage("b");
  const Arg a = Long(IdOfView(pView));
  // The active tab is seen once its load state is taken; a tab loaded in
  // the background is not.
  const Arg b = Long(LongOf(Call("NewWindow", {PageURL("b"), Bool(false)})));
  LoadTabs();
  clock.advance(600);
  runner->Pump();
  EXPECT_EQ("BOOL 1", Call("IsRead", {a}));
  EXPECT_EQ("BOOL 0", Call("IsRead", {b}));
  EXPECT_EQ("BOOL 0", Call("IsBusy", {b}));
  // Found or not, no box is shown.
  EXPECT_EQ("BOOL 1", Call("Search", {a, "two"}));
  EXPECT_EQ("BOOL 0", Call("Search", {a, "absent"}));
  EXPECT_EQ(0u, boxes.shown().size());
  EXPECT_EQ("EMPTY", Call("Hilight", {a, "one"}));
  EXPECT_EQ("<SPAN id=\"Tarnwick_Search\" style=\"s0\">one</SPAN> two "
            "<SPAN id=\"Tarnwick_Search\" style=\"s0\">one</SPAN>",
            Body(pView));
}

TEST_F(AutomationTabs, ListsAndTheUserAgent) {
  ASSERT_TRUE(StartWithObject());
  ASSERT_NE(nullptr, Open("a"));
  ASSERT_NE(nullptr, Open("b"));
  Frame()->GetTabView(0)->GetParent()->SendMessage(WM_CLOSE);
  runner->Pump();
  ASSERT_EQ(1u, Frame()->GetClosedURLs().size());
  EXPECT_EQ("EMPTY", Call("SaveClosedURL"));
  EXPECT_NE(std::string::npos, program.read("CloseURL.ini").find("http://a.test/"));
  Frame()->ClearClosedPages();
  EXPECT_EQ("EMPTY", Call("ReloadClosedURL"));
  ASSERT_EQ(1u, Frame()->GetClosedURLs().size());
  EXPECT_STREQ("http://a.test/", Frame()->GetClosedURLs().front());
  EXPECT_EQ("EMPTY", Call("AddSearchBarHistory", {"some words"}));
  ASSERT_FALSE(Frame()->GetSearchHistory().empty());
  EXPECT_STREQ("some words", Frame()->GetSearchHistory().front());
  // The new user agent is stored for the next start.
  EXPECT_EQ("EMPTY", Put("UserAgent", "Agent/1.0"));
  EXPECT_EQ("BSTR Agent/1.0", Get("UserAgent"));
  EXPECT_STREQ("Agent/1.0", g_pSettings->UserAgent);
}

TEST_F(AutomationTabs, DocumentIDsNameTabsWhileTheyExist) {
  ASSERT_TRUE(StartWithObject());
  for (const char* name : {"a", "b", "c"}) ASSERT_NE(nullptr, Open(name));
  ServePage("d");
  ASSERT_EQ("I4 3", Call("GetCount"));
  const LONG a = LongOf(Call("GetDocumentID", {Long(0)}));
  const LONG b = LongOf(Call("GetDocumentID", {Long(1)}));
  EXPECT_EQ(IdOfView(Frame()->GetTabView(0)), a);
  EXPECT_EQ("I4 0", Call("GetDocumentID", {Long(3)}));
  EXPECT_EQ("I4 0", Call("GetDocumentID", {Long(-1)}));
  EXPECT_EQ("I4 1", Call("GetIndex", {Long(b)}));
  EXPECT_EQ("I4 2", Get("ActiveIndex"));
  EXPECT_EQ("EMPTY", Put("ActiveIndex", Long(0)));
  EXPECT_EQ("a* b c", Labels());
  EXPECT_EQ("EMPTY", Put("ActiveIndex", Long(3)));
  EXPECT_EQ("a* b c", Labels());
  EXPECT_EQ("BSTR http://a.test/", Get("URL"));
  // Navigate goes to the named tab, whichever is active.
  EXPECT_EQ("EMPTY", Call("Navigate", {Long(b), PageURL("d")}));
  LoadTabs();
  EXPECT_EQ("http://a.test/ http://d.test/ http://c.test/", TabURLs());
  EXPECT_EQ("BOOL 0", Call("IsBusy", {Long(b)}));
  EXPECT_EQ("DISPATCH", Call("GetDocumentObject", {Long(b)}));
  EXPECT_EQ("DISPATCH", Call("GetWindowObject", {Long(b)}));
  EXPECT_EQ("DISPATCH", Call("GetWebBrowserObject", {Long(b)}));
  // Closed, the tab's ID names nothing.
  EXPECT_EQ("EMPTY", Call("Close", {Long(b)}));
  runner->Pump();
  EXPECT_EQ("I4 2", Call("GetCount"));
  struct Case {
    const char* member;
    std::vector<Arg> args;
    const char* shown;
  };
  for (const LONG gone : {b, 0, -1, 12345678}) {
    SCOPED_TRACE(gone);
    const std::vector<Case> kCases = {
        {"GetIndex", {Long(gone)}, "I4 -1"},
        {"IsBusy", {Long(gone)}, "BOOL 0"},
        {"IsRead", {Long(gone)}, "BOOL 0"},
        {"GetDocumentObject", {Long(gone)}, "DISPATCH null"},
        {"GetWindowObject", {Long(gone)}, "DISPATCH null"},
        {"GetWebBrowserObject", {Long(gone)}, "DISPATCH null"},
        {"IsNavigateLock", {Long(gone)}, "BOOL 0"},
        {"GetAutoRefresh", {Long(gone)}, "I4 0"},
        {"Search", {Long(gone), "a"}, "BOOL 0"},
        {"Navigate", {Long(gone), PageURL("d")}, "EMPTY"},
        {"Close", {Long(gone)}, "EMPTY"},
        {"SetNavigateLock", {Long(gone), Bool(true)}, "EMPTY"},
    };
    for (const Case& c : kCases) EXPECT_EQ(c.shown, Call(c.member, c.args)) << c.member;
  }
  LoadTabs();
  EXPECT_EQ("http://a.test/ http://c.test/", TabURLs());
}

TEST_F(AutomationTabs, SwitchesTakePictureBeforeSound) {
  ASSERT_TRUE(StartWithObject());
  CQuillmarView* pView = Open("a");
  ASSERT_NE(nullptr, pView);
  const Arg id = Long(IdOfView(pView));
  EXPECT_EQ("EMPTY", Call("SetSecurity", {id, Bool(true), Bool(true), Bool(true), Bool(true), Bool(true), Bool(false),
                                          Bool(true)}));
  EXPECT_TRUE(pView->m_bPicture);
  EXPECT_FALSE(pView->m_bSound);
  struct Case {
    const char* member;
    const char* shown;
  };
  const Case kOn[] = {
      {"IsJavaScriptEnabled", "BOOL 1"}, {"IsJavaEnabled", "BOOL 1"},  {"IsRunActiveXEnabled", "BOOL 1"},
      {"IsDownloadActiveXEnabled", "BOOL 1"}, {"IsPictureEnabled", "BOOL 1"}, {"IsSoundEnabled", "BOOL 0"},
      {"IsVideoEnabled", "BOOL 1"},
  };
  for (const Case& c : kOn) EXPECT_EQ(c.shown, Call(c.member, {id})) << c.member;
  // Each switch alone, read back through its own member.
  const char* kMembers[] = {"IsJavaScriptEnabled", "IsJavaEnabled",  "IsRunActiveXEnabled", "IsDownloadActiveXEnabled",
                            "IsPictureEnabled",    "IsSoundEnabled", "IsVideoEnabled"};
  for (int on = 0; on < 7; ++on) {
    std::vector<Arg> args = {id};
    for (int i = 0; i < 7; ++i) args.push_back(Bool(i == on));
    std::vector<VARIANT> in;
    for (const Arg& a : args) in.push_back(a.v);
    ASSERT_EQ(S_OK, com::DispInvokeId(api, 32, DISPATCH_METHOD, in, nullptr));
    std::string seen;
    for (const char* m : kMembers) seen += Call(m, {id}) == "BOOL 1" ? "1" : "0";
    EXPECT_EQ(std::string(7, '0').replace(on, 1, "1"), seen) << kMembers[on];
  }
}

TEST_F(AutomationTabs, LockAndRefreshPeriod) {
  ASSERT_TRUE(StartWithObject());
  CQuillmarView* pView = Open("a");
  ASSERT_NE(nullptr, pView);
  const Arg id = Long(IdOfView(pView));
  EXPECT_EQ("EMPTY", Call("SetNavigateLock", {id, Bool(true)}));
  EXPECT_TRUE(pView->IsNavigationLocked());
  EXPECT_EQ("BOOL 1", Call("IsNavigateLock", {id}));
  // A locked tab refuses the navigation.
  ServePage("b");
  EXPECT_EQ("EMPTY", Call("Navigate", {id, PageURL("b")}));
  EXPECT_EQ("EMPTY", Put("URL", PageURL("b")));
  LoadTabs();
  EXPECT_EQ("http://a.test/", TabURLs());
  EXPECT_EQ("EMPTY", Call("SetNavigateLock", {id, Bool(false)}));
  EXPECT_EQ("BOOL 0", Call("IsNavigateLock", {id}));
  struct Case {
    LONG seconds;
    LONG stored;
  };
  const Case kCases[] = {{30, 30}, {5000, 1000}, {1000, 1000}, {-3, 0}, {0, 0}, {1, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.seconds);
    pView->m_nAutoRefreshCount = 7;
    EXPECT_EQ("EMPTY", Call("SetAutoRefresh", {id, Long(c.seconds)}));
    EXPECT_EQ("I4 " + std::to_string(c.stored), Call("GetAutoRefresh", {id}));
    EXPECT_EQ(0, pView->m_nAutoRefreshCount);
  }
}

TEST_F(AutomationTabs, URLAndNewWindowOpenTabs) {
  ASSERT_TRUE(StartWithObject("EnableScript=1\r\nActiveNewWindow=1\r\n"));
  ServePage("a");
  ServePage("b");
  EXPECT_EQ("BSTR ", Get("URL"));
  EXPECT_EQ("I4 -1", Get("ActiveIndex"));
  // No tab: the URL opens one.
  EXPECT_EQ("EMPTY", Put("URL", PageURL("a")));
  LoadTabs();
  EXPECT_EQ("a*", Labels());
  EXPECT_EQ("BSTR http://a.test/", Get("URL"));
  const LONG b = LongOf(Call("NewWindow", {PageURL("b"), Bool(false)}));
  LoadTabs();
  EXPECT_EQ("a* b", Labels());
  EXPECT_EQ("I4 1", Call("GetIndex", {Long(b)}));
  EXPECT_EQ(IdOfView(Frame()->GetTabView(1)), b);
}

TEST_F(AutomationTabs, BarTextsAndKeys) {
  ASSERT_TRUE(StartWithObject());
  EXPECT_EQ("EMPTY", Put("AddressBarString", "http://typed.test/"));
  EXPECT_EQ("BSTR http://typed.test/", Get("AddressBarString"));
  // Only the text: nothing opened.
  EXPECT_EQ("I4 0", Call("GetCount"));
  EXPECT_EQ("EMPTY", Put("SearchBarString", "some words"));
  EXPECT_EQ("BSTR some words", Get("SearchBarString"));
  EXPECT_EQ("I4 140", Get("Version"));
  EXPECT_EQ("BOOL 0", Get("ShiftDown"));
  EXPECT_EQ("I4 " + std::to_string(reinterpret_cast<LONG_PTR>(Frame()->GetSafeHwnd())), Get("Handle"));
  // A read-only property takes a put and stays.
  const std::string path = Get("AppPath");
  EXPECT_EQ("EMPTY", Put("AppPath", "C:\\elsewhere\\"));
  EXPECT_EQ(path, Get("AppPath"));
  EXPECT_EQ("EMPTY", Put("Version", Long(1)));
  EXPECT_EQ("I4 140", Get("Version"));
}

TEST_F(AutomationTabs, ExecCommandRunsTheCommandOfTheLow16Bits) {
  ASSERT_TRUE(StartWithObject("EnableScript=1\r\nDoNotCloseNavigateLocked=1\r\n"));
  ASSERT_NE(nullptr, Open("a"));
  ASSERT_NE(nullptr, Open("b"));
  ASSERT_EQ("a b*", Labels());
  // Close (32921) with bits above the low 16.
  EXPECT_EQ("EMPTY", Call("ExecCommand", {Long(static_cast<LONG>(0x7FFF0000 | ID_FILE_CLOSE_TAB))}));
  runner->Pump();
  EXPECT_EQ("a*", Labels());
  // A command that does not apply (the tab is locked) does nothing.
  Frame()->GetTabView(0)->SetNavigationLock(TRUE);
  EXPECT_EQ("EMPTY", Call("ExecCommand", {Long(ID_FILE_CLOSE_TAB)}));
  runner->Pump();
  EXPECT_EQ("a*", Labels());
}

}  // namespace
}  // namespace tw::testing
