// The mouse's other actions in the running browser, given through the
// control channel as a user's hand would: the wheel under the held right
// button switching tabs on the program's own clock, Alt and the wheel
// zooming, a middle click on a link opening it in a new tab, and the back
// button going back.
#include "e2e_fixture.h"

#include <sstream>

namespace tw::testing {
namespace {

class MouseActionsTest : public TarnwickTest {
 protected:
  void StartWith(const std::string& settings, const std::vector<std::string>& pages) {
    program.SetEnv("TWPLATFORM_MANUAL_CLOCK", "1");
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n" + settings);
    main = StartMain(pages);
    ASSERT_TRUE(main) << program.Report();
    ASSERT_TRUE(WaitForPages(static_cast<int>(pages.size())));
  }
  ControlClient Control() const { return program.Control(first); }
  static int PagesOf(const ProgramView& view) {
    int n = 0;
    for (const WindowLine& w : view.tree)
      if (w.cls == "Internet Explorer_Server") ++n;
    return n;
  }
  bool WaitForPages(int n) const {
    return Control().WaitForView({}, [n](const ProgramView& v) { return PagesOf(v) == n; }, 15000);
  }
  // The visible engine window (the active tab's) and its description.
  HWND Visible(const char* cls) const {
    for (const WindowLine& w : Control().Tree())
      if (w.cls == cls && w.visible) return w.hwnd;
    return nullptr;
  }
  std::string ActiveURL() const {
    HWND hEmbedding = Visible("Shell Embedding");
    if (!hEmbedding) return "(none)";
    return Unquote(DescribedValue(Control().Describe(hEmbedding).text, "url").value_or("\"(no url)\""));
  }
  // Waits until the active tab shows the page whose address ends with name,
  // loaded to its end: the view enables Back and Forward only with the
  // engine's last word on the travel log, a step after the address changes.
  bool WaitForActive(const std::string& name) const {
    const std::string tail = "/" + name + ".html";
    return Control().WaitForView(
        {},
        [&](const ProgramView&) {
          HWND hEmbedding = Visible("Shell Embedding");
          if (!hEmbedding) return false;
          const std::string d = Control().Describe(hEmbedding).text;
          const std::string url = Unquote(DescribedValue(d, "url").value_or("\"\""));
          return url.size() >= tail.size() && url.compare(url.size() - tail.size(), tail.size(), tail) == 0 &&
                 DescribedValue(d, "ready") == "4";
        },
        15000);
  }
  // The screen origin of the visible page's client area.
  POINT PageOrigin() const {
    HWND hPage = Visible("Internet Explorer_Server");
    if (!hPage) return POINT{-1, -1};
    std::istringstream in(Control().Describe(hPage).text);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("screen-client ", 0) == 0) {
        std::istringstream nums(line.substr(14));
        POINT pt{};
        nums >> pt.x >> pt.y;
        return pt;
      }
    return POINT{-1, -1};
  }
  // The content decisions the visible page's engine recorded, one per
  // line: a context menu asked of the page shows among them.
  std::string Decisions() const {
    HWND hEmbedding = Visible("Shell Embedding");
    if (!hEmbedding) return "(no page)";
    std::istringstream in(Control().Describe(hEmbedding).text);
    std::string out;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("decision 0 ", 0) == 0) out += (out.empty() ? "" : "|") + line.substr(11);
    return out;
  }
  static std::string At(const char* action, POINT origin, int x, int y) {
    return std::string(action) + "@" + std::to_string(origin.x + x) + "," + std::to_string(origin.y + y);
  }
  void Advance(std::uint32_t ms) {
    const ControlAnswer a = Control().Advance(ms);
    ASSERT_TRUE(a) << a.text;
  }
  void Close() {
    Control().Post(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.WaitForExit(first));
  }
  // A page whose top is one large link to the target.
  std::string LinkPage(const std::string& name, const std::string& target) {
    const std::string path = "pages/" + name + ".html";
    program.Write(path, "<html><head><title>" + name + "</title></head><body style='margin:0'>" +
                            "<a href='" + target +
                            "' style='display:block;width:400px;height:200px'>to the target</a></body></html>");
    return "file://" + program.program_folder() + "/" + path;
  }
  HWND main = nullptr;
};

