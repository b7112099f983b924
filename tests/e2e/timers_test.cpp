// The main frame's timers in the real program on its manual clock
// (TWPLATFORM_MANUAL_CLOCK=1): nothing ticks until the test advances the
// clock through the control channel. The throbber and pane 12 run while a
// page loads and stop when it is done; a URL another program copies opens
// a tab; an engine dialog of the refused kind is dismissed; the hidden
// explorer bar pops up at the page area's left edge.
#include "e2e_fixture.h"

#include <condition_variable>
#include <mutex>

#include "platform/testing/http_server.h"

namespace tw::testing {
namespace {

class TimersTest : public TarnwickTest {
 protected:
  void StartWith(const std::string& settings, const std::vector<std::string>& args = {}) {
    program.SetEnv("TWPLATFORM_MANUAL_CLOCK", "1");
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n" + settings);
    main = StartMain(args);
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  // Advances the clock; answered once every timer due by then has run.
  void Advance(std::uint32_t ms) {
    const ControlAnswer a = Control().Advance(ms);
    ASSERT_TRUE(a) << a.text;
  }

  // The description of the first window of the class whose description
  // holds the text ("" when none does).
  std::string DescribedWith(const std::string& cls, const std::string& holds) const {
    const ProgramView view = Control().Look([&](const WindowLine& w) { return w.cls == cls; });
    for (std::size_t i = 0; i < view.described.size(); ++i)
      if (view.descriptions[i].text.find(holds) != std::string::npos) return view.descriptions[i].text;
    return "";
  }
  // A status pane's line after its number: "id=... width=... text=...".
  std::string Pane(int index) const {
    const std::string status = DescribedWith("AfxWnd", "kind statusbar");
    return DescribedValue(status, "pane " + std::to_string(index)).value_or("(none)");
  }
  static bool HasProgress(const std::string& pane) { return pane.find(" progress=") != std::string::npos; }
  std::string Throbber() const {
    return DescribedValue(DescribedWith("SysAnimate32", "playing"), "playing").value_or("(none)");
  }
  std::string ExplorerBarVisible() const {
    // The explorer bar's (id 32879), not the output bar's.
    return DescribedValue(DescribedWith("AfxWnd", "\"Explorer Bar\" id=32879 "), "visible").value_or("(none)");
  }
  HWND Client() const {
    const auto tree = Control().Tree();
    const WindowLine* line = FindLine(tree, "MDIClient");
    return line ? line->hwnd : nullptr;
  }
  int Tabs() const {
    const auto tree = Control().Tree();
    const WindowLine* client = FindLine(tree, "MDIClient");
    int n = 0;
    for (const WindowLine& w : tree)
      if (client && w.parent == client->hwnd) ++n;
    return n;
  }

  HWND main = nullptr;
};

// A server whose one page holds a frame that is answered only when the
// test lets it.
class HeldFrameServer {
 public:
  HeldFrameServer()
      : m_server([this](const std::string& request) {
          if (HttpRequestPath(request) == "/held") {
            std::unique_lock lock(m_mutex);
            m_asked = true;
            m_changed.notify_all();
            m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_released; });
            return HttpResponse("200 OK", "<html><body>frame</body></html>");
          }
          return HttpResponse("200 OK", "<html><head><title>Top</title></head><body><iframe src=\"/held\"></iframe>"
                                        "</body></html>");
        }) {}
  ~HeldFrameServer() { Release(); }
  std::string Url() const { return m_server.Url("/top"); }
  bool WaitForHeld() {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(DefaultWait() * 3), [this] { return m_asked; });
  }
  void Release() {
    std::lock_guard lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_asked = false, m_released = false;
  HttpServer m_server;
};

TEST_F(TimersTest, TheThrobberAndPane12RunWhileAPageLoadsAndStopWhenItIsDone) {
  HeldFrameServer server;
  StartWith("", {server.Url()});
  ASSERT_TRUE(server.WaitForHeld());
  // The page is in, its frame held: no tick has run yet.
  EXPECT_FALSE(HasProgress(Pane(12))) << Pane(12);
  Advance(1000);
  EXPECT_EQ("1", Throbber());
  EXPECT_NE(std::string::npos, Pane(12).find(" progress=100/100")) << Pane(12);

  server.Release();
  ASSERT_TRUE(Control().Wait({"idle"}, 15000).ok);
  EXPECT_EQ("1", Throbber());
  Advance(1000);
  EXPECT_EQ("0", Throbber());
  EXPECT_FALSE(HasProgress(Pane(12))) << Pane(12);
}

TEST_F(TimersTest, AURLCopiedByAnotherProgramOpensOneTab) {
  HttpServer server([](const std::string&) { return HttpResponse("200 OK", "<title>Copied</title>"); });
  const std::string url = server.Url("/copied");
  StartWith("CheckClipboard=1\r\n");
  ASSERT_EQ(0, Tabs());
  ASSERT_TRUE(Control().SetClipboardText("look at " + url + " please"));
  // Nothing happens before the monitor's tick.
  ASSERT_TRUE(Control().Idle(15000));
  EXPECT_EQ(0, Tabs());
  Advance(800);
  ASSERT_TRUE(Control().Idle(15000));
  EXPECT_EQ(1, Tabs());
  Advance(1600);
  EXPECT_EQ(1, Tabs());
}

TEST_F(TimersTest, AnEngineDialogOfTheRefusedKindIsDismissed) {
  StartWith("IgnoreDialog=1\r\n", {Page("Alerting")});
  ASSERT_TRUE(Control().Idle(15000));
  const HWND client = Client();
  ASSERT_TRUE(client);
  const std::string box = "window class \"#32770\" text \"Microsoft Internet Explorer\"";
  // A message of another kind stays for its user.
  ASSERT_TRUE(Control().Page(client, {"message", "Hello from the page"}));
  ASSERT_TRUE(Control().Wait({box}, 15000).ok);
  ASSERT_TRUE(Control().Advance(100));
  EXPECT_TRUE(Control().Wait({box}, 15000).ok);
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
  ASSERT_TRUE(Control().Wait({"no-" + box}, 15000).ok);
  // The engine's may-not-display message is refused at the next tick.
  ASSERT_TRUE(Control().Page(client, {"message", "This page may not display correctly."}));
  ASSERT_TRUE(Control().Wait({box}, 15000).ok);
  ASSERT_TRUE(Control().Advance(10));
  EXPECT_TRUE(Control().Wait({"no-" + box}, 15000).ok);
}

TEST_F(TimersTest, TheHiddenExplorerBarShowsAtTheLeftStripAndHidesWhenThePointerLeaves) {
  StartWith("ExplorerBarAutoShow=1\r\n_ExplorerBarAutoVisibleTime=100\r\n_ExplorerBarAutoVisibleLeft=8\r\n");
  const HWND client = Client();
  ASSERT_TRUE(client);
  // The bar shows at start; the user hides it with its command's key.
  ASSERT_TRUE(Control().Keys("Ctrl+I"));
  ASSERT_TRUE(Control().Idle(15000));
  ASSERT_EQ("0", ExplorerBarVisible());
  ASSERT_TRUE(Control().Move(client, 30, 100));
  Advance(100);
  EXPECT_EQ("0", ExplorerBarVisible());
  ASSERT_TRUE(Control().Move(client, 3, 100));
  Advance(100);
  ASSERT_EQ("1", ExplorerBarVisible());
  // The pointer stays where it was, now over the bar: it stays.
  Advance(300);
  EXPECT_EQ("1", ExplorerBarVisible());
  ASSERT_TRUE(Control().Move(Client(), 300, 100));
  Advance(100);
  EXPECT_EQ("0", ExplorerBarVisible());
}

}  // namespace
}  // namespace tw::testing
