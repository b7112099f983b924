// The window and its tabs as a user drives them from the keyboard: closing
// all or the tabs already seen, going to the next tab, full screen with the
// bars its settings name, and hiding behind the notification icon.
#include "e2e_fixture.h"

#include <algorithm>
#include <sstream>

namespace tw::testing {
namespace {

constexpr unsigned kRebarHidden = 0x8;  // RBBS_HIDDEN

class WindowTest : public TarnwickTest {
 protected:
  void StartWith(const std::string& settings, const std::vector<std::string>& args = {}) {
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n" + settings);
    main = StartMain(args);
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }

  // The tabs' captions in alphabetical order, '*' after the active one's.
  static std::string TabsOf(const ProgramView& view) {
    const WindowLine* client = FindLine(view.tree, "MDIClient");
    if (!client) return "(no client)";
    HWND active = nullptr;
    if (const std::string* described = view.Description(client->hwnd)) {
      std::istringstream in(*described);
      for (std::string line; std::getline(in, line);)
        if (line.rfind("active ", 0) == 0) active = reinterpret_cast<HWND>(std::stoull(line.substr(7), nullptr, 16));
    }
    std::vector<std::string> tabs;
    for (const WindowLine& w : view.tree)
      if (w.parent == client->hwnd) tabs.push_back(w.text + (w.hwnd == active ? "*" : ""));
    std::sort(tabs.begin(), tabs.end());
    std::string out;
    for (const std::string& t : tabs) out += (out.empty() ? "" : " ") + t;
    return out;
  }
  static bool ClientOnly(const WindowLine& w) { return w.cls == "MDIClient"; }
  std::string Tabs() const { return TabsOf(Control().Look(ClientOnly)); }
  bool WaitForTabs(const std::string& expected) const {
    return Control().WaitForView(ClientOnly, [&](const ProgramView& v) { return TabsOf(v) == expected; }, 15000);
  }
  // The three pages as tabs, the first active and the others loaded behind it.
  void OpenThree() {
    StartWith("NewTabPosition=0\r\nActiveNewWindow=0\r\nAlertCloseRead=0\r\nAlertCloseAllWindow=0\r\n"
              "DoNotCloseNavigateLocked=1\r\n",
              {Page("A"), Page("B"), Page("C")});
    ASSERT_TRUE(WaitForTabs("A* B C")) << Tabs();
    ASSERT_TRUE(Control().Idle());
  }
  const WindowLine* Main(const std::vector<WindowLine>& tree) const {
    for (const WindowLine& w : tree)
      if (w.hwnd == main) return &w;
    return nullptr;
  }
  // "id:shown" of each rebar band, by id.
  std::string Bands() const {
    const auto tree = Control().Tree();
    const WindowLine* rebar = FindLine(tree, "ReBarWindow32");
    if (!rebar) return "(no rebar)";
    std::string out;
    std::istringstream in(Control().Describe(rebar->hwnd).text);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("band ", 0) != 0) continue;
      const std::string id = Value(line, "id");
      const unsigned style = static_cast<unsigned>(std::stoul(Value(line, "style"), nullptr, 16));
      out += (out.empty() ? "" : " ") + id + ":" + ((style & kRebarHidden) ? "0" : "1");
    }
    return out;
  }
  static std::string Value(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return "0";
    const std::size_t from = at + key.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
  }
  bool StatusBarShown() const {
    for (const WindowLine& w : Control().Tree())
      if (w.parent == main && w.id == 0xE801) return w.visible;
    return false;
  }
  bool WaitForMain(const std::function<bool(const WindowLine&)>& done) const {
    return Control().WaitForView({}, [&](const ProgramView& v) {
      const WindowLine* w = Main(v.tree);
      return w && done(*w);
    });
  }
  std::string Settings() const { return ReadFileText(UserFile("Tarnwick.ini")); }

  HWND main = nullptr;
};

TEST_F(WindowTest, CloseAllKeepsTheLockedTab) {
  OpenThree();
  ASSERT_TRUE(Control().Keys("Alt+Z"));  // Navigation Lock on A
  ASSERT_TRUE(Control().Keys("Ctrl+Shift+W"));
  EXPECT_TRUE(WaitForTabs("A*")) << Tabs();
}

TEST_F(WindowTest, F3GoesToTheNextTabAndFromTheLastToTheFirst) {
  OpenThree();
  ASSERT_TRUE(Control().Keys("F3"));
  EXPECT_TRUE(WaitForTabs("A B* C")) << Tabs();
  ASSERT_TRUE(Control().Keys("F3"));
  EXPECT_TRUE(WaitForTabs("A B C*")) << Tabs();
  ASSERT_TRUE(Control().Keys("F3"));
  EXPECT_TRUE(WaitForTabs("A* B C")) << Tabs();
}

