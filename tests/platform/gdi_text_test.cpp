// Text in real fonts: extents and metrics, glyph pixels inside them,
// styles, Japanese text with its fallback face, DrawTextA layout by the
// measured widths; and the built-in font when no face can be found.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// The bounding box of pixels that are not the background colour.
RECT ink_box(const Canvas& c, int width, int height, COLORREF back = kWhite) {
  // The box starts inside out, so the first pixel found sets all four sides. With no ink it stays
  // that way, and callers detect this by left not being less than right.
  RECT r{width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (c.at(x, y) != back) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        // Right and bottom are exclusive: a single pixel at 3,2 gives 3,2,4,3.
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

// How much darker than white a rectangle is, summed over its pixels.
long ink_amount(const Canvas& c, RECT r) {
  long sum = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) sum += 255 - GetGValue(c.at(x, y));
  // One channel is enough for black on white, where the three are equal: a white pixel adds 0 and
  // a black one 255.
  return sum;
}

std::string str(const RECT& r) {
  // A RECT has no comparison of its own, and as text a failure shows all four sides.
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

SIZE extent(HDC dc, const char* text) {
  // Starts at -1 so that a call that fails cannot pass for an empty text. The length passed below
  // is in bytes, so a double-byte character counts as two.
  SIZE s{-1, -1};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &s));
  return s;
}

TEXTMETRICA metrics(HDC dc) {
  TEXTMETRICA tm{};
  EXPECT_TRUE(GetTextMetricsA(dc, &tm));
  return tm;
}

// A font selected into a context for the life of the object.
struct Selected {
  // Takes over the font: the caller must not delete it or use it after this object ends.
  Selected(HDC dc, HFONT f) : dc(dc), font(f), old(SelectObject(dc, f)) {}
  ~Selected() {
    // The old font goes back first, because a font must not be deleted while a context holds it.
    // For the same reason the object has to end before its context does, as it does when declared
    // after the canvas.
    SelectObject(dc, old);
    DeleteObject(font);
  }
  HDC dc;
  HFONT font;
  HGDIOBJ old;
};

HFONT make_font(int height, int weight = FW_NORMAL, bool underline = false, bool strike = false,
                const char* face = "MS Shell Dlg", DWORD quality = DEFAULT_QUALITY) {
  // The sign of the height matters: negative asks for the character height, positive for the whole
  // cell, zero for the default size.
  return CreateFontA(height, 0, 0, 0, weight, 0, underline, strike, ANSI_CHARSET, 0, 0, quality, 0, face);
}

}  // namespace

