// Pixels, lines, rectangles, polygons and edges.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gdi/src/surface.h"

using namespace tw::gdi;

namespace {

// A nib of the pen's width centred on the point (device units).
void plot(Surface& s, int x, int y, int width, std::uint32_t px) {
  if (width <= 1) {
    s.put(x, y, px);
    return;
  }
  // An even width leans to the left and top: width 3 covers x - 1 to x + 1, width 4 covers x - 2
  // to x + 1.
  const int lo = -(width / 2);
  s.fill(RECT{x + lo, y + lo, x + lo + width, y + lo + width}, px);
}

// Bresenham from (x0,y0) towards (x1,y1), the end point excluded. A line
// that misses the clip is skipped, and one stops once it has left the clip
// (a segment crosses a rectangle once); a line that starts far outside still
// walks up to the clip.
void line(Surface& s, int x0, int y0, int x1, int y1, int width, std::uint32_t px) {
  // Half the nib plus one pixel of margin, so a thick line whose centre lies just outside the clip
  // is still drawn.
  const int reach = width / 2 + 1;
  if (std::max(x0, x1) + reach < s.clip.left || std::min(x0, x1) - reach >= s.clip.right ||
      std::max(y0, y1) + reach < s.clip.top || std::min(y0, y1) - reach >= s.clip.bottom)
    return;
  // Widened before subtracting, so far apart end points do not overflow. dy is kept negative,
  // which lets one error term serve both axes.
  const long long dx = std::llabs(static_cast<long long>(x1) - x0), dy = -std::llabs(static_cast<long long>(y1) - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  long long err = dx + dy;
  bool was_inside = false;
  // Equal end points draw nothing. From (0,0) to (3,1), dx = 3, dy = -1 and err starts at 2; the
  // loop plots (0,0), (1,0) and (2,1), then stops on reaching (3,1).
  while (x0 != x1 || y0 != y1) {
    const bool near = x0 + reach >= s.clip.left && x0 - reach < s.clip.right && y0 + reach >= s.clip.top &&
                      y0 - reach < s.clip.bottom;
    if (near) was_inside = true;
    else if (was_inside) break;
    plot(s, x0, y0, width, px);
    // Both tests use the same e2, taken before err changes, so one pass can step in x and y
    // together.
    const long long e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

}  // namespace

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  auto s = surface(hdc);
  if (!s) return CLR_INVALID;
  x += s->ox;
  y += s->oy;
  if (!s->inside(x, y)) return CLR_INVALID;
  s->put(x, y, to_pixel(color));
  // Reads the pixel back, so a monochrome bitmap returns the black or white it stored and not the
  // colour asked for.
  return to_colorref(s->bm->at(x, y));
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  auto s = surface(hdc);
  if (!s) return CLR_INVALID;
  x += s->ox;
  y += s->oy;
  return s->inside(x, y) ? to_colorref(s->bm->at(x, y)) : CLR_INVALID;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  auto dc = find_dc(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->s.pos;
  // The position is kept in logical units; LineTo adds the offset when it draws.
  dc->s.pos = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  auto s = surface(hdc);
  if (!s) return FALSE;
  int width = 1;
  if (auto px = pen_pixel(*s->dc, &width)) {
    const POINT p = s->dc->s.pos;
    line(*s, p.x + s->ox, p.y + s->oy, x + s->ox, y + s->oy, width, *px);
  }
  // The position moves even when a null pen draws nothing.
  s->dc->s.pos = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  POINT saved{};
  if (!MoveToEx(hdc, points[0].x, points[0].y, &saved)) return FALSE;
  // LineTo leaves out its end point, so each joint is drawn by the segment that starts there, and
  // the last point of the polyline stays undrawn.
  for (int i = 1; i < count; ++i) LineTo(hdc, points[i].x, points[i].y);
  // LineTo has moved the current position, which this call must leave as it was.
  MoveToEx(hdc, saved.x, saved.y, nullptr);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  auto s = surface(hdc);
  if (!s) return FALSE;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  RECT r = s->to_device(RECT{left, top, right, bottom});
  int width = 1;
  const auto pen = pen_pixel(*s->dc, &width);
  const auto brush = brush_pixel(*s->dc, static_cast<HBRUSH>(s->dc->s.brush));
  if (!pen) {
    // Without an outline the fill stops one pixel short at the right and bottom: a 10 x 10
    // rectangle fills 9 x 9 pixels.
    if (brush) s->fill(RECT{r.left, r.top, r.right - 1, r.bottom - 1}, *brush);
    return TRUE;
  }
  // The outline lies inside the rectangle, whatever the pen's width.
  const int w = std::min({width, (r.right - r.left + 1) / 2, (r.bottom - r.top + 1) / 2});
  // w is capped at half the shorter side, rounded up, so a thick pen cannot spill outside. For a
  // 10 x 4 rectangle and width 5, w is min(5, 5, 2) = 2 and the interior is empty.
  if (brush) s->fill(RECT{r.left + w, r.top + w, r.right - w, r.bottom - w}, *brush);
  s->fill(RECT{r.left, r.top, r.right, r.top + w}, *pen);
  s->fill(RECT{r.left, r.bottom - w, r.right, r.bottom}, *pen);
  s->fill(RECT{r.left, r.top, r.left + w, r.bottom}, *pen);
  s->fill(RECT{r.right - w, r.top, r.right, r.bottom}, *pen);
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  auto s = surface(hdc);
  if (!s || !points || count < 2) return FALSE;
  // A copy in device units serves both the fill and the outline; the caller's points are not
  // changed.
  std::vector<POINT> p(points, points + count);
  for (POINT& q : p) {
    q.x += s->ox;
    q.y += s->oy;
  }
  if (auto brush = brush_pixel(*s->dc, static_cast<HBRUSH>(s->dc->s.brush))) {
    // Even-odd scanlines through pixel centres; a pixel is inside when its
    // centre is.
    int ymin = p[0].y, ymax = p[0].y;
    for (const POINT& q : p) {
      ymin = std::min<int>(ymin, q.y);
      ymax = std::max<int>(ymax, q.y);
    }
    // Limits the scanlines to the clip, so a huge polygon costs no more rows than are visible.
    ymin = std::max<int>(ymin, s->clip.top);
    ymax = std::min<int>(ymax, s->clip.bottom);
    std::vector<double> xs;
    for (int y = ymin; y < ymax; ++y) {
      const double cy = y + 0.5;
      xs.clear();
      for (int i = 0; i < count; ++i) {
        const POINT a = p[i], b = p[(i + 1) % count];
        // cy lies halfway between whole numbers, so no vertex is ever on it. An edge counts only
        // when its ends are on opposite sides, which skips horizontal edges, keeps the divisor
        // below nonzero and gives an even number of crossings.
        if ((a.y <= cy) == (b.y <= cy)) continue;
        xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
      }
      std::sort(xs.begin(), xs.end());
      for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
        // The small bias gives a centre exactly on an edge to the span on its right. Crossings at
        // 2.5 and 5.5 give x0 = 2 and x1 = 5, so pixels 2 to 4 are filled and neighbouring
        // polygons do not overlap.
        const int x0 = static_cast<int>(xs[i] + 0.5 - 1e-9), x1 = static_cast<int>(xs[i + 1] + 0.5 - 1e-9);
        s->fill(RECT{x0, y, x1, y + 1}, *brush);
      }
    }
  }
  int width = 1;
  if (auto pen = pen_pixel(*s->dc, &width)) {
    // The modulo closes the outline from the last point to the first. It is drawn after the fill,
    // so the pen covers the border pixels.
    for (int i = 0; i < count; ++i) {
      const POINT a = p[i], b = p[(i + 1) % count];
      line(*s, a.x, a.y, b.x, b.y, width, *pen);
    }
  }
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  auto s = surface(hdc);
  if (!s || !rect) return 0;
  auto px = brush_pixel(*s->dc, brush);
  // A brush that paints nothing still counts as success; only a null handle fails.
  if (!px) return brush ? 1 : 0;
  s->fill(s->to_device(*rect), *px);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  auto s = surface(hdc);
  if (!s || !rect) return 0;
  auto px = brush_pixel(*s->dc, brush);
  const RECT r = s->to_device(*rect);
  // An empty rectangle is success with nothing drawn, while a brush without a colour returns 0.
  if (!px || r.left >= r.right || r.top >= r.bottom) return px ? 1 : 0;
  s->fill(RECT{r.left, r.top, r.right, r.top + 1}, *px);
  s->fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, *px);
  s->fill(RECT{r.left, r.top, r.left + 1, r.bottom}, *px);
  s->fill(RECT{r.right - 1, r.top, r.right, r.bottom}, *px);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  auto s = surface(hdc);
  if (!s || !rect) return FALSE;
  const RECT r = s->to_device(*rect);
  // XOR with white restores the pixels when the call is repeated, and keeps a monochrome pixel
  // either black or white.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (s->inside(x, y)) s->bm->at(x, y) ^= 0xFFFFFF;
  return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  auto s = surface(hdc);
  if (!s || !rect) return FALSE;
  const RECT r = s->to_device(*rect);
  // The dots follow the parity of device coordinates, so a second call with the same rectangle and
  // offset flips the same pixels and erases the frame.
  auto flip = [&](int x, int y) {
    if (s->inside(x, y) && ((x + y) & 1) == 0) s->bm->at(x, y) ^= 0xFFFFFF;
  };
  for (int x = r.left; x < r.right; ++x) {
    flip(x, r.top);
    // In a rectangle one row high, top and bottom are the same row; flipping it twice would erase
    // it.
    if (r.bottom - 1 > r.top) flip(x, r.bottom - 1);
  }
  // The corner rows are left out because the loop above has already flipped them.
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    flip(r.left, y);
    if (r.right - 1 > r.left) flip(r.right - 1, y);
  }
  return TRUE;
}

