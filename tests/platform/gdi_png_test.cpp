// The PNG writer of the test driver: a file a PNG reader accepts.
#include "gdi_fixture.h"

#include <fstream>

using namespace gdi_test;

namespace {

// Reads back PNG data with a small parser of its own and compares the decoded bytes with the
// pixels drawn. be32 reads the big-endian numbers, chunks splits the file and checks the
// checksums, and inflate_stored unpacks the image data, which it expects to be uncompressed. One
// test goes through a file on disk, the other encodes a larger image in memory.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | static_cast<std::uint32_t>(b[at + 1]) << 16 |
         static_cast<std::uint32_t>(b[at + 2]) << 8 | b[at + 3];
}

// One piece of the file without its length and checksum.
struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
};

// Walks the chunks, checking each CRC.
std::vector<Chunk> chunks(const std::vector<std::uint8_t>& png) {
  std::vector<Chunk> out;
  // Skips the 8-byte signature.
  std::size_t at = 8;
  // 12 is the size of a chunk without data: length, type and CRC at 4 bytes each.
  while (at + 12 <= png.size()) {
    const std::uint32_t n = be32(png, at);
    EXPECT_LE(at + 12 + n, png.size());
    // EXPECT_LE does not stop the function, so this break prevents reads past the end.
    if (at + 12 + n > png.size()) break;
    // The CRC covers the type and the data, hence n + 4, but not the length field.
    EXPECT_EQ(tw::testing::PngCrc32(png.data() + at + 4, n + 4), be32(png, at + 8 + n));
    out.push_back({std::string(png.begin() + at + 4, png.begin() + at + 8),
                   std::vector<std::uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + n)});
    at += 12 + n;
  }
  EXPECT_EQ(png.size(), at);
  return out;
}

// Undoes a zlib stream of stored blocks.
std::vector<std::uint8_t> inflate_stored(const std::vector<std::uint8_t>& z) {
  std::vector<std::uint8_t> out;
  // Two bytes of zlib header come before the first block.
  std::size_t at = 2;
  for (;;) {
    const bool last = z.at(at) & 1;
    // Block type 0 means stored; its length follows together with its complement, so five bytes
    // precede the data.
    EXPECT_EQ(0, (z[at] >> 1) & 3);
    const unsigned len = z.at(at + 1) | z.at(at + 2) << 8, nlen = z.at(at + 3) | z.at(at + 4) << 8;
    EXPECT_EQ(len, ~nlen & 0xFFFFu);
    out.insert(out.end(), z.begin() + at + 5, z.begin() + at + 5 + len);
    at += 5 + len;
    if (last) break;
  }
  // Adler-32 of the unpacked bytes: a single byte 5 gives a = 6 and b = 6. The stream ends with b
  // in the high half.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : out) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(b << 16 | a, be32(z, at));
  return out;
}

}  // namespace

TEST_F(GdiTest, PngHasSignatureHeaderAndThePixels) {
  Canvas canvas(3, 2);
  SetPixel(canvas.dc, 0, 0, kRed);
  SetPixel(canvas.dc, 2, 1, RGB(1, 2, 3));
  tw::testing::TempFolder dir;
  const std::string path = dir.linux_of("shot.png");
  ASSERT_TRUE(tw::testing::WriteBitmapPng(canvas.bm, path));
  std::ifstream f(path, std::ios::binary);
  const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ((std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}),
            std::vector<std::uint8_t>(png.begin(), png.begin() + 8));
  const auto cs = chunks(png);
  ASSERT_EQ(3u, cs.size());
  EXPECT_EQ("IHDR", cs[0].type);
  EXPECT_EQ("IDAT", cs[1].type);
  EXPECT_EQ("IEND", cs[2].type);
  EXPECT_EQ(3u, be32(cs[0].data, 0));
  EXPECT_EQ(2u, be32(cs[0].data, 4));
  // 8 bits per channel and colour type 2, which is RGB without alpha.
  EXPECT_EQ((std::vector<std::uint8_t>{8, 2, 0, 0, 0}), std::vector<std::uint8_t>(cs[0].data.begin() + 8, cs[0].data.end()));
  const std::vector<std::uint8_t> raw = inflate_stored(cs[1].data);
  // A row is a filter byte of 0 and three RGB pixels, 10 bytes in all.
  const std::vector<std::uint8_t> want = {0, 255, 0, 0, 255, 255, 255, 255, 255, 255,
                                          0, 255, 255, 255, 255, 255, 255, 1, 2, 3};
  EXPECT_EQ(want, raw);
}

TEST_F(GdiTest, LargePngSpansSeveralStoredBlocks) {
  std::vector<COLORREF> px(200 * 120, RGB(9, 8, 7));
  const auto png = tw::testing::EncodePng(200, 120, px);
  const auto cs = chunks(png);
  ASSERT_EQ(3u, cs.size());
  // 120 rows of 601 bytes make 72120, more than the 65535 a single stored block can hold.
  EXPECT_EQ(static_cast<std::size_t>(120 * (1 + 600)), inflate_stored(cs[1].data).size());
}
