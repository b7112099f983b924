// The rebar's picture: the face, the gripper, the etched line between
// bands, and a band's background bitmap tiled from the band's corner.
#include <cstdint>

#include "rebar_fixture.h"

namespace tw::testing {
namespace {

TEST_F(RebarTest, PaintsBandsInTheClassicLook) {
  HWND rebar = MakeRebar();
  ASSERT_TRUE(AddBand(rebar, {1, 0, nullptr, 20, 20, 100}));
  ASSERT_TRUE(AddBand(rebar, {2, 0, nullptr, 20, 20}));
  // Red, green / blue, white; rows top first.
  const std::uint32_t bits[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  HBITMAP tile = CreateBitmap(2, 2, 1, 32, bits);
  REBARBANDINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_BACKGROUND;
  info.hbmBack = tile;
  ASSERT_TRUE(SendMessageA(rebar, RB_SETBANDINFOA, 1, reinterpret_cast<LPARAM>(&info)));
  UpdateWindow(rebar);

  struct Case {
    const char* name;
    int x, y;
    COLORREF expected;
  };
  static constexpr Case kCases[] = {
      {"the face behind the first band", 50, 10, RGB(192, 192, 192)},
      {"the gripper's lit edge", 2, 5, RGB(255, 255, 255)},
      {"the gripper's shadow", 4, 5, RGB(128, 128, 128)},
      {"the etched line: shadow", 100, 10, RGB(128, 128, 128)},
      {"the etched line: light", 101, 10, RGB(255, 255, 255)},
      {"the tile's first pixel at the band's corner", 102, 0, RGB(255, 0, 0)},
      {"its second", 103, 0, RGB(0, 255, 0)},
      {"its second row", 102, 1, RGB(0, 0, 255)},
      {"a tile further on, past the gripper", 108, 2, RGB(255, 0, 0)},
  };
  HDC dc = GetDC(rebar);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, GetPixel(dc, c.x, c.y));
  }
  ReleaseDC(rebar, dc);
  DestroyWindow(rebar);
  DeleteObject(tile);
}

}  // namespace
}  // namespace tw::testing
