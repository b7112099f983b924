// Mouse gestures in the running browser, drawn through the control channel
// as a user's hand would: the trail in the status bar, the command on
// release, the range that counts a direction, and a plain right click that
// brings the page's context menu.
#include "e2e_fixture.h"

#include <sstream>

namespace tw::testing {
namespace {

class GestureTest : public TarnwickTest {
 protected:
  void StartWith(const std::string& settings) {
    program.Write("Gesture.ini", "[MouseGesture]\r\nCount=1\r\nItem0_Gesture=\"<v\"\r\nItem0_Command=32921\r\n");
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n" + settings);
    main = StartMain({Page("A"), Page("B")});
    ASSERT_TRUE(main) << program.Report();
    ASSERT_TRUE(WaitForPages(2));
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
  // The screen origin of a visible page's client area.
  POINT PageOrigin() const {
    for (const WindowLine& w : Control().Tree()) {
      if (w.cls != "Internet Explorer_Server" || !w.visible) continue;
      std::istringstream in(Control().Describe(w.hwnd).text);
      for (std::string line; std::getline(in, line);)
        if (line.rfind("screen-client ", 0) == 0) {
          std::istringstream nums(line.substr(14));
          POINT pt{};
          nums >> pt.x >> pt.y;
          return pt;
        }
    }
    return POINT{-1, -1};
  }
  // The text of the status bar's first pane.
  std::string Pane0() const {
    HWND bar = nullptr;
    for (const WindowLine& w : Control().Tree())
      if (w.parent == main && w.id == 0xE801) bar = w.hwnd;
    if (!bar) return "(no status bar)";
    std::istringstream in(Control().Describe(bar).text);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("pane 0 ", 0) != 0) continue;
      const std::size_t from = line.find(" text=\"");
      if (from == std::string::npos) break;
      std::size_t end = from + 7;
      while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
      return Unquote(line.substr(from + 6, end + 1 - from - 6));
    }
    return "(no pane 0)";
  }
  // What the engine of the visible page decided, "|" between lines.
  std::string Decisions() const {
    for (const WindowLine& w : Control().Tree()) {
      if (w.cls != "Shell Embedding" || !w.visible) continue;
      std::istringstream in(Control().Describe(w.hwnd).text);
      std::string out;
      for (std::string line; std::getline(in, line);)
        if (line.rfind("decision 0 ", 0) == 0) out += (out.empty() ? "" : "|") + line.substr(11);
      return out;
    }
    return "(no page)";
  }
  std::string At(const char* action, POINT origin, int x, int y) const {
    return std::string(action) + "@" + std::to_string(origin.x + x) + "," + std::to_string(origin.y + y);
  }
  HWND main = nullptr;
};

TEST_F(GestureTest, LeftThenDownShowsTheTrailAndClosesTheTabOnRelease) {
  StartWith("EnableMouseGesture=1\r\n");
  const POINT o = PageOrigin();
  ASSERT_GE(o.x, 0);
  // 15 pixels count no direction; the 16th does.
  ASSERT_TRUE(Control().Pointer(At("press:R", o, 100, 100) + " " + At("move", o, 85, 100)));
  EXPECT_EQ("", Pane0());
  ASSERT_TRUE(Control().Pointer(At("move", o, 84, 100)));
  EXPECT_EQ("Gesture:L ", Pane0());
  ASSERT_TRUE(Control().Pointer(At("move", o, 84, 116)));
  EXPECT_EQ("Gesture:L D (Close)", Pane0());
  ASSERT_TRUE(Control().Pointer(At("release:R", o, 84, 116)));
  EXPECT_TRUE(WaitForPages(1));
  EXPECT_EQ("", Pane0());
  Control().Post(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.WaitForExit(first));
}

TEST_F(GestureTest, ARightClickWithoutMovementBringsThePagesContextMenu) {
  StartWith("EnableMouseGesture=1\r\n");
  const POINT o = PageOrigin();
  ASSERT_GE(o.x, 0);
  const std::string before = Decisions();
  ASSERT_TRUE(Control().Pointer(At("press:R", o, 100, 100) + " " + At("release:R", o, 100, 100)));
  ASSERT_TRUE(Control().Idle());
  EXPECT_EQ(before + (before.empty() ? "" : "|") + "context menu 0 shown", Decisions());
  EXPECT_EQ(2, PagesOf(Control().Look()));
  Control().Post(main, WM_CLOSE, 0, 0);
  EXPECT_TRUE(program.WaitForExit(first));
}

}  // namespace
}  // namespace tw::testing
