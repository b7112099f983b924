// Window contexts over the surfaces of top-level windows, BeginPaint and
// EndPaint, scrolling.
#include <algorithm>
#include <vector>

#include <user/window.h>
#include <wingdi.h>
#include <winerror.h>
#include <winbase.h>

#include "base/internal/fixme.h"
#include "gdi/internal/objects.h"
#include "gdi/internal/window_dc.h"
#include "user/internal/paint.h"
#include "user/internal/send.h"

namespace tw::user::paint {
namespace {

bool empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return empty(r) ? RECT{} : r;
}

RECT offset(RECT r, int dx, int dy) {
  OffsetRect(&r, dx, dy);
  return r;
}

// vis without the part that cover (both in screen coordinates) hides, as
// far as what is left is a rectangle: all of it when cover holds it, a band
// along one side when cover spans the others. An overlap that would leave
// an L shape keeps vis whole (contexts clip to one rectangle).
RECT subtract(const RECT& vis, const RECT& cover) {
  if (empty(vis) || empty(intersect(vis, cover))) return vis;
  const bool spans_x = cover.left <= vis.left && cover.right >= vis.right;
  const bool spans_y = cover.top <= vis.top && cover.bottom >= vis.bottom;
  if (spans_x && spans_y) return RECT{};
  RECT r = vis;
  if (spans_x) {
    if (cover.top <= vis.top) r.top = cover.bottom;
    else if (cover.bottom >= vis.bottom) r.bottom = cover.top;
  } else if (spans_y) {
    if (cover.left <= vis.left) r.left = cover.right;
    else if (cover.right >= vis.right) r.right = cover.left;
  }
  return empty(r) ? RECT{} : r;
}

RECT bounds(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

long long area(const RECT& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); }

// The screen's own surface: what GetDC(NULL) draws on.
HBITMAP screen_surface() {
  static HBITMAP s = tw::gdi::make_surface(screen_width(), screen_height(), GetSysColor(COLOR_BACKGROUND));
  return s;
}

}  // namespace

void add_rect(std::vector<RECT>& drawn, RECT part) {
  if (empty(part)) return;
  constexpr std::size_t kMost = 8;
  for (;;) {
    bool joined = false;
    for (auto it = drawn.begin(); it != drawn.end(); ++it) {
      const RECT u = bounds(*it, part);
      if (!empty(intersect(*it, part)) || area(u) <= area(*it) + area(part)) {
        part = u;
        drawn.erase(it);
        joined = true;
        break;
      }
    }
    if (!joined) break;
  }
  drawn.push_back(part);
  while (drawn.size() > kMost) {
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < drawn.size(); ++i)
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        const long long waste = area(bounds(drawn[i], drawn[j])) - area(drawn[i]) - area(drawn[j]);
        if (best < 0 || waste < best) {
          best = waste;
          bi = i;
          bj = j;
        }
      }
    drawn[bi] = bounds(drawn[bi], drawn[bj]);
    drawn.erase(drawn.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}


HBITMAP surface_of(Window* top) {
  const int w = top->rect.right - top->rect.left, h = top->rect.bottom - top->rect.top;
  const COLORREF fill = GetSysColor(COLOR_WINDOW);
  if (!top->paint.surface) {
    HBITMAP bm = tw::gdi::make_surface(w, h, fill);
    if (!bm) return nullptr;
    top->paint.surface = std::shared_ptr<void>(bm, [](void* p) { tw::gdi::free_surface(static_cast<HBITMAP>(p)); });
  } else {
    tw::gdi::resize_surface(static_cast<HBITMAP>(top->paint.surface.get()), w, h, fill);
  }
  return static_cast<HBITMAP>(top->paint.surface.get());
}

HDC make_dc(Window* w, bool window_area, std::optional<RECT> part, const std::vector<RECT>& pieces) {
  Window* top = root_of(w);
  const RECT tr = screen_rect(top);
  HBITMAP surface = surface_of(top);
  // Everything in screen coordinates first.
  const RECT area = window_area ? screen_rect(w) : offset(client_box_of(w), client_origin(w).x, client_origin(w).y);
  RECT vis = area;
  if (part) vis = intersect(vis, offset(*part, area.left, area.top));
  for (const Window* a = w; a && !a->root; a = a->parent) {
    if (!(a->style & WS_VISIBLE)) vis = RECT{};
    if (a != w) vis = intersect(vis, offset(client_box_of(a), client_origin(a).x, client_origin(a).y));
    // A window that clips its siblings draws nothing where a visible
    // sibling above it lies (an MDI child under the maximized one).
    if ((a->style & WS_CLIPSIBLINGS) && a->parent && !a->parent->root) {
      for (const Window* sib : a->parent->children) {
        if (sib == a) break;
        if (sib->style & WS_VISIBLE) vis = subtract(vis, screen_rect(sib));
      }
    }
  }
  const POINT origin{area.left - tr.left, area.top - tr.top};
  const bool in_pieces = pieces.size() > 1;
  if (!empty(vis)) {
    // What the context can change, for the presenter to send.
    if (!in_pieces) add_rect(top->paint.drawn, offset(vis, -tr.left, -tr.top));
    else
      for (const RECT& p : pieces)
        if (const RECT in = intersect(offset(p, area.left, area.top), vis); !empty(in))
          add_rect(top->paint.drawn, offset(in, -tr.left, -tr.top));
  }
  HDC hdc = tw::gdi::make_window_dc(w->handle, surface, origin, offset(vis, -area.left, -area.top));
  if (hdc && in_pieces) tw::gdi::clip_window_dc(hdc, pieces);
  return hdc;
}