TEST_F(WindowTest, CloseAlreadyBrowsedClosesOnlyTheSeenTabsAndNeverTheActiveOne) {
  OpenThree();
  // A tab tells whether it was seen at its next load-state tick (every
  // 300 ms): the tick comes now, so that A, shown while it loaded, is seen.
  for (const WindowLine& w : Control().Tree())
    if (w.cls == "AfxFrameOrView" && w.text == "RHtmlView") ASSERT_TRUE(Control().Post(w.hwnd, WM_TIMER, 2, 0));
  ASSERT_TRUE(Control().Idle());
  // A was seen, B is seen now; C has never been shown.
  ASSERT_TRUE(Control().Keys("F3"));
  ASSERT_TRUE(WaitForTabs("A B* C")) << Tabs();
  ASSERT_TRUE(Control().Keys("Ctrl+Shift+X"));
  EXPECT_TRUE(WaitForTabs("B* C")) << Tabs();
  ASSERT_TRUE(Control().Idle());
  EXPECT_EQ("B* C", Tabs());
}

TEST_F(WindowTest, F11CoversTheScreenWithTheNamedBarsAndF11AgainStoresWhatWasShown) {
  StartWith("FullScreenToolBar=0\r\nFullScreenAddressBar=1\r\nFullScreenSearchBar=0\r\nFullScreenLinksBar=1\r\n"
            "FullScreenStatusBar=0\r\n");
  ASSERT_TRUE(Control().Idle());
  const WindowLine before = *Main(Control().Tree());
  ASSERT_TRUE(before.style & WS_CAPTION);
  ASSERT_EQ("32949:1 108:1 32948:1 32882:1 32881:1 32880:1", Bands());

  ASSERT_TRUE(Control().Keys("F11"));
  const int b = GetSystemMetrics(SM_CXBORDER), c = GetSystemMetrics(SM_CYBORDER);
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_TRUE(WaitForMain([&](const WindowLine& w) {
    return !(w.style & WS_CAPTION) && w.rect.left == -b - 3 && w.rect.top == -c - 3 &&
           w.rect.right - w.rect.left == cx + 2 * b + 5 && w.rect.bottom - w.rect.top == cy + 2 * c + 6;
  })) << Control().TreeText().text;
  EXPECT_EQ("32949:1 108:1 32948:0 32882:1 32881:0 32880:1", Bands());
  EXPECT_FALSE(StatusBarShown());

  // Back to the window, which keeps its place; what was shown is stored.
  ASSERT_TRUE(Control().Keys("F11"));
  EXPECT_TRUE(WaitForMain([&](const WindowLine& w) {
    return (w.style & WS_CAPTION) && w.rect.left == before.rect.left && w.rect.top == before.rect.top &&
           w.rect.right == before.rect.right && w.rect.bottom == before.rect.bottom;
  })) << Control().TreeText().text;
  EXPECT_EQ("32949:1 108:1 32948:1 32882:1 32881:1 32880:1", Bands());
  EXPECT_TRUE(StatusBarShown());
  Control().Post(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(program.WaitForExit(first));
  const std::string ini = Settings();
  for (const char* line : {"FullScreen=0\r\n", "FullScreenToolBar=0\r\n", "FullScreenAddressBar=1\r\n",
                           "FullScreenSearchBar=0\r\n", "FullScreenLinksBar=1\r\n", "FullScreenStatusBar=0\r\n"})
    EXPECT_NE(std::string::npos, ini.find(line)) << line << ini;
}

TEST_F(WindowTest, F9HidesTheWindowBehindAnIconThatBringsItBackAndWhoseExitEndsTheProgram) {
  StartWith("");
  ASSERT_TRUE(Control().Idle());
  EXPECT_EQ("", Control().TrayIcons().text);
  ASSERT_TRUE(Control().Keys("F9"));
  ASSERT_TRUE(WaitForMain([](const WindowLine& w) { return !w.visible; }));
  const ControlAnswer icons = Control().TrayIcons();
  ASSERT_TRUE(icons) << icons.text;
  char window[16];
  std::snprintf(window, sizeof window, "0x%08X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(main)));
  EXPECT_EQ(std::string(window) + " #1 msg=0x475 \"Tarnwick\" icon", icons.text);

  ASSERT_TRUE(Control().ClickTrayIcon(main, 1, WM_LBUTTONUP));
  EXPECT_TRUE(WaitForMain([](const WindowLine& w) { return w.visible; }));
  EXPECT_EQ("", Control().TrayIcons().text);

  // Again behind the icon; its menu's Exit ends the program.
  ASSERT_TRUE(Control().Keys("F9"));
  ASSERT_TRUE(WaitForMain([](const WindowLine& w) { return !w.visible; }));
  ASSERT_TRUE(Control().Post(main, 0x475, 1, WM_RBUTTONUP));
  ASSERT_TRUE(Control().Wait({"window class \"#32768\" visible"}, 10000));
  // The program ends while it takes the key, before it could answer.
  Control().Keys("X");
  EXPECT_EQ(0, program.WaitForExit(first).value_or(-1));
}

}  // namespace
}  // namespace tw::testing
