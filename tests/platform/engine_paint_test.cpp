// The page window: the window tree of the in-place object, pages laid out
// with their CSS and drawn where the describer puts their boxes, and a DOM
// edit or a text size shown at the next paint.
#include "engine_paint_fixture.h"

#include <mshtmdid.h>

#include <sstream>

namespace tw::testing {
namespace {

// Tests here load a page with the fixture's Show, ask Box for the rectangle the describer gives an
// element's id, and compare the pixels at that place with the colours the page's CSS asks for.
// Layout, description and drawing are so checked against one another. The window handles, the web
// object, the engine and the served pages belong to the fixture, and what a test serves or sets
// comes before the Show that depends on it. Tests that edit the tree directly invalidate the page
// window before they read pixels. The last ones read the text of Describe instead.
bool IsWhite(COLORREF c) { return c == RGB(255, 255, 255); }

TEST_F(EnginePaintTest, TheInPlaceWindowHoldsTheViewWhichHoldsThePageWindowAllOfItsSize) {
  char name[64];
  HWND view = GetWindow(embedding, GW_CHILD);
  ASSERT_TRUE(view);
  GetClassNameA(embedding, name, sizeof name);
  EXPECT_STREQ("Shell Embedding", name);
  GetClassNameA(view, name, sizeof name);
  EXPECT_STREQ("Shell DocObject View", name);
  // The chain is embedding, view, page, each the first child of the one before; the fixture's page
  // handle must be the innermost.
  ASSERT_EQ(page, GetWindow(view, GW_CHILD));
  GetClassNameA(page, name, sizeof name);
  EXPECT_STREQ("Internet Explorer_Server", name);
  IOleInPlaceObject* in_place = nullptr;
  ASSERT_EQ(S_OK, web->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&in_place)));
  // The second rectangle starts at 5,6, so its windows must measure 305 - 5 = 300 by 106 - 6 =
  // 100: code that took right and bottom for the size would fail there. The last one is empty and
  // must shrink all three windows to nothing.
  for (RECT place : {RECT{0, 0, 400, 300}, RECT{5, 6, 305, 106}, RECT{0, 0, 0, 0}}) {
    ASSERT_EQ(S_OK, in_place->SetObjectRects(&place, &place));
    for (HWND w : {embedding, view, page}) {
      RECT client{};
      // A client rectangle starts at 0,0, so its right and bottom are the width and height.
      GetClientRect(w, &client);
      EXPECT_EQ(place.right - place.left, client.right);
      EXPECT_EQ(place.bottom - place.top, client.bottom);
    }
  }
  in_place->Release();
}

TEST_F(EnginePaintTest, WindowsOfNoSizeOrOfAHundredThousandPixelsStillDraw) {
  Show("<p id=p>text</p><div style=\"height: 2000px\"></div>");
  IOleInPlaceObject* in_place = nullptr;
  ASSERT_EQ(S_OK, web->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&in_place)));
  // The ordinary size comes last because the scroll range is measured after the loop and needs a
  // window 300 pixels high.
  for (RECT place : {RECT{0, 0, 0, 0}, RECT{0, 0, 100000, 100000}, RECT{0, 0, 1, 1}, RECT{0, 0, 400, 300}}) {
    ASSERT_EQ(S_OK, in_place->SetObjectRects(&place, &place));
    PaintPending();
    // In the window of 100,000 pixels the content is far shorter than the view, so content less
    // view is negative; the scroll position must still not fall below zero.
    SendMessageA(page, WM_VSCROLL, SB_BOTTOM, 0);
    PaintPending();
    EXPECT_GE(Scroll(), 0);
  }
  in_place->Release();
  // The block alone is 2000 pixels high and the paragraph adds to it, so the range in a window 300
  // high must exceed 1700.
  EXPECT_GT(MaxScroll(), 2000 - 300);
}

