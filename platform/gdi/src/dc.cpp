// Memory device contexts: selection, saved states, attributes, origins, clip.
#include <string>
#include <utility>

#include <winbase.h>
#include <winerror.h>

#include "base/internal/fixme.h"
#include "gdi/src/surface.h"

namespace tw::gdi {

// Holds the state of device contexts and turns a context handle into the Surface that drawing code
// works on. A context has a live DcState and a stack of saved copies, and the objects selected in
// them are counted through hold, so selecting, saving, restoring and deleting must keep those
// counts in step. Three coordinate systems meet here: logical plus viewport minus window gives
// device units, and adding the context's origin gives bitmap pixels. Clips and visible parts are
// stored in device units, while surface hands them out in bitmap pixels.
std::optional<Surface> surface(HDC hdc) {
  auto dc = find_dc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return std::nullopt;
  }
  Surface s;
  s.dc = dc;
  s.bm = find_as<Bitmap>(dc->s.bitmap, OBJ_BITMAP);
  if (!s.bm) return std::nullopt;
  // Clip, then the window's visible part, in device units; the surface
  // holds them at the context's origin.
  const POINT o = dc->origin;
  // The bitmap's extent in device units: with origin (10, 20), a 100x50 bitmap spans (-10, -20) to
  // (90, 30).
  RECT c{-o.x, -o.y, s.bm->width - o.x, s.bm->height - o.y};
  auto cut = [&c](const RECT& r) {
    c = RECT{std::max(c.left, r.left), std::max(c.top, r.top), std::min(c.right, r.right), std::min(c.bottom, r.bottom)};
  };
  if (dc->s.clip) cut(*dc->s.clip);
  if (dc->vis) cut(*dc->vis);
  // Cuts that do not overlap leave crossed edges, so these are collapsed to make the clip empty
  // rather than inverted.
  if (c.left > c.right) c.right = c.left;
  if (c.top > c.bottom) c.bottom = c.top;
  s.clip = RECT{c.left + o.x, c.top + o.y, c.right + o.x, c.bottom + o.y};
  if (dc->vis_parts.size() > 1) {
    s.parts.reserve(dc->vis_parts.size());
    for (const RECT& p : dc->vis_parts) s.parts.push_back(RECT{p.left + o.x, p.top + o.y, p.right + o.x, p.bottom + o.y});
    // The parts are taken over whole, so they still have to be narrowed to the clip computed
    // above.
    s.narrow(s.clip);
  }
  // Added to a logical coordinate, this gives a bitmap pixel: viewport 5, window 2 and origin 10
  // make 13, so logical x = 0 is column 13.
  s.ox = dc->s.viewport.x - dc->s.window.x + o.x;
  s.oy = dc->s.viewport.y - dc->s.window.y + o.y;
  return s;
}

std::optional<std::uint32_t> brush_pixel(const Dc& dc, HBRUSH brush) {
  const auto v = HandleToValue(brush);
  // Small handle values are not objects but a system colour index plus one, so 6 means
  // GetSysColor(5). They must be tested before the object lookup.
  if (v >= 1 && v <= COLOR_MENUBAR + 1) return to_pixel(GetSysColor(static_cast<int>(v) - 1));
  auto b = find_as<Brush>(brush, OBJ_BRUSH);
  // An unknown handle and a null brush both give no value, and the caller decides what that means.
  if (!b || b->style == BS_NULL) return std::nullopt;
  // A brush flagged dc_brush has its colour in the context, so the same brush can paint
  // differently in two contexts.
  return to_pixel(b->dc_brush ? dc.s.dc_brush : b->color);
}

// The width is written only when a colour is returned, so a caller must not rely on it after an
// empty result. A null width pointer is allowed.
std::optional<std::uint32_t> pen_pixel(const Dc& dc, int* width) {
  auto p = find_as<Pen>(dc.s.pen, OBJ_PEN);
  if (!p || p->style == PS_NULL) return std::nullopt;
  if (width) *width = p->width;
  return to_pixel(p->dc_pen ? dc.s.dc_pen : p->color);
}

}  // namespace tw::gdi

using namespace tw::gdi;

