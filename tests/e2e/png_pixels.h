#pragma once
// The pixels of a snapshot as the layer writes it: a PNG of 8-bit RGB rows
// without filters, in stored deflate blocks. Enough to look at a few pixels
// of what the program showed; anything else reads as no image.
#include <cstdint>
#include <string>

namespace tw::testing {

struct SnapshotImage {
  int width = 0, height = 0;
  std::string rows;  // height rows of (1 filter byte + 3 * width bytes)
  bool ok() const { return width > 0 && height > 0; }
  // 0xRRGGBB; -1 outside the image.
  long Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    const std::size_t at = static_cast<std::size_t>(y) * (1 + 3 * static_cast<std::size_t>(width)) + 1 + 3 * x;
    if (at + 2 >= rows.size()) return -1;
    const auto b = [&](std::size_t i) { return static_cast<long>(static_cast<unsigned char>(rows[i])); };
    return (b(at) << 16) | (b(at + 1) << 8) | b(at + 2);
  }
};

inline SnapshotImage ReadSnapshot(const std::string& png) {
  SnapshotImage image;
  auto be32 = [&](std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 3]));
  };
  if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1A\n", 8) != 0) return {};
  std::string z;
  int width = 0, height = 0;
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const std::uint32_t length = be32(at);
    const std::string type = png.substr(at + 4, 4);
    if (at + 12 + length > png.size()) return {};
    if (type == "IHDR" && length >= 10) {
      width = static_cast<int>(be32(at + 8));
      height = static_cast<int>(be32(at + 12));
      if (png[at + 16] != 8 || png[at + 17] != 2) return {};  // 8-bit RGB only
    } else if (type == "IDAT") {
      z += png.substr(at + 8, length);
    }
    at += 12 + length;
  }
  // The zlib header, then stored blocks: a header byte, LEN, NLEN, bytes.
  std::string rows;
  for (std::size_t at = 2; at + 5 <= z.size();) {
    const bool last = (z[at] & 1) != 0;
    if ((z[at] & 6) != 0) return {};  // compressed blocks are not ours
    const std::size_t n = static_cast<unsigned char>(z[at + 1]) | (static_cast<unsigned char>(z[at + 2]) << 8);
    if (at + 5 + n > z.size()) return {};
    rows += z.substr(at + 5, n);
    at += 5 + n;
    if (last) break;
  }
  if (rows.size() < static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width))) return {};
  image.width = width;
  image.height = height;
  image.rows = std::move(rows);
  return image;
}

}  // namespace tw::testing