TEST_F(EnginePaintTest, BoxesAreDrawnWhereTheDescriberPutsThem) {
  Show("<style>#block { background: #00ff00; width: 100px; height: 50px; margin-left: 30px }"
       "td { width: 60px; height: 20px }</style>"
       "<div id=block></div><h1 id=head>Heading</h1><p id=para>Body text</p>"
       "<p><a id=link href=b.html>link text link text</a></p>"
       "<table><tr><td id=c1 style=\"background: #ff0000\"></td><td id=c2 style=\"background: #0000ff\"></td>"
       "</tr></table>");
  const RECT block = Box("block");
  // The describer's box has to be the CSS size exactly, since the pixel checks below rely on its
  // edges.
  EXPECT_EQ(100, block.right - block.left);
  EXPECT_EQ(50, block.bottom - block.top);
  EXPECT_EQ(RGB(0, 255, 0), PagePixel(block.left + 1, block.top + 1));
  // Right and bottom lie just outside the box: the last green pixel is at right - 1, and the one
  // at right is already white.
  EXPECT_EQ(RGB(0, 255, 0), PagePixel(block.right - 1, block.bottom - 1));
  EXPECT_TRUE(IsWhite(PagePixel(block.left - 1, block.top + 10)));
  EXPECT_TRUE(IsWhite(PagePixel(block.right, block.top + 10)));
  EXPECT_TRUE(IsWhite(PagePixel(block.left + 10, block.bottom)));

  const RECT head = Box("head"), para = Box("para");
  EXPECT_GT(head.bottom - head.top, para.bottom - para.top);
  // The heading's own margin may push it further down, so only overlap with the block is ruled
  // out.
  EXPECT_GE(head.top, block.bottom);

  // The link's text is in the link colour (somewhere in its box).
  const RECT link = Box("link");
  int blue = 0;
  for (int y = link.top; y < link.bottom; ++y)
    for (int x = link.left; x < link.right; ++x) {
      const COLORREF c = PagePixel(x, y);
      // Smoothed glyph edges blend with the white page, so only pixels near pure blue count, and
      // more than 20 are needed so that a few stray ones do not pass.
      if (GetBValue(c) > 0xC0 && GetRValue(c) < 0x40 && GetGValue(c) < 0x40) ++blue;
    }
  EXPECT_GT(blue, 20);

  // Table cells side by side, in their colours.
  const RECT c1 = Box("c1"), c2 = Box("c2");
  EXPECT_EQ(c1.top, c2.top);
  // Cell spacing may leave a gap between the cells, so they need not touch.
  EXPECT_LE(c1.right, c2.left);
  EXPECT_EQ(RGB(255, 0, 0), PagePixel(Centre(c1).x, Centre(c1).y));
  EXPECT_EQ(RGB(0, 0, 255), PagePixel(Centre(c2).x, Centre(c2).y));
}

