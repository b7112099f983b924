#pragma once
// Small builders for the image-list tests: bitmaps written as one letter per
// pixel, and a canvas read back the same way.
#include <string>
#include <vector>

#include <windows.h>

#include "gdi_fixture.h"

namespace imagelist_test {

using gdi_test::Canvas;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kPink = RGB(255, 127, 127);  // red half mixed with white

inline COLORREF ColourOf(char c) {
  switch (c) {
    case 'R': return kRed;
    case 'B': return kBlue;
    case 'G': return kGreen;
    case 'M': return kMagenta;
    case 'Y': return kYellow;
    case 'W': return kWhite;
    case 'P': return kPink;
    default: return kBlack;
  }
}

// A 32-bpp bitmap of rows of letters (all rows as long as the first).
inline HBITMAP Pixels(std::initializer_list<const char*> rows) {
  std::vector<DWORD> bits;
  int width = 0;
  for (const char* row : rows) {
    width = static_cast<int>(std::string(row).size());
    for (const char* p = row; *p; ++p) {
      const COLORREF c = ColourOf(*p);
      bits.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
  }
  return CreateBitmap(width, static_cast<int>(rows.size()), 1, 32, bits.data());
}

// A row of pixels of a bitmap as letters.
inline std::string Row(HBITMAP bm, int y, int width) {
  return tw::testing::BitmapArt(bm, RECT{0, y, width, y + 1},
                                {{kRed, 'R'}, {kBlue, 'B'}, {kGreen, 'G'}, {kMagenta, 'M'}, {kYellow, 'Y'},
                                 {kBlack, 'K'}, {kWhite, 'W'}, {kPink, 'P'}});
}

}  // namespace imagelist_test