namespace {

// One ring of an edge: top-left lines first, then bottom-right lines, which
// take the two corners the rings share.
void ring(Surface& s, const RECT& r, UINT flags, std::uint32_t tl, std::uint32_t br) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  if (flags & BF_LEFT) s.fill(RECT{r.left, r.top, r.left + 1, r.bottom}, tl);
  if (flags & BF_TOP) s.fill(RECT{r.left, r.top, r.right, r.top + 1}, tl);
  if (flags & BF_RIGHT) s.fill(RECT{r.right - 1, r.top, r.right, r.bottom}, br);
  if (flags & BF_BOTTOM) s.fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
}

std::uint32_t sys(int index) { return to_pixel(GetSysColor(index)); }

}  // namespace

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  auto s = surface(hdc);
  if (!s || !rect) return FALSE;
  RECT r = s->to_device(*rect);
  const UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
  // Moves in only the sides that are drawn, so the inner ring and the middle reach the full edge
  // on the others.
  auto shrink = [&](RECT& q) {
    if (flags & BF_LEFT) ++q.left;
    if (flags & BF_TOP) ++q.top;
    if (flags & BF_RIGHT) --q.right;
    if (flags & BF_BOTTOM) --q.bottom;
  };
  const std::uint32_t mono = flags & BF_MONO ? 0u : sys(COLOR_3DSHADOW);
  if (outer) {
    if (flags & (BF_FLAT | BF_MONO)) ring(*s, r, flags, mono, mono);
    else if (outer == BDR_RAISEDOUTER) ring(*s, r, flags, sys(COLOR_3DLIGHT), sys(COLOR_3DDKSHADOW));
    else ring(*s, r, flags, sys(COLOR_3DSHADOW), sys(COLOR_3DHILIGHT));
    shrink(r);
  }
  if (inner) {
    const std::uint32_t flat = flags & BF_MONO ? 0xFFFFFFu : sys(COLOR_3DFACE);
    if (flags & (BF_FLAT | BF_MONO)) ring(*s, r, flags, flat, flat);
    else if (inner == BDR_RAISEDINNER) ring(*s, r, flags, sys(COLOR_3DHILIGHT), sys(COLOR_3DSHADOW));
    else ring(*s, r, flags, sys(COLOR_3DDKSHADOW), sys(COLOR_3DLIGHT));
    shrink(r);
  }
  // Fills what the rings left: with both rings on all four sides, (0,0,10,10) leaves (2,2,8,8).
  if (flags & BF_MIDDLE) s->fill(r, flags & BF_MONO ? 0xFFFFFFu : sys(COLOR_3DFACE));
  // Hands the remaining rectangle back in logical units, so the offset is taken off again.
  if (flags & BF_ADJUST) *rect = RECT{r.left - s->ox, r.top - s->oy, r.right - s->ox, r.bottom - s->oy};
  return TRUE;
}
