// Typing an address as a user does: a click in the address edit, the text,
// Enter (or Shift+Enter) — the active tab navigates or a new tab opens, and
// the address heads the history.
#include "e2e_fixture.h"

#include <chrono>
#include <thread>

namespace tw::testing {
namespace {

using Clock = std::chrono::steady_clock;

class AddressTest : public TarnwickTest {
 protected:
  void SetUp() override {
    program.Write("Tarnwick.ini",
                  "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\nNewTabPosition=3\r\nActiveAddressBar=1\r\n");
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  std::string Page(const std::string& name) {
    const std::string path = "pages/" + name + ".html";
    program.Write(path, "<html><head><title>" + name + "</title></head><body>" + name + "</body></html>");
    return "file://" + program.program_folder() + "/" + path;
  }
  // The address combo's edit: the Edit inside the address bar (id 32882).
  HWND AddressEdit() const {
    const auto tree = Control().Tree();
    HWND bar = nullptr;
    for (const WindowLine& w : tree)
      if (w.id == 32882) bar = w.hwnd;
    for (const WindowLine& w : tree) {
      if (w.cls != "Edit") continue;
      for (HWND p = w.parent; p;) {
        if (p == bar) return w.hwnd;
        const WindowLine* up = nullptr;
        for (const WindowLine& x : tree)
          if (x.hwnd == p) up = &x;
        p = up ? up->parent : nullptr;
      }
    }
    return nullptr;
  }
  // The MDI children's captions, in the client's Z order, the active first.
  std::string Captions() const {
    std::string out;
    for (const WindowLine& w : Control().Tree())
      if (w.cls == "AfxFrameOrView" && w.parent && w.parent != main && w.text != "RHtmlView")
        out += (out.empty() ? "" : " ") + w.text;
    return out;
  }
  bool WaitForCaptions(const std::string& expected) const {
    const auto end = Clock::now() + std::chrono::seconds(15);
    for (;;) {
      if (Captions() == expected) return true;
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Every page has loaded (ready state 4): what a load does to the focus
  // is over before the user clicks.
  bool WaitForPages() const {
    const auto end = Clock::now() + std::chrono::seconds(15);
    for (;;) {
      bool all = true;
      for (const WindowLine& w : Control().Tree())
        if (w.cls == "Shell Embedding" && DescribedValue(Control().Describe(w.hwnd).text, "ready") != "4") all = false;
      if (all) return true;
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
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

}  // namespace
}  // namespace tw::testing
