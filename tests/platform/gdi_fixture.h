#pragma once
// A memory context drawing into a 32-bpp bitmap, for the drawing tests.
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/gdi.h"

namespace gdi_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGray = RGB(128, 128, 128);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

struct Canvas {
  Canvas(int width, int height, COLORREF fill = kWhite) {
    dc = CreateCompatibleDC(nullptr);
    bm = CreateCompatibleBitmap(dc, width, height);  // monochrome: the context still holds its 1x1 bitmap
    DeleteObject(bm);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, nullptr, nullptr, 0);
    old = SelectObject(dc, bm);
    RECT r{0, 0, width, height};
    HBRUSH b = CreateSolidBrush(fill);
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
  }
  COLORREF at(int x, int y) const { return tw::testing::BitmapPixel(bm, x, y); }
  std::string art(RECT r, COLORREF ink = kBlack) const {
    return tw::testing::BitmapArt(bm, r, {{kWhite, '.'}, {ink, '#'}});
  }
  HDC dc;
  HBITMAP bm;
  HGDIOBJ old;
};

// Fails the test on a gap of the layer it did not expect.
class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override { tw::testing::TakeFixmes(); }
  void TearDown() override { EXPECT_EQ(std::vector<std::string>{}, tw::testing::TakeFixmes()); }
};

}  // namespace gdi_test