TEST_F(EnginePaintTest, APaintOfTwoPartsDrawsThePageInsideThemAlone) {
  Show("<body style=\"background: #00ff00; margin: 0\"><div style=\"height: 300px\"></div></body>");
  ASSERT_EQ(RGB(0, 255, 0), PagePixel(100, 100));
  // Drawn over by another context, with nothing invalidated.
  const RECT middle{50, 50, 150, 150}, a{0, 0, 40, 40}, b{160, 160, 200, 200};
  HDC dc = GetDC(page);
  // The middle square lies within 0,0 to 200,200, the rectangle around both parts, but in neither
  // part. A paint that went by that bounding rectangle would turn it green again. Part a is
  // blackened as well, so that green in it later proves it was redrawn.
  for (const RECT* r : {&middle, &a}) FillRect(dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(page, dc);
  // The two calls add up to one update region of two separate squares, which a single paint then
  // handles.
  InvalidateRect(page, &a, FALSE);
  InvalidateRect(page, &b, FALSE);
  PaintPending();
  EXPECT_EQ(RGB(0, 255, 0), WindowPixel(page, 10, 10));
  EXPECT_EQ(RGB(0, 255, 0), WindowPixel(page, 190, 190));
  EXPECT_EQ(RGB(0, 0, 0), WindowPixel(page, 100, 100)) << "between the parts the page is not drawn again";
}

TEST_F(EnginePaintTest, EditsOfTheTreeShowAtTheNextPaint) {
  Show("<div id=host>one</div><p id=after>after</p>");
  // Taken before the edit, as the later check is about how far the following paragraph moved.
  const int before = Box("after").top;
  tw::engine::Document* d = engine->top().document();
  d->getElementById("host")->setInnerHTML("<div id=tall style=\"height: 200px; background: #ff00ff\"></div>");
  // The edit goes straight to the tree and not through the window, so the whole client area is
  // marked for drawing here.
  InvalidateRect(page, nullptr, FALSE);
  const RECT tall = Box("tall");
  EXPECT_EQ(200, tall.bottom - tall.top);
  EXPECT_EQ(RGB(255, 0, 255), PagePixel(tall.left + 5, tall.top + 100));
  // A block of 200 pixels takes the place of one line of text, so what follows moves down by 200
  // less that line; 180 allows for a line of up to 20.
  EXPECT_GE(Box("after").top, before + 180);

  // A paste into a range of the body's text.
  tw::engine::TextRange range = d->createTextRange();
  // A new range spans the whole text of the body, so this paste replaces text and does not merely
  // insert at a point.
  range.pasteHTML("<span id=pasted style=\"background: #00ffff\">pasted text</span>");
  InvalidateRect(page, nullptr, FALSE);
  const RECT pasted = Box("pasted");
  EXPECT_GT(pasted.right - pasted.left, 10);
  EXPECT_EQ(RGB(0, 255, 255), PagePixel(pasted.left + 1, pasted.top + 1));
}

// Japanese text has no spaces: lines break between its characters, and its
// glyphs come from the Japanese face.
TEST_F(EnginePaintTest, JapaneseTextWrapsBetweenCharactersInItsOwnFace) {
  // The first paragraph holds a single character and gives the height of one line.
  Show("<meta charset=utf-8><p id=one style=\"margin: 0\">\xe6\x97\xa5</p>"
       "<p id=j style=\"width: 120px; margin: 0\">\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe6\x96\x87"
       "\xe7\xab\xa0\xe3\x81\xa7\xe3\x81\x99\xe3\x80\x82\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae"
       "\xe6\x96\x87\xe7\xab\xa0\xe3\x81\xa7\xe3\x81\x99\xe3\x80\x82</p>");
  const RECT one = Box("one"), j = Box("j");
  const LONG line = one.bottom - one.top;
  ASSERT_GT(line, 0);
  // At 16 pixels a character, the 18 characters need 288 pixels. A width of 120 holds seven of
  // them, so they fill lines of 7, 7 and 4. Without breaks between characters the text would stay
  // on one line.
  EXPECT_GE(j.bottom - j.top, 3 * line);
  int dark = 0;
  // Only the first line is searched, so that line by itself must show drawn glyphs.
  for (int y = j.top; y < j.top + line; ++y)
    for (int x = j.left; x < j.right; ++x)
      if (GetGValue(PagePixel(x, y)) < 0x80) ++dark;
  EXPECT_GT(dark, 100);
}

// A line never starts with closing punctuation: the character before it
// goes to the next line with it.
TEST_F(EnginePaintTest, ClosingPunctuationNeverStartsALine) {
  const std::string kanji = "\xe6\x97\xa5", stop = "\xe3\x80\x82";
  // The span is there to be measured: a paragraph would be as wide as the page, while the span is
  // as wide as its one character.
  Show("<meta charset=utf-8><p style=\"margin: 0\"><span id=w>" + kanji + "</span></p>");
  const LONG w = Box("w").right - Box("w").left;
  ASSERT_GT(w, 4);
  // Four characters fit a line; the fourth goes down with the stop.
  Show("<meta charset=utf-8><p id=p style=\"margin: 0; width: " + std::to_string(4 * w) + "px\">" + kanji + kanji +
       kanji + kanji + stop + "</p>");
  const RECT p = Box("p");
  // The text must take two lines, so half the paragraph's height is one line.
  const LONG line = (p.bottom - p.top) / 2;
  // Counts the dark pixels in a strip one line high, from left up to but not including right.
  auto dark = [&](LONG left, LONG right, LONG top) {
    int n = 0;
    for (LONG y = top; y < top + line; ++y)
      for (LONG x = left; x < right; ++x)
        if (GetGValue(PagePixel(x, y)) < 0x80) ++n;
    return n;
  };
  EXPECT_GT(dark(p.left, p.left + 3 * w, p.top), 50);
  // With a character 16 pixels wide the paragraph is 64 wide, and the strip from 48 to 64 of the
  // first line must be empty: the fourth character would fit there, but the stop after it would
  // then begin the next line.
  EXPECT_EQ(0, dark(p.left + 3 * w, p.left + 4 * w, p.top));
  EXPECT_GT(dark(p.left, p.left + w, p.top + line), 10);
}

// Built through the tree, a table may hold what a parse of the page would
// move out of it: the boxes still lead to the right elements.
TEST_F(EnginePaintTest, ATreeAParseWouldRearrangeStillFindsItsBoxes) {
  Show("<p id=first>first</p><div id=host></div><p id=last style=\"height: 40px\">last</p>");
  tw::engine::Document* d = engine->top().document();
  // An HTML parser moves a div that stands directly in a table out in front of it, so this shape
  // can be had only by building the nodes by hand.
  auto table = std::make_unique<tw::engine::Element>("table");
  auto inner = std::make_unique<tw::engine::Element>("div");
  inner->setAttribute("id", "moved");
  inner->setAttribute("style", "height: 30px; background: #ff00ff");
  // The tree takes ownership, and inner is null from here on; its attributes had to be set before.
  table->appendChild(std::move(inner));
  d->getElementById("host")->appendChild(std::move(table));
  // Marks the document as changed, so that what was derived from the old tree is made anew.
  d->touch();
  InvalidateRect(page, nullptr, FALSE);
  // The heights differ, 30 and 40, so a box credited to the wrong element shows up as a wrong
  // size.
  const RECT moved = Box("moved"), last = Box("last");
  EXPECT_EQ(30, moved.bottom - moved.top);
  EXPECT_EQ(40, last.bottom - last.top);
  EXPECT_EQ(RGB(255, 0, 255), PagePixel(moved.left + 2, moved.top + 2));
}

TEST_F(EnginePaintTest, TheTextSizeScalesTheFonts) {
  Show("<p id=p style=\"margin: 0\">Some text</p>");
  const LONG medium = Box("p").bottom - Box("p").top;
  VARIANT size;
  V_VT(&size) = VT_I4;
  // The text size runs from 0, smallest, to 4, largest, with medium at 2.
  V_I4(&size) = 4;
  ASSERT_EQ(S_OK, web->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &size, nullptr));
  const LONG largest = Box("p").bottom - Box("p").top;
  // The variant keeps its VT_I4 type; only the number changes for the second call.
  V_I4(&size) = 0;
  ASSERT_EQ(S_OK, web->ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &size, nullptr));
  const LONG smallest = Box("p").bottom - Box("p").top;
  EXPECT_GT(largest, medium);
  EXPECT_LT(smallest, medium);
}