namespace {

// A handle that no longer resolves is skipped, so releasing a state does not depend on its objects
// still existing.
void hold(HGDIOBJ h, int delta) {
  if (auto o = find_object(h)) o->selected += delta;
}

// The live state and each saved copy hold their objects separately: a pen selected once and saved
// twice counts three. Take and release must cover the same four members.
void hold_state(const DcState& s, int delta) {
  hold(s.bitmap, delta);
  hold(s.pen, delta);
  hold(s.brush, delta);
  hold(s.font, delta);
}

}  // namespace

HDC CreateCompatibleDC(HDC hdc) {
  // hdc is only validated. The new context starts from stock objects and takes over nothing from
  // it.
  if (hdc && !find_dc(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto dc = std::make_shared<Dc>();
  dc->s.bitmap = stock_bitmap();
  dc->s.pen = GetStockObject(BLACK_PEN);
  dc->s.brush = GetStockObject(WHITE_BRUSH);
  dc->s.font = GetStockObject(SYSTEM_FONT);
  return static_cast<HDC>(add_object(dc));
}

BOOL DeleteDC(HDC hdc) {
  auto dc = find_dc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Saved states count as selections too: a bitmap saved in a context stays
  // selected there until the context restores past it or goes away.
  hold_state(dc->s, -1);
  for (const DcState& s : dc->saved) hold_state(s, -1);
  remove_object(hdc);
  return TRUE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
  auto dc = find_dc(hdc);
  auto o = find_object(obj);
  if (!dc || !o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ* slot = nullptr;
  switch (o->type) {
    case OBJ_PEN: slot = &dc->s.pen; break;
    case OBJ_BRUSH: slot = &dc->s.brush; break;
    case OBJ_FONT: slot = &dc->s.font; break;
    case OBJ_BITMAP:
      if (dc->window) return nullptr;  // a window's context keeps its window's pixels
      // A bitmap is selected into one context at a time (stock ones excepted).
      if (!o->stock && o->selected > 0 && dc->s.bitmap != obj) return nullptr;
      slot = &dc->s.bitmap;
      break;
    case OBJ_REGION:
      // A region does not occupy a slot: its rectangle becomes the clip, and the returned handle
      // carries the region type instead of an earlier object.
      return ValueToHandle<HGDIOBJ>(static_cast<DWORD>(SelectClipRgn(hdc, static_cast<HRGN>(obj))));
    default: SetLastError(ERROR_INVALID_HANDLE); return nullptr;
  }
  HGDIOBJ old = *slot;
  // Reselecting the same object must not change its count.
  if (old == obj) return old;
  hold(old, -1);
  hold(obj, +1);
  *slot = obj;
  return old;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  auto dc = find_dc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return dc->s.pen;
    case OBJ_BRUSH: return dc->s.brush;
    case OBJ_FONT: return dc->s.font;
    case OBJ_BITMAP: return dc->s.bitmap;
    default: return nullptr;
  }
}

int SaveDC(HDC hdc) {
  auto dc = find_dc(hdc);
  if (!dc) return 0;
  // The copy on the stack takes its own holds. Without them, a bitmap would look free as soon as
  // the live state selected another, though a restore could bring it back.
  hold_state(dc->s, +1);
  dc->saved.push_back(dc->s);
  // The level is the new stack depth, counted from 1, which is what RestoreDC accepts.
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
  auto dc = find_dc(hdc);
  if (!dc) return FALSE;
  const int depth = static_cast<int>(dc->saved.size());
  // Negative values count back from the top: at depth 3, -1 gives level 3 and -3 gives level 1.
  // Zero fails the range check below.
  const int target = saved < 0 ? depth + saved + 1 : saved;
  if (target < 1 || target > depth) return FALSE;
  while (static_cast<int>(dc->saved.size()) > target) {
    // Levels above the target are discarded and give up their holds, which leaves the target on
    // top of the stack.
    hold_state(dc->saved.back(), -1);
    dc->saved.pop_back();
  }
  // The live state gives up its holds before it is overwritten, as its handles are lost after
  // that.
  hold_state(dc->s, -1);
  dc->s = dc->saved.back();  // the saved state's holds pass to the live state
  dc->saved.pop_back();
  return TRUE;
}

// Defines a setter and getter pair over one DcState field. Both return def for an unknown context.
// The setter stores v as given and returns the previous value, so callers can put it back later.
#define TW_DC_ATTR(Type, SetName, GetName, field, def)         \
  Type SetName(HDC hdc, Type v) {                               \
    auto dc = find_dc(hdc);                                     \
    if (!dc) return def;                                        \
    Type old = dc->s.field;                                     \
    dc->s.field = v;                                            \
    return old;                                                 \
  }                                                             \
  Type GetName(HDC hdc) {                                       \
    auto dc = find_dc(hdc);                                     \
    return dc ? dc->s.field : def;                              \
  }

TW_DC_ATTR(COLORREF, SetTextColor, GetTextColor, text, CLR_INVALID)
TW_DC_ATTR(COLORREF, SetBkColor, GetBkColor, bk, CLR_INVALID)
TW_DC_ATTR(UINT, SetTextAlign, GetTextAlign, align, 0xFFFFFFFFu)

int SetBkMode(HDC hdc, int mode) {
  auto dc = find_dc(hdc);
  // An unknown mode is refused with 0 and leaves the current one in place.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  const int old = dc->s.bk_mode;
  dc->s.bk_mode = mode;
  return old;
}
int GetBkMode(HDC hdc) {
  auto dc = find_dc(hdc);
  return dc ? dc->s.bk_mode : 0;
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
  auto dc = find_dc(hdc);
  if (!dc) return CLR_INVALID;
  // Only the 24 colour bits are kept. brush_pixel reads this field on each call, so a new colour
  // takes effect without selecting the brush again.
  return std::exchange(dc->s.dc_brush, color & 0xFFFFFF);
}
COLORREF SetDCPenColor(HDC hdc, COLORREF color) {
  auto dc = find_dc(hdc);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->s.dc_pen, color & 0xFFFFFF);
}

int SetPolyFillMode(HDC hdc, int mode) {
  auto dc = find_dc(hdc);
  if (!dc || (mode != ALTERNATE && mode != WINDING)) return 0;
  return std::exchange(dc->s.poly_fill, mode);
}

int SetStretchBltMode(HDC hdc, int mode) {
  auto dc = find_dc(hdc);
  if (!dc || mode < 1 || mode > HALFTONE) return 0;
  return std::exchange(dc->s.stretch_mode, mode);
}

namespace {

// Serves both origins, with the field chosen by a member pointer. old receives the value before
// the change, also when offsetting: (3, 4) offset by (2, 1) stores (5, 5) and reports (3, 4).
BOOL set_point(HDC hdc, POINT DcState::*field, int x, int y, bool offset, LPPOINT old) {
  auto dc = find_dc(hdc);
  if (!dc) return FALSE;
  POINT& p = dc->s.*field;
  if (old) *old = p;
  p = offset ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}

BOOL get_point(HDC hdc, POINT DcState::*field, LPPOINT out) {
  auto dc = find_dc(hdc);
  if (!dc || !out) return FALSE;
  *out = dc->s.*field;
  return TRUE;
}

}  // namespace

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) { return set_point(hdc, &DcState::viewport, x, y, false, old); }
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) { return set_point(hdc, &DcState::viewport, dx, dy, true, old); }
BOOL GetViewportOrgEx(HDC hdc, LPPOINT org) { return get_point(hdc, &DcState::viewport, org); }
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) { return set_point(hdc, &DcState::window, x, y, false, old); }
BOOL GetWindowOrgEx(HDC hdc, LPPOINT org) { return get_point(hdc, &DcState::window, org); }

