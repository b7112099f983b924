// The tab strip of the running browser as a user meets it: a press on an
// inactive tab activates it, Ctrl+PgUp on the first tab goes to the last,
// and the strip's pixels in both looks show the active tab over its
// neighbours and a locked tab's lock image and engraved label. The tabs are
// read from the strip's tooltip, whose tools are the tabs with their labels
// and rectangles, and the MDI client's active child.
#include "e2e_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

#include "png_pixels.h"

namespace tw::testing {
namespace {

// A press this far from the click that activated the tab is no double click.
constexpr int kAside = 12;

struct StripTab {
  std::string label;
  RECT rect;
};

class TabStripTest : public TarnwickTest {
 protected:
  void StartWith(const std::string& settings) {
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nNewTabPosition=0\r\n"
                                  "ActiveNewWindow=0\r\n" + settings);
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
    for (const char* name : {"A", "B", "C"}) Control().SendCopyData(main, 0, 0, Page(name) + '\0');
    ASSERT_TRUE(WaitForOrder("A* B C")) << Order();
  }
  ControlClient Control() const { return program.Control(first); }
  static bool Parts(const WindowLine& w) { return w.cls == "MDIClient" || w.cls == "tooltips_class32"; }

  // The strip's tabs by their place, and the active tab's label.
  std::vector<StripTab> TabsOf(const ProgramView& view, HWND* pStrip, std::string* pActive) const {
    const auto& tree = view.tree;
    HWND activeChild = nullptr;
    if (const WindowLine* client = FindLine(tree, "MDIClient"))
      if (const std::string* described = view.Description(client->hwnd)) {
        std::istringstream in(*described);
        for (std::string line; std::getline(in, line);)
          if (line.rfind("active ", 0) == 0)
            activeChild = reinterpret_cast<HWND>(std::stoull(line.substr(7), nullptr, 16));
      }
    for (const WindowLine& w : tree)
      if (w.hwnd == activeChild && pActive) *pActive = w.text;
    std::vector<StripTab> tabs;
    for (const WindowLine& tip : tree) {
      if (tip.cls != "tooltips_class32") continue;
      const std::string* described = view.Description(tip.hwnd);
      std::istringstream in(described ? *described : std::string());
      for (std::string line; std::getline(in, line);) {
        if (line.rfind("tool ", 0) != 0) continue;
        const HWND owner = reinterpret_cast<HWND>(std::stoull(DescribedField(line, "window"), nullptr, 16));
        const WindowLine* ownerLine = nullptr;
        for (const WindowLine& w : tree)
          if (w.hwnd == owner) ownerLine = &w;
        if (!ownerLine || ownerLine->parent != main || ownerLine->cls.rfind("Afx", 0) != 0) continue;
        const HWND id = reinterpret_cast<HWND>(std::stoull(DescribedField(line, "id")));
        if (std::any_of(tree.begin(), tree.end(), [id](const WindowLine& w) { return w.hwnd == id; })) continue;
        int l = 0, t = 0, r = 0, b = 0;
        if (std::sscanf(DescribedField(line, "rect").c_str(), "%d,%d,%d,%d", &l, &t, &r, &b) != 4) continue;
        if (pStrip) *pStrip = owner;
        tabs.push_back({DescribedField(line, "text"), RECT{l, t, r, b}});
      }
      if (!tabs.empty()) break;
    }
    std::stable_sort(tabs.begin(), tabs.end(), [](const StripTab& a, const StripTab& b) { return a.rect.left < b.rect.left; });
    return tabs;
  }
  std::string OrderOf(const ProgramView& view) const {
    std::string active, out;
    for (const StripTab& t : TabsOf(view, nullptr, &active))
      out += (out.empty() ? "" : " ") + t.label + (t.label == active ? "*" : "");
    return out;
  }
  std::string Order() const { return OrderOf(Control().Look(Parts)); }
  bool WaitForOrder(const std::string& expected) const {
    return Control().WaitForView(Parts, [&](const ProgramView& v) { return OrderOf(v) == expected; }, 15000);
  }
  std::vector<StripTab> Tabs(HWND* pStrip) const { return TabsOf(Control().Look(Parts), pStrip, nullptr); }
  // The screen point of a client point of the window.
  POINT ScreenOf(HWND hwnd, int x, int y) const {
    std::istringstream in(Control().Describe(hwnd).text);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("screen-client ", 0) == 0) {
        std::istringstream nums(line.substr(14));
        POINT pt{};
        nums >> pt.x >> pt.y;
        return POINT{pt.x + x, pt.y + y};
      }
    return POINT{-10000, -10000};
  }
  static std::string At(const std::string& action, POINT pt) {
    return action + "@" + std::to_string(pt.x) + "," + std::to_string(pt.y);
  }
  // A left-button drag from one screen point to another; steps given run
  // just before the release ("down:Ctrl ").
  ControlAnswer Drag(POINT from, POINT to, const std::string& atRelease = {}) const {
    const POINT mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
    return Control().Pointer(At("press:L", from) + " " + At("move", mid) + " " + At("move", to) + " " +
                             atRelease + At("release:L", to));
  }