TEST_F(EnginePaintTest, LinkedStylesheetsApplyAndPicturesShowWhenTheDownloadControlAllows) {
  const std::string red8x8 =
      "iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAAEklEQVR4nGP4z8CAFWEXHbQSACj/P8Fu7N9hAAAAAElFTkSuQmCC";
  // The page links to s.css by a relative address, which has to resolve to this one.
  pages.Serve("http://a.test/s.css", "#x { background: #0000ff; height: 30px }", "text/css");
  const std::string html = "<link rel=stylesheet href=s.css><div id=x></div>"
                           "<img id=data src=\"data:image/png;base64," + red8x8 + "\" width=40 height=40>";
  Show(html);
  const RECT x = Box("x");
  EXPECT_EQ(30, x.bottom - x.top);
  EXPECT_EQ(RGB(0, 0, 255), PagePixel(x.left + 5, x.top + 5));
  RECT picture = Box("data");
  // The width and height attributes decide the box, so the picture is drawn stretched to 40 by 40.
  EXPECT_EQ(40, picture.right - picture.left);
  EXPECT_EQ(RGB(255, 0, 0), PagePixel(picture.left + 20, picture.top + 20));

  // Without pictures: an empty box of the same size.
  engine->SetDownloadControl(0);
  Show(html);
  picture = Box("data");
  EXPECT_EQ(40, picture.right - picture.left);
  EXPECT_EQ(40, picture.bottom - picture.top);
  EXPECT_NE(RGB(255, 0, 0), PagePixel(picture.left + 20, picture.top + 20));
}

TEST_F(EnginePaintTest, StylesheetsFromTheNetworkArriveOnAWorkerAndThePageIsLaidOutAgain) {
  // A server on a real socket is used here, not the fixture's served pages, so the fetch takes the
  // network path.
  HttpServer server([](const std::string& request) {
    if (HttpRequestPath(request) == "/s.css") return HttpResponse("200 OK", "#x { background: #0000ff; height: 30px }");
    return HttpResponse("404 Not Found", "");
  });
  Show("<link rel=stylesheet href=\"" + server.Url("/s.css") + "\"><div id=x></div><p>after</p>");
  // The sheet comes in on a worker, so the test waits for the workers first and then runs this
  // thread's messages. A box read before both steps could be that of the page without its sheet.
  ASSERT_TRUE(WaitForFetchWorkers(0));
  PumpMessages();
  const RECT x = Box("x");
  EXPECT_EQ(30, x.bottom - x.top);
  EXPECT_EQ(RGB(0, 0, 255), PagePixel(x.left + 5, x.top + 5));
  // Laying the page out again must not fetch the sheet a second time.
  ASSERT_EQ(1u, server.requests().size());
  EXPECT_NE(std::string::npos, server.requests()[0].find("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0"));
}