namespace {

RECT intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Every empty result becomes all zeros, so the position of an empty intersection is not kept.
  if (r.left >= r.right || r.top >= r.bottom) r = RECT{};
  return r;
}

bool empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// What the context may draw on: its bitmap, and of a window's context only
// the visible part of the window.
RECT bounds(const Dc& dc) {
  auto bm = find_as<Bitmap>(dc.s.bitmap, OBJ_BITMAP);
  // Without a bitmap the area falls back to a single pixel, which keeps the rectangle valid.
  RECT r = bm ? RECT{0, 0, bm->width, bm->height} : RECT{0, 0, 1, 1};
  r = RECT{r.left - dc.origin.x, r.top - dc.origin.y, r.right - dc.origin.x, r.bottom - dc.origin.y};
  return dc.vis ? intersect(r, *dc.vis) : r;
}

// The bound of what the context may draw on, its clip and the window's
// visible parts together (device units), and the kind of region that is.
RECT clip_box(const Dc& dc, int* type) {
  // The selected clip may reach beyond the bitmap or the window, so it is cut to the bounds here
  // and not where it is stored.
  const RECT r = dc.s.clip ? intersect(*dc.s.clip, bounds(dc)) : bounds(dc);
  int n = empty(r) ? 0 : 1;
  RECT box = r;
  if (n && dc.vis_parts.size() > 1) {
    // Parts are counted after cutting them to r, so three parts of which one survives still make a
    // simple region.
    n = 0;
    box = RECT{};
    for (const RECT& p : dc.vis_parts) {
      const RECT in = intersect(p, r);
      if (empty(in)) continue;
      // The first surviving part starts the box. Starting the union from the zero rectangle would
      // pull it to (0, 0).
      box = n++ ? RECT{std::min(box.left, in.left), std::min(box.top, in.top), std::max(box.right, in.right),
                       std::max(box.bottom, in.bottom)}
                : in;
    }
  }
  *type = n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
  return n ? box : RECT{};
}

