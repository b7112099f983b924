// Bitmaps loaded from .bmp files of each bit depth, and damaged files refused.
#include "gdi_fixture.h"

using namespace gdi_test;
using tw::testing::BmpFixture;

namespace {

// Builds small .bmp images in memory, writes them to a temporary folder and loads them through
// LoadImageA, then compares pixels or the error code. The fixture function describes a 3 x 2 image
// for a bit depth and row order, and MakeBmp turns that into bytes. The refusal test starts from
// one good 8 bpp file and changes a single property per case. Files are written through the
// folder's linux_of path and loaded through its win path.
constexpr COLORREF kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

// 3 x 2 pixels: red green blue / white black magenta.
const std::vector<COLORREF> kExpected = {kRed, kGreen, kBlue, kWhite, kBlack, kMagenta};

// Describes the same 3 x 2 image for the requested depth. Up to 8 bpp the pixels are palette
// indices; above that they are the colours themselves. The 1 bpp image differs because its palette
// holds two entries, so expected_for has to be changed together with it.
BmpFixture fixture(int bpp, bool top_down) {
  BmpFixture f;
  f.width = 3;
  f.height = 2;
  f.bpp = bpp;
  f.top_down = top_down;
  if (bpp == 1) {
    // Two colours only: a checker of black and white.
    f.palette = {kBlack, kWhite};
    // Index 1 is white, so the checker starts with white at the top left.
    f.pixels = {1, 0, 1, 0, 1, 0};
  } else if (bpp <= 8) {
    f.palette = {kRed, kGreen, kBlue, kWhite, kBlack, kMagenta};
    f.pixels = {0, 1, 2, 3, 4, 5};
  } else {
    f.pixels.assign(kExpected.begin(), kExpected.end());
  }
  return f;
}

std::vector<COLORREF> expected_for(int bpp) {
  if (bpp == 1) return {kWhite, kBlack, kWhite, kBlack, kWhite, kBlack};
  return kExpected;
}

}  // namespace

