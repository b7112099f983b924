// Surfaces of top-level windows and the window contexts over them.
#include "gdi/internal/window_dc.h"

#include <algorithm>
#include <atomic>

#include "gdi/internal/objects.h"

namespace tw::gdi {
namespace {

// Gives each top-level window a 32-bit bitmap to draw in and makes device contexts that draw on
// it. A window's surface comes from make_surface and is selected into a new context by
// make_window_dc, which also records the window, origin and visible rectangle. place_window_dc and
// clip_window_dc then adjust that region until release_window_dc deletes the context. Pixel
// buffers come from the memory resource held here, or from the heap while it is null.
std::atomic<std::pmr::memory_resource*> g_memory{nullptr};

std::pmr::memory_resource* surface_memory() {
  std::pmr::memory_resource* m = g_memory.load();
  return m ? m : std::pmr::new_delete_resource();
}

}  // namespace

// Affects buffers allocated afterwards; the resource must outlive them.
void set_surface_memory(std::pmr::memory_resource* memory) { g_memory = memory; }

HBITMAP make_surface(int width, int height, COLORREF fill) {
  auto bm = make_bitmap(std::max(1, width), std::max(1, height), 32, false);
  if (!bm) return nullptr;
  bm->stock = true;  // the window owns it, not the program
  bm->take_pixels(std::pmr::vector<std::uint32_t>(bm->px.size(), to_pixel(fill), surface_memory()));
  return static_cast<HBITMAP>(add_object(bm));
}

// Keeps the handle and the overlapping top left pixels. Going from 100x50 to 120x40 fills columns
// 100 to 119 and drops rows 40 to 49.
void resize_surface(HBITMAP surface, int width, int height, COLORREF fill) {
  auto bm = find_as<Bitmap>(surface, OBJ_BITMAP);
  width = std::max(1, width);
  height = std::max(1, height);
  if (!bm || (bm->width == width && bm->height == height)) return;
  std::pmr::vector<std::uint32_t> px(static_cast<std::size_t>(width) * height, to_pixel(fill), surface_memory());
  for (int y = 0; y < std::min(height, bm->height); ++y)
    for (int x = 0; x < std::min(width, bm->width); ++x) px[static_cast<std::size_t>(y) * width + x] = bm->at(x, y);
  // The old pixels must be copied before this, while the bitmap still has its old size and row
  // order.
  bm->take_pixels(std::move(px));
  bm->width = width;
  bm->height = height;
  bm->bottom_up = false;
}

void free_surface(HBITMAP surface) { remove_object(surface); }

HDC make_window_dc(HWND hwnd, HBITMAP surface, POINT origin, RECT vis) {
  HDC hdc = CreateCompatibleDC(nullptr);
  auto dc = find_dc(hdc);
  if (!dc) return nullptr;
  if (auto bm = find_object(surface)) {
    // The selection count moves from the context's initial bitmap to the surface.
    if (auto old = find_object(dc->s.bitmap)) --old->selected;
    ++bm->selected;
    dc->s.bitmap = surface;
  }
  dc->window = hwnd;
  dc->origin = origin;
  dc->vis = vis;
  return hdc;
}

namespace {

// The parts cut to vis, those that are left.
std::vector<RECT> cut_to(const std::vector<RECT>& parts, const RECT& vis) {
  std::vector<RECT> in;
  for (const RECT& p : parts) {
    const RECT r{std::max(p.left, vis.left), std::max(p.top, vis.top), std::min(p.right, vis.right),
                 std::min(p.bottom, vis.bottom)};
    // Right and bottom are exclusive, so a part that only touches vis is dropped.
    if (r.left < r.right && r.top < r.bottom) in.push_back(r);
  }
  return in;
}

// A window context draws on vis_parts of vis; vis alone when one part is
// left, nothing when none is.
void set_parts(Dc& dc, std::vector<RECT> in) {
  if (in.size() <= 1) {
    dc.vis = in.empty() ? RECT{} : in[0];
    dc.vis_parts.clear();
  } else {
    dc.vis_parts = std::move(in);
  }
}

}  // namespace

// When one part is left, vis itself shrinks to it, and only place_window_dc can widen it again.
void clip_window_dc(HDC hdc, const std::vector<RECT>& parts) {
  auto dc = find_dc(hdc);
  if (!dc || !dc->vis) return;
  set_parts(*dc, cut_to(parts, *dc->vis));
}

void place_window_dc(HDC hdc, POINT origin, RECT vis) {
  if (auto dc = find_dc(hdc)) {
    dc->origin = origin;
    dc->vis = vis;
    if (!dc->vis_parts.empty()) set_parts(*dc, cut_to(dc->vis_parts, vis));
  }
}

HWND window_of_dc(HDC hdc) {
  auto dc = find_dc(hdc);
  return dc ? dc->window : nullptr;
}

BOOL release_window_dc(HDC hdc) {
  auto dc = find_dc(hdc);
  // Contexts without a window are refused and stay alive.
  if (!dc || !dc->window) return FALSE;
  return DeleteDC(hdc);
}

}  // namespace tw::gdi
