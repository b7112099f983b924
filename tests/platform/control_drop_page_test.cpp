// What a test in another process does and sees through the control channel
// beyond input: files dropped from the shell, what a page does by itself,
// the page's state, and where each tooltip tool lies.
#include <commctrl.h>
#include <engine/browser.h>
#include <engine/com_browser.h>
#include <exdisp.h>
#include <objbase.h>
#include <oleidl.h>
#include <shellapi.h>

#include <sstream>

#include "control_fixture.h"
#include "platform/testing/engine.h"

namespace tw::testing {
namespace {

constexpr const char* kHostClass = "PageHostFrame";
constexpr UINT kTellLog = 900;  // WM_COMMAND: the child tells its page's events since the last time

// Set by ServePages in the child, because a window procedure gets no argument that could carry
// them. g_log points at a local of ServePages, so kTellLog may be sent only after "ready" and
// while its loop runs.
ChildProcess* g_me = nullptr;
EngineLog* g_log = nullptr;

// The bar goes in front of a part once out holds something: "a" and "b" give "a|b", and no parts
// give "", which is how an empty log is told.
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "|") + p;
  return out;
}

// Tells "drop <path>|<path> at X,Y client|outside" for each drop, and the
// page's events on kTellLog.
LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_DROPFILES: {
      const HDROP drop = reinterpret_cast<HDROP>(wp);
      std::vector<std::string> paths;
      // The index 0xFFFFFFFF asks for the number of files instead of a name.
      for (UINT i = 0, n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0); i < n; ++i) {
        char buf[MAX_PATH];
        DragQueryFileA(drop, i, buf, sizeof buf);
        paths.push_back(buf);
      }
      POINT pt{};
      // The point is relative to the window that got the drop; the result says whether it lies in
      // the client area. Both must be read before DragFinish frees the handle.
      const BOOL client = DragQueryPoint(drop, &pt);
      DragFinish(drop);
      g_me->Tell("drop " + Joined(paths) + " at " + std::to_string(pt.x) + "," + std::to_string(pt.y) +
                 (client ? " client" : " outside"));
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wp) == kTellLog) {
        g_me->Tell("log " + Joined(g_log->lines()));
        // Clearing after telling makes each answer hold just the events since the one before.
        g_log->Clear();
      }
      return 0;
    // The frame, the panel and the lone window share this procedure, so the end of any of them
    // ends the child's loop.
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// The rectangle gives edges, not a size: {10, 10, 210, 30} makes a window 200 wide and 20 high at
// 10,10.
HWND Make(DWORD ex, const char* cls, const char* text, DWORD style, RECT r, HWND parent) {
  return CreateWindowExA(ex, cls, text, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent, nullptr,
                         nullptr, nullptr);
}

