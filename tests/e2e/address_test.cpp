// Typing an address as a user does: a click in the address edit, the text,
// Enter (or Shift+Enter) — the active tab navigates or a new tab opens, and
// the address heads the history.
#include "e2e_fixture.h"
#include "png_pixels.h"

#include <cstdlib>
#include <sstream>

namespace tw::testing {
namespace {

class AddressTest : public TarnwickTest {
 protected:
  void SetUp() override {
    program.Write("Tarnwick.ini",
                  "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nNewTabPosition=3\r\nActiveAddressBar=1\r\n");
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  // The address combo's edit: the Edit inside the address bar (id 32882).
  HWND AddressEdit() const {
    const auto tree = Control().Tree();
    HWND bar = nullptr;
    for (const WindowLine& w : tree)
      if (w.id == 32882) bar = w.hwnd;
    return EditBelow(tree, bar);
  }
  // The MDI children's captions, in the client's Z order, the active first.
  std::string Captions() const { return CaptionsOf(Control().Look()); }
  std::string CaptionsOf(const ProgramView& view) const {
    std::string out;
    for (const WindowLine& w : view.tree)
      if (w.cls == "AfxFrameOrView" && w.parent && w.parent != main && w.text != "RHtmlView")
        out += (out.empty() ? "" : " ") + w.text;
    return out;
  }
  bool WaitForCaptions(const std::string& expected) const {
    return Control().WaitForView({}, [&](const ProgramView& v) { return CaptionsOf(v) == expected; }, 15000);
  }
  // Every page has loaded (ready state 4): what a load does to the focus
  // is over before the user clicks.
  bool WaitForPages() const {
    return Control().WaitForView(
        [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
        [](const ProgramView& v) {
          for (HWND page : v.described) {
            const std::string* d = v.Description(page);
            if (!d || DescribedValue(*d, "ready") != "4") return false;
          }
          return true;
        },
        15000);
  }
  void TypeAddress(const std::string& text, const std::string& enter) {
    ASSERT_TRUE(WaitForPages());
    HWND edit = AddressEdit();
    ASSERT_TRUE(edit) << Control().TreeText().text;
    // A click somewhere else each time: two at one spot in quick
    // succession would be a double click.
    clicks += 40;
    ASSERT_TRUE(Control().Click(edit, clicks, 5));
    ASSERT_TRUE(Control().Keys("Ctrl+A"));
    ASSERT_TRUE(Control().Type(text));
    ASSERT_TRUE(Control().Keys(enter));
  }
  HWND main = nullptr;
  int clicks = 0;
};

TEST_F(AddressTest, EnterNavigatesTheActiveTabAndShiftEnterOpensANewOne) {
  TypeAddress(Page("A"), "Enter");
  ASSERT_TRUE(WaitForCaptions("A")) << Captions();
  TypeAddress(Page("B"), "Enter");
  EXPECT_TRUE(WaitForCaptions("B")) << "the same tab: " << Captions();
  TypeAddress(Page("C"), "Shift+Enter");
  EXPECT_TRUE(WaitForCaptions("C B")) << "a new, active tab: " << Captions();
  // The typed addresses head the combo's list, newest first.
  HWND combo = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.cls == "ComboBox") combo = w.hwnd;
  ASSERT_TRUE(combo);
  const std::string items = Control().Describe(combo).text;
  const std::size_t c = items.find(Page("C")), b = items.find(Page("B")), a = items.find(Page("A"));
  ASSERT_NE(std::string::npos, a) << items;
  EXPECT_LT(c, b);
  EXPECT_LT(b, a);
}

TEST_F(AddressTest, TheAddressFollowsTheActiveTabAndBackgroundTabsLeaveIt) {
  const std::string a = Page("A"), b = Page("B"), c = Page("C");
  TypeAddress(a, "Enter");
  ASSERT_TRUE(WaitForCaptions("A")) << Captions();
  TypeAddress(b, "Shift+Enter");
  ASSERT_TRUE(WaitForCaptions("B A")) << Captions();
  ASSERT_TRUE(WaitForPages());
  auto shown = [&] { return DescribedValue(Control().Describe(AddressEdit()).text, "text").value_or(""); };
  EXPECT_EQ("\"" + b + "\"", shown());
  // Tab A comes to the front, as a click on its tab makes it.
  HWND client = nullptr, tabA = nullptr;
  for (const WindowLine& w : Control().Tree()) {
    if (w.cls == "MDIClient") client = w.hwnd;
    if (w.text == "A" && w.cls == "AfxFrameOrView") tabA = w.hwnd;
  }
  ASSERT_TRUE(client && tabA);
  Control().Send(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(tabA), 0);
  EXPECT_EQ("\"" + a + "\"", shown());
  // A page handed over opens in the background; its load changes nothing.
  Control().SendCopyData(main, 0, 0, c + '\0');
  // Never activated, it stays below the tabs that were.
  ASSERT_TRUE(WaitForCaptions("A B C")) << Captions();
  ASSERT_TRUE(WaitForPages());
  EXPECT_EQ("\"" + a + "\"", shown());
  std::string title;
  for (const WindowLine& w : Control().Tree())
    if (w.hwnd == main) title = w.text;
  EXPECT_EQ("Tarnwick", title) << "the window's title is the frame's own";
}

// The user is typing an address when a second start hands a page over: by
// the default settings it opens behind the active tab, and the typing goes
// on in the address edit with the text intact.
TEST_F(AddressTest, TypingGoesOnWhileASecondStartOpensAPageBehind) {
  const std::string a = Page("A"), b = Page("B");
  TypeAddress(a, "Enter");
  ASSERT_TRUE(WaitForCaptions("A")) << Captions();
  ASSERT_TRUE(WaitForPages());
  HWND edit = AddressEdit();
  ASSERT_TRUE(edit);
  auto shown = [&] { return DescribedValue(Control().Describe(edit).text, "text").value_or(""); };
  ASSERT_TRUE(Control().Click(edit, 60, 5));
  ASSERT_TRUE(Control().Keys("Ctrl+A"));
  ASSERT_TRUE(Control().Type("http://typed"));

  const pid_t second = program.Start({b});
  ASSERT_GT(second, 0) << program.failure();
  ASSERT_TRUE(program.WaitForExit(second));
  ASSERT_TRUE(WaitForCaptions("A B")) << "B opened behind A: " << Captions();
  ASSERT_TRUE(WaitForPages());
  EXPECT_EQ("\"http://typed\"", shown());

  ASSERT_TRUE(Control().Type(".example/"));
  EXPECT_EQ("\"http://typed.example/\"", shown());
  std::istringstream focus(Control().Focus().text);
  std::string word, handle;
  focus >> word >> handle;
  EXPECT_EQ(edit, reinterpret_cast<HWND>(std::stoull(handle, nullptr, 16))) << "the address edit kept the focus";
}

TEST_F(AddressTest, CtrlEnterRunsTheAddressMenusDefaultEntry) {
  Page("B");
  // The default entry ('>'), in a new tab ('!'): a URL template.
  program.Write("AddrMenu.ini", "Other|http://other.test/{URL}\r\n>!Pages|file://" + program.program_folder() +
                                    "/pages/{URL}.html\r\n");
  TypeAddress(Page("A"), "Enter");
  ASSERT_TRUE(WaitForCaptions("A")) << Captions();
  TypeAddress("B", "Ctrl+Enter");
  EXPECT_TRUE(WaitForCaptions("B A")) << "the template in a new tab: " << Captions();
}

TEST_F(AddressTest, TheWindowWithThreeTabsAndATypedAddressShowsItsBars) {
  for (const char* name : {"One", "Two", "Three"}) Control().SendCopyData(main, 0, 0, Page(name) + '\0');
  // The captions come in the MDI client's Z order: the active tab first,
  // then the tabs opened behind it, never activated, in the order they came.
  ASSERT_TRUE(WaitForCaptions("One Two Three")) << Captions();
  ASSERT_TRUE(WaitForPages());
  HWND edit = AddressEdit();
  ASSERT_TRUE(edit);
  ASSERT_TRUE(Control().Click(edit, 30, 5));
  ASSERT_TRUE(Control().Keys("Ctrl+A"));
  ASSERT_TRUE(Control().Type("http://typed.example/"));
  const ControlAnswer shot = Control().Snapshot(main);
  ASSERT_TRUE(shot) << shot.text;
  // Kept beside the test's folder for a person to look at.
  std::ofstream(program.folder().linux_of("three_tabs.png"), std::ios::binary) << shot.text;
  if (const char* keep = std::getenv("TW_KEEP_SNAPSHOT")) std::ofstream(keep, std::ios::binary) << shot.text;
  const SnapshotImage image = ReadSnapshot(shot.text);
  ASSERT_TRUE(image.ok());

  // The edit's rectangle in the window: its text is painted dark on white.
  RECT editRect{};
  for (const WindowLine& w : Control().Tree())
    if (w.hwnd == edit) editRect = w.rect;
  POINT origin{editRect.left, editRect.top};
  // The line's rectangle is in its parent's client area: walk up to the
  // window (the snapshot's origin is the window's corner).
  const auto tree = Control().Tree();
  for (HWND p = nullptr, h = edit;;) {
    const WindowLine* line = nullptr;
    for (const WindowLine& w : tree)
      if (w.hwnd == h) line = &w;
    if (!line || !line->parent) break;
    p = line->parent;
    const WindowLine* parent = nullptr;
    for (const WindowLine& w : tree)
      if (w.hwnd == p) parent = &w;
    if (!parent) break;
    if (!parent->parent) break;  // the main window: its client origin is below
    origin.x += parent->rect.left;
    origin.y += parent->rect.top;
    h = p;
  }
  int dark = 0, white = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 400; ++x) {
      const long c = image.Pixel(origin.x + x, origin.y + y);
      if (c == 0xFFFFFF) ++white;
      if (c >= 0 && ((c >> 16) & 0xFF) < 80 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80) ++dark;
    }
  EXPECT_GT(white, 500) << "the address edit's white field";
  EXPECT_GT(dark, 50) << "the typed text";
  // The tab strip's labels lie below the bars: some dark text there too.
  int labels = 0;
  for (int y = origin.y + 20; y < origin.y + 80; ++y)
    for (int x = 10; x < 400; ++x) {
      const long c = image.Pixel(x, y);
      if (c >= 0 && ((c >> 16) & 0xFF) < 80 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80) ++labels;
    }
  EXPECT_GT(labels, 50);
}

}  // namespace
}  // namespace tw::testing