TEST_F(GdiTest, ExtentsAreTheSumsOfTheCharactersAdvances) {
  Canvas canvas(1, 1);
  HFONT big = CreateFontA(-40, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  // The cast gives both entries one type, which the braced list needs.
  for (HGDIOBJ font : {GetStockObject(DEFAULT_GUI_FONT), static_cast<HGDIOBJ>(big)}) {
    SCOPED_TRACE(font == big ? "big" : "default");
    HGDIOBJ old = SelectObject(canvas.dc, font);
    const LONG height = metrics(canvas.dc).tmHeight;
    EXPECT_EQ(0, extent(canvas.dc, "").cx);
    // An empty text has no width but still the height of a line.
    EXPECT_EQ(height, extent(canvas.dc, "").cy);
    const SIZE hello = extent(canvas.dc, "Hello");
    EXPECT_EQ(height, hello.cy);
    EXPECT_GT(hello.cx, 0);
    // The parts add up exactly, so no spacing depends on which characters meet at the join.
    EXPECT_EQ(hello.cx + extent(canvas.dc, " world").cx, extent(canvas.dc, "Hello world").cx);
    EXPECT_GT(extent(canvas.dc, "Hello world").cx, hello.cx);
    // A proportional face: a "W" is wider than an "i".
    EXPECT_GT(extent(canvas.dc, "W").cx, extent(canvas.dc, "i").cx);
    {
      // Lives for this block only, so the next font's first measurements run under the earlier
      // code page again.
      tw::testing::ScopedCodePage cp(932);
      // A double-byte character is one character: as wide as itself after "a".
      const LONG a = extent(canvas.dc, "a").cx, kana = extent(canvas.dc, "\x82\xa0").cx;
      EXPECT_GT(kana, 0);
      EXPECT_EQ(a + kana, extent(canvas.dc, "a\x82\xa0").cx);
    }
    SelectObject(canvas.dc, old);
  }
  SelectObject(canvas.dc, big);
  const LONG big_hello = extent(canvas.dc, "Hello").cx;
  // Also takes the big font out of the context, so that it can be deleted below.
  SelectObject(canvas.dc, GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_GT(big_hello, 2 * extent(canvas.dc, "Hello").cx);
  DeleteObject(big);
}

TEST_F(GdiTest, TheHeightSaysCharacterOrCellHeight) {
  struct Case {
    const char* name;
    int lf_height;
    int cell;  // expected tmHeight, or -1 when the em is given
    // Taking the internal leading off the cell leaves the character height, so a request for -40
    // must give exactly 40 here however tall the cell is.
    int em;    // expected tmHeight - tmInternalLeading, or -1
  };
  // INT_MIN has no positive counterpart in an int, so a plain change of sign would overflow. That
  // case names no size and has to pass just the general checks, including the limit of 1024.
  const Case cases[] = {
      {"negative is the character height", -40, -1, 40},
      {"positive is the cell height", 30, 30, -1},
      {"zero is a cell of 13", 0, 13, -1},
      {"an absurd size is bounded", INT_MIN, -1, -1},
  };
  Canvas canvas(1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Selected f(canvas.dc, make_font(c.lf_height));
    const TEXTMETRICA tm = metrics(canvas.dc);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    // A requested cell may come out one pixel off, while the character height is checked exactly.
    if (c.cell >= 0) EXPECT_NEAR(c.cell, tm.tmHeight, 1);
    if (c.em >= 0) EXPECT_EQ(c.em, tm.tmHeight - tm.tmInternalLeading);
    EXPECT_LE(tm.tmHeight, 1024);
  }
  // The stock fonts have the classic cell of 13 and a variable pitch.
  SelectObject(canvas.dc, GetStockObject(DEFAULT_GUI_FONT));
  const TEXTMETRICA tm = metrics(canvas.dc);
  EXPECT_EQ(13, tm.tmHeight);
  // The flag means the opposite of its name: it is set for a variable pitch and clear for a fixed
  // one.
  EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
  SelectObject(canvas.dc, GetStockObject(ANSI_FIXED_FONT));
  EXPECT_FALSE(metrics(canvas.dc).tmPitchAndFamily & TMPF_FIXED_PITCH);
  EXPECT_EQ(extent(canvas.dc, "W").cx, extent(canvas.dc, "i").cx);
}

TEST_F(GdiTest, GlyphsLandInsideTheMeasuredExtent) {
  struct Case {
    const char* name;
    HFONT font;  // nullptr: the default GUI font
    UINT code_page;
    const char* text;
  };
  // The table creates its font before the loop starts; the loop deletes it after its case, once it
  // is out of the context.
  const Case cases[] = {
      {"default", nullptr, 1252, "Hello, Tarnwick!"},
      {"descenders", nullptr, 1252, "gjpqy"},
      {"large bold", make_font(-30, FW_BOLD), 1252, "Bold Wg"},
      {"japanese", nullptr, 932, "\x83\x74\x83\x40\x83\x43\x83\x8b(&F)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before measuring and drawing, since both read the same bytes as characters of this code
    // page.
    tw::testing::ScopedCodePage cp(c.code_page);
    Canvas canvas(300, 80);
    // With an opaque background the whole cell would count as ink and the box would match the
    // extent whatever the glyphs did.
    SetBkMode(canvas.dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(canvas.dc, c.font ? c.font : GetStockObject(DEFAULT_GUI_FONT));
    const SIZE size = extent(canvas.dc, c.text);
    TextOutA(canvas.dc, 10, 10, c.text, static_cast<int>(std::strlen(c.text)));
    const RECT ink = ink_box(canvas, 300, 80);
    // Fails when nothing was drawn, as the box is then still inside out.
    EXPECT_LT(ink.left, ink.right);
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.right, 10 + size.cx);
    EXPECT_LE(ink.bottom, 10 + size.cy);
    // The ink reaches across most of the extent.
    EXPECT_GT(ink.right - ink.left, size.cx * 3 / 4);
    SelectObject(canvas.dc, old);
    if (c.font) DeleteObject(c.font);
  }
}

TEST_F(GdiTest, BoldIsHeavierAndUnderlineAndStrikeOutDrawLines) {
  Canvas canvas(200, 60);
  SetBkMode(canvas.dc, TRANSPARENT);
  // Wipes the shared canvas, draws with the given font and returns the ink; the font is deleted on
  // the way out, so each call needs a new one.
  auto ink_of = [&](HFONT f, SIZE* size) {
    Selected s(canvas.dc, f);
    RECT all{0, 0, 200, 60};
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOutA(canvas.dc, 0, 0, "Hello", 5);
    *size = extent(canvas.dc, "Hello");
    return ink_amount(canvas, all);
  };
  SIZE regular, bold;
  const long plain = ink_of(make_font(-20), &regular);
  const long heavy = ink_of(make_font(-20, FW_BOLD), &bold);
  EXPECT_GE(bold.cx, regular.cx);
  // Wider glyphs alone are not enough: the bold text must have over a quarter more ink.
  EXPECT_GT(heavy, plain * 5 / 4);

  // A line of text colour across the whole extent, under the baseline for
  // an underline, above it for a strike-out; neither without the style.
  for (bool underline : {false, true}) {
    for (bool strike : {false, true}) {
      SCOPED_TRACE(std::string(underline ? "underline " : "") + (strike ? "strike-out" : ""));
      Selected s(canvas.dc, make_font(-20, FW_NORMAL, underline, strike));
      RECT all{0, 0, 200, 60};
      FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      // The space leaves a gap that no glyph fills, so a row that is black from end to end can
      // only be a drawn line.
      TextOutA(canvas.dc, 0, 0, "a a", 3);
      const TEXTMETRICA tm = metrics(canvas.dc);
      const LONG cx = extent(canvas.dc, "a a").cx;
      // True when a row from the first up to but not including the last is black over the whole
      // extent.
      auto full_row = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
          bool full = true;
          for (int x = 0; x < cx && full; ++x) full = canvas.at(x, y) == kBlack;
          if (full) return true;
        }
        return false;
      };
      // Rows from the ascent down lie below the baseline, those before it above. Comparing with
      // the flag itself also proves that no line appears when the style is off.
      EXPECT_EQ(underline, full_row(tm.tmAscent, tm.tmHeight));
      EXPECT_EQ(strike, full_row(0, tm.tmAscent));
      // The first column past the extent stays white, so a line ends where the text does.
      EXPECT_EQ(kWhite, canvas.at(cx, tm.tmAscent + 1));
    }
  }
}

TEST_F(GdiTest, GlyphsAreSmoothUnlessTheFontAsksForNone) {
  // The braces give both constants the type DWORD, which the list needs.
  for (DWORD quality : {DWORD{DEFAULT_QUALITY}, DWORD{NONANTIALIASED_QUALITY}}) {
    SCOPED_TRACE(quality);
    Canvas canvas(200, 40);
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, kRed);
    Selected f(canvas.dc, make_font(-16, FW_NORMAL, false, false, "Tahoma", quality));
    TextOutA(canvas.dc, 0, 0, "Smooth curves 0@&", 17);
    // Counts full text colour and blends apart; white is in neither count.
    int mixed = 0, red = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x) {
        const COLORREF c = canvas.at(x, y);
        if (c == kRed) ++red;
        else if (c != kWhite) ++mixed;
        // Pixels stay 0x00RRGGBB: a blend never sets the top byte.
        EXPECT_EQ(0u, c >> 24);
      }
    // Proves that text was drawn, without which the count of 0 blends below would also hold for a
    // blank canvas.
    EXPECT_GT(red, 20);
    if (quality == NONANTIALIASED_QUALITY) EXPECT_EQ(0, mixed);
    else EXPECT_GT(mixed, 20);
  }
}

