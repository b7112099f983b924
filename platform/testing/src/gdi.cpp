// Test driver for drawing: pixel readers, PNG and BMP writers.
#include "platform/testing/gdi.h"

#include <fstream>

#include "gdi/internal/bmp.h"
#include "gdi/internal/fonts.h"
#include "gdi/internal/objects.h"
#include "gdi/internal/png.h"
#include "gdi/internal/text.h"

namespace tw::testing {
namespace {

// The shared pointer keeps the bitmap alive while a reader uses it, even if the handle is deleted
// meanwhile. Callers take null to mean that there is no such bitmap.
std::shared_ptr<gdi::Bitmap> bitmap(HBITMAP h) { return gdi::find_as<gdi::Bitmap>(h, OBJ_BITMAP); }

// Writes the low byte first, as BMP files need, whatever the host's byte order: 0x1234 becomes 34
// 12.
void le16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void le32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  le16(out, v & 0xFFFF);
  le16(out, v >> 16);
}

}  // namespace

COLORREF BitmapPixel(HBITMAP h, int x, int y) {
  auto b = bitmap(h);
  // CLR_INVALID has all bits set, so it cannot be mistaken for a 24-bit colour.
  if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
  return gdi::to_colorref(b->at(x, y));
}

SIZE BitmapSize(HBITMAP h) {
  auto b = bitmap(h);
  return b ? SIZE{b->width, b->height} : SIZE{0, 0};
}

HBITMAP DcBitmap(HDC hdc) { return static_cast<HBITMAP>(GetCurrentObject(hdc, OBJ_BITMAP)); }

// Draws the part of r that lies inside the bitmap as text, one character per pixel and one line
// per row. Colours missing from the legend show as a question mark.
std::string BitmapArt(HBITMAP h, RECT r, std::initializer_list<std::pair<COLORREF, char>> legend) {
  auto b = bitmap(h);
  if (!b) return {};
  std::string out;
  // Clipping both ranges keeps the pixel access in bounds: left -2 and right 3 give the three
  // columns 0 to 2. A rectangle wholly outside gives an empty string.
  for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(b->height, static_cast<int>(r.bottom)); ++y) {
    if (!out.empty()) out += '\n';
    for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(b->width, static_cast<int>(r.right)); ++x) {
      const COLORREF c = gdi::to_colorref(b->at(x, y));
      char ch = '?';
      // The loop does not stop at a match, so the last mark wins when a colour is listed twice.
      for (const auto& [colour, mark] : legend)
        if ((colour & 0xFFFFFF) == c) ch = mark;
      out += ch;
    }
  }
  return out;
}

std::uint32_t PngCrc32(const std::uint8_t* data, std::size_t size) { return gdi::png_crc32(data, size); }

// The pixels come row after row and must number width times height, as the index is not checked.
// At width 4, pixel (2,1) is entry 6.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<COLORREF>& pixels) {
  const std::string png = gdi::encode_png(
      width, height, [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; });
  return std::vector<std::uint8_t>(png.begin(), png.end());
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open makes the write fail too, so this one test covers both.
  return static_cast<bool>(f);
}

bool WriteBitmapPng(HBITMAP h, const std::string& path) {
  auto b = bitmap(h);
  if (!b) return false;
  std::vector<COLORREF> px;
  px.reserve(b->px.size());
  for (int y = 0; y < b->height; ++y)
    for (int x = 0; x < b->width; ++x) px.push_back(gdi::to_colorref(b->at(x, y)));
  return WriteBytes(path, EncodePng(b->width, b->height, px));
}

// Builds an uncompressed BMP: file header, info header, palette, rows. The fixture's pixels are
// read top row first in either case; top_down changes only the order of the stored rows and the
// sign of the height. Pixels are colours from 24 bits up and palette indices at 1, 4 or 8 bits.
std::vector<std::uint8_t> MakeBmp(const BmpFixture& bmp) {
  const int bpp = bmp.bpp;
  // Rows are padded to a multiple of 4 bytes. Five pixels at 24 bits make 120 bits, (120 + 31) /
  // 32 = 4 words, so 16 bytes hold 15 bytes of data.
  const std::uint32_t stride = ((static_cast<std::uint32_t>(bmp.width) * bpp + 31) / 32) * 4;
  const std::uint32_t palette_size = static_cast<std::uint32_t>(bmp.palette.size()) * 4;
  // The pixel data starts after both headers and the palette: two colours give 14 + 40 + 8 = 62.
  const std::uint32_t off = 14 + 40 + palette_size;
  const std::uint32_t image = stride * static_cast<std::uint32_t>(bmp.height);
  std::vector<std::uint8_t> out{'B', 'M'};
  le32(out, off + image);
  le32(out, 0);
  le32(out, off);
  le32(out, 40);
  le32(out, static_cast<std::uint32_t>(bmp.width));
  le32(out, static_cast<std::uint32_t>(bmp.top_down ? -bmp.height : bmp.height));
  le16(out, 1);
  le16(out, static_cast<std::uint32_t>(bpp));
  le32(out, BI_RGB);
  le32(out, image);
  le32(out, 2835);
  le32(out, 2835);
  le32(out, static_cast<std::uint32_t>(bmp.palette.size()));
  le32(out, 0);
  for (COLORREF c : bmp.palette) out.insert(out.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
  for (int i = 0; i < bmp.height; ++i) {
    // A bottom-up file begins with the last row, so height 3 takes y in the order 2, 1, 0.
    const int y = bmp.top_down ? i : bmp.height - 1 - i;
    std::vector<std::uint8_t> row(stride, 0);
    for (int x = 0; x < bmp.width; ++x) {
      const DWORD v = bmp.pixels[static_cast<std::size_t>(y) * bmp.width + x];
      if (bpp >= 24) {
        std::uint8_t* p = row.data() + x * (bpp / 8);
        p[0] = GetBValue(v);
        p[1] = GetGValue(v);
        p[2] = GetRValue(v);
      } else {
        const int bit = x * bpp;
        // The leftmost pixel takes the highest bits. At 4 bits, x = 1 starts at bit 4, so the
        // shift is 8 - 4 - 4 = 0 and it fills the low half of byte 0. The mask keeps an oversized
        // index out of its neighbour's bits.
        row[bit / 8] |= static_cast<std::uint8_t>((v & ((1u << bpp) - 1)) << (8 - bpp - bit % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// Either output pointer may be null, and neither is written when decoding fails.
bool DecodeBmpBytes(const std::uint8_t* data, std::size_t size, int* width, int* height) {
  auto img = gdi::decode_bmp(std::span<const std::uint8_t>(data, size));
  if (!img) return false;
  if (width) *width = img->width;
  if (height) *height = img->height;
  return true;
}

std::size_t GdiObjectCount() { return gdi::object_count(); }

void ReloadFonts() { gdi::fonts::reload(); }

std::string FontFileFor(HDC hdc, const char* text) { return text ? gdi::font_file_for(hdc, text) : std::string(); }

}  // namespace tw::testing
