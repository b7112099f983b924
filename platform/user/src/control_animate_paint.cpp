// The animation control's picture: the current frame, centred (ACS_CENTER)
// or at the top-left; with ACS_TRANSPARENT the colour of the clip's first
// pixel lets the parent's background show.
#include <cstring>

#include <wingdi.h>
#include <user/paint.h>
#include <user/window.h>

#include "user/internal/control_animate.h"

namespace tw::user {

LRESULT animate_paint(HWND hwnd, const AviClip* clip, int frame, bool transparent) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return 0;
  RECT client{};
  GetClientRect(hwnd, &client);
  if (!transparent) FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (clip && frame >= 0 && frame < static_cast<int>(clip->frames.size())) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = clip->width;
    // A negative height makes the bitmap top-down, matching the row order in which the frames are
    // stored; a positive one would flip the picture.
    bmi.bmiHeader.biHeight = -clip->height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp && bits) {
      const auto& px = clip->frames[frame];
      // Rows of 32-bit pixels need no padding, so the whole frame goes over in one copy.
      std::memcpy(bits, px.data(), px.size() * sizeof(px[0]));
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, bmp);
      const bool centre = (GetWindowLongA(hwnd, GWL_STYLE) & ACS_CENTER) != 0;
      // A clip wider than the window gets a negative offset and is cropped on both sides: 100 -
      // 160 gives -30.
      const int x = centre ? (client.right - clip->width) / 2 : 0;
      const int y = centre ? (client.bottom - clip->height) / 2 : 0;
      if (transparent) {
        // The key comes from frame 0 whichever frame is drawn, so the transparent colour stays the
        // same throughout a play.
        const std::uint32_t key = clip->frames[0][0];
        const COLORREF colour = RGB((key >> 16) & 0xFF, (key >> 8) & 0xFF, key & 0xFF);
        GdiTransparentBlt(dc, x, y, clip->width, clip->height, mem, 0, 0, clip->width, clip->height, colour);
      } else {
        BitBlt(dc, x, y, clip->width, clip->height, mem, 0, 0, SRCCOPY);
      }
      // The bitmap has to be out of the memory context before it can be deleted.
      SelectObject(mem, old);
      DeleteDC(mem);
    }
    if (bmp) DeleteObject(bmp);
  }
  EndPaint(hwnd, &ps);
  return 0;
}

}  // namespace tw::user
