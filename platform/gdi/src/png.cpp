// PNG files with stored deflate blocks: the zlib header, blocks of at most
// 65535 bytes each with its length and its complement, the Adler-32 of the
// raw rows, and chunks checked by CRC-32.
#include "gdi/internal/png.h"

#include <algorithm>
#include <array>

namespace tw::gdi {
namespace {

void be32(std::string& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

void le16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

void chunk(std::string& out, const char* type, const std::string& data) {
  be32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  be32(out, png_crc32(bytes(out) + start, out.size() - start));
}

std::uint32_t adler32(const std::string& data) {
  std::uint32_t a = 1, b = 0;
  for (unsigned char v : data) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

}  // namespace

std::uint32_t png_crc32(const std::uint8_t* data, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string encode_png_rows(int width, int height, const std::string& rows) {
  if (width <= 0 || height <= 0) return {};
  std::string z{'\x78', '\x01'};
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(65535, rows.size() - at);
    z.push_back(at + n == rows.size() ? '\1' : '\0');  // the last block says so
    le16(z, static_cast<std::uint32_t>(n));
    le16(z, static_cast<std::uint32_t>(~n & 0xFFFF));
    z.append(rows, at, n);
    at += n;
  } while (at < rows.size());
  be32(z, adler32(rows));

  std::string out("\x89PNG\r\n\x1A\n", 8);
  std::string ihdr;
  be32(ihdr, static_cast<std::uint32_t>(width));
  be32(ihdr, static_cast<std::uint32_t>(height));
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  chunk(out, "IHDR", ihdr);
  chunk(out, "IDAT", z);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace tw::gdi
