// The page window's scrolling (WM_VSCROLL, keys, the wheel, its scroll bar,
// scrollIntoView), a click on a link and the hand over links.
#include <functional>

#include <mshtml.h>

#include "engine_paint_fixture.h"

namespace tw::testing {
namespace {

// Shows small pages in the fixture's window, drives them with window messages, keys, mouse and
// wheel or through the MSHTML interfaces, and compares the scroll position, pixels, cursor and
// addresses with exact numbers. The scrolling tests share one long page whose parts lie at known
// heights. Their tables run in order on that page without going back to the top, so each expected
// position builds on the one before it. The link tests serve the target pages before they show the
// first one, then wait for the navigation a click starts before they read addresses. The numbers
// rest on a window 400 pixels wide and 300 high.
class EngineScrollTest : public EnginePaintTest {
 protected:
  // A line of scrolling (arrows, SB_LINE*); a wheel notch is three.
  static constexpr int kScrollLine = 40;
  // 3,000 pixels of page, a band of colour from 1,000 to 1,100 and an
  // element far down.
  void ShowLongPage() {
    // The heights add up to 1000 + 100 + 1400 + 500 = 3000. With the margins at zero the band
    // starts at exactly 1000 and the last element at 2500, which the tests below rely on.
    Show("<body style=\"margin: 0\"><div style=\"height: 1000px\"></div>"
         "<div id=band style=\"height: 100px; background: #ff8000\"></div>"
         "<div style=\"height: 1400px\"></div><p id=far style=\"margin: 0; height: 500px\">far</p></body>");
  }
  void VScroll(int request, int position = 0) {
    // The position travels in the high word of wParam, so it has 16 bits, and it matters for the
    // thumb requests alone. SendMessageA returns after the window has handled the message, so the
    // new position can be read at once.
    SendMessageA(page, WM_VSCROLL, MAKEWPARAM(request, position), 0);
  }
};

TEST_F(EngineScrollTest, ScrollRequestsMoveThePageWithinItsLength) {
  ShowLongPage();
  // The furthest position puts the page's last row at the window's bottom: 3000 - 300 = 2700. The
  // table depends on it, hence the assertion.
  ASSERT_EQ(3000 - 300, MaxScroll());
  // A page step leaves one line of the old view visible: 300 - 40 = 260.
  const int page_step = 300 - kScrollLine;
  struct Case {
    const char* name;
    int request, position, expected;
  };
  // The order matters: 260, then 300, then back to 260, and after the thumb at 1000 a page up
  // gives 740. The last case moves from 740 to 1000 again, which shows that letting go sets the
  // position by itself and leaves the page where the pixel checks need it.
  const Case cases[] = {
      {"page down", SB_PAGEDOWN, 0, page_step},
      {"line down", SB_LINEDOWN, 0, page_step + kScrollLine},
      {"line up", SB_LINEUP, 0, page_step},
      {"bottom", SB_BOTTOM, 0, 2700},
      {"no further than the bottom", SB_PAGEDOWN, 0, 2700},
      {"top", SB_TOP, 0, 0},
      {"no further than the top", SB_LINEUP, 0, 0},
      {"the thumb dragged", SB_THUMBTRACK, 1000, 1000},
      {"page up", SB_PAGEUP, 0, 1000 - page_step},
      {"the thumb let go", SB_THUMBPOSITION, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VScroll(c.request, c.position);
    EXPECT_EQ(c.expected, Scroll());
  }
  // What is drawn follows: the band is at the top of the window now.
  PaintPending();
  // Window row 10 is page row 1010, inside the band; row 150 is page row 1150, past its end at
  // 1100.
  EXPECT_EQ(RGB(255, 128, 0), WindowPixel(page, 50, 10));
  EXPECT_EQ(RGB(255, 255, 255), WindowPixel(page, 50, 150));
}

TEST_F(EngineScrollTest, KeysTheWheelAndTheScrollBarScroll) {
  ShowLongPage();
  Click(ScreenPoint(page, 50, 50));  // the page takes the focus
  ASSERT_EQ(page, GetFocus());
  const int page_step = 300 - kScrollLine;
  struct Case {
    const char* name;
    // A std::function lets one table hold lambdas with and without captures; those that click the
    // bar need the page window.
    std::function<void()> act;
    int expected;
  };
  // Each act starts where the last one ended: End reaches 2700, Page Up 2440, Home 0, and a wheel
  // notch 120. The bar is clicked 8 pixels in from the window's right edge, with its arrows 8
  // pixels from the top and bottom. Row 250 lies below the thumb because the up arrow has just
  // brought the page back to 0.
  const Case cases[] = {
      {"Page Down", [] { PressKey(VK_NEXT); }, page_step},
      {"Down", [] { PressKey(VK_DOWN); }, page_step + kScrollLine},
      {"Up", [] { PressKey(VK_UP); }, page_step},
      {"End", [] { PressKey(VK_END); }, 2700},
      {"Page Up", [] { PressKey(VK_PRIOR); }, 2700 - page_step},
      {"Home", [] { PressKey(VK_HOME); }, 0},
      {"the wheel towards the user", [] { TurnWheel(-WHEEL_DELTA); }, 3 * kScrollLine},
      {"the wheel away", [] { TurnWheel(WHEEL_DELTA); }, 0},
      {"the bar's down arrow", [&] { Click(ScreenPoint(page, 400 - 8, 300 - 8)); }, kScrollLine},
      {"the bar's up arrow", [&] { Click(ScreenPoint(page, 400 - 8, 8)); }, 0},
      {"the bar's track below the thumb", [&] { Click(ScreenPoint(page, 400 - 8, 250)); }, page_step},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_EQ(c.expected, Scroll());
  }
  // The thumb dragged to the bottom of the bar.
  VScroll(SB_TOP);
  // The page went back to the top first so that the thumb lies under row 20. The drag ends at row
  // 400, below the 300 pixel window, so it must go on outside the window and still stop at 2700.
  MouseDown(ScreenPoint(page, 400 - 8, 20));
  MoveMouse(ScreenPoint(page, 400 - 8, 400));
  MouseUp(ScreenPoint(page, 400 - 8, 400));
  EXPECT_EQ(2700, Scroll());
}

TEST_F(EngineScrollTest, ScrollIntoViewBringsTheElementIntoTheWindow) {
  ShowLongPage();
  IDispatch* disp = nullptr;
  ASSERT_EQ(S_OK, web->get_Document(&disp));
  IHTMLDocument3* document = nullptr;
  // getElementById belongs to IHTMLDocument3, so the document is asked for that interface. It
  // brings its own reference, and the IDispatch one can be released straight away.
  ASSERT_EQ(S_OK, disp->QueryInterface(IID_IHTMLDocument3, reinterpret_cast<void**>(&document)));
  disp->Release();
  BSTR id = SysAllocString(u"band");
  IHTMLElement* band = nullptr;
  ASSERT_EQ(S_OK, document->getElementById(id, &band));
  SysFreeString(id);
  // An S_OK alone does not prove that an element was found, so the pointer is checked before it is
  // used.
  ASSERT_TRUE(band);
  VARIANT top;
  // The variant starts uninitialised, so its type is set along with its value. A VT_BOOL owns
  // nothing and needs no clearing.
  V_VT(&top) = VT_BOOL;
  V_BOOL(&top) = VARIANT_TRUE;
  ASSERT_EQ(S_OK, band->scrollIntoView(top));
  EXPECT_EQ(1000, Scroll());
  V_BOOL(&top) = VARIANT_FALSE;  // its bottom at the window's bottom
  ASSERT_EQ(S_OK, band->scrollIntoView(top));
  // The band ends at 1100, so the window's top is at 800 and the band fills window rows 200 to
  // 299. Row 290 below is one of them.
  EXPECT_EQ(1100 - 300, Scroll());
  PaintPending();
  EXPECT_EQ(RGB(255, 128, 0), WindowPixel(page, 50, 290));
  band->Release();
  document->Release();
}

TEST_F(EngineScrollTest, ATextRangesScrollIntoViewBringsItsTextIntoTheWindow) {
  ShowLongPage();
  tw::engine::TextRange range = engine->top().document()->createTextRange();
  // The engine's own range has to find the text first, so a failure further down points at the COM
  // range or its scrolling.
  ASSERT_TRUE(range.findText("far"));
  IDispatch* disp = nullptr;
  ASSERT_EQ(S_OK, web->get_Document(&disp));
  IHTMLDocument2* document = nullptr;
  ASSERT_EQ(S_OK, disp->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document)));
  disp->Release();
  IHTMLElement* body = nullptr;
  ASSERT_EQ(S_OK, document->get_body(&body));
  IHTMLBodyElement* b = nullptr;
  // createTextRange is a method of IHTMLBodyElement, not of the general IHTMLElement that get_body
  // returns.
  ASSERT_EQ(S_OK, body->QueryInterface(IID_IHTMLBodyElement, reinterpret_cast<void**>(&b)));
  IHTMLTxtRange* text = nullptr;
  ASSERT_EQ(S_OK, b->createTextRange(&text));
  BSTR far = SysAllocString(u"far");
  VARIANT_BOOL found = VARIANT_FALSE;
  ASSERT_EQ(S_OK, text->findText(far, 0, 0, &found));
  SysFreeString(far);
  ASSERT_EQ(VARIANT_TRUE, found);
  // The successful search has narrowed the range from the whole body to the word, so it is the
  // word's line that goes to the top, at 1000 + 100 + 1400 = 2500. That is short of the limit of
  // 2700, so the end of the page does not cut the move short.
  ASSERT_EQ(S_OK, text->scrollIntoView(VARIANT_TRUE));
  EXPECT_EQ(2500, Scroll());
  text->Release();
  b->Release();
  body->Release();
  document->Release();
}

TEST_F(EngineScrollTest, AClickOnALinkFollowsItAndTheHandShowsOverLinks) {
  pages.Serve("http://a.test/b.html", "<title>B</title>b");
  Show("<p style=\"margin-top: 100px\"><a id=link href=\"b.html\">the link</a> and plain text</p>");
  const RECT link = Box("link");
  MoveMouse(ScreenPoint(page, link.left + 4, Centre(link).y));
  // The system's cursors are shared, so loading one again gives the same handle, which can be
  // compared and must not be destroyed.
  EXPECT_EQ(LoadCursorA(nullptr, IDC_HAND), GetCursor());
  MoveMouse(ScreenPoint(page, 200, 20));
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), GetCursor());
  // A press off the link and a release on it follows nothing.
  MouseDown(ScreenPoint(page, 200, 20));
  MouseUp(ScreenPoint(page, link.left + 4, Centre(link).y));
  EXPECT_FALSE(engine->Busy());
  // Emptied so that the first line afterwards is the first event of this click's navigation.
  sink->lines.clear();
  Click(ScreenPoint(page, link.left + 4, Centre(link).y));
  ASSERT_TRUE(CompleteNavigation(*engine));
  EXPECT_EQ("http://a.test/b.html", LocationURL());
  ASSERT_FALSE(sink->lines.empty());
  // A find result of 0 means the line starts with this text; whatever follows it is not compared.
  EXPECT_EQ(0u, sink->lines.front().find("BeforeNavigate2 top http://a.test/b.html flags=64")) << sink->Describe();
}