TEST_F(MouseActionsTest, TheWheelUnderTheRightButtonSwitchesTabsOncePer200MillisecondsAndNoMenuFollows) {
  StartWith("EnableRightWheel=1\r\n", {Page("A"), Page("B"), Page("C")});
  const POINT o = PageOrigin();
  ASSERT_GE(o.x, 0);
  const std::string first_tab = ActiveURL();
  ASSERT_TRUE(Control().Pointer(At("press:R", o, 100, 100) + " " + At("wheel:-120", o, 100, 100)));
  // What the wheel posts is handled before the tab is read.
  ASSERT_TRUE(Control().Idle());
  const std::string second_tab = ActiveURL();
  EXPECT_NE(first_tab, second_tab);
  // Within 200 ms of the clock the wheel does nothing more.
  ASSERT_TRUE(Control().Pointer(At("wheel:-120", o, 100, 100)));
  Advance(199);
  ASSERT_TRUE(Control().Pointer(At("wheel:-120", o, 100, 100)));
  ASSERT_TRUE(Control().Idle());
  EXPECT_EQ(second_tab, ActiveURL());
  Advance(1);
  ASSERT_TRUE(Control().Pointer(At("wheel:-120", o, 100, 100)));
  ASSERT_TRUE(Control().Idle());
  const std::string third_tab = ActiveURL();
  EXPECT_NE(second_tab, third_tab);
  EXPECT_NE(first_tab, third_tab);
  // The release after the wheel brings no context menu.
  const std::string before = Decisions();
  ASSERT_TRUE(Control().Pointer(At("release:R", o, 100, 100)));
  ASSERT_TRUE(Control().Idle());
  EXPECT_EQ(before, Decisions());
  EXPECT_EQ(third_tab, ActiveURL());
  EXPECT_EQ(3, PagesOf(Control().Look()));
  Close();
}

TEST_F(MouseActionsTest, AltAndTheWheelZoomThePage) {
  StartWith("", {Page("A")});
  const POINT o = PageOrigin();
  ASSERT_GE(o.x, 0);
  ASSERT_TRUE(Control().Pointer("Alt+" + At("wheel:-120", o, 100, 100)));
  HWND hEmbedding = Visible("Shell Embedding");
  ASSERT_TRUE(hEmbedding);
  EXPECT_TRUE(Control().WaitForView(
      {},
      [&](const ProgramView&) {
        return Control().Describe(hEmbedding).text.find("document top zoom \"1.10\"") != std::string::npos;
      },
      15000))
      << Control().Describe(hEmbedding).text;
  Close();
}

TEST_F(MouseActionsTest, AMiddleClickOnALinkOpensItInANewTab) {
  const std::string target = Page("D");
  StartWith("OperatorMButtonDown=25\r\n", {LinkPage("A", target)});
  const POINT o = PageOrigin();
  ASSERT_GE(o.x, 0);
  ASSERT_TRUE(Control().Pointer(At("press:M", o, 50, 50) + " " + At("release:M", o, 50, 50)));
  EXPECT_TRUE(WaitForPages(2));
  bool found = false;
  EXPECT_TRUE(Control().WaitForView(
      [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
      [&](const ProgramView& v) {
        for (HWND h : v.described)
          if (const std::string* d = v.Description(h); d && DescribedValue(*d, "url").value_or("").find(target) != std::string::npos)
            found = true;
        return found;
      },
      15000))
      << Control().Describe(Visible("Shell Embedding")).text;
  Close();
}

TEST_F(MouseActionsTest, TheBackButtonGoesBack) {
  const std::string target = Page("B");
  StartWith("", {LinkPage("A", target)});
  // The link is clicked on the page shown: a click while the first page
  // still loads replaces it, and nothing lies behind.
  ASSERT_TRUE(WaitForActive("A")) << ActiveURL();
  ASSERT_TRUE(Control().Page(Visible("Shell Embedding"), {"click-link", target}));
  ASSERT_TRUE(WaitForActive("B")) << ActiveURL();
  const POINT o = PageOrigin();
  ASSERT_GE(o.x, 0);
  ASSERT_TRUE(Control().Pointer(At("press:X1", o, 100, 100) + " " + At("release:X1", o, 100, 100)));
  EXPECT_TRUE(WaitForActive("A")) << ActiveURL();
  Close();
}

}  // namespace
}  // namespace tw::testing
