// The File menu's Recently Closed Pages, as a user sees it in the running
// browser: a closed tab's title heads the list as "&0: title" with its own
// '&' doubled, twenty closed pages show the sixteen newest, and choosing one
// opens it again; the standard toolbar's buttons that open menus are
// drop-down buttons, opened from their arrow and filled as they open.
#include "e2e_fixture.h"

#include <cstdio>

namespace tw::testing {
namespace {

class RuntimeMenusTest : public TarnwickTest {
 protected:
  ControlClient Control() const { return program.Control(first); }
  std::string TitledPage(const std::string& file, const std::string& title) {
    const std::string path = "pages/" + file + ".html";
    program.Write(path, "<html><head><title>" + title + "</title></head><body>x</body></html>");
    return "file://" + program.program_folder() + "/" + path;
  }
  HWND Client() const {
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "MDIClient") return w.hwnd;
    return nullptr;
  }
  std::vector<WindowLine> Tabs() const {
    std::vector<WindowLine> tabs;
    HWND client = Client();
    for (const WindowLine& w : Control().Tree())
      if (client && w.parent == client) tabs.push_back(w);
    return tabs;
  }
  bool WaitForTabCaptions(std::size_t count) const {
    return Control().WaitForView({}, [&](const ProgramView& v) {
      HWND client = nullptr;
      for (const WindowLine& w : v.tree)
        if (w.cls == "MDIClient") client = w.hwnd;
      std::size_t n = 0;
      for (const WindowLine& w : v.tree)
        if (client && w.parent == client && !w.text.empty() && w.text.rfind("file:", 0) != 0) ++n;
      return n == count;
    }, 15000);
  }
  // The items of the open submenu that lists closed pages ("" when none
  // shows them).
  std::string ClosedPagesPopup() const { return PopupHolding("id=33022"); }
  std::string PopupHolding(const std::string& what) const {
    for (const WindowLine& w : Control().Tree()) {
      if (w.cls != "#32768" || !w.visible) continue;
      const std::string items = Control().Describe(w.hwnd).text;
      if (items.find(what) != std::string::npos) return items;
    }
    return "";
  }
  HWND main = nullptr;
};

TEST_F(RuntimeMenusTest, TheNewestClosedPagesAreListedReopenFromTheMenuAndTheToolbarsDropDownsOpenFilled) {
  program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n");
  std::vector<std::string> pages;
  for (int i = 0; i < 19; ++i) pages.push_back(TitledPage("p" + std::to_string(i), "P" + std::to_string(i)));
  pages.push_back(TitledPage("tj", "Tom & Jerry"));
  main = StartMain(pages);
  ASSERT_TRUE(main) << program.Report();
  ASSERT_TRUE(WaitForTabCaptions(20)) << Control().TreeText().text;
  // Closed in the order they opened: "Tom & Jerry" is the newest. Each
  // tab's window is closed as its close box would.
  for (const std::string& title : [] {
         std::vector<std::string> t;
         for (int i = 0; i < 19; ++i) t.push_back("P" + std::to_string(i));
         t.push_back("Tom & Jerry");
         return t;
       }()) {
    HWND tab = nullptr;
    for (const WindowLine& w : Tabs())
      if (w.text == title) tab = w.hwnd;
    ASSERT_TRUE(tab) << title;
    ASSERT_TRUE(Control().Post(tab, WM_CLOSE, 0, 0));
  }
  ASSERT_TRUE(Control().Wait({"idle"}, 15000));
  ASSERT_TRUE(Tabs().empty());

  // The toolbar's drop-down buttons; Load Window Snapshot's opens the
  // snapshot list's head.
  HWND toolbar = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.id == 0xE800) toolbar = w.hwnd;
  ASSERT_TRUE(toolbar);
  const std::string buttons = Control().Describe(toolbar).text;
  EXPECT_NE(std::string::npos, buttons.find("id=32832 image=0 text=\"Back\" ")) << buttons;
  EXPECT_NE(std::string::npos, buttons.find("id=33022 image=6 text=\"Closed URL\" ")) << buttons;
  int nMenuOnly = 0;
  for (std::size_t at = 0; (at = buttons.find(" id=0 ", at)) != std::string::npos; ++at) ++nMenuOnly;
  EXPECT_EQ(4, nMenuOnly) << buttons;
  const std::size_t closed = buttons.find(" text=\"Load Window Snapshot\" ");
  ASSERT_NE(std::string::npos, closed) << buttons;
  const std::string line = buttons.substr(closed, buttons.find('\n', closed) - closed);
  ASSERT_NE(std::string::npos, line.find(" dropdown=1 ")) << line;
  int left = 0, top = 0, right = 0, bottom = 0;
  ASSERT_EQ(4, std::sscanf(line.c_str() + line.find("rect=") + 5, "%d,%d,%d,%d", &left, &top, &right, &bottom)) << line;
  ASSERT_TRUE(Control().Click(toolbar, right - 4, (top + bottom) / 2));
  std::string dropped;
  for (int i = 0; i < 100 && dropped.empty(); ++i) {
    Control().Wait({"idle"}, 1000);
    dropped = PopupHolding("id=32944");
  }
  EXPECT_NE(std::string::npos, dropped.find("item 0 \"&Delete All Snapshots\" id=32944 ")) << dropped;
  EXPECT_NE(std::string::npos, dropped.find("item 1 -")) << dropped;
  EXPECT_EQ(std::string::npos, dropped.find("item 2 ")) << dropped;
  ASSERT_TRUE(Control().Keys("Escape"));
  ASSERT_TRUE(Control().Wait({"no-window class \"#32768\" visible"}, 10000));

  // File > Recently Closed Pages.
  ASSERT_TRUE(Control().Keys("Alt+F"));
  ASSERT_TRUE(Control().Wait({"window class \"#32768\" visible"}, 10000));
  ASSERT_TRUE(Control().Keys("L"));
  std::string items;
  for (int i = 0; i < 100 && items.empty(); ++i) {
    Control().Wait({"idle"}, 1000);
    items = ClosedPagesPopup();
  }
  ASSERT_FALSE(items.empty()) << Control().TreeText().text;
  EXPECT_NE(std::string::npos, items.find("item 0 \"Open &Last Closed Page\" id=33022")) << items;
  EXPECT_NE(std::string::npos, items.find("item 1 -")) << items;
  EXPECT_NE(std::string::npos, items.find("item 2 \"&0: Tom && Jerry\" id=3840 ")) << items;
  EXPECT_NE(std::string::npos, items.find("item 3 \"&1: P18\" id=3841 ")) << items;
  EXPECT_NE(std::string::npos, items.find("item 17 \"&F: P4\" id=3855 ")) << items;
  EXPECT_EQ(std::string::npos, items.find("item 18 ")) << items;
  EXPECT_EQ(std::string::npos, items.find("P3\"")) << items;
  // Its mnemonic chooses the newest entry, which opens that page again.
  ASSERT_TRUE(Control().Keys("0"));
  ASSERT_TRUE(WaitForTabCaptions(1)) << Control().TreeText().text;
  ASSERT_EQ(1u, Tabs().size());
  EXPECT_EQ("Tom & Jerry", Tabs()[0].text);
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(std::optional<int>(0), program.WaitForExit(first));
}

}  // namespace
}  // namespace tw::testing