int clip_type(const Dc& dc) {
  // The selected clip's own kind, unless the window's parts make it several.
  if (dc.vis_parts.size() <= 1) return dc.s.clip && empty(*dc.s.clip) ? NULLREGION : SIMPLEREGION;
  int type = NULLREGION;
  clip_box(dc, &type);
  return type;
}

}  // namespace

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  auto dc = find_dc(hdc);
  if (!dc) return ERROR;
  const int ox = dc->s.viewport.x - dc->s.window.x, oy = dc->s.viewport.y - dc->s.window.y;
  // Arguments are logical and the clip is in device units: with viewport 5 and window 2, left = 10
  // is stored as 13.
  const RECT r{left + ox, top + oy, right + ox, bottom + oy};
  // Without a clip the drawable bounds are the starting point. The result is fixed in device
  // units, so moving an origin later does not move the clip.
  dc->s.clip = intersect(dc->s.clip ? *dc->s.clip : bounds(*dc), r);
  return clip_type(*dc);
}

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
  auto dc = find_dc(hdc);
  if (!dc) return ERROR;
  if (!rgn) {
    if (mode != RGN_COPY) return ERROR;
    // Having no clip differs from having an empty one: the first leaves the whole bounds drawable,
    // the second nothing.
    dc->s.clip.reset();
    return clip_type(*dc);
  }
  auto r = find_as<Region>(rgn, OBJ_REGION);
  if (!r) return ERROR;
  if (mode == RGN_COPY) {
    // Intersecting the rectangle with itself turns an empty region into the zero rectangle. The
    // coordinates are taken as device units without adding an origin, and they are copied, so
    // later changes to rgn do not reach the clip.
    dc->s.clip = intersect(r->r, r->r);
  } else if (mode == RGN_AND) {
    dc->s.clip = intersect(dc->s.clip ? *dc->s.clip : bounds(*dc), r->r);
  } else {
    tw::detail::fixme("ExtSelectClipRgn mode " + std::to_string(mode));
    return ERROR;
  }
  return clip_type(*dc);
}

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

int GetClipBox(HDC hdc, LPRECT rect) {
  auto dc = find_dc(hdc);
  if (!dc || !rect) return ERROR;
  int type = NULLREGION;
  const RECT r = clip_box(*dc, &type);
  // The reverse of the shift in IntersectClipRect, giving the caller logical units. An empty box
  // stays all zeros instead of being shifted.
  const int ox = dc->s.viewport.x - dc->s.window.x, oy = dc->s.viewport.y - dc->s.window.y;
  *rect = type == NULLREGION ? RECT{} : RECT{r.left - ox, r.top - oy, r.right - ox, r.bottom - oy};
  return type;
}

int GetDeviceCaps(HDC hdc, int index) {
  auto dc = find_dc(hdc);
  if (!dc) return 0;
  auto bm = find_as<Bitmap>(dc->s.bitmap, OBJ_BITMAP);
  // A context that still has the stock bitmap reports a nominal 1024x768 screen, and one with its
  // own bitmap reports that bitmap's size.
  const bool has_own = bm && HGDIOBJ(dc->s.bitmap) != stock_bitmap();
  switch (index) {
    case HORZRES: return has_own ? bm->width : 1024;
    case VERTRES: return has_own ? bm->height : 768;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: tw::detail::fixme("GetDeviceCaps " + std::to_string(index)); return 0;
  }
}
