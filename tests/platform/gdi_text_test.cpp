// Text in the built-in font: extents, glyph pixels, DrawTextA layout.
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// The bounding box of pixels of colour ink.
RECT ink_box(const Canvas& c, int width, int height, COLORREF ink = kBlack) {
  // The box starts inside out, so the first ink pixel sets all four edges. With no ink it stays
  // that way: an empty 80 x 30 canvas gives "80,30,0,0", which matches no expected string.
  RECT r{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (c.at(x, y) == ink) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        // Right and bottom are exclusive, as in any RECT, hence the 1 added: ink in columns 1 to 5
        // gives a right edge of 6.
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

// Comparing the text form puts all four edges in one failure message.
std::string str(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

}  // namespace

TEST_F(GdiTest, ExtentsAreCellsOfSevenByThirteen) {
  struct Case {
    const char* name;
    UINT code_page;
    const char* text;
    SIZE expected;
  };
  // Width is 7 per byte, not per character: "a\x82\xa0" is two characters in code page 932 but
  // three bytes, so 21. The empty string still has the height of a line.
  const Case cases[] = {
      {"empty", 1252, "", {0, 13}},
      {"ascii", 1252, "Hello", {35, 13}},
      {"high bytes", 1252, "\xe9\xe8", {14, 13}},
      {"double-byte character is two cells", 932, "a\x82\xa0", {21, 13}},
  };
  Canvas canvas(1, 1);
  // The height of 40, the weight and the face name must not change the extents: the same table is
  // run for this font and for the stock one.
  HFONT big = CreateFontA(-40, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  for (HGDIOBJ font : {GetStockObject(DEFAULT_GUI_FONT), static_cast<HGDIOBJ>(big)}) {
    HGDIOBJ old = SelectObject(canvas.dc, font);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      tw::testing::ScopedCodePage cp(c.code_page);
      // The -1 values make a call that succeeds without filling in the size fail the checks below.
      SIZE size{-1, -1};
      ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc, c.text, static_cast<int>(std::strlen(c.text)), &size));
      EXPECT_EQ(c.expected.cx, size.cx);
      EXPECT_EQ(c.expected.cy, size.cy);
    }
    // The font has to leave the device context before DeleteObject, since a selected object cannot
    // be deleted.
    SelectObject(canvas.dc, old);
  }
  DeleteObject(big);
}

TEST_F(GdiTest, TextMetrics) {
  Canvas canvas(1, 1);
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(canvas.dc, &tm));
  EXPECT_EQ(13, tm.tmHeight);
  EXPECT_EQ(10, tm.tmAscent);
  EXPECT_EQ(3, tm.tmDescent);
  EXPECT_EQ(7, tm.tmAveCharWidth);
  EXPECT_EQ(7, tm.tmMaxCharWidth);
}

TEST_F(GdiTest, RenderedStringColumns) {
  Canvas canvas(14, 13);
  SetBkMode(canvas.dc, TRANSPARENT);
  TextOutA(canvas.dc, 0, 0, "Hi", 2);
  // Only rows 3 to 9 are compared. With an ascent of 10 the baseline lies under row 9, so these
  // are the seven rows of a capital letter. Each character takes 7 columns: "H" has its ink in
  // columns 1 to 5, and "i" starts its cell at column 7.
  EXPECT_EQ(
      ".#...#....#...\n"
      ".#...#........\n"
      ".#...#...##...\n"
      ".#####....#...\n"
      ".#...#....#...\n"
      ".#...#....#...\n"
      ".#...#...###..",
      canvas.art(RECT{0, 3, 14, 10}));
  // The rows just above and just below the letters are blank, so no ink strays out of the seven
  // rows.
  EXPECT_EQ(std::string(14, '.'), canvas.art(RECT{0, 2, 14, 3}));
  EXPECT_EQ(std::string(14, '.'), canvas.art(RECT{0, 10, 14, 11}));
}

