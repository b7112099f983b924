// Icons and cursors: loading from .ico/.cur files and the system's own,
// drawing through the mask, copies and icon info; resource lookup in a
// program without resources.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "gdi_fixture.h"
#include "platform/testing/base.h"

namespace {

using gdi_test::Canvas;
using gdi_test::kRed;
using gdi_test::kWhite;
using tw::testing::TempFolder;

// Writes the low byte first, as icon files store numbers: 40 becomes the bytes 28 00. Bits above
// the sixteenth are lost in the casts.
void put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
// The low half goes first, so 0xFFFF0000 becomes 00 00 FF FF: blue 0, green 0, red 255, alpha 255.
void put32(std::string& s, unsigned v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// A 4 x 4 32-bit icon (type 1) or cursor (type 2, hot spot 1,2): red,
// with the right half transparent.
std::string icon_file(int type) {
  // The image is built first because the directory entry needs its size: 40 bytes of header, 64 of
  // colour and 16 of mask make 120, and the whole file is 142 bytes.
  std::string image;
  put32(image, 40);
  put32(image, 4);
  put32(image, 8);  // twice the height: colour rows, then the mask
  put16(image, 1);
  put16(image, 32);
  // The unused header fields; these 24 bytes complete the 40 that the first field announces.
  for (int i = 0; i < 6; ++i) put32(image, 0);
  // The pixels in the right half are opaque red too, so only the mask can make them transparent.
  for (int i = 0; i < 16; ++i) put32(image, 0xFFFF0000);
  // Each mask row is padded to four bytes. Little-endian order puts 0x30 in the first byte, whose
  // top four bits are the four columns.
  for (int y = 0; y < 4; ++y) put32(image, 0x30);  // mask bits 0011: columns 2 and 3 transparent
  std::string file;
  put16(file, 0);
  put16(file, static_cast<unsigned>(type));
  put16(file, 1);
  // Width, height, colour count and a reserved byte. The braces make a string of four characters,
  // so the zeros do not end it.
  file += std::string{4, 4, 0, 0};
  put16(file, 1);
  // In a cursor's entry these two fields hold the hot spot, here 1 and 2; in an icon's they are
  // planes and bits per pixel.
  put16(file, type == 2 ? 2 : 32);
  put32(file, static_cast<unsigned>(image.size()));
  // Where the image starts: 6 bytes of header and one 16-byte directory entry.
  put32(file, 22);
  return file + image;
}

TEST(Icons, FileIconDrawsOnlyItsOpaquePixels) {
  TempFolder dir;
  dir.write("a.ico", icon_file(1));
  HICON icon = static_cast<HICON>(LoadImageA(nullptr, dir.win("a.ico").c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(icon, nullptr);
  Canvas canvas(8, 4);
  ASSERT_TRUE(DrawIconEx(canvas.dc, 1, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
  // Drawn at x = 1 in its own size, the icon fills columns 1 and 2; its transparent columns fall
  // on 3 and 4.
  EXPECT_EQ(canvas.art(RECT{0, 0, 8, 1}, kRed), ".##.....");
  // Doubled, the opaque half covers four columns.
  ASSERT_TRUE(DrawIconEx(canvas.dc, 0, 2, icon, 8, 2, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(canvas.art(RECT{0, 2, 8, 3}, kRed), "####....");
  EXPECT_TRUE(DestroyIcon(icon));
  // The first call ended the handle, so a second one must report failure.
  EXPECT_FALSE(DestroyIcon(icon));
}

TEST(Icons, InfoAndCopiesKeepPixelsMaskAndHotSpot) {
  TempFolder dir;
  dir.write("a.cur", icon_file(2));
  HCURSOR cursor =
      static_cast<HCURSOR>(LoadImageA(nullptr, dir.win("a.cur").c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(cursor, nullptr);
  HICON copy = CopyIcon(cursor);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, cursor);
  // The original goes before the copy is read, so the checks below fail if the copy still leans on
  // it.
  DestroyCursor(cursor);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(copy, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 1u);
  EXPECT_EQ(info.yHotspot, 2u);
  EXPECT_EQ(tw::testing::BitmapPixel(info.hbmColor, 0, 0), kRed);
  // A transparent pixel was red in the file but reads black here; its mask bit, checked below, is
  // white.
  EXPECT_EQ(tw::testing::BitmapPixel(info.hbmColor, 3, 0), RGB(0, 0, 0));
  EXPECT_EQ(tw::testing::BitmapPixel(info.hbmMask, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(tw::testing::BitmapPixel(info.hbmMask, 3, 0), kWhite);
  // The bitmaps make the same icon again.
  HICON again = CreateIconIndirect(&info);
  Canvas canvas(4, 1);
  DrawIconEx(canvas.dc, 0, 0, again, 0, 0, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(canvas.art(RECT{0, 0, 4, 1}, kRed), "##..");
  // GetIconInfo hands out new bitmaps that belong to the caller, and the icon made from them keeps
  // its own copies.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(again);
  DestroyIcon(copy);
}

TEST(Icons, FilesThatAreNotIconsFail) {
  struct Case {
    std::string_view name;
    std::string bytes;
    UINT type;
  };
  // Ten bytes end inside the 16-byte directory entry, and sixty end inside the 40-byte image
  // header that starts at 22.
  const Case cases[] = {
      {"empty", "", IMAGE_ICON},
      {"truncated directory", icon_file(1).substr(0, 10), IMAGE_ICON},
      {"truncated image", icon_file(1).substr(0, 60), IMAGE_ICON},
      {"a cursor asked for as an icon", icon_file(2), IMAGE_ICON},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("x.ico", c.bytes);
    EXPECT_EQ(LoadImageA(nullptr, dir.win("x.ico").c_str(), c.type, 0, 0, LR_LOADFROMFILE), nullptr);
  }
  EXPECT_EQ(LoadImageA(nullptr, dir.win("none.ico").c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(Icons, SystemIconsAndCursorsAreSharedAndDistinct) {
  HICON app = LoadIconA(nullptr, IDI_APPLICATION);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  HCURSOR beam = LoadCursorA(nullptr, IDC_IBEAM);
  ASSERT_NE(app, nullptr);
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(beam, nullptr);
  EXPECT_NE(arrow, beam);
  EXPECT_NE(static_cast<HICON>(arrow), app);
  EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), arrow);
  // The layer owns shared handles: destroying one leaves it usable.
  EXPECT_TRUE(DestroyCursor(arrow));
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(arrow, &info));
  EXPECT_FALSE(info.fIcon);
  // The cursor is shared, but the bitmaps from GetIconInfo still belong to the caller.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
}

TEST(ResourceLookup, AProgramWithoutResourcesFindsNothing) {
  // Cleared first, so that a nonzero error below can only come from the lookup.
  SetLastError(0);
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(164), RT_TOOLBAR), nullptr);
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(226)), nullptr);
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

}  // namespace