// The child: a frame that accepts files, holding an edit that does not, a
// panel with one page (http://a.test/, "A", loaded) and a tooltip with two
// tools. Tells "ready <frame> <edit> <panel> <page> <tooltip> <lone>"; lone
// is a top-level window where no window accepts files.
int ServePages(ChildProcess& me) {
  g_me = &me;
  // A failed step below returns its own code, 2 to 5, before "ready" is told, so SetUp's check of
  // the first line fails.
  ServeControlChannel(true);
  CrossProcessWaits waits(3000);
  ServedPages pages;
  pages.Serve("http://a.test/", "<title>A</title><p><a href=\"b.html\">b</a>");
  if (FAILED(CoInitialize(nullptr))) return 2;
  // A popup without a border: its client area is the whole 600 by 400 window, so points inside it
  // need no correction for a caption. Of the windows made here it alone has WS_EX_ACCEPTFILES.
  HWND frame = Make(WS_EX_ACCEPTFILES, kHostClass, "Pages", WS_POPUP | WS_VISIBLE, {20, 20, 620, 420}, nullptr);
  HWND edit = Make(0, "Edit", "", WS_CHILD | WS_VISIBLE, {10, 10, 210, 30}, frame);
  HWND panel = Make(0, kHostClass, "", WS_CHILD | WS_VISIBLE, {10, 50, 410, 350}, frame);
  HWND lone = Make(0, kHostClass, "Lone", WS_POPUP | WS_VISIBLE, {700, 20, 800, 120}, nullptr);
  IWebBrowser2* web = nullptr;
  CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IWebBrowser2, reinterpret_cast<void**>(&web));
  IOleObject* ole = nullptr;
  if (!web || FAILED(web->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)))) return 3;
  const RECT place{0, 0, 400, 300};
  if (FAILED(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, panel, &place))) return 4;
  // The page's window exists only after the in-place activation above, which makes it a child of
  // the panel.
  HWND page = GetWindow(panel, GW_CHILD);
  tw::engine::Browser* browser = tw::engine::com::BrowserOf(web);
  EngineLog log(*browser);
  // These events are left out so that tests can compare the start of a log with the events that
  // matter to them.
  log.Ignore({"StatusTextChange", "ProgressChange", "CommandStateChange", "DownloadBegin", "DownloadComplete"});
  g_log = &log;
  browser->Navigate("http://a.test/");
  // The first page has to be loaded before the log is cleared and "ready" is told; otherwise its
  // late events would stand at the start of a test's log.
  if (!CompleteNavigation(*browser)) return 5;
  log.Clear();
  HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, frame, nullptr, nullptr,
                             nullptr);
  struct Tool {
    UINT id;
    const char* text;
    RECT rect;
  };
  for (const Tool& t : {Tool{1, "First", {10, 360, 60, 380}}, Tool{2, "Second", {61, 360, 130, 380}}}) {
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = frame;
    ti.uId = t.id;
    ti.rect = t.rect;
    ti.lpszText = const_cast<LPSTR>(t.text);
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  }
  // A tool moves with what it stands for.
  TOOLINFOA moved{};
  // The window and the id together name the tool to change. Its right edge goes from 130 to 150,
  // and the tooltip test expects the new value.
  moved.cbSize = sizeof moved;
  moved.hwnd = frame;
  moved.uId = 2;
  moved.rect = {61, 360, 150, 380};
  SendMessageA(tip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&moved));
  std::string ready = "ready";
  // SetUp reads the handles back by position, so this order and the one there must stay the same.
  for (HWND h : {frame, edit, panel, page, tip, lone}) ready += " " + Hex(HandleToValue(h));
  me.Tell(ready);
  MSG msg;
  // GetMessage gives 0 for WM_QUIT and -1 for an error; > 0 ends the loop on both.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  g_log = nullptr;
  ole->Close(OLECLOSE_NOSAVE);
  ole->Release();
  web->Release();
  CoUninitialize();
  return 0;
}

// Runs ServePages in a forked child and talks to it in two ways: requests go through the control
// channel, and what the child's windows saw comes back as lines read with Hear. The lines come in
// order, so a test has to read each one it causes before it looks for the next.
class ControlPages : public XprocTest {
 protected:
  void SetUp() override {
    XprocTest::SetUp();
    // Registered before the fork, since ServePages makes windows of this class without registering
    // it.
    ASSERT_NE(0, Register(kHostClass, HostProc));
    child = std::make_unique<ChildProcess>(ServePages);
    const std::string line = child->Hear();
    ASSERT_EQ(0u, line.rfind("ready ", 0)) << "the child said: " << line;
    std::istringstream words(line.substr(6));
    for (HWND* h : {&frame, &edit, &panel, &page, &tip, &lone}) {
      std::string w;
      words >> w;
      *h = ParseHandle(w);
    }
    // lone is the last word of the line, so it is the one a line cut short would lack.
    ASSERT_TRUE(lone);
    control = std::make_unique<ControlClient>(static_cast<DWORD>(child->pid()));
  }
  // The page's events since the last call, as the child's log has them.
  std::string PageLog() {
    // HostProc answers the command with one "log " line and empties the log, so a second call
    // without new events returns "".
    EXPECT_TRUE(control->Command(frame, kTellLog));
    const std::string line = child->Hear();
    EXPECT_EQ(0u, line.rfind("log ", 0)) << line;
    return line.size() > 4 ? line.substr(4) : "";
  }
  // Quoted values keep their quotes, and a missing key gives "(none)", which tests also use to
  // show that a key is absent.
  std::string Described(HWND h, std::string_view key) {
    const ControlAnswer a = control->Describe(h);
    EXPECT_TRUE(a) << a.text;
    return DescribedValue(a.text, key).value_or("(none)");
  }