  HWND main = nullptr;
};

TEST_F(TabStripTest, APressOnAnInactiveTabActivatesIt) {
  StartWith("");
  HWND strip = nullptr;
  const auto tabs = Tabs(&strip);
  ASSERT_EQ(3u, tabs.size());
  const RECT& c = tabs[2].rect;
  ASSERT_TRUE(Control().Click(strip, (c.left + c.right) / 2, (c.top + c.bottom) / 2));
  EXPECT_TRUE(WaitForOrder("A B C*")) << Order();
}

TEST_F(TabStripTest, CtrlPgUpOnTheFirstTabGoesToTheLast) {
  StartWith("");
  ASSERT_TRUE(Control().Keys("Ctrl+PgUp"));
  EXPECT_TRUE(WaitForOrder("A B C*")) << Order();
  ASSERT_TRUE(Control().Keys("Ctrl+PgDn"));
  EXPECT_TRUE(WaitForOrder("A* B C")) << Order();
}

// In either look the active tab is drawn over its neighbours: its face
// runs past the row's edge toward the pages and stands out from theirs. Locking a tab changes
// its image (to the lock) and its label (engraved), nothing of the others.
TEST_F(TabStripTest, SnapshotsOfTheStripInBothLooks) {
  for (const char* xp : {"0", "1"}) {
    SCOPED_TRACE(std::string("_OfficeXPStyle=") + xp);
    StartWith(std::string("_OfficeXPStyle=") + xp + "\r\nShowTabIcon=1\r\n");
    HWND strip = nullptr;
    const auto tabs = Tabs(&strip);
    ASSERT_EQ(3u, tabs.size());
    auto shoot = [&] {
      EXPECT_TRUE(Control().Idle(10000));
      const ControlAnswer shot = Control().Snapshot(strip);
      EXPECT_TRUE(shot) << shot.text;
      return ReadSnapshot(shot.text);
    };
    // The pixels of a part of a tab: its icon or its label.
    auto part = [&](const SnapshotImage& image, int nTab, bool label) {
      const RECT& r = tabs[static_cast<size_t>(nTab)].rect;
      std::string out;
      for (int y = r.top + 3; y < r.bottom - 3; ++y)
        for (int x = label ? r.left + 24 : r.left + 4; x < (label ? r.right - 4 : r.left + 20); ++x)
          out += std::to_string(image.Pixel(x, y)) + ",";
      return out;
    };
    const SnapshotImage before = shoot();
    ASSERT_TRUE(before.ok());
    const RECT& a = tabs[0].rect;
    const RECT& b = tabs[1].rect;
    EXPECT_EQ(before.Pixel(a.left + 3, a.bottom), before.Pixel(a.left + 3, a.bottom - 3))
        << "the active tab reaches past the row's edge";
    EXPECT_NE(before.Pixel(b.left + 3, (b.top + b.bottom) / 2), before.Pixel(a.left + 3, (a.top + a.bottom) / 2))
        << "the active tab stands out from its neighbour";

    // B locked from the keyboard, then A active again.
    ASSERT_TRUE(Control().Click(strip, (b.left + b.right) / 2, b.bottom - 4));
    ASSERT_TRUE(WaitForOrder("A B* C")) << Order();
    ASSERT_TRUE(Control().Keys("Alt+Z"));
    ASSERT_TRUE(Control().Click(strip, (a.left + a.right) / 2, a.bottom - 4));
    ASSERT_TRUE(WaitForOrder("A* B C")) << Order();
    const SnapshotImage after = shoot();
    ASSERT_TRUE(after.ok());
    EXPECT_NE(part(before, 1, false), part(after, 1, false)) << "the lock image";
    EXPECT_NE(part(before, 1, true), part(after, 1, true)) << "the engraved label";
    // C's label stays; its icon shows its page's state, which may move on.
    EXPECT_EQ(part(before, 2, true), part(after, 2, true));
    Control().Post(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.WaitForExit(first));
  }
}