TEST_F(GdiTest, OpaqueBackgroundFillsTheCell) {
  Canvas canvas(100, 30);
  SetBkColor(canvas.dc, kGray);
  SetTextColor(canvas.dc, kRed);
  TextOutA(canvas.dc, 3, 2, "Ab c", 4);
  const SIZE size = extent(canvas.dc, "Ab c");
  // The background mode is left alone, and a new context starts out opaque. The filled cell is
  // therefore the whole box: it starts at the point given and has exactly the measured size.
  EXPECT_EQ(str(RECT{3, 2, 3 + size.cx, 2 + size.cy}), str(ink_box(canvas, 100, 30)));
  // Opposite corners show the background colour, so the fill is not merely the reach of the
  // glyphs.
  EXPECT_EQ(kGray, canvas.at(3, 2));
  EXPECT_EQ(kGray, canvas.at(3 + size.cx - 1, 2 + size.cy - 1));
}

TEST_F(GdiTest, JapaneseTextOfCodePage932ReadsInEveryCharacterCell) {
  tw::testing::ScopedCodePage cp(932);
  // "日本語のファイル" and one character no face has (a user-defined one).
  const char* chars[] = {"\x93\xfa", "\x96\x7b", "\x8c\xea", "\x82\xcc", "\x83\x74", "\x83\x40", "\x83\x43", "\x83\x8b"};
  const char* missing = "\xf0\x40";
  Canvas canvas(400, 40);
  SetBkMode(canvas.dc, TRANSPARENT);
  std::string text;
  for (const char* c : chars) text += c;
  // Drawn in one call, so the cells below are found by adding up the widths of the single
  // characters.
  TextOutA(canvas.dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
  // Far to the right of the text, so its picture holds nothing else.
  TextOutA(canvas.dc, 300, 0, missing, 2);
  const LONG height = metrics(canvas.dc).tmHeight;
  const LONG box_w = extent(canvas.dc, missing).cx;
  // The missing character's picture, to tell a glyph from an empty box.
  auto picture = [&](int left, LONG w) {
    return tw::testing::BitmapArt(canvas.bm, RECT{left, 0, left + w, height}, {{kWhite, '.'}});
  };
  const std::string box = picture(300, box_w);
  std::string drawn;
  int x = 0;
  for (const char* c : chars) {
    SCOPED_TRACE(c);
    const LONG w = extent(canvas.dc, c).cx;
    EXPECT_GT(w, 0);
    const long ink = ink_amount(canvas, RECT{x, 0, x + w, height});
    // At least the ink of eight black pixels, so a stray dot does not count as a glyph.
    EXPECT_GT(ink, 255 * 8);
    // Both pictures are box_w wide, so they differ by what is drawn and not by their size.
    EXPECT_NE(box, picture(x, box_w));
    x += w;
  }
  // The widths added up must end where the whole text does; otherwise the cells checked above were
  // not those of the characters.
  EXPECT_EQ(x, extent(canvas.dc, text.c_str()).cx);
}

TEST_F(GdiTest, ACharacterTheFirstFaceLacksComesFromTheFallback) {
  tw::testing::ScopedCodePage cp(932);
  Canvas canvas(1, 1);
  auto file = [&](const char* text) {
    const std::string f = tw::testing::FontFileFor(canvas.dc, text);
    // The empty name is returned as it is, because canonical throws for a path that does not
    // exist. Links are resolved, so the real file's name is compared. These checks need the DejaVu
    // and VL Gothic fonts installed.
    return f.empty() ? f : std::filesystem::canonical(f).filename().string();
  };
  EXPECT_EQ("DejaVuSans.ttf", file("A"));
  EXPECT_EQ("VL-Gothic-Regular.ttf", file("\x93\xfa"));  // a kanji
  {
    Selected bold(canvas.dc, make_font(-12, FW_BOLD, false, false, "Tahoma"));
    // A bold font has a bold file for Latin text, while the fallback keeps its regular file for
    // the katakana.
    EXPECT_EQ("DejaVuSans-Bold.ttf", file("A"));
    EXPECT_EQ("VL-Gothic-Regular.ttf", file("\x83\x74"));  // katakana, emboldened
  }
  {
    Selected japanese(canvas.dc, make_font(-12, FW_NORMAL, false, false, "MS Gothic"));
    // A Japanese face is the first choice here, so even the Latin letter comes from it and not
    // from DejaVu Sans.
    EXPECT_EQ("VL-Gothic-Regular.ttf", file("A"));
  }
  {
    Selected fixed(canvas.dc, make_font(-12, FW_NORMAL, false, false, "Courier New"));
    EXPECT_EQ("DejaVuSansMono.ttf", file("A"));
  }
}

TEST_F(GdiTest, DrawTextPlacesTheLine) {
  struct Case {
    const char* name;
    UINT format;
    int x, y;  // where TextOutA draws the same pixels ('w': width and 'h': height of the text)
    char x_from, y_from;  // 'l' left/top, 'c' centre, 'r' right/bottom
  };
  const Case cases[] = {
      {"left top", DT_LEFT, 0, 0, 'l', 'l'},
      {"centre", DT_CENTER, 0, 0, 'c', 'l'},
      {"right", DT_RIGHT, 0, 0, 'r', 'l'},
      {"vertical centre", DT_SINGLELINE | DT_VCENTER, 0, 0, 'l', 'c'},
      {"bottom", DT_SINGLELINE | DT_BOTTOM, 0, 0, 'l', 'r'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas drawn(80, 30), expected(80, 30);
    // Smaller than the canvas on both sides, so text placed by the canvas's edges instead of the
    // rectangle's would show.
    RECT r{0, 0, 70, 20};
    DrawTextA(drawn.dc, "Hi", -1, &r, c.format);
    const SIZE s = extent(expected.dc, "Hi");
    // For a text 13 high in a box of 20 this gives 0 at the top, (20 - 13) / 2 = 3 at the centre
    // and 7 at the bottom; an odd remainder is rounded down.
    auto place = [](char from, LONG box, LONG size) { return from == 'l' ? 0 : from == 'c' ? (box - size) / 2 : box - size; };
    TextOutA(expected.dc, place(c.x_from, 70, s.cx), place(c.y_from, 20, s.cy), "Hi", 2);
    EXPECT_EQ(expected.art(RECT{0, 0, 80, 30}), drawn.art(RECT{0, 0, 80, 30}));
    // Two blank canvases would be equal too, so there has to be some ink.
    EXPECT_LT(ink_box(drawn, 80, 30).left, ink_box(drawn, 80, 30).right);
  }
}

TEST_F(GdiTest, DrawTextMeasures) {
  Canvas canvas(1, 1);
  const LONG h = metrics(canvas.dc).tmHeight;
  auto w = [&](const char* t) { return extent(canvas.dc, t).cx; };
  struct Case {
    const char* name;
    const char* text;
    UINT format;
    LONG width;  // of the rectangle given
    LONG right;  // expected after DT_CALCRECT
    int lines;
  };
  // The widths are measured with the context that later lays the text out. A box as wide as "aa
  // bb" takes both words on the first line, and one pixel less sends each word to a line of its
  // own. A word wider than the box is not split: the right edge moves out to it. A carriage return
  // with its line feed counts as one break.
  const Case cases[] = {
      {"one line", "Hello", DT_SINGLELINE, 100, w("Hello"), 1},
      {"lines", "a\nbbb\r\ncc", 0, 100, w("bbb"), 3},
      {"single line keeps the breaks as characters", "a\nb", DT_SINGLELINE, 100, w("a\nb"), 1},
      {"word break", "aa bb cc", DT_WORDBREAK, w("aa bb"), w("aa bb"), 2},
      {"word break at the last space that fits", "aa bb aa", DT_WORDBREAK, w("aa bb") - 1,
       std::max(w("aa"), w("bb")), 3},
      {"long word overflows", "aaaaaaa b", DT_WORDBREAK, w("aaa"), w("aaaaaaa"), 2},
      {"prefix removed", "&File", DT_SINGLELINE, 100, w("File"), 1},
      {"no prefix", "&File", DT_SINGLELINE | DT_NOPREFIX, 100, w("&File"), 1},
      {"double ampersand", "a&&b", DT_SINGLELINE, 100, w("a&b"), 1},
      {"end ellipsis", "Hello world", DT_SINGLELINE | DT_END_ELLIPSIS, w("Hel..."), w("Hel..."), 1},
      {"empty", "", DT_SINGLELINE, 100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT r{0, 0, c.width, 50};
    // Measuring draws nothing, so a canvas of one pixel will do. The return value is the height of
    // all lines, which is 0 for the empty text, and the rectangle's right and bottom are replaced
    // by the measured ones.
    EXPECT_EQ(c.lines * h, DrawTextA(canvas.dc, c.text, -1, &r, c.format | DT_CALCRECT));
    EXPECT_EQ(str(RECT{0, 0, c.right, c.lines * h}), str(r));
  }
}

TEST_F(GdiTest, DrawTextBreaksJapaneseBetweenCharactersButNotBeforeClosingPunctuation) {
  tw::testing::ScopedCodePage cp(932);
  Canvas canvas(1, 1);
  const LONG h = metrics(canvas.dc).tmHeight;
  // "日本語。" in a box one character too narrow for it: the full stop may
  // not start the second line, so the last kanji goes with it.
  const char* text = "\x93\xfa\x96\x7b\x8c\xea\x81\x42";
  RECT r{0, 0, extent(canvas.dc, text).cx - 1, 100};
  EXPECT_EQ(2 * h, DrawTextA(canvas.dc, text, -1, &r, DT_WORDBREAK | DT_CALCRECT));
  // The first line holds two kanji, the second the last kanji with its full stop. Without the rule
  // the first line would hold three and be wider.
  EXPECT_EQ(extent(canvas.dc, "\x93\xfa\x96\x7b").cx, r.right);
}

TEST_F(GdiTest, DrawTextDrawsWhatTextOutWould) {
  struct Case {
    const char* name;
    const char* text;
    UINT format;
    const char* width_of;  // the rectangle is as wide as this text, or 100
    const char* same_as;
    const char* underlined_after;  // the mnemonic follows this text; nullptr: none
    const char* underlined;
  };
  const Case cases[] = {
      {"mnemonic underlined", "&File", DT_SINGLELINE, nullptr, "File", "", "F"},
      {"mnemonic inside", "E&xit", DT_SINGLELINE, nullptr, "Exit", "E", "x"},
      {"hidden mnemonic", "&File", DT_SINGLELINE | DT_HIDEPREFIX, nullptr, "File", nullptr, nullptr},
      {"ampersand kept", "a&&b", DT_SINGLELINE, nullptr, "a&b", nullptr, nullptr},
      {"no prefix", "&F", DT_SINGLELINE | DT_NOPREFIX, nullptr, "&F", nullptr, nullptr},
      {"end ellipsis", "Hello world", DT_SINGLELINE | DT_END_ELLIPSIS, "Hel...", "Hel...", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas drawn(100, 13), expected(100, 13);
    const TEXTMETRICA tm = metrics(expected.dc);
    // For the ellipsis the box is exactly as wide as the shortened text, so one more letter would
    // not fit.
    RECT r{0, 0, c.width_of ? extent(drawn.dc, c.width_of).cx : 100, 13};
    DrawTextA(drawn.dc, c.text, -1, &r, c.format);
    TextOutA(expected.dc, 0, 0, c.same_as, static_cast<int>(std::strlen(c.same_as)));
    if (c.underlined_after) {
      // The mnemonic's line lies under its advance, below the baseline.
      const LONG from = extent(expected.dc, c.underlined_after).cx;
      // One pixel high, in the second row below the baseline. For "E&xit" it starts after the
      // width of "E" and is as wide as "x".
      RECT line{from, tm.tmAscent + 1, from + extent(expected.dc, c.underlined).cx, tm.tmAscent + 2};
      FillRect(expected.dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    EXPECT_EQ(expected.art(RECT{0, 0, 100, 13}), drawn.art(RECT{0, 0, 100, 13}));
  }
  // Clipped to its rectangle: nothing right of it.
  Canvas clipped(100, 13);
  RECT r{0, 0, 20, 13};
  DrawTextA(clipped.dc, "Hello world", -1, &r, DT_SINGLELINE);
  // Ink past column 15 shows that the text runs up to the edge and is cut there, instead of ending
  // early by itself.
  EXPECT_GT(ink_box(clipped, 100, 13).right, 15);
  EXPECT_LE(ink_box(clipped, 100, 13).right, 20);
}

// No usable face: fontconfig reads a configuration that names no fonts.
class BuiltInFontTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    const char* old = std::getenv("FONTCONFIG_FILE");
    // Copied now, because the setenv below may invalidate the pointer. m_had keeps an empty value
    // apart from one that was not set.
    if (old) m_old = old;
    m_had = old != nullptr;
    // One file a process: tests of this fixture run side by side.
    m_conf = ::testing::TempDir() + "tw_no_fonts_" + std::to_string(getpid()) + ".conf";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the fonts are loaded again.
    std::ofstream(m_conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    setenv("FONTCONFIG_FILE", m_conf.c_str(), 1);
    // The fonts have to be loaded again after the variable is set, or those found earlier would
    // stay in use.
    tw::testing::ReloadFonts();
    ::testing::internal::CaptureStderr();
  }
  void TearDown() override {
    // The capture must be ended exactly once: here, unless the test has already taken the output.
    if (!m_stderr_taken) ::testing::internal::GetCapturedStderr();
    if (m_had) setenv("FONTCONFIG_FILE", m_old.c_str(), 1);
    else unsetenv("FONTCONFIG_FILE");
    std::remove(m_conf.c_str());
    // Runs after the variable is restored, so that later tests in this process find the real fonts
    // again.
    tw::testing::ReloadFonts();
    GdiTest::TearDown();
  }
  std::string TakeStderr() {
    // Noted so that TearDown does not end the capture a second time; a test can call this once.
    m_stderr_taken = true;
    return ::testing::internal::GetCapturedStderr();
  }

 private:
  std::string m_conf, m_old;
  bool m_had = false, m_stderr_taken = false;
};

TEST_F(BuiltInFontTest, EveryFontIsTheCellFontAndOneLineSaysSo) {
  Canvas canvas(1, 1);
  HFONT big = CreateFontA(-40, 0, 0, 0, FW_BOLD, 1, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  for (HGDIOBJ font : {GetStockObject(DEFAULT_GUI_FONT), static_cast<HGDIOBJ>(big)}) {
    HGDIOBJ old = SelectObject(canvas.dc, font);
    // Five cells of 7 pixels, for the -40 bold font just as for the default one: the requested
    // size is ignored.
    EXPECT_EQ(35, extent(canvas.dc, "Hello").cx);
    EXPECT_EQ(13, extent(canvas.dc, "Hello").cy);
    EXPECT_EQ("", tw::testing::FontFileFor(canvas.dc, "A"));
    tw::testing::ScopedCodePage cp(932);
    // One cell of 7 for the letter and a double one of 14 for the double-byte character.
    EXPECT_EQ(21, extent(canvas.dc, "a\x82\xa0").cx);
    SelectObject(canvas.dc, old);
  }
  DeleteObject(big);
  const TEXTMETRICA tm = metrics(canvas.dc);
  EXPECT_EQ(13, tm.tmHeight);
  EXPECT_EQ(10, tm.tmAscent);
  EXPECT_EQ(7, tm.tmAveCharWidth);
  const std::string err = TakeStderr();
  const std::string line = "twplatform: no usable font found through fontconfig; text is drawn in the built-in font\n";
  // The whole output is compared, so the line appears once although two fonts were used and
  // several texts measured.
  EXPECT_EQ(line, err);
}

TEST_F(BuiltInFontTest, RenderedStringColumns) {
  Canvas canvas(14, 13);
  SetBkMode(canvas.dc, TRANSPARENT);
  TextOutA(canvas.dc, 0, 0, "Hi", 2);
  // Two cells of 7 columns, the second starting at column 7. The glyphs fill rows 3 to 9, just
  // above the baseline at 10, and the rows on either side are checked to be blank.
  EXPECT_EQ(
      ".#...#....#...\n"
      ".#...#........\n"
      ".#...#...##...\n"
      ".#####....#...\n"
      ".#...#....#...\n"
      ".#...#....#...\n"
      ".#...#...###..",
      canvas.art(RECT{0, 3, 14, 10}));
  EXPECT_EQ(std::string(14, '.'), canvas.art(RECT{0, 2, 14, 3}));
  EXPECT_EQ(std::string(14, '.'), canvas.art(RECT{0, 10, 14, 11}));
}

TEST_F(BuiltInFontTest, BoldSmearsOneColumnAndUnderlineDrawsALine) {
  Canvas canvas(7, 13);
  SetBkMode(canvas.dc, TRANSPARENT);
  HFONT bold = CreateFontA(0, 0, 0, 0, FW_BOLD, 0, 1, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
  HGDIOBJ old = SelectObject(canvas.dc, bold);
  TextOutA(canvas.dc, 0, 0, "I", 1);
  // Bold repeats each pixel one column to the right: the three pixels at the letter's top become
  // four and its stem of one becomes two. The underline lies in row 11, one below the ascent of
  // 10, and crosses the full cell.
  EXPECT_EQ("..####.", canvas.art(RECT{0, 3, 7, 4}));   // 0x0E smeared
  EXPECT_EQ("...##..", canvas.art(RECT{0, 4, 7, 5}));   // 0x04 smeared
  EXPECT_EQ("#######", canvas.art(RECT{0, 11, 7, 12}));  // underline
  SelectObject(canvas.dc, old);
  DeleteObject(bold);
}

TEST_F(BuiltInFontTest, DoubleByteCharacterIsOneWideBox) {
  tw::testing::ScopedCodePage cp(932);
  Canvas canvas(14, 13);
  TextOutA(canvas.dc, 0, 0, "\x82\xa0", 2);
  // The box leaves one blank column on either side of the 14 and takes the same rows 3 to 9 as a
  // letter. The second row checked below shows that it is hollow.
  EXPECT_EQ("1,3,13,10", str(ink_box(canvas, 14, 13)));
  EXPECT_EQ(".############.", canvas.art(RECT{0, 3, 14, 4}));
  EXPECT_EQ(".#..........#.", canvas.art(RECT{0, 4, 14, 5}));
}

TEST_F(BuiltInFontTest, DrawTextLaysOutInCells) {
  Canvas canvas(1, 1);
  struct Case {
    const char* text;
    UINT format;
    LONG width;
    const char* expected;
  };
  const Case cases[] = {
      {"aa bb cc", DT_WORDBREAK, 35, "0,0,35,26"},
      {"aaaaaaa b", DT_WORDBREAK, 21, "0,0,49,26"},
      {"Hello world", DT_SINGLELINE | DT_END_ELLIPSIS, 49, "0,0,49,13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RECT r{0, 0, c.width, 50};
    DrawTextA(canvas.dc, c.text, -1, &r, c.format | DT_CALCRECT);
    EXPECT_EQ(c.expected, str(r));
  }
}
