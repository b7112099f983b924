#pragma once
// What the window manager needs of the drawing area: the pixel surfaces that
// top-level windows own and the contexts that draw into them.
//
// A surface is a 32-bpp bitmap owned by the layer (programs cannot delete
// it, and any number of window contexts may hold it at once). Its owner
// frees it with free_surface once no context uses it any longer.
#include <memory_resource>
#include <optional>
#include <vector>

#include <wingdi.h>

namespace tw::gdi {

// A surface of width x height (at least 1 x 1), filled with fill (COLORREF).
HBITMAP make_surface(int width, int height, COLORREF fill);
// Gives the surface a new size, keeping the pixels that stay inside and
// filling the rest; the handle stays the same.
void resize_surface(HBITMAP surface, int width, int height, COLORREF fill);
void free_surface(HBITMAP surface);
// Where the pixels of surfaces made or resized from now on are kept: memory
// the display reads them from while one shows the windows; null (the
// default) for ordinary memory. The resource must outlive every surface
// whose pixels it holds.
void set_surface_memory(std::pmr::memory_resource* memory);

// A context of hwnd that draws into surface with its device (0, 0) at
// origin and never outside vis (device units). Released by release_window_dc.
HDC make_window_dc(HWND hwnd, HBITMAP surface, POINT origin, RECT vis);
// Limits a window context to the parts of its visible rectangle that lie in
// parts (disjoint rectangles, device units): a paint of an update region in
// several pieces draws nothing between them.
void clip_window_dc(HDC hdc, const std::vector<RECT>& parts);
// Points an existing window context at a new place (after the window moved).
void place_window_dc(HDC hdc, POINT origin, RECT vis);
// The window a context was made for; NULL for other contexts.
HWND window_of_dc(HDC hdc);
BOOL release_window_dc(HDC hdc);

}  // namespace tw::gdi