TEST_F(EnginePaintTest, TheBodysZoomScalesTheLayout) {
  Show("<body style=\"zoom: 200%; margin: 0\"><div id=b style=\"width: 50px; height: 20px; background: #00ff00\">"
       "</div></body>");
  const RECT b = Box("b");
  // Both sizes double, 50 to 100 and 20 to 40. With no margin the block starts at the corner, so x
  // = 95 is inside it and x = 105 is past its right edge.
  EXPECT_EQ(100, b.right - b.left);
  EXPECT_EQ(40, b.bottom - b.top);
  EXPECT_EQ(RGB(0, 255, 0), PagePixel(95, 35));
  EXPECT_TRUE(IsWhite(PagePixel(105, 35)));
}

TEST_F(EnginePaintTest, FramesShowTheirDocumentsInTheirPlaces) {
  pages.Serve("http://a.test/l.html", "<body style=\"margin: 0\"><div style=\"height: 100px; background: #ff0000\">");
  pages.Serve("http://a.test/r.html", "<body style=\"margin: 0\"><div style=\"height: 100px; background: #0000ff\">");
  Show("<frameset cols=\"25%, *\"><frame src=l.html><frame src=r.html></frameset>");
  // The page is 384 pixels wide beside the scroll bar: the left frame 96.
  EXPECT_EQ(RGB(255, 0, 0), PagePixel(10, 50));
  // The left frame covers x from 0 to 95, as 25% of 384 is 96; checking 95 and 97 pins the border
  // between the frames to within a pixel.
  EXPECT_EQ(RGB(255, 0, 0), PagePixel(95, 50));
  EXPECT_EQ(RGB(0, 0, 255), PagePixel(97, 50));
  EXPECT_EQ(RGB(0, 0, 255), PagePixel(380, 50));
  // The coloured blocks end at y = 100, so this pixel shows the left frame's bare background.
  EXPECT_TRUE(IsWhite(PagePixel(50, 150)));

  pages.Serve("http://a.test/f.html", "<body style=\"margin: 0\"><div style=\"height: 50px; background: #00ff00\">");
  Show("<p id=before>before</p><iframe id=f src=f.html style=\"width: 200px; height: 100px; border: 0\"></iframe>");
  const RECT f = Box("f");
  EXPECT_EQ(200, f.right - f.left);
  EXPECT_EQ(RGB(0, 255, 0), PagePixel(f.left + 10, f.top + 10));
  // The frame is 100 high and its block only 50, so 70 is inside the frame but below the block.
  EXPECT_TRUE(IsWhite(PagePixel(f.left + 10, f.top + 70)));
}

// The layout throws on some malformed media queries: the page shows as its
// plain text instead of ending the program.
TEST_F(EnginePaintTest, CssTheLayoutThrowsOnLeavesThePageAsPlainText) {
  Show("<style>@media ({color: red}</style><p id=p>still shown</p>");
  // 4 is READYSTATE_COMPLETE: the load must finish even though the layout failed.
  EXPECT_NE(std::string::npos, Describe().find("ready 4"));
  int dark = 0;
  // The search covers the window's top left corner instead of asking for a box, because the failed
  // layout may have none to give.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      if (GetRValue(PagePixel(x, y)) < 0x80) ++dark;
  EXPECT_GT(dark, 20);
}

