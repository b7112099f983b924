#pragma once
// Painting inside the window manager (user/paint.h is the public face): the
// update state of windows, their contexts and surfaces, and the default
// painting of the plain window.
#include <optional>
#include <vector>

#include <user/paint.h>

#include "user/internal/loop.h"
#include "user/internal/wnd.h"

namespace tw::user::paint {

// Adds to or takes from w's update state as RedrawWindow's flags say; part
// is in w's client coordinates (nullopt: all of it). Children follow the
// rule of user/paint.h. Hidden windows take no invalidation.
void redraw(Window* w, std::optional<RECT> part, UINT flags);
// Something to paint: the update rectangle, the frame or an internal paint.
bool wants_paint(const Window* w);

// The loop: the first visible window of the thread (parents first) that
// wants WM_PAINT and matches the filter.
bool take_paint(ThreadState& t, const Filter& f, MSG& out);
bool paint_pending(ThreadState& t);

// pos.cpp: what a change of place, size, Z order or show state exposes.
// old_rect: the window rectangle before (parent's client coordinates).
void after_pos_change(Window* w, const RECT& old_rect, bool was_visible, UINT swp_flags);

// Adds r to a short list of rectangles: one that meets another, or whose
// union with it wastes little, joins it; past a handful the two whose union
// costs least are joined.
void add_rect(std::vector<RECT>& list, RECT r);

// w's client rectangle in its own coordinates.
RECT client_box_of(const Window* w);
// A top-level window's surface, made or sized to its window rectangle.
HBITMAP surface_of(Window* top);
// A context of w (its window area or client area), limited to part (w's
// client or window coordinates) when given, and to the disjoint rectangles
// of pieces (the same coordinates) when there are more than one.
HDC make_dc(Window* w, bool window_area, std::optional<RECT> part, const std::vector<RECT>& pieces = {});

// The default procedure's share.
LRESULT default_paint(HWND hwnd);
LRESULT default_erase(HWND hwnd, HDC hdc);
LRESULT default_ncpaint(HWND hwnd, HDC given);
LRESULT default_print(HWND hwnd, HDC hdc, LPARAM flags);
LRESULT default_ctlcolor(UINT msg, HDC hdc);
// The caption shows the text: the frame of a captioned window is due.
void text_changed(HWND hwnd);

}  // namespace tw::user::paint
