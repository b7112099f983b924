// Finding and highlighting words of the page from the search bar in the
// real program: Ctrl+Enter in the keyword edit selects the next occurrence
// and wraps with a beep, an absent word is named in a box, and
// Ctrl+Shift+Enter wraps every occurrence of every frame in the search
// bar's spans. The address menu's SEARCHPAGE and HILIGHT do the same with
// the address bar's text.
#include "e2e_fixture.h"
#include "png_pixels.h"

namespace tw::testing {
namespace {

class PageFindTest : public TarnwickTest {
 protected:
  void SetUp() override {
    program.Write("Tarnwick.ini",
                  "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n"
                  "HilightStyle=\"background-color:yellow|background-color:aqua\"\r\n");
    main = StartMain();
    ASSERT_TRUE(main) << program.Report();
    program.Write("pages/inner.html", "<html><body>frame word</body></html>");
    program.Write("pages/outer.html",
                  "<html><head><title>outer</title></head><body>Word x word y WORD"
                  "<iframe src=\"inner.html\"></iframe></body></html>");
    Control().SendCopyData(main, 0, 0, "file://" + program.program_folder() + "/pages/outer.html" + '\0');
    ASSERT_TRUE(WaitForPage([](const std::string& d) { return d.find("document top.0 ") != std::string::npos; }))
        << Control().TreeText().text;
  }
  ControlClient Control() const { return program.Control(first); }

