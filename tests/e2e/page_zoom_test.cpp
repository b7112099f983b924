// Page zoom in the real program: Zoom In (Ctrl+keypad plus) writes the
// factor into the body, the tab's next page gets it too, Zoom Out
// (Ctrl+keypad minus) steps back, and Zoom Normal (Ctrl+keypad 0) goes back
// to 1.
#include "e2e_fixture.h"

namespace tw::testing {
namespace {

class PageZoomTest : public TarnwickTest {
 protected:
  void SetUp() override {
    // Without the start-up question about the default browser, whose box
    // would take the keys.
    program.Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n");
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
  }
  ControlClient Control() const { return program.Control(first); }
  std::string PageURL(const std::string& name) {
    program.Write("pages/" + name + ".html",
                  "<html><head><title>" + name + "</title></head><body><p>" + name + "</p></body></html>");
    return "file://" + program.program_folder() + "/pages/" + name + ".html";
  }
  static std::string Tail(const std::string& url) { return url.substr(url.rfind('/') + 1);
  }
  // Waits for the loaded page whose address ends so and whose top document's line
  // holds the zoom; its engine window, NULL when it never came.
  HWND WaitForZoom(const std::string& url, const std::string& zoom) {
    HWND found = nullptr;
    const std::string line = "document top zoom \"" + zoom + "\"";
    Control().WaitForView(
        [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
        [&](const ProgramView& v) {
          for (HWND page : v.described) {
            const std::string* d = v.Description(page);
            if (!d || DescribedValue(*d, "url").value_or("").find(url) == std::string::npos ||
                DescribedValue(*d, "ready") != "4")
              continue;
            if (d->find(line) == std::string::npos) continue;
            found = page;
            return true;
          }
          return false;
        },
        15000);
    return found;
  }

  HWND main = nullptr;
};

TEST_F(PageZoomTest, KeypadPlusZoomsTheBodyTheNextPageKeepsItAndKeypadZeroResets) {
  const std::string first_page = PageURL("one");
  const std::string next_page = PageURL("two");
  Control().SendCopyData(main, 0, 0, first_page + '\0');
  HWND page = WaitForZoom(Tail(first_page), "");
  ASSERT_TRUE(page) << Control().TreeText().text;

  ASSERT_TRUE(Control().Keys("Ctrl+NumAdd"));
  ASSERT_TRUE(WaitForZoom(Tail(first_page), "1.10")) << Control().TreeText().text;

  ASSERT_TRUE(Control().Page(page, {"click-link", next_page}));
  page = WaitForZoom(Tail(next_page), "1.10");
  ASSERT_TRUE(page) << Control().TreeText().text;

  ASSERT_TRUE(Control().Keys("Ctrl+NumSubtract"));
  ASSERT_TRUE(WaitForZoom(Tail(next_page), "1.00")) << Control().TreeText().text;
  ASSERT_TRUE(Control().Keys("Ctrl+NumAdd Ctrl+NumAdd"));
  ASSERT_TRUE(WaitForZoom(Tail(next_page), "1.20")) << Control().TreeText().text;
  ASSERT_TRUE(Control().Keys("Ctrl+Num0"));
  EXPECT_TRUE(WaitForZoom(Tail(next_page), "1.00")) << Control().TreeText().text;
}

}  // namespace
}  // namespace tw::testing
