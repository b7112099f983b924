#pragma once
// .bmp decoding from bytes: pure, bounded, never reads past the buffer.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tw::gdi {

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> px;  // 0x00RRGGBB, top row first
};

// BI_RGB files of 1, 4, 8, 24 or 32 bits with a BITMAPINFOHEADER (or a later
// header of 108/124 bytes, or the 12-byte core header). nullopt for anything
// malformed, truncated or larger than 16384 x 16384 / 64M pixels. Palette
// indices past the palette read as black.
std::optional<DecodedImage> decode_bmp(std::span<const std::uint8_t> data);

}  // namespace tw::gdi
