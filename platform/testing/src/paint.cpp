// Test driver of painting: reads the surfaces of top-level windows.
#include "platform/testing/paint.h"

#include <algorithm>
#include <vector>

#include "gdi/internal/objects.h"
#include "platform/testing/gdi.h"
#include "user/internal/paint.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"

namespace tw::testing {
namespace {

using tw::user::Window;

// The top-level window's surface and where the client area of hwnd sits in it.
HBITMAP client_surface(HWND hwnd, POINT* origin, RECT* client) {
  auto w = tw::user::find_window(hwnd);
  // On this early return origin and client keep the callers' zeros, so callers have to test the
  // bitmap.
  if (!w || w->root) return nullptr;
  Window* top = tw::user::root_of(w.get());
  HBITMAP bm = tw::user::paint::surface_of(top);
  const RECT tr = tw::user::screen_rect(top);
  // Both positions are on the screen, and their difference is the place in the surface: a window
  // at (100, 50) with its client area at (104, 73) gives the origin (4, 23).
  const POINT o = tw::user::client_origin(w.get());
  *origin = POINT{o.x - tr.left, o.y - tr.top};
  *client = tw::user::paint::client_box_of(w.get());
  return bm;
}

// Builds the screen as a pixel array, starting from the background colour. The child list runs
// front to back, so it is walked in reverse and nearer windows overwrite those behind.
std::vector<COLORREF> compose() {
  std::vector<COLORREF> px(static_cast<std::size_t>(tw::user::screen_width()) * tw::user::screen_height(),
                           GetSysColor(COLOR_BACKGROUND));
  auto& top_levels = tw::user::desktop_window().children;
  for (auto it = top_levels.rbegin(); it != top_levels.rend(); ++it) {
    Window* w = *it;
    if (!(w->style & WS_VISIBLE) || w->thread != tw::user::this_thread().id) continue;
    auto bm = tw::gdi::find_as<tw::gdi::Bitmap>(tw::user::paint::surface_of(w), OBJ_BITMAP);
    if (!bm) continue;
    const RECT r = w->rect;
    // The edges are the nearest of screen, window and bitmap, so neither array is read or written
    // outside. A window at left -10 starts at screen column 0 with bitmap column 10.
    const int bottom = std::min<int>({tw::user::screen_height(), r.bottom, r.top + bm->height});
    const int right = std::min<int>({tw::user::screen_width(), r.right, r.left + bm->width});
    for (int y = std::max(0, static_cast<int>(r.top)); y < bottom; ++y)
      for (int x = std::max(0, static_cast<int>(r.left)); x < right; ++x)
        px[static_cast<std::size_t>(y) * tw::user::screen_width() + x] = tw::gdi::to_colorref(bm->at(x - r.left, y - r.top));
  }
  return px;
}

}  // namespace

void PaintPending() {
  auto& t = tw::user::this_thread();
  // The bound ends the loop for a window that does not validate itself in WM_PAINT and so would
  // keep asking to be painted.
  for (int guard = 0; guard < 10000; ++guard) {
    MSG msg;
    if (!tw::user::paint::take_paint(t, tw::user::Filter{}, msg)) return;
    DispatchMessageA(&msg);
  }
}

// Takes client coordinates. Pending painting is done first, so the pixel shows the current state;
// a point outside the client area gives CLR_INVALID.
COLORREF WindowPixel(HWND hwnd, int x, int y) {
  PaintPending();
  POINT o{};
  RECT c{};
  HBITMAP bm = client_surface(hwnd, &o, &c);
  const POINT p{x, y};
  if (!bm || !PtInRect(&c, p)) return CLR_INVALID;
  return BitmapPixel(bm, x + o.x, y + o.y);
}

std::string WindowArt(HWND hwnd, RECT rect, std::initializer_list<std::pair<COLORREF, char>> legend) {
  PaintPending();
  POINT o{};
  RECT c{};
  HBITMAP bm = client_surface(hwnd, &o, &c);
  if (!bm) return {};
  RECT r{};
  // Clipping comes before the shift because rect and c are both in client coordinates. A rectangle
  // reaching past the client area therefore yields a smaller picture.
  IntersectRect(&r, &rect, &c);
  OffsetRect(&r, o.x, o.y);
  return BitmapArt(bm, r, legend);
}

// Writes the whole top-level window, frame included, even when hwnd is one of its children.
bool WriteWindowPng(HWND hwnd, const std::string& path) {
  PaintPending();
  auto w = tw::user::find_window(hwnd);
  if (!w || w->root) return false;
  return WriteBitmapPng(tw::user::paint::surface_of(tw::user::root_of(w.get())), path);
}

bool WriteScreenPng(const std::string& path) {
  PaintPending();
  const auto png = EncodePng(tw::user::screen_width(), tw::user::screen_height(), compose());
  return WriteBytes(path, png);
}

COLORREF ScreenPixel(POINT p) {
  PaintPending();
  if (p.x < 0 || p.y < 0 || p.x >= tw::user::screen_width() || p.y >= tw::user::screen_height()) return CLR_INVALID;
  // The list is front to back, so the first window that holds the point decides. This must skip
  // the same windows as compose for the two to agree.
  for (Window* w : tw::user::desktop_window().children) {
    if (!(w->style & WS_VISIBLE) || w->thread != tw::user::this_thread().id || !PtInRect(&w->rect, p)) continue;
    return BitmapPixel(tw::user::paint::surface_of(w), p.x - w->rect.left, p.y - w->rect.top);
  }
  return GetSysColor(COLOR_BACKGROUND);
}

}  // namespace tw::testing