TEST_F(GdiTest, LoadsEachBitDepth) {
  struct Case {
    const char* name;
    int bpp;
    bool top_down;
  };
  const Case cases[] = {{"1 bpp", 1, false},  {"4 bpp", 4, false},  {"8 bpp", 8, false},
                        {"24 bpp", 24, false}, {"32 bpp", 32, false}, {"8 bpp top-down", 8, true},
                        {"24 bpp top-down", 24, true}};
  tw::testing::TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(tw::testing::WriteBytes(dir.linux_of("a.bmp"), tw::testing::MakeBmp(fixture(c.bpp, c.top_down))));
    HBITMAP bm = static_cast<HBITMAP>(LoadImageA(nullptr, dir.win("a.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(nullptr, bm);
    const auto want = expected_for(c.bpp);
    // Pixels are listed row by row from the top: i = 4 is x = 1, y = 1, the black one. Top-down
    // and bottom-up files must give the same order.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(want[i], tw::testing::BitmapPixel(bm, i % 3, i / 3)) << "pixel " << i;
    BITMAP info{};
    GetObjectA(bm, sizeof info, &info);
    EXPECT_EQ(3, info.bmWidth);
    EXPECT_EQ(2, info.bmHeight);
    // The loaded bitmap has 32 bits per pixel whatever the depth of the file.
    EXPECT_EQ(32, info.bmBitsPixel);
    DeleteObject(bm);
  }
}

TEST_F(GdiTest, LoadScalesToTheAskedSize) {
  tw::testing::TempFolder dir;
  tw::testing::WriteBytes(dir.linux_of("a.bmp"), tw::testing::MakeBmp(fixture(24, false)));
  HBITMAP bm = static_cast<HBITMAP>(
      LoadImageA(nullptr, dir.win("a.bmp").c_str(), IMAGE_BITMAP, 6, 4, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  ASSERT_NE(nullptr, bm);
  EXPECT_EQ(6, tw::testing::BitmapSize(bm).cx);
  // Doubling 3 x 2 to 6 x 4 turns a source pixel into a 2 x 2 block: (1,1) comes from (0,0), and
  // (5,3) from (2,1).
  EXPECT_EQ(kRed, tw::testing::BitmapPixel(bm, 1, 1));
  EXPECT_EQ(kMagenta, tw::testing::BitmapPixel(bm, 5, 3));
  DIBSECTION ds{};
  // GetObjectA fills a whole DIBSECTION because the load asked for a DIB section.
  EXPECT_EQ(static_cast<int>(sizeof ds), GetObjectA(bm, sizeof ds, &ds));
  EXPECT_NE(nullptr, ds.dsBm.bmBits);
  DeleteObject(bm);
}

TEST_F(GdiTest, DamagedFilesAreRefused) {
  const std::vector<std::uint8_t> good = tw::testing::MakeBmp(fixture(8, false));
  // The vector is taken by value, so good stays intact for the next case. Bytes go in
  // little-endian order: 257 becomes 01 01 00 00.
  auto put32 = [](std::vector<std::uint8_t> b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
  };
  auto put16 = [](std::vector<std::uint8_t> b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
    return b;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // Offsets count from the start of the file: a 14-byte file header, then the info header with
  // width at 18, height at 22, planes at 26, depth at 28, compression at 30 and palette size at
  // 46. A height of 0x80000000 is the lowest signed value and has no positive counterpart, and 257
  // colours exceed the 256 an 8-bit index can reach.
  const Case cases[] = {
      {"empty", {}},
      {"not a bitmap", put16(good, 0, 0x4141)},
      {"truncated pixels", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
      {"zero width", put32(good, 18, 0)},
      {"negative width", put32(good, 18, 0xFFFFFFFFu)},
      {"huge height", put32(good, 22, 0x7FFFFFFF)},
      {"huge top-down height", put32(good, 22, 0x80000000u)},
      {"16 bpp", put16(good, 28, 16)},
      {"run-length compressed", put32(good, 30, BI_RLE8)},
      {"two planes", put16(good, 26, 2)},
      {"palette larger than the depth", put32(good, 46, 257)},
      {"pixel offset past the end", put32(good, 10, 0x7FFFFFF0)},
      {"pixel offset inside the header", put32(good, 10, 20)},
      {"unknown header size", put32(good, 14, 41)},
  };
  tw::testing::TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(tw::testing::DecodeBmpBytes(c.bytes.data(), c.bytes.size(), nullptr, nullptr));
    tw::testing::WriteBytes(dir.linux_of("bad.bmp"), c.bytes);
    // Cleared after the file is written, so an error left from the previous case cannot satisfy
    // the check below.
    SetLastError(0);
    EXPECT_EQ(nullptr, LoadImageA(nullptr, dir.win("bad.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATA), GetLastError());
  }
  SetLastError(0);
  EXPECT_EQ(nullptr, LoadImageA(nullptr, dir.win("missing.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
}

TEST_F(GdiTest, OutOfPaletteIndicesReadAsBlack) {
  BmpFixture f = fixture(8, false);
  f.palette.resize(2);  // indices 2..5 now point past it
  const auto bytes = tw::testing::MakeBmp(f);
  tw::testing::TempFolder dir;
  tw::testing::WriteBytes(dir.linux_of("a.bmp"), bytes);
  HBITMAP bm = static_cast<HBITMAP>(LoadImageA(nullptr, dir.win("a.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(nullptr, bm);
  EXPECT_EQ(kGreen, tw::testing::BitmapPixel(bm, 1, 0));
  // Pixel 2 holds index 2, past the two remaining entries; it reads as black and the load still
  // succeeds.
  EXPECT_EQ(kBlack, tw::testing::BitmapPixel(bm, 2, 0));
  DeleteObject(bm);
}
