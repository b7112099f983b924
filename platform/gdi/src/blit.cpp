// Block transfers with ternary raster operations, and mask-colour blits.
#include <algorithm>
#include <cstdlib>

#include <winbase.h>
#include <winerror.h>

#include "gdi/src/surface.h"

using namespace tw::gdi;

namespace {

// Bit i of the operation index is the result for pattern, source and
// destination bits p, s, d where i = p*4 + s*2 + d.
std::uint32_t rop3(BYTE index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    // Each set bit adds one product term. Index 0x88 has bits 3 and 7, giving (~p & s & d) | (p &
    // s & d), which is s & d.
    if (!(index >> i & 1)) continue;
    r |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
  }
  // The complements also set the top byte, which is not part of a pixel.
  return r & 0xFFFFFF;
}

// The source matters if flipping its bit changes the result, so index bits 0, 1, 4 and 5 are
// compared with bits 2, 3, 6 and 7. For 0xF0 the pairs are equal and the source is unused; for
// 0xCC they all differ.
bool uses_source(DWORD rop) { return (((rop >> 18) ^ (rop >> 16)) & 0x33) != 0; }

struct Span {
  long long x, w;  // normalised: w > 0
  bool mirrored;
};
// A negative extent runs back from x and includes it: x = 10, w = -3 becomes start 8, width 3,
// mirrored, covering 8 to 10.
Span span(long long x, long long w) { return w < 0 ? Span{x + w + 1, -w, true} : Span{x, w, false}; }

// Runs op(dst_x, dst_y, src_x, src_y) over the destination rectangle with
// nearest-pixel sampling of the source rectangle (device units).
// Only the part inside clip is visited, so a huge rectangle costs no more
// than the bitmap.
template <class Op>
void each(const RECT& clip, long long x, long long y, long long w, long long h, long long sx, long long sy,
          long long sw, long long sh, Op op) {
  const Span dx = span(x, w), dy = span(y, h), ux = span(sx, sw), uy = span(sy, sh);
  // Mirroring both source and destination cancels out.
  const bool mx = dx.mirrored != ux.mirrored, my = dy.mirrored != uy.mirrored;
  // Offsets count from the start of the whole destination span, not of the clip. A span starting
  // at -5 with clip top 0 begins at j = 5, so clipping does not shift the sampled image.
  const long long j0 = std::max(0LL, static_cast<long long>(clip.top) - dy.x);
  const long long j1 = std::min<long long>(dy.w, static_cast<long long>(clip.bottom) - dy.x);
  const long long i0 = std::max(0LL, static_cast<long long>(clip.left) - dx.x);
  const long long i1 = std::min<long long>(dx.w, static_cast<long long>(clip.right) - dx.x);
  for (long long j = j0; j < j1; ++j) {
    long long v = j * uy.w / dy.w;
    if (my) v = uy.w - 1 - v;
    for (long long i = i0; i < i1; ++i) {
      // Stretching 2 pixels to 4 reads 0, 0, 1, 1, and shrinking 4 to 2 reads 0, 2. The callers
      // return early on zero sizes, which would divide by zero here.
      long long u = i * ux.w / dx.w;
      if (mx) u = ux.w - 1 - u;
      op(static_cast<int>(dx.x + i), static_cast<int>(dy.x + j), ux.x + u, uy.x + v);
    }
  }
}

BOOL blit(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  auto d = surface(dst);
  if (!d) return FALSE;
  std::optional<Surface> s;
  // The source context is resolved only when the operation reads it, so PatBlt can pass null.
  if (uses_source(rop)) {
    s = surface(src);
    if (!s) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  if (w == 0 || h == 0 || (s && (sw == 0 || sh == 0))) return TRUE;
  // A brush without a colour counts as pattern 0.
  const std::uint32_t pat = brush_pixel(*d->dc, static_cast<HBRUSH>(d->dc->s.brush)).value_or(0);
  const BYTE index = static_cast<BYTE>(rop >> 16);
  // A monochrome source takes the destination's colours: set pixels become its background colour,
  // clear ones its text colour. The other way round, source pixels equal to the source context's
  // background colour become white and the rest black.
  const bool mono_to_colour = s && s->bm->bpp == 1 && d->bm->bpp != 1;
  const bool colour_to_mono = s && s->bm->bpp != 1 && d->bm->bpp == 1;
  const std::uint32_t fg = to_pixel(d->dc->s.text), bg = to_pixel(d->dc->s.bk);
  const std::uint32_t src_bk = s ? to_pixel(s->dc->s.bk) : 0;
  // Equal extents keep the mapping one to one and give both spans the same mirroring, even for
  // negative sizes.
  if (!s) {
    sx = sy = 0;
    sw = w;
    sh = h;
  }
  // Each rectangle of the clip apart: they are disjoint, so no pixel is
  // visited twice.
  d->each_rect([&](const RECT& clip) {
    // Widened before adding, so that extreme coordinates plus the origin offset cannot overflow an
    // int.
    each(clip, static_cast<long long>(x) + d->ox, static_cast<long long>(y) + d->oy, w, h,
         static_cast<long long>(sx) + (s ? s->ox : 0), static_cast<long long>(sy) + (s ? s->oy : 0), sw, sh,
         [&](int px, int py, long long qx, long long qy) {
           std::uint32_t sv = 0;
           if (s) {
             // Source pixels outside the source bitmap leave the destination alone.
             if (qx < 0 || qy < 0 || qx >= s->bm->width || qy >= s->bm->height) return;
             sv = s->bm->at(static_cast<int>(qx), static_cast<int>(qy));
             if (mono_to_colour) sv = sv ? bg : fg;
             else if (colour_to_mono) sv = sv == src_bk ? 0xFFFFFFu : 0u;
           }
           // A reference, so the operation sees the old destination value before it is replaced.
           std::uint32_t& dv = d->bm->at(px, py);
           const std::uint32_t r = index == 0xCC ? sv : rop3(index, pat, sv, dv);
           dv = d->bm->bpp == 1 ? to_mono(r) : r;
         });
  });
  return TRUE;
}

}  // namespace

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  if (uses_source(rop)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return blit(hdc, x, y, width, height, nullptr, 0, 0, width, height, rop);
}

// The source extent equals the destination extent, so pixels map one to one.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
  return blit(dst, x, y, width, height, src, sx, sy, width, height, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth,
                int sheight, DWORD rop) {
  return blit(dst, x, y, width, height, src, sx, sy, swidth, sheight, rop);
}

BOOL GdiTransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth,
                       int sheight, UINT transparent) {
  // Unlike blit, this refuses negative sizes, so mirroring never occurs here.
  auto d = surface(dst);
  auto s = surface(src);
  if (!d || !s || width < 0 || height < 0 || swidth < 0 || sheight < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (width == 0 || height == 0 || swidth == 0 || sheight == 0) return TRUE;
  const std::uint32_t key = to_pixel(transparent & 0xFFFFFF);
  d->each_rect([&](const RECT& clip) {
    each(clip, static_cast<long long>(x) + d->ox, static_cast<long long>(y) + d->oy, width, height,
         static_cast<long long>(sx) + s->ox, static_cast<long long>(sy) + s->oy, swidth, sheight,
         [&](int px, int py, long long qx, long long qy) {
           if (qx < 0 || qy < 0 || qx >= s->bm->width || qy >= s->bm->height) return;
           const std::uint32_t v = s->bm->at(static_cast<int>(qx), static_cast<int>(qy));
           // The match is exact and is made on the sampled source pixel, so no blended edge
           // colours arise when stretching.
           if (v != key) d->put(px, py, v);
         });
  });
  return TRUE;
}
