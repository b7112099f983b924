// Drawing the images of an image list.
#include <gdi/draw.h>
#include <winbase.h>
#include <winerror.h>

#include "gdi/src/imagelist.h"
#include "gdi/src/surface.h"

using namespace tw::gdi;

namespace {

// Draws one image of a list onto a device context, pixel by pixel. ImageList_Draw forwards to
// ImageList_DrawEx, which settles size, colours and blending first, then picks an output for each
// pixel inside the surface from the mask and style. Blending goes through mix, which weights two
// colours in quarters.
std::uint32_t mix(std::uint32_t px, std::uint32_t with, int quarters) {
  auto channel = [&](int shift) {
    const unsigned a = (px >> shift) & 0xFF, b = (with >> shift) & 0xFF;
    // With a = 128, b = 255 and one quarter: (128 * 3 + 255) / 4 = 159.
    return ((a * (4 - quarters) + b * quarters) / 4) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

}  // namespace

BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle) {
  auto l = find_list(himl);
  if (!l) return FALSE;
  if (i < 0 || i >= l->count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto s = surface(hdcDst);
  if (!s) return FALSE;
  auto image = l->image_bm();
  auto mask = l->mask_bm();
  // dx and dy can only crop the image, never enlarge it.
  const int w = dx > 0 ? std::min(dx, l->cx) : l->cx;
  const int h = dy > 0 ? std::min(dy, l->cy) : l->cy;

  if (rgbBk == CLR_DEFAULT) rgbBk = l->bk;
  // Tested after CLR_DEFAULT is replaced, since the list's own background may be CLR_NONE.
  const bool fill_back = mask && !(fStyle & ILD_TRANSPARENT) && rgbBk != CLR_NONE;
  int quarters = fStyle & ILD_BLEND50 ? 2 : fStyle & ILD_BLEND25 ? 1 : 0;
  if (rgbFg == CLR_DEFAULT) rgbFg = GetSysColor(COLOR_HIGHLIGHT);
  if (rgbFg == CLR_NONE) quarters = 0;
  const std::uint32_t back = to_pixel(rgbBk), fore = to_pixel(rgbFg);

  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      const int devx = x + px + s->ox, devy = y + py + s->oy;
      if (!s->inside(devx, devy)) continue;
      const std::uint32_t ipx = image->at(i * l->cx + px, py);
      const bool clear = mask && mask->at(i * l->cx + px, py) != 0;
      std::uint32_t out;
      if (fStyle & ILD_MASK) {
        out = clear ? 0xFFFFFFu : 0u;
      } else if ((fStyle & ILD_IMAGE) || !clear) {
        // Only opaque pixels are blended; ILD_IMAGE shows transparent ones as stored.
        out = quarters && !clear ? mix(ipx, fore, quarters) : ipx;
      } else if (fill_back) {
        out = back | ipx;
      } else {
        out = s->bm->at(devx, devy) | ipx;  // destination AND white mask, OR image
      }
      s->put(devx, devy, out);
    }
  }
  return TRUE;
}

// Zero sizes select the whole image.
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
  return ImageList_DrawEx(himl, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}
