// The privacy report as a user reaches it in the running browser: a click on
// the status bar's privacy pane shows the active page's report, which lists
// the page, and its Close button ends it.
#include "e2e_fixture.h"

#include <sstream>

namespace tw::testing {
namespace {

constexpr long long kStatusBarId = 59393;  // AFX_IDW_STATUS_BAR
constexpr int kPrivacyPane = 10;

// Each test starts with one page given on the command line and loaded into the first tab. The
// helpers take a fresh look at the window tree on each call and return null when nothing matches,
// so a test must wait for a window before it asks for its handle.
class PrivacyReportTest : public TarnwickTest {
 protected:
  void SetUp() override {
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nAlertQuit=0\r\n");
    page = Page("A");
    main = StartMain({page});
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  HWND StatusBar() const {
    // The id alone is not enough: the bar must also be a direct child of the main window.
    for (const WindowLine& w : Control().Tree())
      if (w.parent == main && w.id == kStatusBarId) return w.hwnd;
    return nullptr;
  }
  // The centre of a pane in the bar's client coordinates.
  POINT PaneCentre(int nPane) const {
    std::istringstream in(Control().Describe(StatusBar()).text);
    for (std::string line; std::getline(in, line);) {
      // A line such as "pane-rect 10 200 4 240 20" gives index 10 and the centre (220, 12). Lines
      // that begin with another word are read the same way but dropped by the test on the word.
      std::istringstream words(line);
      std::string word;
      int index = -1;
      LONG l = 0, t = 0, r = 0, b = 0;
      words >> word >> index >> l >> t >> r >> b;
      if (word == "pane-rect" && index == nPane) return {(l + r) / 2, (t + b) / 2};
    }
    // An ASSERT cannot be used in a function that returns a value, so this records the failure and
    // the caller goes on with the point (0, 0).
    ADD_FAILURE() << "no pane " << nPane;
    return {};
  }
  HWND Report() const {
    // "#32770" is the class Windows gives to dialogs in general, so the caption is needed to tell
    // the report from another box.
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "#32770" && w.text == "Privacy Report") return w.hwnd;
    return nullptr;
  }
  HWND Child(HWND parent, int id) const {
    for (const WindowLine& w : Control().Tree())
      if (w.parent == parent && w.id == static_cast<unsigned>(id)) return w.hwnd;
    return nullptr;
  }

  std::string page;
  HWND main = nullptr;
};

TEST_F(PrivacyReportTest, APrivacyPaneClickShowsThePagesReport) {
  ASSERT_TRUE(Control().WaitForView(
      [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
      [](const ProgramView& v) {
        for (HWND embedding : v.described) {
          const std::string* d = v.Description(embedding);
          if (d && DescribedValue(*d, "ready") == "4") return true;
        }
        return false;
      },
      15000))
      << Control().TreeText().text;
  HWND bar = StatusBar();
  ASSERT_TRUE(bar) << Control().TreeText().text;
  const POINT privacy = PaneCentre(kPrivacyPane);
  ASSERT_TRUE(Control().Click(bar, privacy.x, privacy.y));
  // Report() looks only once, so the dialog must be on the screen before it is called.
  ASSERT_TRUE(Control().Wait({"window class \"#32770\" visible"}, 10000));
  HWND report = Report();
  ASSERT_TRUE(report) << Control().TreeText().text;
  HWND list = Child(report, 100);  // the report's list box
  ASSERT_TRUE(list) << Control().TreeText().text;
  const std::string items = Control().Describe(list).text;
  EXPECT_NE(std::string::npos, items.find("item 0 \"" + page + "\"")) << items;
  // With the check above, this means that the list holds the page and nothing else.
  EXPECT_EQ(std::string::npos, items.find("item 1 ")) << items;

  ASSERT_TRUE(Control().Click(Child(report, IDOK)));
  // The click only starts the closing; the tree is looked at again once the program is idle.
  ASSERT_TRUE(Control().Idle());
  EXPECT_FALSE(Report());
  ASSERT_TRUE(Control().Post(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(std::optional<int>(0), program.WaitForExit(first));
}

}  // namespace
}  // namespace tw::testing
