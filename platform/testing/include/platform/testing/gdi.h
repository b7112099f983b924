#pragma once
// Test driver for drawing: read pixels of bitmaps and contexts, print them
// as character art, write PNG files to look at, build .bmp files.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <wingdi.h>

namespace tw::testing {

// The colour at (x, y) of a bitmap, CLR_INVALID outside it or for a bad handle.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y);
// (0, 0) for a bad handle.
SIZE BitmapSize(HBITMAP bitmap);
// The bitmap a context draws into.
HBITMAP DcBitmap(HDC hdc);

// The pixels of rect (bitmap coordinates, clipped to it) as rows joined by
// '\n': each pixel is the character its colour has in the legend, '?' when
// the colour is not in it.
std::string BitmapArt(HBITMAP bitmap, RECT rect, std::initializer_list<std::pair<COLORREF, char>> legend);

// An 8-bit RGB PNG of width x height COLORREFs (top row first), made with
// stored deflate blocks.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<COLORREF>& pixels);
// Writes the bitmap as a PNG file at a Linux path. FALSE on a bad handle or
// a write failure.
bool WriteBitmapPng(HBITMAP bitmap, const std::string& path);
// CRC-32 of PNG chunks (for tests that check them).
std::uint32_t PngCrc32(const std::uint8_t* data, std::size_t size);

// A .bmp file: indices into palette for 1/4/8 bpp, COLORREFs for 24/32 bpp,
// top row first whatever the row order in the file.
struct BmpFixture {
  int width = 0;
  int height = 0;
  int bpp = 24;
  bool top_down = false;
  std::vector<COLORREF> palette;
  std::vector<DWORD> pixels;
};
std::vector<std::uint8_t> MakeBmp(const BmpFixture& bmp);
// Writes bytes to a Linux path; false on failure.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Decodes .bmp bytes as LoadImageA does; false when it would refuse them.
bool DecodeBmpBytes(const std::uint8_t* data, std::size_t size, int* width, int* height);

// GDI objects alive in the process, stock objects included.
std::size_t GdiObjectCount();

// Reads the font configuration again at the next text call (after
// FONTCONFIG_FILE changed) and matches every font anew.
void ReloadFonts();
// The font file that draws the first character of text (ANSI code page) in
// the context's font; empty when text is drawn in the built-in font.
std::string FontFileFor(HDC hdc, const char* text);

}  // namespace tw::testing