TEST_F(GdiTest, BoldSmearsOneColumnAndUnderlineDrawsALine) {
  Canvas canvas(7, 13);
  SetBkMode(canvas.dc, TRANSPARENT);
  HFONT bold = CreateFontA(0, 0, 0, 0, FW_BOLD, 0, 1, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  HGDIOBJ old = SelectObject(canvas.dc, bold);
  TextOutA(canvas.dc, 0, 0, "I", 1);
  // Smearing ORs the glyph with itself moved one column to the right: ink in columns 2 to 4
  // becomes 2 to 5, and the single column 3 of the next row becomes 3 and 4.
  EXPECT_EQ("..####.", canvas.art(RECT{0, 3, 7, 4}));   // 0x0E smeared
  EXPECT_EQ("...##..", canvas.art(RECT{0, 4, 7, 5}));   // 0x04 smeared
  // The line covers the full cell, including the columns that the letter leaves blank, and leaves
  // row 10 between it and the baseline.
  EXPECT_EQ("#######", canvas.art(RECT{0, 11, 7, 12}));  // underline
  SelectObject(canvas.dc, old);
  DeleteObject(bold);
}

TEST_F(GdiTest, OpaqueBackgroundFillsTheCells) {
  Canvas canvas(20, 15);
  SetBkColor(canvas.dc, kGray);
  SetTextColor(canvas.dc, kRed);
  // A space has no ink of its own, so the grey box is exactly the background of one cell: from (1,
  // 1) to (1 + 7, 1 + 13).
  TextOutA(canvas.dc, 1, 1, " ", 1);
  EXPECT_EQ("1,1,8,14", str(ink_box(canvas, 20, 15, kGray)));
  SetBkMode(canvas.dc, TRANSPARENT);
  TextOutA(canvas.dc, 10, 1, "A", 1);
  // The cell starts at (10, 1) and the ink sits one column and three rows inside it: left 11, top
  // 4, right 10 + 6, bottom 1 + 10.
  EXPECT_EQ("11,4,16,11", str(ink_box(canvas, 20, 15, kRed)));
  // The corner of the cell holds no ink and keeps the canvas colour, because the mode was
  // TRANSPARENT by then.
  EXPECT_EQ(kWhite, canvas.at(10, 1));
}

TEST_F(GdiTest, DoubleByteCharacterIsOneWideBox) {
  // The code page must be set before the call: it is what makes the two bytes one character.
  tw::testing::ScopedCodePage cp(932);
  Canvas canvas(14, 13);
  TextOutA(canvas.dc, 0, 0, "\x82\xa0", 2);
  // Two cells are 14 wide, and the box leaves one blank column on each side. The two rows checked
  // below show that it is an outline, not a filled block.
  EXPECT_EQ("1,3,13,10", str(ink_box(canvas, 14, 13)));
  EXPECT_EQ(".############.", canvas.art(RECT{0, 3, 14, 4}));
  EXPECT_EQ(".#..........#.", canvas.art(RECT{0, 4, 14, 5}));
}

TEST_F(GdiTest, DrawTextPlacesTheLine) {
  struct Case {
    const char* name;
    UINT format;
    const char* expected_ink;  // of "Hi" in a 70 x 20 rectangle at (0, 0)
  };
  // "Hi" is 14 x 13 with its ink from 1,3 to 12,10. Centring moves it by (70 - 14) / 2 = 28, right
  // alignment by 56, vertical centring by (20 - 13) / 2 = 3 rounded down, and the bottom by 7.
  // DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE.
  const Case cases[] = {
      {"left top", DT_LEFT, "1,3,12,10"},
      {"centre", DT_CENTER, "29,3,40,10"},
      {"right", DT_RIGHT, "57,3,68,10"},
      {"vertical centre", DT_SINGLELINE | DT_VCENTER, "1,6,12,13"},
      {"bottom", DT_SINGLELINE | DT_BOTTOM, "1,10,12,17"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The canvas is larger than the rectangle, so text placed against the canvas edges would give
    // other numbers.
    Canvas canvas(80, 30);
    RECT r{0, 0, 70, 20};
    DrawTextA(canvas.dc, "Hi", -1, &r, c.format);
    EXPECT_EQ(c.expected_ink, str(ink_box(canvas, 80, 30)));
  }
}

TEST_F(GdiTest, DrawTextMeasures) {
  struct Case {
    const char* name;
    const char* text;
    UINT format;
    LONG width;  // of the rectangle given
    const char* expected;  // rectangle after DT_CALCRECT
    int height;
  };
  // "aa bb" is 5 cells, exactly the 35 given, so only "cc" wraps. A word longer than the rectangle
  // is not split: 7 cells widen the result to 49. A lone ampersand takes no cell and a doubled one
  // takes one. "Hello world" would need 77, and the ellipsis brings it down to the 49 given.
  const Case cases[] = {
      {"one line", "Hello", DT_SINGLELINE, 100, "0,0,35,13", 13},
      {"lines", "a\nbbb\r\ncc", 0, 100, "0,0,21,39", 39},
      {"single line keeps breaks as cells", "a\nb", DT_SINGLELINE, 100, "0,0,21,13", 13},
      {"word break", "aa bb cc", DT_WORDBREAK, 35, "0,0,35,26", 26},
      {"long word overflows", "aaaaaaa b", DT_WORDBREAK, 21, "0,0,49,26", 26},
      {"prefix removed", "&File", DT_SINGLELINE, 100, "0,0,28,13", 13},
      {"no prefix", "&File", DT_SINGLELINE | DT_NOPREFIX, 100, "0,0,35,13", 13},
      {"double ampersand", "a&&b", DT_SINGLELINE, 100, "0,0,21,13", 13},
      {"end ellipsis", "Hello world", DT_SINGLELINE | DT_END_ELLIPSIS, 49, "0,0,49,13", 13},
      {"empty", "", DT_SINGLELINE, 100, "0,0,0,0", 0},
  };
  Canvas canvas(1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT r{0, 0, c.width, 50};
    // DT_CALCRECT changes the rectangle and draws nothing, so a 1 x 1 canvas is enough. The bottom
    // of 50 must shrink to the measured height.
    EXPECT_EQ(c.height, DrawTextA(canvas.dc, c.text, -1, &r, c.format | DT_CALCRECT));
    EXPECT_EQ(c.expected, str(r));
  }
}

TEST_F(GdiTest, DrawTextDrawsWhatTextOutWould) {
  struct Case {
    const char* name;
    const char* text;
    UINT format;
    LONG width;
    const char* same_as;
    int underlined_cell;  // -1: none
  };
  const Case cases[] = {
      {"mnemonic underlined", "&File", DT_SINGLELINE, 100, "File", 0},
      {"mnemonic inside", "E&xit", DT_SINGLELINE, 100, "Exit", 1},
      {"hidden mnemonic", "&File", DT_SINGLELINE | DT_HIDEPREFIX, 100, "File", -1},
      {"ampersand kept", "a&&b", DT_SINGLELINE, 100, "a&b", -1},
      {"no prefix", "&F", DT_SINGLELINE | DT_NOPREFIX, 100, "&F", -1},
      {"end ellipsis", "Hello world", DT_SINGLELINE | DT_END_ELLIPSIS, 49, "Hell...", -1},
      {"clipped to the rectangle", "Hello world", DT_SINGLELINE, 49, "Hello w", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas drawn(100, 13), expected(100, 13);
    // A width of 49 holds seven cells, which is why both long strings of the table end after seven
    // characters.
    RECT r{0, 0, c.width, 13};
    DrawTextA(drawn.dc, c.text, -1, &r, c.format);
    TextOutA(expected.dc, 0, 0, c.same_as, static_cast<int>(std::strlen(c.same_as)));
    if (c.underlined_cell >= 0) {
      // The underline of a mnemonic lies in row 11 and is one cell wide. For "E&xit" the cell is
      // 1, so it runs from x = 7 to 14. The index counts drawn characters, without the ampersand.
      RECT line{c.underlined_cell * 7, 11, c.underlined_cell * 7 + 7, 12};
      FillRect(expected.dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    EXPECT_EQ(expected.art(RECT{0, 0, 100, 13}), drawn.art(RECT{0, 0, 100, 13}));
  }
}
