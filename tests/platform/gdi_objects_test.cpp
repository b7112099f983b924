// GDI object handles, selection rules and bitmap descriptions.
#include "gdi_fixture.h"

using namespace gdi_test;

// Follows GDI handles from creation to deletion and checks when a deletion is refused. An object
// selected into a context, or held by a saved state of one, cannot be deleted until it is
// released, so the order of the select, restore and delete calls is what these tests are about.
// The remaining tests read back what GetObjectA reports for bitmaps and fonts, and compare the
// memory of a DIB section with its pixels.
TEST_F(GdiTest, HandlesAreDistinctNonZeroAndGoneAfterDelete) {
  const std::size_t before = tw::testing::GdiObjectCount();
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kRed);
  HRGN rgn = CreateRectRgn(0, 0, 1, 1);
  ASSERT_NE(nullptr, pen);
  EXPECT_NE(static_cast<HANDLE>(pen), static_cast<HANDLE>(brush));
  EXPECT_LE(reinterpret_cast<std::uintptr_t>(pen), 0xFFFFFFFFu);  // a 32-bit value
  EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), GetObjectType(pen));
  EXPECT_EQ(static_cast<DWORD>(OBJ_REGION), GetObjectType(rgn));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(rgn));
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(0u, GetObjectType(pen));
  EXPECT_EQ(before, tw::testing::GdiObjectCount());
}

TEST_F(GdiTest, SelectedObjectsAreNotDeleted) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(a);
  HBITMAP bm = CreateBitmap(4, 4, 1, 32, nullptr);
  // A new memory context already holds a bitmap; it is kept so that bm can be deselected later.
  HGDIOBJ initial = SelectObject(a, bm);
  ASSERT_NE(nullptr, initial);
  EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(initial));
  // One context at a time for a bitmap.
  EXPECT_EQ(nullptr, SelectObject(b, bm));
  EXPECT_FALSE(DeleteObject(bm));
  HBRUSH brush = CreateSolidBrush(kRed);
  HGDIOBJ white = SelectObject(a, brush);
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
  EXPECT_FALSE(DeleteObject(brush));
  SelectObject(a, white);
  // With the white brush and the first bitmap back in place, a holds neither brush nor bm, and
  // both can be used or deleted again.
  SelectObject(a, initial);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_NE(nullptr, SelectObject(b, bm));
  // bm is still selected into b here; deleting the context releases it, so the next deletion
  // succeeds.
  EXPECT_TRUE(DeleteDC(b));
  EXPECT_TRUE(DeleteObject(bm));
  EXPECT_TRUE(DeleteDC(a));
  EXPECT_FALSE(DeleteDC(a));
}

TEST_F(GdiTest, SavedStateKeepsItsBitmapSelected) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateBitmap(2, 2, 1, 32, nullptr);
  HGDIOBJ initial = SelectObject(dc, bm);
  const int depth = SaveDC(dc);
  EXPECT_EQ(1, depth);
  SelectObject(dc, initial);
  EXPECT_FALSE(DeleteObject(bm));  // still in the saved state
  // -1 restores the most recent save and removes it, so the second RestoreDC finds nothing to
  // restore.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(static_cast<HGDIOBJ>(bm), GetCurrentObject(dc, OBJ_BITMAP));
  EXPECT_FALSE(RestoreDC(dc, -1));
  // The restore selected bm again, so it has to be taken out once more before it can be deleted.
  SelectObject(dc, initial);
  EXPECT_TRUE(DeleteObject(bm));
  DeleteDC(dc);
}

TEST_F(GdiTest, BitmapDescriptions) {
  HDC dc = CreateCompatibleDC(nullptr);
  struct Case {
    const char* name;
    HBITMAP bitmap;
    LONG width, height, width_bytes;
    WORD bpp;
  };
  BITMAPINFO bi{};
  bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 5, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  // Row sizes follow from width and depth: 17 pixels of 1 bit need 3 bytes, rounded up to 4 for
  // word alignment, and 5 pixels of 32 bits need 20. The bitmaps are created while the table is
  // built, and the loop deletes them.
  const Case cases[] = {
      {"compatible with a fresh memory context is monochrome", CreateCompatibleBitmap(dc, 17, 2), 17, 2, 4, 1},
      {"compatible with the screen", CreateCompatibleBitmap(nullptr, 3, 2), 3, 2, 12, 32},
      {"plain 32 bpp", CreateBitmap(2, 2, 1, 32, nullptr), 2, 2, 8, 32},
      {"DIB section", CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0), 5, 3, 20, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BITMAP b{};
    ASSERT_EQ(static_cast<int>(sizeof b), GetObjectA(c.bitmap, sizeof b, &b));
    EXPECT_EQ(c.width, b.bmWidth);
    EXPECT_EQ(c.height, b.bmHeight);
    EXPECT_EQ(c.width_bytes, b.bmWidthBytes);
    EXPECT_EQ(c.bpp, b.bmBitsPixel);
    EXPECT_TRUE(DeleteObject(c.bitmap));
  }
  EXPECT_EQ(nullptr, CreateBitmap(0, 5, 1, 32, nullptr));
  EXPECT_EQ(nullptr, CreateDIBSection(dc, nullptr, DIB_RGB_COLORS, &bits, nullptr, 0));
  // bits was set by the DIB section in the table, so null here means that the failed call cleared
  // it.
  EXPECT_EQ(nullptr, bits);
  DeleteDC(dc);
}

TEST_F(GdiTest, DibSectionBitsAreThePixels) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO bi{};
  bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(nullptr, bits);
  // Bottom-up: the first row in memory is the bottom one; bytes are B, G, R, 0.
  static_cast<DWORD*>(bits)[0] = 0x00FF0000;  // red at (0, 1)
  HGDIOBJ old = SelectObject(dc, bm);
  EXPECT_EQ(kRed, GetPixel(dc, 0, 1));
  SetPixel(dc, 1, 0, RGB(0, 0, 255));
  // Element 3 is the second pixel of the second row in memory, which is (1,0). Blue sits in the
  // low byte here, whereas a COLORREF has red there.
  EXPECT_EQ(0x000000FFu, static_cast<DWORD*>(bits)[3]);
  SelectObject(dc, old);
  DeleteObject(bm);
  DeleteDC(dc);
}

TEST_F(GdiTest, FontsKeepTheirRequest) {
  HFONT f = CreateFontA(-24, 0, 0, 0, FW_BOLD, 0, 1, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
  LOGFONTA lf{};
  ASSERT_EQ(static_cast<int>(sizeof lf), GetObjectA(f, sizeof lf, &lf));
  EXPECT_EQ(-24, lf.lfHeight);
  EXPECT_EQ(FW_BOLD, lf.lfWeight);
  EXPECT_EQ(1, lf.lfUnderline);
  EXPECT_STREQ("Tahoma", lf.lfFaceName);
  // Without a buffer the call returns the size that is needed.
  EXPECT_EQ(static_cast<int>(sizeof lf), GetObjectA(f, 0, nullptr));
  DeleteObject(f);
}
