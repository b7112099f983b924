// Pages open as tabs of the running browser, as a user and other programs
// see it: the command line, a second start, a page's own new window, the
// tab limit and the filters, and the neighbour that takes over when a tab
// closes. The tabs are read from the program's own windows: the MDI
// children (their captions and the active one) and the tab strip's tooltip,
// whose tools are the tabs with their labels and rectangles.
#include "e2e_fixture.h"

#include <algorithm>

#include "platform/testing/http_server.h"

namespace tw::testing {
namespace {

class TabsTest : public TarnwickTest {
 protected:
  void StartWith(const std::string& settings, const std::vector<std::string>& args = {}) {
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n" + settings);
    main = StartMain(args);
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }

  HWND Client() const {
    const auto tree = Control().Tree();
    const WindowLine* line = FindLine(tree, "MDIClient");
    return line ? line->hwnd : nullptr;
  }
  // What the tabs are read from: the MDI client and the tooltips.
  static bool TabParts(const WindowLine& w) { return w.cls == "MDIClient" || w.cls == "tooltips_class32"; }
  // The tab labels in strip order, '*' after the active tab's.
  std::string Tabs() const { return TabsOf(Control().Look(TabParts)); }
  std::string TabsOf(const ProgramView& view) const {
    const auto& tree = view.tree;
    HWND activeChild = nullptr;
    if (const WindowLine* client = FindLine(tree, "MDIClient"))
      if (const std::string* described = view.Description(client->hwnd)) {
        std::istringstream in(*described);
        for (std::string line; std::getline(in, line);)
          if (line.rfind("active ", 0) == 0)
            activeChild = reinterpret_cast<HWND>(std::stoull(line.substr(7), nullptr, 16));
      }
    std::string activeCaption;
    for (const WindowLine& w : tree)
      if (w.hwnd == activeChild) activeCaption = w.text;
    for (const WindowLine& tip : tree) {
      if (tip.cls != "tooltips_class32") continue;
      struct Tool {
        long left;
        std::string text;
      };
      std::vector<Tool> tools;
      const std::string* described = view.Description(tip.hwnd);
      std::istringstream in(described ? *described : std::string());
      for (std::string line; std::getline(in, line);) {
        if (line.rfind("tool ", 0) != 0) continue;
        const HWND owner = reinterpret_cast<HWND>(std::stoull(DescribedField(line, "window"), nullptr, 16));
        const WindowLine* ownerLine = nullptr;
        for (const WindowLine& w : tree)
          if (w.hwnd == owner) ownerLine = &w;
        // The strip's own tools; its buttons' tools are named by the
        // buttons' windows.
        if (!ownerLine || ownerLine->parent != main || ownerLine->cls.rfind("Afx", 0) != 0) continue;
        const HWND id = reinterpret_cast<HWND>(std::stoull(DescribedField(line, "id")));
        if (std::any_of(tree.begin(), tree.end(), [id](const WindowLine& w) { return w.hwnd == id; })) continue;
        tools.push_back({std::stol(DescribedField(line, "rect")), DescribedField(line, "text")});
      }
      if (tools.empty()) continue;
      std::stable_sort(tools.begin(), tools.end(), [](const Tool& a, const Tool& b) { return a.left < b.left; });
      std::string out;
      for (const Tool& t : tools) out += (out.empty() ? "" : " ") + t.text + (t.text == activeCaption ? "*" : "");
      return out;
    }
    return "";
  }
  // Until the tabs read as expected; the program itself waits for what
  // they are read from to change between looks.
  bool WaitForTabs(const std::string& expected, int ms = 15000) const {
    return Control().WaitForView(
        TabParts, [&](const ProgramView& v) { return TabsOf(v) == expected; }, static_cast<std::uint32_t>(ms));
  }
  // The MDI children of the client.
  static int ChildrenOf(const ProgramView& view) {
    const WindowLine* client = FindLine(view.tree, "MDIClient");
    int children = 0;
    for (const WindowLine& w : view.tree)
      if (client && w.parent == client->hwnd) ++children;
    return children;
  }
  // The engine window of the tab whose caption is given.
  HWND PageOf(const std::string& caption) const {
    const auto tree = Control().Tree();
    HWND child = nullptr;
    for (const WindowLine& w : tree)
      if (w.parent == Client() && w.text == caption) child = w.hwnd;
    // The view is the child's first child; the engine's window is inside it.
    for (const WindowLine& w : tree) {
      if (w.cls != "Shell Embedding") continue;
      for (HWND p = w.parent; p;) {
        const WindowLine* up = nullptr;
        for (const WindowLine& x : tree)
          if (x.hwnd == p) up = &x;
        if (!up) break;
        if (up->hwnd == child) return w.hwnd;
        p = up->parent;
      }
    }
    return nullptr;
  }
  void HandOver(const std::string& text) { Control().SendCopyData(main, 0, 0, text + '\0'); }