RECT client_box_of(const Window* w) {
  const RECT c = client_in_parent(w);
  return RECT{0, 0, c.right - c.left, c.bottom - c.top};
}

}  // namespace tw::user::paint

using namespace tw::user;
using namespace tw::user::paint;

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_CACHE); }

HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_WINDOW); }

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  if (!hwnd)
    return tw::gdi::make_window_dc(GetDesktopWindow(), screen_surface(), POINT{},
                                   RECT{0, 0, screen_width(), screen_height()});
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return nullptr;
  if (w->root) return GetDCEx(nullptr, clip, flags);
  if (flags & DCX_EXCLUDERGN) tw::detail::fixme("GetDCEx DCX_EXCLUDERGN");
  std::optional<RECT> part;
  if ((flags & DCX_INTERSECTRGN) && clip) {
    RECT r{};
    GetRgnBox(clip, &r);
    part = r;
  }
  if (flags & DCX_INTERSECTUPDATE) {
    RECT u = w->paint.update;
    if (flags & DCX_WINDOW) {
      const RECT c = client_in_parent(w.get());
      OffsetRect(&u, c.left - w->rect.left, c.top - w->rect.top);
    }
    part = part ? intersect(*part, u) : u;
    if (flags & DCX_VALIDATE) ValidateRect(hwnd, nullptr);
  }
  return make_dc(w.get(), (flags & DCX_WINDOW) != 0, part);
}

int ReleaseDC(HWND hwnd, HDC hdc) {
  (void)hwnd;  // a context goes back whichever window the caller names
  return tw::gdi::release_window_dc(hdc) ? 1 : 0;
}

HWND WindowFromDC(HDC hdc) {
  const HWND h = tw::gdi::window_of_dc(hdc);
  return h == GetDesktopWindow() ? nullptr : h;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w || !ps) return nullptr;
  *ps = PAINTSTRUCT{};
  if (w->paint.frame) {
    w->paint.frame = false;
    deliver(hwnd, WM_NCPAINT, 1, 0);
    if (!(w = find_window(hwnd))) return nullptr;
  }
  const RECT update = intersect(w->paint.update, client_box_of(w.get()));
  std::vector<RECT> parts;
  for (const RECT& r : w->paint.parts)
    if (const RECT in = intersect(r, client_box_of(w.get())); !empty(in)) parts.push_back(in);
  const bool erase = w->paint.erase;
  w->paint.update = RECT{};
  w->paint.parts.clear();
  w->paint.erase = false;
  w->paint.internal = false;
  // Contexts do not clip children out: a window that should clip them
  // paints over them all the same, so they paint again afterwards (children
  // paint after their parents). Without WS_CLIPCHILDREN the invalidation
  // reached them already.
  if ((w->style & WS_CLIPCHILDREN) && !empty(update)) {
    const POINT o = client_origin(w.get());
    const RECT screen_part = offset(update, o.x, o.y);
    for (Window* c : std::vector<Window*>(w->children)) {
      if (!(c->style & WS_VISIBLE)) continue;
      const RECT over = intersect(screen_part, screen_rect(c));
      if (empty(over)) continue;
      const POINT co = client_origin(c);
      redraw(c, offset(over, -co.x, -co.y), RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
  }
  // A region of more than one part: the context draws inside the parts
  // alone, and what lies between them stays as it is.
  HDC hdc = make_dc(w.get(), false, update, parts);
  ps->hdc = hdc;
  ps->rcPaint = update;
  if (erase) ps->fErase = deliver(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
  return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  tw::gdi::release_window_dc(ps->hdc);
  return TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update_rgn, LPRECT update,
                   UINT flags) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return ERROR;
  const RECT client = client_box_of(w.get());
  RECT area = scroll ? intersect(*scroll, client) : client;
  if (clip) area = intersect(area, *clip);
  RECT exposed{};
  if (!empty(area) && (dx || dy)) {
    // Copy through a memory bitmap: source and destination overlap.
    HDC dc = make_dc(w.get(), false, area);
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bm = CreateCompatibleBitmap(dc, aw, ah);
    HGDIOBJ old = SelectObject(mem, bm);
    BitBlt(mem, 0, 0, aw, ah, dc, area.left, area.top, SRCCOPY);
    BitBlt(dc, area.left + dx, area.top + dy, aw, ah, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bm);
    DeleteDC(mem);
    tw::gdi::release_window_dc(dc);
    // What the move uncovered: a strip on each side it left.
    RECT moved = intersect(offset(area, dx, dy), area);
    if (empty(moved)) {
      exposed = area;
    } else {
      exposed = area;
      if (moved.top == area.top && moved.bottom == area.bottom) {
        if (dx > 0) exposed.right = moved.left; else exposed.left = moved.right;
      } else if (moved.left == area.left && moved.right == area.right) {
        if (dy > 0) exposed.bottom = moved.top; else exposed.top = moved.bottom;
      }
    }
  }
  if (flags & SW_SCROLLCHILDREN) {
    std::vector<HWND> kids;
    for (Window* c : w->children) kids.push_back(c->handle);
    for (HWND c : kids) {
      WindowPtr cw = find_window(c);
      if (cw) SetWindowPos(c, nullptr, cw->rect.left + dx, cw->rect.top + dy, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
  }
  if (update) *update = exposed;
  if (update_rgn) SetRectRgn(update_rgn, exposed.left, exposed.top, exposed.right, exposed.bottom);
  if ((flags & SW_INVALIDATE) && !empty(exposed)) InvalidateRect(hwnd, &exposed, (flags & SW_ERASE) ? TRUE : FALSE);
  return empty(exposed) ? NULLREGION : SIMPLEREGION;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, SW_INVALIDATE | SW_ERASE) != ERROR;
}
