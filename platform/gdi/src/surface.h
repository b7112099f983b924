#pragma once
// What a drawing call needs from a context: the bitmap it draws into, the
// clip in device units and the logical-to-device offset.
#include <algorithm>
#include <optional>

#include "gdi/internal/objects.h"

namespace tw::gdi {

struct Surface {
  std::shared_ptr<Dc> dc;
  std::shared_ptr<Bitmap> bm;
  RECT clip{};  // device units, inside the bitmap
  int ox = 0, oy = 0;  // device = logical + (ox, oy)

  bool inside(int x, int y) const { return x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom; }
  // Device coordinates; ignores pixels outside the clip.
  void put(int x, int y, std::uint32_t px) {
    if (inside(x, y)) bm->at(x, y) = bm->bpp == 1 ? to_mono(px) : px;
  }
  // Mixes px over the pixel by coverage a (255: px itself), each channel
  // apart, the top byte left 0.
  void blend(int x, int y, std::uint32_t px, unsigned a) {
    if (!a || !inside(x, y)) return;
    std::uint32_t& d = bm->at(x, y);
    std::uint32_t out = px;
    if (a < 255) {
      out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned dst = (d >> shift) & 0xFF, src = (px >> shift) & 0xFF;
        out |= ((dst * (255 - a) + src * a + 127) / 255) << shift;
      }
    }
    d = bm->bpp == 1 ? to_mono(out) : out;
  }
  void fill(RECT r, std::uint32_t px) {
    r.left = std::max(r.left, clip.left);
    r.top = std::max(r.top, clip.top);
    r.right = std::min(r.right, clip.right);
    r.bottom = std::min(r.bottom, clip.bottom);
    if (bm->bpp == 1) px = to_mono(px);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) bm->at(x, y) = px;
  }
  RECT to_device(const RECT& r) const { return RECT{r.left + ox, r.top + oy, r.right + ox, r.bottom + oy}; }
};

// nullopt when hdc is not a context.
std::optional<Surface> surface(HDC hdc);

// The brush as a pixel colour; nullopt for a null brush. A brush value of a
// system colour index + 1 is that colour.
std::optional<std::uint32_t> brush_pixel(const Dc& dc, HBRUSH brush);
// The selected pen; nullopt for a null pen. width receives its width.
std::optional<std::uint32_t> pen_pixel(const Dc& dc, int* width);

}  // namespace tw::gdi
