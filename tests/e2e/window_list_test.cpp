// The Window List panel as a user meets it: Ctrl+3 shows it with one item
// per tab under "Window"; in parent mode a link opened in a new tab nests
// under the tab it came from; Delete on an item closes its tab; a closed
// tab's children move up in its place. The panel is read from its own
// description: each item's depth and text.
#include "e2e_fixture.h"

#include <cstdlib>
#include <regex>
#include <sstream>

namespace tw::testing {
namespace {

class WindowListE2ETest : public TarnwickTest {
 protected:
  void StartWith(const std::string& settings) {
    program.Write("Tarnwick.ini",
                  "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n" + settings);
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  // The Window List panel: the tree view with id 13.
  static bool IsPanel(const WindowLine& w) { return w.cls == "SysTreeView32" && w.id == 13; }
  HWND Panel() const {
    for (const WindowLine& w : Control().Tree())
      if (IsPanel(w)) return w.hwnd;
    return nullptr;
  }
  // Until the visible panel shows exactly that.
  bool WaitForPanel(const std::string& expected, std::string* last) const {
    return WaitForTreeShowing(Control(), IsPanel, expected, last);
  }
  // The engine window of the tab with that caption.
  HWND PageOf(const std::string& caption) const {
    const auto tree = Control().Tree();
    const WindowLine* client = FindLine(tree, "MDIClient");
    HWND child = nullptr;
    for (const WindowLine& w : tree)
      if (client && w.parent == client->hwnd && w.text == caption) child = w.hwnd;
    for (const WindowLine& w : tree) {
      if (w.cls != "Shell Embedding") continue;
      for (HWND p = w.parent; p;) {
        if (p == child) return w.hwnd;
        const WindowLine* up = nullptr;
        for (const WindowLine& x : tree)
          if (x.hwnd == p) up = &x;
        p = up ? up->parent : nullptr;
      }
    }
    return nullptr;
  }
  HWND ChildOf(const std::string& caption) const {
    const auto tree = Control().Tree();
    const WindowLine* client = FindLine(tree, "MDIClient");
    for (const WindowLine& w : tree)
      if (client && w.parent == client->hwnd && w.text == caption) return w.hwnd;
    return nullptr;
  }
  void HandOver(const std::string& text) { Control().SendCopyData(main, 0, 0, text + '\0'); }
  HWND main = nullptr;
};

TEST_F(WindowListE2ETest, CtrlThreeShowsTheTabsNestedByOpenerAndDeleteClosesOne) {
  StartWith("NewTabPosition=0\r\nWindowParentMode=1\r\nActiveNewWindow=0\r\nExplorerPage=0\r\n");
  HandOver(Page("A"));
  ASSERT_TRUE(Control().Idle());
  ASSERT_TRUE(PageOf("A")) << Control().TreeText().text;
  // A locked tab opens its links in new tabs, each opened from it.
  ASSERT_TRUE(Control().Keys("Alt+Z"));
  ASSERT_TRUE(Control().Page(PageOf("A"), {"click-link", Page("B")}));
  ASSERT_TRUE(Control().Idle());
  ASSERT_TRUE(Control().Keys("Alt+Z"));
  HandOver(Page("C"));
  ASSERT_TRUE(Control().Keys("Ctrl+3"));
  std::string shown;
  ASSERT_TRUE(WaitForPanel("Window\n  A\n    B\n  C\n", &shown)) << shown;

  // The opener's tab closes: its child takes its place.
  ASSERT_TRUE(Control().Post(ChildOf("A"), WM_CLOSE, 0, 0));
  ASSERT_TRUE(WaitForPanel("Window\n  B\n  C\n", &shown)) << shown;

  // Delete on an item closes its tab.
  HWND panel = Panel();
  ASSERT_TRUE(panel);
  // A click on the third row (C) activates its tab and leaves the focus in the panel.
  const int height = static_cast<int>(std::strtoll(Control().Send(panel, TVM_GETITEMHEIGHT, 0, 0).text.c_str(), nullptr, 0));
  const int indent = static_cast<int>(std::strtoll(Control().Send(panel, TVM_GETINDENT, 0, 0).text.c_str(), nullptr, 0));
  ASSERT_TRUE(Control().Click(panel, indent + 16 + 3 + 6, 2 * height + height / 2));
  ASSERT_TRUE(Control().Idle());
  ASSERT_TRUE(Control().Keys("Delete"));
  ASSERT_TRUE(WaitForPanel("Window\n  B\n", &shown)) << shown;
  EXPECT_EQ(nullptr, ChildOf("C"));
}

}  // namespace
}  // namespace tw::testing
