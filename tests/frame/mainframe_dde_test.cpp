// The main frame's DDE server as a client in this process sees it: the
// topics it accepts, what each request does and answers, and a WWW_Exit
// that comes while a modal loop runs.
#include "../browser/view_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/dialog.h"
#include "res/resource.h"

namespace tw::testing {
namespace {

HDDEDATA CALLBACK NoServer(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

struct Reply {
  bool data = false;  // a data handle came back
  std::string bytes;
};

std::string WindowID(DWORD n) { return std::string(reinterpret_cast<const char*>(&n), 4); }

class MainFrameDde : public ViewTest {
 public:
  // WWW_Exit, as another program asks it.
  void ExitOverDde() { Request("WWW_Exit", "x"); }

 protected:
  ~MainFrameDde() override {
    if (inst) DdeUninitialize(inst);
  }
  // Starts with three tabs a, b, c (c active).
  void StartWithTabs(const std::string& settings = {}) {
    ASSERT_TRUE(Start(settings));
    for (const char* name : {"a", "b", "c"}) ASSERT_NE(nullptr, Open(name));
  }
  HCONV Connect(const char* topic, const char* service = "Tarnwick") {
    if (!inst && DdeInitializeA(&inst, NoServer, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return nullptr;
    HSZ s = DdeCreateStringHandleA(inst, service, CP_WINANSI), t = DdeCreateStringHandleA(inst, topic, CP_WINANSI);
    HCONV conv = DdeConnect(inst, s, t, nullptr);
    DdeFreeStringHandle(inst, s);
    DdeFreeStringHandle(inst, t);
    return conv;
  }
  // A request on a conversation of its own, its answer's bytes.
  Reply Request(const char* topic, const std::string& item) {
    Reply r;
    HCONV conv = Connect(topic);
    EXPECT_NE(nullptr, conv) << topic;
    if (!conv) return r;
    HSZ hItem = DdeCreateStringHandleA(inst, item.c_str(), CP_WINANSI);
    HDDEDATA h = DdeClientTransaction(nullptr, 0, conv, hItem, CF_TEXT, XTYP_REQUEST, 5000, nullptr);
    if (h) {
      r.data = true;
      DWORD size = 0;
      const BYTE* p = DdeAccessData(h, &size);
      r.bytes.assign(reinterpret_cast<const char*>(p), size);
      DdeUnaccessData(h);
      DdeFreeDataHandle(h);
    }
    if (hItem) DdeFreeStringHandle(inst, hItem);
    DdeDisconnect(conv);
    return r;
  }
  DWORD inst = 0;
};

TEST_F(MainFrameDde, OpenURLNavigatesTheTabTheItemNames) {
  StartWithTabs();
  struct Case {
    const char* name;
    std::string item;  // %s stands for the page's URL
    int tab;           // 1-based; 0: nothing navigates
  };
  const Case kCases[] = {
      {"quoted fields, the active tab by 0xFFFFFFFF", "\"%s\",\"\",\"0xFFFFFFFF\",\"0x0\"", 3},
      {"the active tab by 4294967295", "\"%s\",,4294967295", 3},
      {"the second tab", "\"%s\",\"\",\"2\",\"0\"", 2},
      {"a tab beyond the strip: the active one", "\"%s\",\"\",\"7\"", 3},
      {"0: the active one", "\"%s\",\"\",\"0\"", 3},
      {"-1: the active one", "\"%s\",\"\",\"-1\"", 3},
      {"an escaped comma in the window ID", "%s,,2\\,5", 2},
      {"unquoted fields", "%s,,1,0", 1},
      {"a save-as file name is no window ID", "\"%s\",\"C:\\out.htm\",\"1\"", 1},
      {"a URL alone", "%s", 3},
      {"a script address", "javascript:alert(1)", 0},
      {"a script address in capitals after blanks", "  \t JavaScript:alert(1)", 0},
      {"a VBScript address after a control character", "\x01vbscript:msgbox", 0},
  };
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string page = "p" + std::to_string(n++);
    ServePage(page);
    std::string item = c.item;
    if (auto at = item.find("%s"); at != std::string::npos) item.replace(at, 2, PageURL(page));
    const std::string before = TabURLs();
    const Reply r = Request("WWW_OpenURL", item);
    LoadTabs();
    if (c.tab == 0) {
      EXPECT_FALSE(r.data);
      EXPECT_EQ(before, TabURLs());
      continue;
    }
    EXPECT_TRUE(r.data);
    EXPECT_EQ(WindowID(static_cast<DWORD>(c.tab)), r.bytes);
    EXPECT_EQ(PageURL(page), std::string(Frame()->GetTabView(c.tab - 1)->GetLocationURL()));
    EXPECT_EQ(3, Frame()->GetTabCount());
  }
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameDde, OpenURLWithoutTabsAndShowFileOpenNewTabs) {
  ASSERT_TRUE(Start());
  ServePage("first");
  ServePage("shown");
  ASSERT_EQ(0, Frame()->GetTabCount());
  Reply r = Request("WWW_OpenURL", "\"" + PageURL("first") + "\",,\"2\"");
  LoadTabs();
  EXPECT_EQ(WindowID(1), r.bytes);
  EXPECT_EQ(PageURL("first"), TabURLs());
  r = Request("WWW_ShowFile", "\"" + PageURL("shown") + "\"");
  LoadTabs();
  EXPECT_EQ(WindowID(2), r.bytes);
  EXPECT_EQ(PageURL("first") + " " + PageURL("shown"), TabURLs());
  // A script address opens nothing.
  r = Request("WWW_ShowFile", "JAVASCRIPT:void(0)");
  LoadTabs();
  EXPECT_FALSE(r.data);
  EXPECT_EQ(2, Frame()->GetTabCount());
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameDde, ListWindowsNumbersTheTabs) {
  ASSERT_TRUE(Start());
  Reply r = Request("WWW_ListWindows", "any");
  ASSERT_TRUE(r.data);
  EXPECT_EQ(std::string(2000, '\0'), r.bytes);
  for (const char* name : {"a", "b", "c"}) ASSERT_NE(nullptr, Open(name));
  r = Request("WWW_ListWindows", "WWW_ListWindows");
  std::string expected = WindowID(1) + WindowID(2) + WindowID(3);
  expected.resize(2000, '\0');
  EXPECT_EQ(expected, r.bytes);
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameDde, GetWindowInfoQuotesTheFieldsItWrites) {
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Request("WWW_GetWindowInfo", "0xFFFFFFFF").data);  // no tab
  ASSERT_NE(nullptr, Open("a"));
  pages.Serve("http://q.test/", "<html><head><title>say \"hi\" \\ bye</title></head><body></body></html>");
  ASSERT_NE(nullptr, Frame()->OpenNewWindow("http://q.test/", TRUE));
  LoadTabs();
  struct Case {
    const char* name;
    std::string item;
    std::string reply;
  };
  const std::string a = "\"http://a.test/\",\"a\",\"\"" + std::string(1, '\0');
  const std::string q = "\"http://q.test/\",\"say \\\"hi\\\" \\\\ bye\",\"\"" + std::string(1, '\0');
  const Case kCases[] = {
      {"the active tab", "0xFFFFFFFF", q},
      {"the first tab", "1", a},
      {"a quoted window ID", "\"1\"", a},
      {"beyond the strip: the active tab", "9", q},
      // The server reads 255 bytes of an item: the 2 at the end is cut off.
      {"an item of 300 bytes", std::string(299, '0') + "2", q},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.item.size() > 255) {
      // Longer than a string handle holds: given to the server's reading
      // directly.
      HDDEDATA h = Frame()->DdeRequest("WWW_GetWindowInfo", nullptr, c.item.c_str());
      ASSERT_NE(nullptr, h);
      DWORD size = 0;
      const BYTE* p = DdeAccessData(h, &size);
      EXPECT_EQ(c.reply, std::string(reinterpret_cast<const char*>(p), size));
      DdeUnaccessData(h);
      DdeFreeDataHandle(h);
      continue;
    }
    EXPECT_EQ(c.reply, Request("WWW_GetWindowInfo", c.item).bytes);
  }
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameDde, OnlyTheServiceAndItsTopicsConnectAndPokesChangeNothing) {
  StartWithTabs();
  // String handles keep their first spelling in a process: the lower-case
  // topic is asked before the right one exists here.
  struct Case {
    const char* service;
    const char* topic;
    bool accepted;
  };
  const Case kCases[] = {
      {"Tarnwick", "www_openurl", false}, {"Tarnwick", "WWW_Other", false}, {"Quillmar", "WWW_OpenURL", false},
      {"Tarnwick", "WWW_OpenURL", true},  {"Tarnwick", "WWW_ShowFile", true}, {"Tarnwick", "WWW_ListWindows", true},
      {"Tarnwick", "WWW_Activate", true}, {"Tarnwick", "WWW_GetWindowInfo", true}, {"Tarnwick", "WWW_Exit", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.service) + " " + c.topic);
    HCONV conv = Connect(c.topic, c.service);
    EXPECT_EQ(c.accepted, conv != nullptr);
    if (conv) DdeDisconnect(conv);
  }
  const std::string before = TabURLs();
  HCONV conv = Connect("WWW_OpenURL");
  ASSERT_NE(nullptr, conv);
  HSZ item = DdeCreateStringHandleA(inst, ("\"" + PageURL("a") + "\",,\"3\"").c_str(), CP_WINANSI);
  char data[] = "http://b.test/";
  DWORD flags = 0;
  EXPECT_NE(nullptr, DdeClientTransaction(reinterpret_cast<LPBYTE>(data), sizeof data, conv, item, CF_TEXT,
                                          XTYP_POKE, 5000, &flags));
  EXPECT_EQ(static_cast<DWORD>(DDE_FACK), flags);
  // An execute has no answer.
  EXPECT_EQ(nullptr, DdeClientTransaction(reinterpret_cast<LPBYTE>(data), sizeof data, conv, nullptr, CF_TEXT,
                                          XTYP_EXECUTE, 5000, &flags));
  DdeDisconnect(conv);
  LoadTabs();
  EXPECT_EQ(before, TabURLs());
  // Activate and Exit answer raw numbers, which reach a client as no data.
  EXPECT_FALSE(Request("WWW_Activate", "").data);
  ASSERT_TRUE(runner->Close().has_value());
}

TEST_F(MainFrameDde, AnExitDuringAModalLoopWaitsForItsEnd) {
  StartWithTabs("AlertQuit=0\r\n");
  const HWND hFrame = Frame()->GetSafeHwnd();
  bool bWaited = false;
  dialogs.Expect(IDD_ABOUTBOX, [&](DialogDriver& d) {
    // Another program asks the browser to exit while the dialog runs; the
    // dialog's loop serves what comes meanwhile.
    ExitOverDde();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    bWaited = IsWindow(hFrame) && Frame()->IsCloseWaiting();
    d.Press(IDCANCEL);
  });
  CDialog dlg(IDD_ABOUTBOX, Frame());
  dlg.DoModal();
  EXPECT_TRUE(bWaited);
  // The frame outlived the loop; the close runs after it.
  ASSERT_TRUE(IsWindow(hFrame));
  runner->Pump();
  EXPECT_TRUE(runner->quit_pending());
  EXPECT_FALSE(IsWindow(hFrame));
  runner->Finish();
}

}  // namespace
}  // namespace tw::testing
