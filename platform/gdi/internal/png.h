#pragma once
// The layer's PNG writer: 8-bit RGB images in stored (uncompressed) deflate
// blocks, so no compression library is needed. Used for window snapshots and
// by the test driver's image files.
#include <cstddef>
#include <cstdint>
#include <string>

#include <wintypes.h>

namespace tw::gdi {

// CRC-32 as PNG chunks carry it (the zlib polynomial).
std::uint32_t png_crc32(const std::uint8_t* data, std::size_t size);

// The PNG file of a width x height image whose pixel (x, y) is
// pixel(x, y) as a COLORREF. Empty for a non-positive size.
template <typename PixelAt>
std::string encode_png(int width, int height, PixelAt pixel);

// Rows of RGB bytes, each led by its filter byte (0), as PNG's IDAT wants
// them before the zlib wrapping; encode_png_rows finishes the file.
std::string encode_png_rows(int width, int height, const std::string& rows);

template <typename PixelAt>
std::string encode_png(int width, int height, PixelAt pixel) {
  if (width <= 0 || height <= 0) return {};
  std::string rows;
  rows.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y) {
    rows.push_back('\0');
    for (int x = 0; x < width; ++x) {
      const COLORREF c = pixel(x, y);
      rows.push_back(static_cast<char>(c & 0xFF));
      rows.push_back(static_cast<char>((c >> 8) & 0xFF));
      rows.push_back(static_cast<char>((c >> 16) & 0xFF));
    }
  }
  return encode_png_rows(width, height, rows);
}

}  // namespace tw::gdi