// A link dragged onto another tab makes that tab navigate; a script text
// does nothing; a locked tab refuses.
TEST_F(TabStripTest, ALinkDroppedOnATabNavigatesIt) {
  StartWith("");
  HWND strip = nullptr;
  const auto tabs = Tabs(&strip);
  ASSERT_EQ(3u, tabs.size());
  auto drop = [&](int nTab, const std::string& text) {
    const RECT& r = tabs[static_cast<size_t>(nTab)].rect;
    const std::string z = text + std::string(1, '\0');
    return Control().DragData(strip, (r.left + r.right) / 2, (r.top + r.bottom) / 2,
                              {{"CF_TEXT", z}, {"UniformResourceLocator", z}});
  };
  const ControlAnswer dropped = drop(1, Page("D"));
  ASSERT_TRUE(dropped) << dropped.text;
  EXPECT_EQ("effect 1", dropped.text);
  EXPECT_TRUE(WaitForOrder("A* D C")) << Order();

  ASSERT_TRUE(drop(2, "javascript:document.title='E'"));
  ASSERT_TRUE(Control().Idle(10000));
  EXPECT_EQ("A* D C", Order());

  // C locked from the keyboard: a link dropped on it changes nothing.
  ASSERT_TRUE(Control().Click(strip, (tabs[2].rect.left + tabs[2].rect.right) / 2, tabs[2].rect.bottom - 4));
  ASSERT_TRUE(WaitForOrder("A D C*")) << Order();
  ASSERT_TRUE(Control().Keys("Alt+Z"));
  ASSERT_TRUE(drop(2, Page("F")));
  ASSERT_TRUE(Control().Idle(10000));
  EXPECT_EQ("A D C*", Order());
}

TEST_F(TabStripTest, DraggingTheThirdTabOntoTheFirstReordersThem) {
  StartWith("");
  HWND strip = nullptr;
  const auto tabs = Tabs(&strip);
  ASSERT_EQ(3u, tabs.size());
  const RECT& a = tabs[0].rect;
  const RECT& c = tabs[2].rect;
  // Only the active tab drags.
  ASSERT_TRUE(Control().Click(strip, (c.left + c.right) / 2, c.bottom - 4));
  ASSERT_TRUE(WaitForOrder("A B C*")) << Order();
  const ControlAnswer dragged =
      Drag(ScreenOf(strip, (c.left + c.right) / 2 + kAside, c.bottom - 4), ScreenOf(strip, (a.left + a.right) / 2, a.bottom - 4));

  ASSERT_TRUE(dragged) << dragged.text;
  EXPECT_TRUE(WaitForOrder("C* A B")) << Order() << " " << Control().Describe(strip).text;
}