  std::unique_ptr<ChildProcess> child;
  std::unique_ptr<ControlClient> control;
  HWND frame = nullptr, edit = nullptr, panel = nullptr, page = nullptr, tip = nullptr, lone = nullptr;
};

TEST_F(ControlPages, FilesDropOnTheWindowThatAcceptsThem) {
  // The edit takes no files: they go to the frame, the point in its client area.
  ControlAnswer a = control->Drop(edit, 5, 6, {"Z:\\home\\u\\a.txt", "Z:\\home\\u\\Page.url"});
  ASSERT_TRUE(a) << a.text;
  EXPECT_EQ("dropped " + Hex(HandleToValue(frame)), a.text);
  // The edit lies at 10,10 in the frame, so its point 5,6 is the frame's 15,16.
  EXPECT_EQ("drop Z:\\home\\u\\a.txt|Z:\\home\\u\\Page.url at 15,16 client", child->Hear());
  // Without a point: the centre of the window named.
  ASSERT_TRUE(control->Drop(frame, {"Z:\\b.jpg"}));
  EXPECT_EQ("drop Z:\\b.jpg at 300,200 client", child->Hear());

  struct Case {
    const char* name;
    HWND hwnd;
    std::vector<std::string> paths;
    int status;
  };
  // The status tells the refusals apart: 1 when the window does not exist, 2 when the request
  // itself is incomplete, 3 when a sound request finds no window to take the files.
  const Case refused[] = {
      {"no window there accepts files", lone, {"Z:\\a.txt"}, 3},
      {"no files", frame, {}, 2},
      {"no such window", ValueToHandle<HWND>(0x7FFFFFF0), {"Z:\\a.txt"}, 1},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    const ControlAnswer r = control->Drop(c.hwnd, c.paths);
    EXPECT_FALSE(r);
    EXPECT_EQ(c.status, r.status) << r.text;
  }
  // A refused drop must not have reached a window: no line may be left unread.
  EXPECT_EQ("", child->Hear(0));
}

TEST_F(ControlPages, APageTellsItsAddressTitleAndState) {
  struct Case {
    const char* key;
    const char* value;
  };
  // Texts come in quotes and numbers bare; ready 4 is READYSTATE_COMPLETE.
  const Case cases[] = {{"url", "\"http://a.test/\""}, {"title", "\"A\""}, {"ready", "4"}, {"busy", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.value, Described(page, c.key));
  }
}

TEST_F(ControlPages, APageFollowsALinkInItsWindow) {
  // The panel holds exactly one page: it stands for it.
  ControlAnswer a = control->Page(panel, {"click-link", "data:text/html,<title>B</title>"});
  ASSERT_TRUE(a) << a.text;
  EXPECT_EQ("\"data:text/html,<title>B</title>\"", Described(page, "url"));
  EXPECT_EQ("\"B\"", Described(page, "title"));
  EXPECT_EQ("4", Described(page, "ready"));
  const std::string log = PageLog();
  // The log was emptied before "ready", so the navigation must be its very first event, while
  // DocumentComplete may come anywhere later.
  EXPECT_EQ(0u, log.rfind("BeforeNavigate2 top data:text/html,<title>B</title> flags=0x40|", 0)) << log;
  EXPECT_NE(std::string::npos, log.find("DocumentComplete top data:")) << log;
}

TEST_F(ControlPages, APageSelectsATextAsAUserWould) {
  EXPECT_EQ("(none)", Described(page, "selection"));
  ControlAnswer a = control->Page(page, {"select", "b"});
  ASSERT_TRUE(a) << a.text;
  EXPECT_EQ("\"b\"", Described(page, "selection"));
  // A text the page does not have is refused, and the selection made before stays.
  a = control->Page(page, {"select", "absent"});
  EXPECT_FALSE(a);
  EXPECT_EQ(2, a.status) << a.text;
  EXPECT_EQ("\"b\"", Described(page, "selection"));
}

