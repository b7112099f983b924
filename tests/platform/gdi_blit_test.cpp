// Block transfers: raster operations, scaling, colour conversion, mask colour.
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Checks copies between device contexts by reading single pixels back from small canvases. The
// raster operation table combines three fixed colours, S for the source, D for the destination and
// P for the brush, and computes its expected values with the same bitwise operators. The later
// tests use plain colours and look at the limits of a copy: origin and clip, mirrored extents,
// skipped colours, one-bit sources, an absent source and extreme coordinates.
constexpr COLORREF S = RGB(0xF0, 0x0F, 0x33), D = RGB(0x3C, 0xAA, 0x55), P = RGB(0x81, 0x42, 0x18);

struct RopCase {
  const char* name;
  DWORD rop;
  COLORREF expected;
};

// ~ also sets the top byte of a COLORREF, so inverted results are masked to the 24 colour bits.
constexpr RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, S},
    {"SRCAND", SRCAND, S & D},
    {"SRCPAINT", SRCPAINT, S | D},
    {"SRCINVERT", SRCINVERT, S ^ D},
    {"NOTSRCCOPY", NOTSRCCOPY, ~S & 0xFFFFFF},
    {"SRCERASE", SRCERASE, S & ~D & 0xFFFFFF},
    {"MERGECOPY", MERGECOPY, P & S},
    {"PATCOPY", PATCOPY, P},
    {"PATINVERT", PATINVERT, P ^ D},
    {"DSTINVERT", DSTINVERT, ~D & 0xFFFFFF},
    {"BLACKNESS", BLACKNESS, 0},
    {"WHITENESS", WHITENESS, 0xFFFFFF},
};

}  // namespace

TEST_F(GdiTest, RasterOperations) {
  Canvas src(2, 2, S);
  for (const RopCase& c : kRops) {
    SCOPED_TRACE(c.name);
    Canvas dst(4, 4, D);
    HBRUSH brush = CreateSolidBrush(P);
    HGDIOBJ old = SelectObject(dst.dc, brush);
    // Covers (1,1) to (2,2) of the 4 x 4 canvas, so the corners (0,0) and (3,3) must keep D.
    ASSERT_TRUE(BitBlt(dst.dc, 1, 1, 2, 2, src.dc, 0, 0, c.rop));
    EXPECT_EQ(c.expected, dst.at(1, 1));
    EXPECT_EQ(c.expected, dst.at(2, 2));
    EXPECT_EQ(D, dst.at(0, 0));
    EXPECT_EQ(D, dst.at(3, 3));
    // The brush has to leave the context before it can be deleted.
    SelectObject(dst.dc, old);
    DeleteObject(brush);
  }
}

TEST_F(GdiTest, BlitHonoursOriginsAndClip) {
  Canvas src(4, 4, kRed);
  Canvas dst(8, 8);
  SetViewportOrgEx(dst.dc, 2, 2, nullptr);
  IntersectClipRect(dst.dc, 0, 0, 3, 3);  // device (2,2)-(5,5)
  // The copy would reach device (5,5), but the clip ends before it.
  BitBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(kWhite, dst.at(1, 1));
  EXPECT_EQ(kRed, dst.at(2, 2));
  EXPECT_EQ(kRed, dst.at(4, 4));
  EXPECT_EQ(kWhite, dst.at(5, 5));
}

TEST_F(GdiTest, StretchScalesAndMirrorsByNearestPixel) {
  Canvas src(2, 1);
  SetPixel(src.dc, 0, 0, kRed);
  SetPixel(src.dc, 1, 0, kBlack);
  Canvas dst(4, 2);
  StretchBlt(dst.dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ("rrbb\nrrbb", tw::testing::BitmapArt(dst.bm, RECT{0, 0, 4, 2}, {{kRed, 'r'}, {kBlack, 'b'}}));
  // A width of -4 from x=3 runs leftwards over 3 to 0, so red lands on the right. A height of 1
  // changes the top row only.
  StretchBlt(dst.dc, 3, 0, -4, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ("bbrr", tw::testing::BitmapArt(dst.bm, RECT{0, 0, 4, 1}, {{kRed, 'r'}, {kBlack, 'b'}}));
}

TEST_F(GdiTest, MaskColourLeavesDestinationAlone) {
  Canvas src(3, 1, kMagenta);
  SetPixel(src.dc, 1, 0, kRed);
  Canvas dst(3, 1, kGray);
  ASSERT_TRUE(GdiTransparentBlt(dst.dc, 0, 0, 3, 1, src.dc, 0, 0, 3, 1, kMagenta));
  EXPECT_EQ(kGray, dst.at(0, 0));
  EXPECT_EQ(kRed, dst.at(1, 0));
  EXPECT_EQ(kGray, dst.at(2, 0));
}

TEST_F(GdiTest, MonochromeSourcesUseTextAndBackgroundColours) {
  HDC mono = CreateCompatibleDC(nullptr);
  const BYTE bits[] = {0x40, 0x00};  // 1 bpp, word-aligned row: white at x=1
  HBITMAP mask = CreateBitmap(2, 1, 1, 1, bits);
  HGDIOBJ old = SelectObject(mono, mask);
  Canvas dst(2, 1);
  SetTextColor(dst.dc, kRed);
  SetBkColor(dst.dc, kGray);
  // Zero bits take the destination's text colour and one bits its background colour.
  BitBlt(dst.dc, 0, 0, 2, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(kRed, dst.at(0, 0));
  EXPECT_EQ(kGray, dst.at(1, 0));
  // And back: the source's background colour becomes white, the rest black.
  SetBkColor(dst.dc, kGray);
  BitBlt(mono, 0, 0, 2, 1, dst.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(kBlack, GetPixel(mono, 0, 0));
  EXPECT_EQ(kWhite, GetPixel(mono, 1, 0));
  SelectObject(mono, old);
  DeleteObject(mask);
  DeleteDC(mono);
}

TEST_F(GdiTest, SourceRopWithoutSourceFails) {
  Canvas dst(2, 2);
  EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 2, 2, nullptr, 0, 0, BLACKNESS));
  EXPECT_FALSE(PatBlt(dst.dc, 0, 0, 2, 2, SRCCOPY));
  // The fill with BLACKNESS needs no source and succeeds; the refused PatBlt after it leaves the
  // black in place.
  EXPECT_EQ(kBlack, dst.at(1, 1));
}

TEST_F(GdiTest, HugeRectanglesStayInTheBitmap) {
  Canvas src(2, 2, kRed);
  Canvas dst(3, 3);
  // The far edges lie at -1000000000 + 2000000000 = 1000000000, so the rectangle spans the whole
  // bitmap.
  EXPECT_TRUE(PatBlt(dst.dc, -1000000000, -1000000000, 2000000000, 2000000000, BLACKNESS));
  EXPECT_EQ(kBlack, dst.at(2, 2));
  // INT32_MIN cannot be negated in 32 bits; the mirrored area still has to reach from (2,2) back
  // to (0,0).
  EXPECT_TRUE(StretchBlt(dst.dc, 2, 2, INT32_MIN, INT32_MIN, src.dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(kRed, dst.at(0, 0));
  // WHITENESS does not read the source, so a source position far outside it does no harm.
  EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 3, 3, src.dc, 2000000000, 2000000000, WHITENESS));
  EXPECT_EQ(kWhite, dst.at(1, 1));
}
