#pragma once
// What a drawing call needs from a context: the bitmap it draws into, the
// clip in device units and the logical-to-device offset.
#include <algorithm>
#include <optional>
#include <vector>

#include "gdi/internal/objects.h"

namespace tw::gdi {

struct Surface {
  std::shared_ptr<Dc> dc;
  std::shared_ptr<Bitmap> bm;
  // Device units, inside the bitmap. A clip of more than one rectangle (a
  // paint of a region in parts) is parts, disjoint, and clip their bound;
  // a clip of one rectangle leaves parts empty.
  RECT clip{};
  std::vector<RECT> parts;
  int ox = 0, oy = 0;  // device = logical + (ox, oy)

  bool inside(int x, int y) const {
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return false;
    if (parts.empty()) return true;
    for (const RECT& r : parts)
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
  }
  // The clip's rectangles, each one drawn apart.
  template <class F>
  void each_rect(F f) const {
    if (parts.empty()) f(clip);
    else
      for (const RECT& r : parts) f(r);
  }
  // The clip within r as well (device units).
  void narrow(const RECT& r) {
    auto cut = [&r](RECT& c) {
      c = RECT{std::max(c.left, r.left), std::max(c.top, r.top), std::min(c.right, r.right),
               std::min(c.bottom, r.bottom)};
      if (c.left > c.right) c.right = c.left;
      if (c.top > c.bottom) c.bottom = c.top;
    };
    cut(clip);
    if (parts.empty()) return;
    std::vector<RECT> kept;
    for (RECT c : parts) {
      cut(c);
      if (c.left < c.right && c.top < c.bottom) kept.push_back(c);
    }
    parts.clear();
    if (kept.empty()) {
      clip = RECT{clip.left, clip.top, clip.left, clip.top};
    } else {
      clip = kept[0];
      for (const RECT& k : kept)
        clip = RECT{std::min(clip.left, k.left), std::min(clip.top, k.top), std::max(clip.right, k.right),
                    std::max(clip.bottom, k.bottom)};
      if (kept.size() > 1) parts = std::move(kept);
    }
  }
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
    if (bm->bpp == 1) px = to_mono(px);
    each_rect([&](const RECT& c) {
      const LONG left = std::max(r.left, c.left), top = std::max(r.top, c.top), right = std::min(r.right, c.right),
                 bottom = std::min(r.bottom, c.bottom);
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) bm->at(x, y) = px;
    });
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
