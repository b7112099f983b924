// The first end-to-end check: tarnwick, started in an empty program folder
// with its default files and a page to open, shows what a first-time user
// sees: the welcome dialog and the default-browser question, then the main
// window titled "Tarnwick" with the page in a tab labelled by the page's
// title, and it ends cleanly when the window is closed.
#include "e2e_fixture.h"

namespace tw::testing {
namespace {

using Smoke = TarnwickTest;

// The labels of the tab strip's tabs: the tools of the strip's tooltip
// that stand for tabs (the strip's buttons have tools of their own).
bool IsTooltip(const WindowLine& w) { return w.cls == "tooltips_class32"; }
std::vector<std::string> TabLabels(const ProgramView& view, HWND main) {
  std::vector<std::string> labels;
  const std::vector<WindowLine>& tree = view.tree;
  for (const WindowLine& tip : tree) {
    if (tip.cls != "tooltips_class32") continue;
    const std::string* described = view.Description(tip.hwnd);
    std::istringstream in(described ? *described : std::string());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("tool ", 0) != 0) continue;
      const std::size_t text = line.find(" text=\"");
      const std::size_t window = line.find(" window=");
      if (text == std::string::npos || window == std::string::npos) continue;
      const HWND owner = reinterpret_cast<HWND>(std::stoull(line.substr(window + 8), nullptr, 16));
      bool stripOfMain = false;
      for (const WindowLine& w : tree) stripOfMain |= w.hwnd == owner && w.parent == main && w.cls.rfind("Afx", 0) == 0;
      const std::string label = line.substr(text + 7, line.find('"', text + 7) - (text + 7));
      if (stripOfMain && label != "Scroll Left" && label != "Scroll Right" && label != "Close" &&
          label != "Show hidden tabs")
        labels.push_back(label);
    }
  }
  return labels;
}

TEST_F(Smoke, TarnwickStartsInAnEmptyUserFolder) {
  const std::string page = Page("Hello");
  const pid_t pid = program.Start({page});
  ASSERT_GT(pid, 0) << program.failure();
  HWND welcome = program.WaitForCaption("Welcome to Tarnwick!");
  ASSERT_TRUE(welcome) << program.Report();
  ASSERT_TRUE(program.WaitForChannel(pid)) << program.failure();
  ControlClient control = program.Control(pid);
  ASSERT_TRUE(control.Command(welcome, IDOK));
  HWND question = program.WaitForCaption("Default Browser");
  ASSERT_TRUE(question) << program.Report();
  ASSERT_TRUE(control.Command(question, IDCANCEL));

  HWND main = program.WaitForWindow("", "Tarnwick-Mutex");
  ASSERT_TRUE(main) << program.Report();
  // Each look asks the running program; the page's tab may still be on
  // its way when the window first shows.
  std::string title;
  bool visible = false;
  std::vector<std::string> labels;
  bool childShown = false;
  control.WaitForView(IsTooltip, [&](const ProgramView& view) {
    childShown = false;
    HWND client = nullptr;
    for (const WindowLine& w : view.tree) {
      if (w.hwnd == main) {
        title = w.text;
        visible = w.visible;
      }
      if (w.parent == main && w.cls == "MDIClient") client = w.hwnd;
      if (client && w.parent == client && w.visible && w.text == "Hello") childShown = true;
    }
    labels = TabLabels(view, main);
    return childShown && labels == std::vector<std::string>{"Hello"};
  });
  EXPECT_TRUE(visible);
  EXPECT_EQ("Tarnwick", title);
  EXPECT_TRUE(childShown) << control.TreeText().text;
  EXPECT_EQ(std::vector<std::string>{"Hello"}, labels) << "one tab, labelled by the page's title";

  // The program may end before it answers the post: its end is the answer.
  control.Post(main, WM_CLOSE, 0, 0);
  const std::optional<int> code = program.WaitForExit(pid);
  ASSERT_TRUE(code) << program.failure();
  EXPECT_EQ(0, *code) << program.Errors(pid);
}

}  // namespace
}  // namespace tw::testing