  HWND main = nullptr;
};

TEST_F(TabsTest, CommandLinePagesOpenAsLabelledTabsInTheConfiguredPlace) {
  HttpServer server([](const std::string&) { return HttpResponse("200 OK", "<title>B</title>b"); });
  struct Case {
    const char* position;
    const char* expected;
  };
  // The first page is the only tab and so the active one; the second and
  // the third open in the background, each placed by NewTabPosition
  // relative to it: last, first, left of it, right of it.
  const Case cases[] = {{"0", "A* B C"}, {"1", "C B A*"}, {"2", "B C A*"}, {"3", "A* C B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const std::string a = Page("A");
    const std::string third = Page("C");
    StartWith(std::string("NewTabPosition=") + c.position + "\r\n", {a, server.Url("/b.html"), third});
    EXPECT_TRUE(WaitForTabs(c.expected)) << Tabs();
    Control().Post(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit(first));
  }
}

TEST_F(TabsTest, ASecondStartOpensItsAddressAndAShortcutsAddressInTheRunningBrowser) {
  StartWith("NewTabPosition=0\r\nActiveParameter=1\r\n");
  const std::string a = Page("A");
  const std::string b = Page("B");
  program.Write("b.url", "[InternetShortcut]\r\nURL=" + b + "\r\n");
  const pid_t second = program.Start({a, "Z:" + program.program_folder() + "/b.url"});
  ASSERT_TRUE(program.WaitForExit(second));
  EXPECT_TRUE(WaitForTabs("A B*")) << Tabs();
}

TEST_F(TabsTest, APagesNewWindowOpensATabAndTheLimitAndFiltersRefuseSome) {
  StartWith("NewTabPosition=3\r\nActiveNewWindow=1\r\n");
  HandOver(Page("A"));
  ASSERT_TRUE(WaitForTabs("A*")) << Tabs();
  ASSERT_TRUE(Control().Page(PageOf("A"), {"open-window", Page("B")}));
  EXPECT_TRUE(WaitForTabs("A B*")) << Tabs();

  // 32 tabs is the default limit: the 33rd is refused. The count is read
  // once the program has nothing left to do, so a late 33rd is seen too.
  for (int i = 3; i <= 33; ++i) HandOver("about:blank");
  EXPECT_TRUE(Control().WaitForView({}, [](const ProgramView& v) { return ChildrenOf(v) >= 32; }, 20000));
  ASSERT_TRUE(Control().Idle(20000));
  EXPECT_EQ(32, ChildrenOf(Control().Look()));
}

TEST_F(TabsTest, IgnoredAddressesAndTitlesOpenNothing) {
  const std::string ads = Page("Ads");
  const std::string spam = Page("Spam offer");
  program.Write("IgnorURL.ini", "[IgnoreURL]\r\nCount=1\r\nItem0=\"*Ads.html\"\r\n");
  program.Write("IgnTitle.ini", "[IgnoreTitle]\r\nCount=1\r\nItem0=\"Spam*\"\r\n");
  StartWith("NewTabPosition=0\r\nIgnoredURL=1\r\nIgnoredURLNewWindow=1\r\nIgnoredTitle=1\r\n");
  HandOver(Page("A"));
  HandOver(ads);
  HandOver(spam);
  HandOver(Page("C"));
  // The ignored address opens no tab; the page whose title is filtered
  // closes its tab once the title arrives.
  EXPECT_TRUE(WaitForTabs("A* C")) << Tabs();
}

TEST_F(TabsTest, ALockedTabOpensItsLinksInNewTabsAndStaysOnItsPage) {
  StartWith("NewTabPosition=3\r\nActiveNewWindow=0\r\n");
  HandOver(Page("A"));
  ASSERT_TRUE(WaitForTabs("A*")) << Tabs();
  // Navigation Lock from the keyboard: the command reaches the active tab.
  ASSERT_TRUE(Control().Keys("Alt+Z"));
  ASSERT_TRUE(Control().Page(PageOf("A"), {"click-link", Page("B")}));
  EXPECT_TRUE(WaitForTabs("A* B")) << Tabs();
  // Unlocked again, a link goes in the tab itself.
  ASSERT_TRUE(Control().Keys("Alt+Z"));
  ASSERT_TRUE(Control().Page(PageOf("A"), {"click-link", Page("C")}));
  EXPECT_TRUE(WaitForTabs("C* B")) << Tabs();
}

TEST_F(TabsTest, ALockedFramesetDuplicatedOpensOneTabAndNoneForItsFrames) {
  StartWith("NewTabPosition=3\r\nActiveNewWindow=1\r\n");
  Page("A");
  Page("B");
  program.Write("pages/Set.html",
                "<html><head><title>Set</title></head><frameset cols=\"50%,50%\">"
                "<frame src=\"A.html\"><frame src=\"B.html\"></frameset></html>");
  HandOver("file://" + program.program_folder() + "/pages/Set.html");
  ASSERT_TRUE(WaitForTabs("Set*")) << Tabs();
  ASSERT_TRUE(Control().Keys("Alt+Z"));   // Navigation Lock
  ASSERT_TRUE(Control().Keys("Ctrl+N"));  // Duplicate Active Window
  // Both tabs carry the active one's caption, so both are marked.
  ASSERT_TRUE(WaitForTabs("Set* Set*")) << Tabs();
  // Once both pages are complete, their frames are in them: no tab holds
  // one of the frames.
  int complete = 0;
  Control().WaitForView(
      [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
      [&](const ProgramView& v) {
        complete = 0;
        for (HWND page : v.described) {
          const std::string* text = v.Description(page);
          if (text && text->find("\nready 4\n") != std::string::npos && text->find("\nbusy 0\n") != std::string::npos)
            ++complete;
        }
        return complete >= 2;
      },
      15000);
  ASSERT_EQ(2, complete);
  ASSERT_TRUE(Control().Idle());
  EXPECT_EQ("Set* Set*", Tabs());
}

TEST_F(TabsTest, DroppedFilesOpenInTheBackgroundAndPicturesOnlyWhenAllowed) {
  struct Case {
    const char* setting;
    const char* expected;
  };
  // A picture has no title: its tab shows its address.
  const Case cases[] = {{"0", "A* B"}, {"1", "A* file:///Z:{}/Photo.JPG B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    std::string expected = c.expected;
    if (const auto at = expected.find("{}"); at != std::string::npos) expected.replace(at, 2, program.program_folder());
    StartWith(std::string("NewTabPosition=0\r\nAcceptImageDrop=") + c.setting + "\r\n");
    const std::string a = Page("A");
    program.Write("b.url", "[InternetShortcut]\r\nURL=" + Page("B") + "\r\n");
    program.Write("Photo.JPG", "not really a picture");
    const std::string folder = "Z:" + program.program_folder() + "/";
    ASSERT_TRUE(Control().Drop(main, {folder + "pages/A.html", folder + "Photo.JPG", folder + "b.url"}));
    EXPECT_TRUE(WaitForTabs(expected)) << Tabs();
    Control().Post(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit(first));
  }
}

TEST_F(TabsTest, ClosingTheActiveTabActivatesTheNeighbourTheSettingsChoose) {
  struct Case {
    const char* setting;
    const char* expected;  // after closing B, the active one of A B C D
  };
  const Case cases[] = {{"1", "A* C D"}, {"2", "A C D*"}, {"3", "A* C D"}, {"4", "A C* D"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    StartWith(std::string("NewTabPosition=0\r\nActiveParameter=1\r\nActiveTabClosed=") + c.setting + "\r\n");
    HandOver("%activate");
    for (const char* name : {"A", "B", "C", "D"}) HandOver(Page(name));
    ASSERT_TRUE(WaitForTabs("A B C D*")) << Tabs();
    const auto tree = Control().Tree();
    HWND b = nullptr;
    for (const WindowLine& w : tree)
      if (w.parent == Client() && w.text == "B") b = w.hwnd;
    ASSERT_TRUE(b);
    Control().Send(Client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(b), 0);
    ASSERT_TRUE(WaitForTabs("A B* C D")) << Tabs();
    Control().Post(b, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForTabs(c.expected)) << Tabs();
    Control().Post(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit(first));
  }
}

}  // namespace
}  // namespace tw::testing