TEST_F(ControlPages, APageOpensAWindowAndClosesItself) {
  struct Case {
    const char* name;
    std::vector<std::string> action;
    std::string log;
  };
  // Both cases act on the same page, so closing it has to come last. The first log ends at
  // flags=0x, which leaves the value open.
  const Case cases[] = {
      {"a window the user asked for",
       {"open-window", "http://c.test/"},
       "NewWindow2|NewWindow3 http://c.test/ flags=0x"},
      {"the page closes its window", {"close"}, "WindowClosing|Quit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControlAnswer a = control->Page(page, c.action);
    ASSERT_TRUE(a) << a.text;
    const std::string log = PageLog();
    EXPECT_EQ(0u, log.rfind(c.log, 0)) << log;
  }
}

TEST_F(ControlPages, PageRequestsItCannotServeAreRefused) {
  struct Case {
    const char* name;
    HWND hwnd;
    std::vector<std::string> action;
    int status;
  };
  const Case cases[] = {
      {"no page in the window", lone, {"close"}, 3},
      {"an unknown action", page, {"scroll"}, 2},
      {"a link without its address", page, {"click-link"}, 2},
      {"too many arguments", page, {"close", "now"}, 2},
      {"no such window", ValueToHandle<HWND>(0x7FFFFFF0), {"close"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ControlAnswer a = control->Page(c.hwnd, c.action);
    EXPECT_FALSE(a);
    EXPECT_EQ(c.status, a.status) << a.text;
  }
  // None of the refused requests may have raised an event in the page.
  EXPECT_EQ("", PageLog());
}

TEST_F(ControlPages, EachTooltipToolTellsItsRectangle) {
  const ControlAnswer a = control->Describe(tip);
  ASSERT_TRUE(a) << a.text;
  const std::string f = Hex(HandleToValue(frame));
  // The lines are matched as one block, which fixes the count and the order too; the second tool
  // shows its moved edge, 150.
  EXPECT_NE(std::string::npos, a.text.find("tools 2\n"
                                           "tool 0 window=" + f + " id=1 text=\"First\" rect=10,360,60,380\n"
                                           "tool 1 window=" + f + " id=2 text=\"Second\" rect=61,360,150,380\n"))
      << a.text;
}

class ControlPagesTwctl : public ControlPages {
 protected:
  using Run = ToolRun;
  Run Twctl(std::vector<std::string> args) { return RunTool(tool, args); }
  ProgramUnderTest tool{TW_TWCTL_PATH};
};

TEST_F(ControlPagesTwctl, DropAndPageCommands) {
  const std::string e = Hex(HandleToValue(edit)), p = Hex(HandleToValue(page));
  struct Case {
    std::string_view name;
    std::vector<std::string> args;
    int status;
    std::string out;    // what the output holds ("": no output)
    std::string child;  // what the child tells ("": nothing)
  };
  // The tool exits with 2 when its own arguments are wrong and with 1 when the channel refuses the
  // request: "scroll" has status 2 on the channel but ends the tool with 1. The edit is 200 by 20
  // at 10,10, so its centre is the frame's 110,20, and its point 1,2 is 11,12.
  const Case kCases[] = {
      {"a drop at a point", {"drop", e, "--at", "1", "2", "Z:\\a.txt", "Z:\\b.txt"}, 0,
       "dropped " + Hex(HandleToValue(frame)) + "\n", "drop Z:\\a.txt|Z:\\b.txt at 11,12 client"},
      {"a drop at the centre", {"drop", e, "Z:\\a.txt"}, 0, "dropped ", "drop Z:\\a.txt at 110,20 client"},
      {"a drop without files", {"drop", e}, 2, "", ""},
      {"a drop with half a point", {"drop", e, "--at", "1"}, 2, "", ""},
      {"a page opens a window", {"page", p, "open-window", "http://c.test/"}, 0, "done\n", ""},
      {"an action the page has not", {"page", p, "scroll"}, 1, "", ""},
      {"no action", {"page", p}, 2, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Run run = Twctl(c.args);
    EXPECT_EQ(c.status, run.status) << run.err << tool.failure();
    if (!c.out.empty()) EXPECT_NE(std::string::npos, run.out.find(c.out)) << run.out;
    // Something on the error output and a status other than 0 must come together, or neither.
    EXPECT_EQ(c.status != 0, !run.err.empty()) << run.err;
    EXPECT_EQ(c.child, child->Hear(0));
  }
  // The loop never reads the log, so the events of the open-window case are still there, and
  // first.
  EXPECT_EQ(0u, PageLog().rfind("NewWindow2|NewWindow3 http://c.test/", 0));
}

}  // namespace
}  // namespace tw::testing