  // Waits until the loaded page's description satisfies done.
  bool WaitForPage(const std::function<bool(const std::string&)>& done) const {
    return Control().WaitForView(
        [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
        [&](const ProgramView& v) {
          for (HWND page : v.described) {
            const std::string* d = v.Description(page);
            if (d && DescribedValue(*d, "ready") == "4" && done(*d)) return true;
          }
          return false;
        },
        15000);
  }
  bool WaitForLine(const std::string& line) const {
    return WaitForPage([&](const std::string& d) { return d.find(line + "\n") != std::string::npos; });
  }
  // The edit inside the bar of that id: the search bar 32881, the address
  // bar 32882.
  HWND EditIn(unsigned id) const {
    const auto tree = Control().Tree();
    HWND bar = nullptr;
    for (const WindowLine& w : tree)
      if (w.id == id) bar = w.hwnd;
    return EditBelow(tree, bar);
  }
  void Search(const std::string& text, const std::string& keys, unsigned bar = 32881) {
    HWND edit = EditIn(bar);
    ASSERT_TRUE(edit) << Control().TreeText().text;
    ASSERT_TRUE(Control().Click(edit, 20, 5));
    ASSERT_TRUE(Control().Keys("Ctrl+A"));
    ASSERT_TRUE(Control().Type(text));
    ASSERT_TRUE(Control().Keys(keys));
  }
  static std::string Span(const std::string& style, const std::string& text) {
    return "<SPAN id=\\\"Tarnwick_Search\\\" style=\\\"" + style + "\\\">" + text + "</SPAN>";
  }

  HWND main = nullptr;
};

TEST_F(PageFindTest, CtrlEnterSelectsEachOccurrenceInTurnAndWrapsWithABeep) {
  const std::string before = Control().Beeps().text;
  for (const char* hit : {"Word", "word", "WORD"}) {
    Search("word", "Ctrl+Enter");
    ASSERT_TRUE(WaitForLine("selection \"" + std::string(hit) + "\"")) << hit;
  }
  EXPECT_EQ(before, Control().Beeps().text) << "no beep before the last";
  Search("word", "Ctrl+Enter");
  ASSERT_TRUE(WaitForLine("selection \"Word\""));
  EXPECT_EQ("beeps 1 1", Control().Beeps().text) << "after the last a beep, then the first";

  Search("absent", "Ctrl+Enter");
  const ControlAnswer box = Control().MessageBoxShown();
  ASSERT_TRUE(box) << Control().TreeText().text;
  EXPECT_NE(std::string::npos, box.text.find("\"Could not find keyword 'absent'.\"")) << box.text;
  ASSERT_TRUE(Control().AnswerMessageBox(IDOK));
}

TEST_F(PageFindTest, CtrlShiftEnterWrapsEveryOccurrenceInEveryFrameAndAgainReplaces) {
  Search("word frame", "Ctrl+Shift+Enter");
  const std::string yellow = "background-color:yellow", aqua = "background-color:aqua";
  ASSERT_TRUE(WaitForPage([&](const std::string& d) {
    return d.find("body \"" + Span(yellow, "Word") + " x " + Span(yellow, "word") + " y " + Span(yellow, "WORD")) !=
               std::string::npos &&
           d.find("document top.0 zoom \"\" body \"" + Span(aqua, "frame") + " " + Span(yellow, "word") + "\"") !=
               std::string::npos;
  })) << Control().Describe(main).text;

  Search("x", "Ctrl+Shift+Enter");
  ASSERT_TRUE(WaitForPage([&](const std::string& d) {
    return d.find("body \"Word " + Span(yellow, "x") + " word y WORD") != std::string::npos &&
           d.find("document top.0 zoom \"\" body \"frame word\"") != std::string::npos;
  }));
}

// The address menu's default entry runs on Ctrl+Enter in the address bar:
// its internal commands find and highlight the address bar's text.
TEST_F(PageFindTest, TheAddressMenusSearchPageFindsTheAddressText) {
  program.Write("AddrMenu.ini", "Other|http://other.test/{URL}\r\n>Find in page|tarnwick:SEARCHPAGE\r\n");
  Search("word", "Ctrl+Enter", 32882);
  ASSERT_TRUE(WaitForLine("selection \"Word\""));
  Search("word", "Ctrl+Enter", 32882);
  EXPECT_TRUE(WaitForLine("selection \"word\""));
}

TEST_F(PageFindTest, TheAddressMenusHilightHighlightsTheAddressText) {
  program.Write("AddrMenu.ini", ">Highlight|tarnwick:HILIGHT\r\nOther|http://other.test/{URL}\r\n");
  Search("frame", "Ctrl+Enter", 32882);
  EXPECT_TRUE(WaitForPage([&](const std::string& d) {
    return d.find("document top.0 zoom \"\" body \"" + Span("background-color:yellow", "frame") + " word\"") !=
           std::string::npos;
  })) << Control().Describe(main).text;
}

// The view's Ctrl+F opens the engine's Find window; typed text and Find
// Next select the first occurrence, and the next one on the second click.
TEST_F(PageFindTest, CtrlFOpensTheFindWindowWhoseFindNextSelectsTheWord) {
  ASSERT_TRUE(Control().Keys("Ctrl+F"));
  HWND find = program.WaitForCaption("Find");
  ASSERT_TRUE(find) << Control().TreeText().text;
  ASSERT_TRUE(Control().Type("word"));
  HWND next = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.parent == find && w.text == "&Find Next") next = w.hwnd;
  ASSERT_TRUE(next) << Control().TreeText().text;
  ASSERT_TRUE(Control().Click(next));
  ASSERT_TRUE(WaitForLine("selection \"Word\"")) << Control().Describe(main).text;
  ASSERT_TRUE(Control().Click(next));
  EXPECT_TRUE(WaitForLine("selection \"word\"")) << Control().Describe(main).text;
}

// A span's own background colour shows behind its text, and a word found
// through Ctrl+F's Find window shows on the selection's colour.
TEST_F(PageFindTest, SpanBackgroundsAndTheFoundSelectionArePainted) {
  program.Write("pages/spans.html",
                "<html><head><title>Spans</title></head><body><p><span id=marked style=\"background-color: #00c000\">"
                "marked text</span> plain</p><p>before <span id=target>needle</span> after</p></body></html>");
  // Typed into the address bar: the page replaces the fixture's in the same tab.
  Search("file://" + program.program_folder() + "/pages/spans.html", "Enter", 32882);
  HWND embedding = nullptr;
  auto describedWith = [&](const std::string& line) {
    std::string found;
    EXPECT_TRUE(Control().WaitForView(
        [](const WindowLine& w) { return w.cls == "Shell Embedding"; },
        [&](const ProgramView& v) {
          for (HWND page : v.described) {
            const std::string* d = v.Description(page);
            if (!d || d->find("spans.html") == std::string::npos || DescribedValue(*d, "ready") != "4") continue;
            if (d->find(line) == std::string::npos) continue;
            embedding = page;
            found = *d;
            return true;
          }
          return false;
        },
        15000))
        << line << "\n" << Control().TreeText().text;
    return found;
  };
  const std::string description = describedWith("box \"target\"");
  ASSERT_FALSE(description.empty());
  const auto tree = Control().Tree();
  HWND view = nullptr, server = nullptr;
  for (const WindowLine& w : tree)
    if (w.parent == embedding && w.cls == "Shell DocObject View") view = w.hwnd;
  for (const WindowLine& w : tree)
    if (view && w.parent == view && w.cls == "Internet Explorer_Server") server = w.hwnd;
  ASSERT_TRUE(server) << Control().TreeText().text;
  const RECT marked = DescribedBox(description, "marked").value_or(RECT{}), target = DescribedBox(description, "target").value_or(RECT{});
  ASSERT_GT(marked.right - marked.left, 10) << description;
  ASSERT_GT(target.right - target.left, 10) << description;
  auto pixel = [&](int x, int y) {
    const ControlAnswer shot = Control().Snapshot(server);
    EXPECT_TRUE(shot) << shot.text;
    const SnapshotImage image = ReadSnapshot(shot.text);
    EXPECT_TRUE(image.ok());
    return image.ok() ? image.Pixel(x, y) : 0xDEADu;
  };
  EXPECT_EQ(0x00C000u, pixel(marked.left + 1, marked.top + 1));
  EXPECT_EQ(0xFFFFFFu, pixel(target.left + 1, target.top + 1)) << "not selected yet";

  ASSERT_TRUE(Control().Keys("Ctrl+F"));
  HWND find = program.WaitForCaption("Find");
  ASSERT_TRUE(find) << Control().TreeText().text;
  ASSERT_TRUE(Control().Type("needle"));
  HWND next = nullptr;
  for (const WindowLine& w : Control().Tree())
    if (w.parent == find && w.text == "&Find Next") next = w.hwnd;
  ASSERT_TRUE(next) << Control().TreeText().text;
  ASSERT_TRUE(Control().Click(next));
  ASSERT_FALSE(describedWith("selection \"needle\"").empty());
  EXPECT_EQ(0x316AC5u, pixel(target.left + 1, target.top + 1));
  EXPECT_EQ(0xFFFFFFu, pixel(target.left - 3, target.top + 1)) << "the text before stays unselected";
  EXPECT_EQ(0x00C000u, pixel(marked.left + 1, marked.top + 1));
}

}  // namespace
}  // namespace tw::testing
