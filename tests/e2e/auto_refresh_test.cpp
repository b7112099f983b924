// A tab's auto-refresh in the real program on its manual clock
// (TWPLATFORM_MANUAL_CLOCK=1): the Auto Refresh menu's 15-second choice
// reloads the page on the tab's one-second clock after 16 seconds, then
// every 15; with "No Auto Refresh on Active Window" the active tab stays
// while a background tab reloads. A local server counts the requests.
#include "e2e_fixture.h"

#include <algorithm>

#include "platform/testing/http_server.h"

namespace tw::testing {
namespace {

constexpr UINT ID_VIEW_AUTO_REFRESH_15 = 32907;

class AutoRefreshTest : public TarnwickTest {
 protected:
  AutoRefreshTest()
      : server([](const std::string& request) {
          const std::string path = HttpRequestPath(request);
          return HttpResponse("200 OK", "<html><head><title>" + path.substr(1) + "</title></head><body>" + path +
                                            "</body></html>");
        }) {}
  void StartWith(const std::string& settings, const std::vector<std::string>& args) {
    program.SetEnv("TWPLATFORM_MANUAL_CLOCK", "1");
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n"
                                  "NoAutoRefresh=0\r\nOfflineNoAutoRefresh=0\r\n" +
                                      settings);
    main = StartMain(args);
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  void Advance(std::uint32_t ms) {
    const ControlAnswer a = Control().Advance(ms);
    ASSERT_TRUE(a) << a.text;
    // What the ticks started, the fetches too, has ended.
    ASSERT_TRUE(Control().Idle(15000));
  }
  // How often the server was asked for the path.
  int Requests(const std::string& path) {
    const std::vector<std::string> all = server.requests();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](const std::string& r) { return HttpRequestPath(r) == path; }));
  }
  // The tab (MDI child) whose caption is the title; nullptr until it is there.
  HWND TabTitled(const std::string& title) const {
    const std::vector<WindowLine> tree = Control().Tree();
    const WindowLine* client = FindLine(tree, "MDIClient");
    for (const WindowLine& w : tree)
      if (client && w.parent == client->hwnd && w.text == title) return w.hwnd;
    return nullptr;
  }
  HWND WaitForTab(const std::string& title) const {
    HWND tab = nullptr;
    for (int i = 0; i < 300 && !(tab = TabTitled(title)); ++i) Control().Idle(100);
    return tab;
  }
  void Activate(HWND tab) const {
    const std::vector<WindowLine> tree = Control().Tree();
    const WindowLine* client = FindLine(tree, "MDIClient");
    ASSERT_TRUE(client);
    ASSERT_TRUE(Control().Send(client->hwnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(tab), 0));
    ASSERT_TRUE(Control().Idle(15000));
  }
  // The 15-second choice on the tab, made while it is the active one.
  void Refresh15On(HWND tab) const {
    Activate(tab);
    ASSERT_TRUE(Control().Command(main, ID_VIEW_AUTO_REFRESH_15));
    ASSERT_TRUE(Control().Idle(15000));
  }
  void Exit() {
    ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
    EXPECT_EQ(0, program.WaitForExit(first));
  }

  HttpServer server;
  HWND main = nullptr;
};

TEST_F(AutoRefreshTest, FifteenSecondsReloadAfterSixteenAndThenEveryFifteen) {
  StartWith("ActiveNoAutoRefresh=0\r\n", {server.Url("/A")});
  const HWND tab = WaitForTab("A");
  ASSERT_TRUE(tab) << Control().TreeText().text;
  ASSERT_TRUE(Control().Idle(15000));
  ASSERT_EQ(1, Requests("/A"));
  Refresh15On(tab);
  Advance(15000);
  EXPECT_EQ(1, Requests("/A")) << "the count has reached the period; the reload comes a tick later";
  Advance(1000);
  EXPECT_EQ(2, Requests("/A"));
  Advance(14000);
  EXPECT_EQ(2, Requests("/A"));
  Advance(1000);
  EXPECT_EQ(3, Requests("/A"));
  Exit();
}

TEST_F(AutoRefreshTest, WithNoAutoRefreshOnTheActiveTabOnlyTheBackgroundTabReloads) {
  StartWith("ActiveNoAutoRefresh=1\r\n", {server.Url("/A"), server.Url("/B")});
  const HWND a = WaitForTab("A"), b = WaitForTab("B");
  ASSERT_TRUE(a && b) << Control().TreeText().text;
  ASSERT_TRUE(Control().Idle(15000));
  ASSERT_EQ(1, Requests("/A"));
  ASSERT_EQ(1, Requests("/B"));
  Refresh15On(a);
  Refresh15On(b);  // B stays the active tab
  Advance(16000);
  EXPECT_EQ(2, Requests("/A"));
  EXPECT_EQ(1, Requests("/B"));
  // Both counters kept running: with A active, B reloads at its next turn
  // and A does not.
  Activate(a);
  Advance(15000);
  EXPECT_EQ(2, Requests("/A"));
  EXPECT_EQ(2, Requests("/B"));
  Exit();
}

}  // namespace
}  // namespace tw::testing
