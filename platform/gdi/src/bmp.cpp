// The .bmp decoder. Every offset is checked against the buffer in 64-bit
// arithmetic before it is read.
#include "gdi/internal/bmp.h"

namespace tw::gdi {
namespace {

// Decodes an uncompressed .bmp held in memory into 0xRRGGBB pixels, top row first. decode_bmp
// reads the header, establishes that the palette and the pixel rows lie inside the buffer, and
// only then allocates and converts. The little-endian readers u16 and u32 do no checking
// themselves, so the caller must have established the range first. A file that fails a check gives
// an empty result, never a partial image.
std::uint32_t u16(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8;
}
std::uint32_t u32(std::span<const std::uint8_t> d, std::size_t at) {
  return u16(d, at) | u16(d, at + 2) << 16;
}

}  // namespace

std::optional<DecodedImage> decode_bmp(std::span<const std::uint8_t> d) {
  // These 26 bytes hold the file header and the smallest info header, so hsize can be read before
  // its value is known.
  if (d.size() < 14 + 12 || d[0] != 'B' || d[1] != 'M') return std::nullopt;
  const std::uint64_t off_bits = u32(d, 10);
  const std::uint32_t hsize = u32(d, 14);
  std::int64_t width, height;
  std::uint32_t planes, bpp, compression = 0, clr_used = 0;
  std::size_t palette_entry = 4;
  if (hsize == 12) {
    // This header stores 16-bit sizes and three-byte palette entries. clr_used stays 0, so a full
    // palette is expected.
    width = static_cast<std::int16_t>(u16(d, 18));
    height = static_cast<std::int16_t>(u16(d, 20));
    planes = u16(d, 22);
    bpp = u16(d, 24);
    palette_entry = 3;
  } else if (hsize == 40 || hsize == 52 || hsize == 56 || hsize == 108 || hsize == 124) {
    if (d.size() < 14 + static_cast<std::size_t>(hsize)) return std::nullopt;
    width = static_cast<std::int32_t>(u32(d, 18));
    height = static_cast<std::int32_t>(u32(d, 22));
    planes = u16(d, 26);
    bpp = u16(d, 28);
    compression = u32(d, 30);
    clr_used = u32(d, 46);
  } else {
    return std::nullopt;
  }
  const bool top_down = height < 0;
  // Done in 64 bits, where negating the lowest 32-bit height cannot overflow.
  if (top_down) height = -height;
  if (planes != 1 || compression != 0) return std::nullopt;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return std::nullopt;
  // The side limits are tested before the product, and together they bound the allocation and the
  // sums below.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || width * height > (1LL << 26))
    return std::nullopt;

  std::vector<std::uint32_t> palette;
  if (bpp <= 8) {
    const std::uint64_t max = 1u << bpp;
    // Zero means the full palette, 16 entries at 4 bpp. A larger count than the depth can index is
    // refused.
    const std::uint64_t n = clr_used == 0 ? max : clr_used;
    if (n > max) return std::nullopt;
    const std::uint64_t at = 14 + static_cast<std::uint64_t>(hsize);
    if (at + n * palette_entry > d.size()) return std::nullopt;
    for (std::uint64_t i = 0; i < n; ++i) {
      const std::size_t p = static_cast<std::size_t>(at + i * palette_entry);
      palette.push_back(static_cast<std::uint32_t>(d[p + 2]) << 16 | static_cast<std::uint32_t>(d[p + 1]) << 8 | d[p]);
    }
  }
  // Rows are padded to four bytes: 5 pixels at 24 bpp are 120 bits, and (120 + 31) / 32 * 4 gives
  // 16 bytes.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
  if (off_bits < 14 + static_cast<std::uint64_t>(hsize) || off_bits + stride * static_cast<std::uint64_t>(height) > d.size())
    return std::nullopt;

  DecodedImage img;
  img.width = static_cast<int>(width);
  img.height = static_cast<int>(height);
  img.px.resize(static_cast<std::size_t>(width * height));
  for (std::int64_t y = 0; y < height; ++y) {
    const std::int64_t file_row = top_down ? y : height - 1 - y;
    const std::uint8_t* row = d.data() + off_bits + stride * static_cast<std::uint64_t>(file_row);
    std::uint32_t* out = img.px.data() + y * width;
    for (std::int64_t x = 0; x < width; ++x) {
      std::uint32_t v;
      if (bpp == 24 || bpp == 32) {
        const std::uint8_t* p = row + x * (bpp / 8);
        // Bytes are stored blue, green, red; the fourth byte at 32 bpp is ignored.
        v = static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
      } else {
        const std::int64_t bit = x * bpp;
        // The leftmost pixel sits in the highest bits. At 4 bpp, x = 3 starts at bit 12, so it is
        // in byte 1 at shift 8 - 4 - 4 = 0.
        const unsigned shift = static_cast<unsigned>(8 - bpp - bit % 8);
        const unsigned index = (row[bit / 8] >> shift) & ((1u << bpp) - 1);
        // The palette may be shorter than the depth allows, so an index past its end reads as
        // black.
        v = index < palette.size() ? palette[index] : 0;
      }
      out[x] = v;
    }
  }
  return img;
}

}  // namespace tw::gdi