TEST_F(EngineScrollTest, ALinkInAFrameFollowsItInThatFrame) {
  pages.Serve("http://a.test/l.html",
              "<body style=\"margin: 0\"><a href=\"x.html\" style=\"font-size: 40px\">LINK</a></body>");
  pages.Serve("http://a.test/r.html", "<body>right</body>");
  pages.Serve("http://a.test/x.html", "<title>X</title>x");
  Show("<frameset cols=\"50%, *\"><frame name=left src=l.html><frame name=right src=r.html></frameset>");
  // The left frame is half of the 400 pixels, and the 40 pixel type without a margin puts the link
  // under this point.
  MoveMouse(ScreenPoint(page, 20, 20));
  EXPECT_EQ(LoadCursorA(nullptr, IDC_HAND), GetCursor());
  Click(ScreenPoint(page, 20, 20));
  ASSERT_TRUE(CompleteNavigation(*engine));
  ASSERT_EQ(2u, engine->top().children().size());
  // The left frame alone has moved: its neighbour and the address of the top page stay as they
  // were.
  EXPECT_EQ("http://a.test/x.html", engine->top().children()[0]->url());
  EXPECT_EQ("http://a.test/r.html", engine->top().children()[1]->url());
  EXPECT_EQ("http://a.test/", LocationURL());
}

TEST_F(EngineScrollTest, ALinkInAnInlineFrameOfAZoomedPageIsWhereItIsDrawn) {
  pages.Serve("http://a.test/f.html", "<body style=\"margin: 0\"><div style=\"height: 20px\"></div>"
                                      "<a href=\"x.html\" style=\"display: block; height: 20px\">L</a></body>");
  pages.Serve("http://a.test/x.html", "<title>X</title>x");
  Show("<body style=\"zoom: 200%; margin: 0\"><iframe name=f src=f.html "
       "style=\"width: 100px; height: 50px; border: 0; margin: 0\"></iframe></body>");
  // The link is drawn from 40 to 80 pixels down, twice its own size.
  Click(ScreenPoint(page, 10, 60));
  ASSERT_TRUE(CompleteNavigation(*engine));
  ASSERT_EQ(1u, engine->top().children().size());
  EXPECT_EQ("http://a.test/x.html", engine->top().children()[0]->url());
  EXPECT_EQ("http://a.test/", LocationURL());
}

}  // namespace
}  // namespace tw::testing