TEST_F(TabStripTest, AReleaseOnEmptyRowSpaceDuplicatesThePage) {
  StartWith("");
  HWND strip = nullptr;
  const auto tabs = Tabs(&strip);
  ASSERT_EQ(3u, tabs.size());
  const RECT& b = tabs[1].rect;
  const RECT& c = tabs[2].rect;
  ASSERT_TRUE(Control().Click(strip, (b.left + b.right) / 2, b.bottom - 4));
  ASSERT_TRUE(WaitForOrder("A B* C")) << Order();
  const ControlAnswer dragged =
      Drag(ScreenOf(strip, (b.left + b.right) / 2 + kAside, b.bottom - 4), ScreenOf(strip, c.right + 30, c.bottom - 4));
  ASSERT_TRUE(dragged) << dragged.text;
  // The copy of B is a fourth tab, wherever it goes.
  auto labels = [&](const ProgramView& v) {
    std::vector<std::string> out;
    for (const StripTab& t : TabsOf(v, nullptr, nullptr)) out.push_back(t.label);
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<std::string> expected{"A", "B", "B", "C"};
  EXPECT_TRUE(Control().WaitForView(Parts, [&](const ProgramView& v) { return labels(v) == expected; }, 15000))
      << Order();
}

// Double, middle and right clicks on a tab run the actions their settings
// name: here each closes its tab; the action 0 does nothing.
TEST_F(TabStripTest, ClicksOnATabRunTheirSettingsActions) {
  StartWith("TabLeftDoubleClick=2\r\nTabWheelClick=2\r\nTabRightClick=0\r\n");
  Control().SendCopyData(main, 0, 0, Page("D") + '\0');
  ASSERT_TRUE(WaitForOrder("A* B C D")) << Order();
  HWND strip = nullptr;
  auto centre = [&](int nTab) {
    const auto tabs = Tabs(&strip);
    const RECT& r = tabs.at(static_cast<size_t>(nTab)).rect;
    return POINT{(r.left + r.right) / 2, r.bottom - 4};
  };
  POINT pt = centre(3);
  ASSERT_TRUE(Control().Click(strip, pt.x, pt.y, 0, 2));
  EXPECT_TRUE(WaitForOrder("A B C*")) << Order();
  pt = centre(1);
  ASSERT_TRUE(Control().Click(strip, pt.x, pt.y, 1));
  ASSERT_TRUE(Control().Idle(10000));
  EXPECT_EQ(3u, Tabs(&strip).size()) << Order();
  pt = centre(1);
  ASSERT_TRUE(Control().Click(strip, pt.x, pt.y, 2));
  EXPECT_TRUE(Control().WaitForView(Parts, [&](const ProgramView& v) {
    const std::string order = OrderOf(v);
    return order == "A* C" || order == "A C*";
  }, 15000)) << Order();
}

// A tab dragged out of the window starts DetachTabApp with the page's URL
// in quotes and closes; with Ctrl held at the drop it stays. The program is
// a script that writes its arguments into a pipe the test reads.
class TabDragOutTest : public TabStripTest {
 protected:
  void SetUp() override {
    const std::string folder = program.program_folder();
    fifo = folder + "/args.fifo";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    program.Write("record-args", "#!/bin/sh\nprintf '[%s]' \"$@\" > \"$(dirname \"$0\")/args.fifo\"\n");
    ASSERT_EQ(0, ::chmod((folder + "/record-args").c_str(), 0700));
    std::string win = "Z:" + folder + "/record-args";
    std::replace(win.begin(), win.end(), '/', '\\');
    app = win;
  }
  // What the program wrote, waiting at most 15 s for it to start and end.
  std::string ReadArguments() const {
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return "(no pipe)";
    std::string out;
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 15000) <= 0) break;
      char buf[512];
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
  }
  // The active tab B dragged far to the right of the window.
  ControlAnswer DragOut(const std::string& atRelease) {
    HWND strip = nullptr;
    const auto tabs = Tabs(&strip);
    if (tabs.size() != 3u) return ControlAnswer{};
    const RECT& b = tabs[1].rect;
    const POINT from = ScreenOf(strip, (b.left + b.right) / 2 + kAside, b.bottom - 4);
    const ControlAnswer clicked = Control().Click(strip, (b.left + b.right) / 2, b.bottom - 4);
    if (!clicked || !WaitForOrder("A B* C")) return clicked;
    RECT window{};
    for (const WindowLine& w : Control().Tree())
      if (w.hwnd == main) window = w.rect;
    return Drag(from, POINT{window.right + 60, from.y}, atRelease);
  }
  std::string fifo, app;
};

TEST_F(TabDragOutTest, ATabDroppedOutsideStartsTheProgramAndCloses) {
  StartWith("DetachTab=1\r\nDetachTabApp=" + app + "\r\n");
  const ControlAnswer dropped = DragOut("");
  ASSERT_TRUE(dropped) << dropped.text;
  EXPECT_EQ("[" + Page("B") + "]", ReadArguments());
  EXPECT_TRUE(WaitForOrder("A C*") || WaitForOrder("A* C")) << Order();
}

TEST_F(TabDragOutTest, WithCtrlTheTabStays) {
  StartWith("DetachTab=1\r\nDetachTabApp=" + app + "\r\n");
  // Ctrl is held from before the release until the drop has been taken.
  const ControlAnswer dropped = DragOut("down:Ctrl ");
  ASSERT_TRUE(dropped) << dropped.text;
  EXPECT_EQ("[" + Page("B") + "]", ReadArguments());
  ASSERT_TRUE(Control().Idle(10000));
  ASSERT_TRUE(Control().Pointer("up:Ctrl"));
  EXPECT_EQ("A B* C", Order());
}

}  // namespace
}  // namespace tw::testing