// Pages that would make the layout slow or fatal still lay out and draw.
TEST_F(EnginePaintTest, HostilePagesLayOutWithinTheirBounds) {
  struct Case {
    const char* name;
    std::string html;
  };
  // Each page begins with the paragraph "deep", which lays out whatever
  // follows; what lies beyond a bound is drawn as plain text.
  std::string nested = "<p id=deep>deep</p>", tables = nested, rules, wide = nested;
  // The strings tables and wide were copied while this one held just the paragraph, so the loop
  // makes only this page deep. The div elements are never closed.
  for (int i = 0; i < 100000; ++i) nested += "<div>";
  nested += "inmost";
  for (int i = 0; i < 50; ++i) tables += "<table><tr><td>";
  tables += "inmost";
  rules = "<style>";
  // No element carries these classes, so the rules cost time without changing the look.
  for (int i = 0; i < 100000; ++i) rules += ".c" + std::to_string(i) + " { color: red }\n";
  rules += "</style><p id=deep>deep</p>";
  wide += "<table><tr>";
  // The colspans add up to 3,000 times a billion, far beyond 32 bits, so column counts must be
  // bounded before they are summed.
  for (int i = 0; i < 3000; ++i) wide += "<td colspan=1000000000>x";
  wide += "</table>";
  std::string floats = "<p id=deep>deep</p><style>.f { float: left; width: 3px; height: 3px }</style><div>";
  for (int i = 0; i < 5000; ++i) floats += "<div class=f></div>";
  floats += "</div>";
  const Case cases[] = {
      {"100,000 nesting levels", nested},
      {"tables nested 50 deep", tables},
      {"a megabyte style attribute", "<div style=\"" + std::string(1 << 20, ' ') + "color: red\">x</div><p id=deep>deep</p>"},
      {"100,000 rules", rules},
      {"huge and negative sizes",
       "<div style=\"width: 1e9px; height: 1000000000px; margin: -1e9px\">x</div>"
       "<img width=999999999 height=-5><p id=deep style=\"font-size: 1e9px\">deep</p>"},
      {"cells past the bound and colspans of a billion", wide},
      {"5,000 floats in one block", floats},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.html);
    // Being described is enough, as these pages have no exact look to compare. A failure prints
    // just the first 400 characters, since the description of such a page can be very long.
    EXPECT_NE(std::string::npos, Describe().find("box \"deep\"")) << Describe().substr(0, 400);
  }
}

}  // namespace
}  // namespace tw::testing

namespace tw::testing {
namespace {

// What the engine did with each frame's content, as a test of the running
// program reads it through the channel: frame by frame, the top page "0".
TEST_F(EnginePaintTest, TheDescriptionListsEachFramesContentDecisions) {
  pages.Serve("http://a.test/f.html", "<script>y()</script><bgsound src=s.wav>");
  // Pictures are allowed and scripts are not. DLCTL_BGSOUNDS is left out, which is why the frame's
  // sound is expected as skipped.
  engine->SetDownloadControl(DLCTL_NO_SCRIPTS | DLCTL_DLIMAGES);
  Show("<img src=p.png><script>x()</script><iframe src=f.html></iframe>");
  std::vector<std::string> decisions;
  std::istringstream in(Describe());
  for (std::string line; std::getline(in, line);)
    if (line.rfind("decision ", 0) == 0) decisions.push_back(line);
  // The top page's lines come before those of its frame, which is 0.0. Within the frame the sound
  // is listed before the script although the page has them the other way round, so this is not the
  // order of the source.
  EXPECT_EQ((std::vector<std::string>{"decision 0 image http://a.test/p.png loaded",
                                      "decision 0 script inline blocked",
                                      "decision 0.0 sound http://a.test/s.wav skipped",
                                      "decision 0.0 script inline blocked"}),
            decisions);
}

// The describer lists every document with its body's zoom and HTML, and the
// top document's selection.
TEST_F(EnginePaintTest, TheDescriptionListsEachDocumentsZoomAndBodyAndTheSelection) {
  // The trailing zero matters: the zoom is expected back as written, 1.50 and not 1.5.
  pages.Serve("http://a.test/f.html", "<body style=\"zoom: 1.50\">in</body>");
  Show("<body style=\"zoom: 1.10\"><p>top text</p><iframe src=f.html></iframe></body>");
  const std::string description = Describe();
  // The searched text stops without a closing quote because the body goes on with the iframe.
  EXPECT_NE(std::string::npos, description.find("document top zoom \"1.10\" body \"<P>top text</P>")) << description;
  EXPECT_NE(std::string::npos, description.find("document top.0 zoom \"1.50\" body \"in\"")) << description;
  // Nothing is selected yet, and then the line is left out altogether, not written with empty
  // text.
  EXPECT_EQ(std::string::npos, description.find("\nselection ")) << description;
  tw::engine::Document* document = engine->top().document();
  ASSERT_NE(nullptr, document);
  tw::engine::TextRange range = document->createTextRange();
  // A hit narrows the range to the word found, so only that word is selected next.
  ASSERT_TRUE(range.findText("text"));
  range.select();
  // Describe is called again because the string kept above dates from before the selection. The
  // line breaks around the text make sure it is a whole line.
  EXPECT_NE(std::string::npos, Describe().find("\nselection \"text\"\n")) << Describe();
}

}  // namespace
}  // namespace tw::testing
