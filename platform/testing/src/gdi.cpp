// Test driver for drawing: pixel readers, PNG and BMP writers.
#include "platform/testing/gdi.h"

#include <fstream>

#include "gdi/src/bmp.h"
#include "gdi/src/objects.h"

namespace tw::testing {
namespace {

std::shared_ptr<gdi::Bitmap> bitmap(HBITMAP h) { return gdi::find_as<gdi::Bitmap>(h, OBJ_BITMAP); }

void be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}
void le16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void le32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  le16(out, v & 0xFFFF);
  le16(out, v >> 16);
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  be32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  be32(out, PngCrc32(out.data() + start, out.size() - start));
}

}  // namespace

COLORREF BitmapPixel(HBITMAP h, int x, int y) {
  auto b = bitmap(h);
  if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return CLR_INVALID;
  return gdi::to_colorref(b->at(x, y));
}

SIZE BitmapSize(HBITMAP h) {
  auto b = bitmap(h);
  return b ? SIZE{b->width, b->height} : SIZE{0, 0};
}

HBITMAP DcBitmap(HDC hdc) { return static_cast<HBITMAP>(GetCurrentObject(hdc, OBJ_BITMAP)); }

std::string BitmapArt(HBITMAP h, RECT r, std::initializer_list<std::pair<COLORREF, char>> legend) {
  auto b = bitmap(h);
  if (!b) return {};
  std::string out;
  for (int y = std::max(0, static_cast<int>(r.top)); y < std::min(b->height, static_cast<int>(r.bottom)); ++y) {
    if (!out.empty()) out += '\n';
    for (int x = std::max(0, static_cast<int>(r.left)); x < std::min(b->width, static_cast<int>(r.right)); ++x) {
      const COLORREF c = gdi::to_colorref(b->at(x, y));
      char ch = '?';
      for (const auto& [colour, mark] : legend)
        if ((colour & 0xFFFFFF) == c) ch = mark;
      out += ch;
    }
  }
  return out;
}

std::uint32_t PngCrc32(const std::uint8_t* data, std::size_t size) {
  static const auto table = [] {
    std::vector<std::uint32_t> t(256);
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<COLORREF>& pixels) {
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < width; ++x) {
      const COLORREF c = pixels[static_cast<std::size_t>(y) * width + x];
      raw.push_back(GetRValue(c));
      raw.push_back(GetGValue(c));
      raw.push_back(GetBValue(c));
    }
  }
  // zlib stream of stored blocks.
  std::vector<std::uint8_t> z{0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    z.push_back(at + n == raw.size() ? 1 : 0);
    le16(z, static_cast<std::uint32_t>(n));
    le16(z, static_cast<std::uint32_t>(~n & 0xFFFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  be32(z, b << 16 | a);

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  be32(ihdr, static_cast<std::uint32_t>(width));
  be32(ihdr, static_cast<std::uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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

std::vector<std::uint8_t> MakeBmp(const BmpFixture& bmp) {
  const int bpp = bmp.bpp;
  const std::uint32_t stride = ((static_cast<std::uint32_t>(bmp.width) * bpp + 31) / 32) * 4;
  const std::uint32_t palette_size = static_cast<std::uint32_t>(bmp.palette.size()) * 4;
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
        row[bit / 8] |= static_cast<std::uint8_t>((v & ((1u << bpp) - 1)) << (8 - bpp - bit % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

bool DecodeBmpBytes(const std::uint8_t* data, std::size_t size, int* width, int* height) {
  auto img = gdi::decode_bmp(std::span<const std::uint8_t>(data, size));
  if (!img) return false;
  if (width) *width = img->width;
  if (height) *height = img->height;
  return true;
}

std::size_t GdiObjectCount() { return gdi::object_count(); }

}  // namespace tw::testing
