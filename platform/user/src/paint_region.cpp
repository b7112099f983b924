// Update state of windows: invalidation, validation, WM_PAINT in the loop,
// and what moving, sizing and showing windows expose.
#include <algorithm>

#include <user/window.h>
#include <wingdi.h>
#include <winerror.h>
#include <winbase.h>

#include "user/internal/paint.h"
#include "user/internal/send.h"
#include "user/internal/thread.h"

namespace tw::user::paint {
namespace {

// A rectangle with its sides reversed counts as empty too, which lets intersect test its raw
// result for no overlap.
bool empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return empty(r) ? RECT{} : r;
}

bool contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Empty rectangles are left out, or RECT{} would pull the box to the origin: {0,0,0,0} with
// {50,50,60,60} must give the second, not {0,0,60,60}.
RECT bound(const RECT& a, const RECT& b) {
  if (empty(a)) return b;
  if (empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The parts less cut: each part that meets it leaves up to four pieces.
std::vector<RECT> cut_parts(const std::vector<RECT>& parts, const RECT& cut) {
  std::vector<RECT> out;
  for (const RECT& r : parts) {
    const RECT in = intersect(r, cut);
    if (empty(in)) {
      out.push_back(r);
      continue;
    }
    // Top and bottom pieces take the full width, left and right ones just the height of the cut,
    // so no two overlap. Cutting {40,40,60,60} from {0,0,100,100} leaves {0,0,100,40},
    // {0,60,100,100}, {0,40,40,60} and {60,40,100,60}.
    const RECT pieces[4] = {{r.left, r.top, r.right, in.top},
                            {r.left, in.bottom, r.right, r.bottom},
                            {r.left, in.top, in.left, in.bottom},
                            {in.right, in.top, r.right, in.bottom}};
    for (const RECT& piece : pieces)
      if (!empty(piece)) out.push_back(piece);
  }
  return out;
}

RECT client_box(const Window* w) {
  const RECT c = client_in_parent(w);
  return RECT{0, 0, c.right - c.left, c.bottom - c.top};
}

// RDW_ALLCHILDREN wins over both RDW_NOCHILDREN and the window's WS_CLIPCHILDREN style.
bool reaches_children(const Window* w, UINT flags) {
  if (flags & RDW_ALLCHILDREN) return true;
  return !(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN);
}

}  // namespace

bool wants_paint(const Window* w) { return !empty(w->paint.update) || w->paint.internal || w->paint.frame; }

// Changes the update state of w and, where the flags and style allow, of its subtree; it sends no
// messages. part is in client coordinates of w, and nullopt means the whole client area. A window
// that is not shown records nothing, since after_pos_change invalidates it whole when it appears.
void redraw(Window* w, std::optional<RECT> part, UINT flags) {
  if (!w || w->root || !visible_chain(w)) return;
  const RECT all = client_box(w);
  const RECT r = part ? intersect(*part, all) : all;
  PaintState& p = w->paint;
  if (flags & RDW_INVALIDATE) {
    if (!empty(r)) {
      // update is the box around all of parts, and the two must change together: BeginPaint clips
      // to both.
      p.update = bound(p.update, r);
      add_rect(p.parts, r);
      if (flags & RDW_ERASE) p.erase = true;
    }
    // Set even when r is empty, which is how text_changed repaints a frame without touching the
    // client area.
    if (flags & RDW_FRAME) p.frame = true;
    if (flags & RDW_INTERNALPAINT) p.internal = true;
  } else if (flags & RDW_INTERNALPAINT) {
    p.internal = true;
  }
  if (flags & RDW_VALIDATE) {
    // The box is rebuilt from what is left of the parts. With parts {0,0,10,10} and
    // {90,90,100,100}, validating the second shrinks update from {0,0,100,100} to {0,0,10,10}.
    p.parts = cut_parts(p.parts, r);
    p.update = RECT{};
    for (const RECT& part : p.parts) p.update = bound(p.update, part);
    // A pending erase survives a partial validation, as the remaining parts still need their
    // background.
    if (empty(p.update) || (flags & RDW_NOERASE)) p.erase = false;
    if (flags & RDW_NOFRAME) p.frame = false;
    if (flags & RDW_NOINTERNALPAINT) p.internal = false;
  }
  if (!reaches_children(w, flags)) return;
  // Children in Z order; the part in screen coordinates decides which ones.
  const POINT o = client_origin(w);
  RECT screen_part = r;
  OffsetRect(&screen_part, o.x, o.y);
  // A child that clips its siblings shows nothing where a shown sibling
  // above it covers it: that part is not invalidated there (a pile of
  // maximised MDI children repaints only the one on top).
  const bool clip_covered = (flags & RDW_INVALIDATE) && !(flags & RDW_VALIDATE);
  std::vector<RECT> above;
  for (Window* c : std::vector<Window*>(w->children)) {
    if (!(c->style & WS_VISIBLE)) continue;
    const RECT wr = screen_rect(c);
    const RECT over = intersect(screen_part, wr);
    // One single sibling must hold the whole overlap; two that cover it only together do not
    // count, and the child is then invalidated.
    const bool covered = clip_covered && (c->style & WS_CLIPSIBLINGS) && !empty(over) &&
                         std::any_of(above.begin(), above.end(), [&](const RECT& a) { return contains(a, over); });
    // Each shown sibling goes on the list for those below it, except transparent ones, which let
    // them show through.
    if (clip_covered && !(c->ex_style & WS_EX_TRANSPARENT)) above.push_back(wr);
    if (empty(over) || covered) continue;
    const POINT co = client_origin(c);
    RECT mine = over;
    OffsetRect(&mine, -co.x, -co.y);
    const RECT inside = intersect(mine, client_box(c));
    // Whatever of mine lies outside the child's client area falls on its frame. A child of 100 by
    // 50 with a 4-pixel frame, wholly hit, has mine {-4,-4,96,46} but inside {0,0,92,42}, so its
    // frame is repainted too.
    const bool frame_too = !EqualRect(&inside, &mine);
    redraw(c, mine, flags | ((flags & RDW_INVALIDATE) && frame_too ? RDW_FRAME : 0));
  }
}

namespace {

// The first window of the thread below w, parents first and siblings in Z
// order, that has something to paint and passes the filter. A hidden
// window and everything below it paint nothing and are passed over.
const Window* first_to_paint(const Window* w, const ThreadState& t, const Filter& f) {
  // The search goes on below a window that is itself passed over, because it is still being
  // created or belongs to another thread, for instance. w itself is not tested, so the desktop at
  // the root gets no WM_PAINT.
  for (const Window* c : w->children) {
    if (!(c->style & WS_VISIBLE)) continue;
    if (c->thread == t.id && c->stage != Stage::Creating && wants_paint(c) && filter_matches(f, c->handle, WM_PAINT))
      return c;
    if (const Window* below = first_to_paint(c, t, f)) return below;
  }
  return nullptr;
}

}  // namespace

bool take_paint(ThreadState& t, const Filter& f, MSG& out) {
  // Only windows on the screen paint: those below the desktop, shown with
  // all their ancestors.
  const Window* w = first_to_paint(&desktop_window(), t, f);
  if (!w) return false;
  // The update state stays as it is: the message comes back until BeginPaint or a validation
  // clears it. paint_pending relies on this to look without consuming anything.
  out = MSG{w->handle, WM_PAINT, 0, 0, static_cast<DWORD>(now_ticks()), cursor_pos()};
  return true;
}

bool paint_pending(ThreadState& t) {
  MSG msg;
  return take_paint(t, Filter{}, msg);
}

// Call it once w has its new rectangle and style; old_rect is in the parent's client coordinates,
// like the rect of a child.
void after_pos_change(Window* w, const RECT& old_rect, bool was_visible, UINT flags) {
  if (flags & SWP_NOREDRAW) return;
  const bool top = is_top_level(w);
  const bool sized = !(flags & SWP_NOSIZE);
  const bool moved = !(flags & SWP_NOMOVE);
  const bool restacked = !(flags & SWP_NOZORDER);
  const bool now_visible = visible_chain(w);
  // A top-level window has its own surface, so merely moving or restacking it needs no repaint. A
  // child shares the surface of its top-level window and must be drawn anew at its new place.
  if (now_visible && (!was_visible || sized || (flags & SWP_FRAMECHANGED) || (!top && (moved || restacked))))
    redraw(w, std::nullopt, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  if (!top && was_visible && w->parent && (sized || moved || !now_visible)) {
    Window* parent = w->parent;
    // The parent repaints where the window was; its other children there too.
    const UINT keep = parent->style & WS_CLIPCHILDREN ? RDW_NOCHILDREN : 0;
    redraw(parent, old_rect, RDW_INVALIDATE | RDW_ERASE | keep);
    for (Window* s : std::vector<Window*>(parent->children)) {
      // With keep 0 the redraw of the parent has already reached the siblings; they need a pass of
      // their own just when the parent clips its children.
      if (s == w || !(s->style & WS_VISIBLE) || keep == 0) continue;
      RECT over = intersect(old_rect, s->rect);
      if (empty(over)) continue;
      const RECT sc = client_in_parent(s);
      OffsetRect(&over, -sc.left, -sc.top);
      redraw(s, over, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
  }
}

void text_changed(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  // The empty part leaves the client area alone, so just the frame is marked and the next paint
  // draws the new caption.
  if (w && (w->style & WS_CAPTION) == WS_CAPTION) redraw(w.get(), RECT{}, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

}  // namespace tw::user::paint

using namespace tw::user;
using namespace tw::user::paint;

namespace {

// hwnd NULL stands for every top-level window of the thread.
template <class F>
BOOL for_target(HWND hwnd, F&& f) {
  // Works on handles looked up one by one; a thread without top-level windows still yields TRUE.
  if (!hwnd) {
    for (HWND h : windows_of_thread(this_thread().id)) {
      WindowPtr w = find_window(h);
      if (w && is_top_level(w.get())) f(w.get());
    }
    return TRUE;
  }
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return FALSE;
  f(w.get());
  return TRUE;
}

std::optional<RECT> region_box(HRGN rgn) {
  if (!rgn) return std::nullopt;
  RECT r{};
  // A region that cannot be read gives an empty part, which touches no client area; nullopt would
  // mean all of it.
  if (GetRgnBox(rgn, &r) == ERROR) return RECT{};
  return r;
}

// Sends the pending frame and background messages without waiting for WM_PAINT. Each flag is
// cleared before its message, so BeginPaint does not repeat it and an invalidation made by the
// handler is kept.
void send_erase_now(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  if (!w) return;
  if (w->paint.frame) {
    w->paint.frame = false;
    deliver(hwnd, WM_NCPAINT, 1, 0);
    // The handler may have destroyed the window, so the earlier pointer must not be used after the
    // message.
    w = find_window(hwnd);
    if (!w) return;
  }
  if (w->paint.erase) {
    w->paint.erase = false;
    HDC dc = make_dc(w.get(), false, w->paint.update);
    deliver(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(hwnd, dc);
  }
}

// Goes parents first, so that children paint over what their parent drew. A window with nothing
// pending gets no WM_PAINT, but its children are still visited.
void update_now(HWND hwnd, bool children, bool erase_only) {
  WindowPtr w = find_window(hwnd);
  if (!w || !visible_chain(w.get())) return;
  if (erase_only)
    send_erase_now(hwnd);
  else if (wants_paint(w.get()))
    deliver(hwnd, WM_PAINT, 0, 0);
  if (!children) return;
  std::vector<HWND> kids;
  // The children are listed after the parent's handler has run, so those it created or destroyed
  // are accounted for; each handle is looked up again in the recursion.
  if ((w = find_window(hwnd)))
    for (Window* c : w->children) kids.push_back(c->handle);
  for (HWND c : kids) update_now(c, true, erase_only);
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  const UINT flags = RDW_INVALIDATE | (erase ? RDW_ERASE : 0);
  return for_target(hwnd, [&](Window* w) { redraw(w, rect ? std::optional<RECT>(*rect) : std::nullopt, flags); });
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  const UINT flags = RDW_INVALIDATE | (erase ? RDW_ERASE : 0);
  return for_target(hwnd, [&](Window* w) { redraw(w, region_box(rgn), flags); });
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  // Validating everything also drops the pending erase, frame and internal paint; with a
  // rectangle, frame and internal paint stay, and the erase goes only once no part is left.
  UINT flags = RDW_VALIDATE | RDW_NOCHILDREN | (rect ? 0 : RDW_NOERASE | RDW_NOFRAME | RDW_NOINTERNALPAINT);
  return for_target(hwnd, [&](Window* w) { redraw(w, rect ? std::optional<RECT>(*rect) : std::nullopt, flags); });
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
  UINT flags = RDW_VALIDATE | RDW_NOCHILDREN | (rgn ? 0 : RDW_NOERASE | RDW_NOFRAME | RDW_NOINTERNALPAINT);
  return for_target(hwnd, [&](Window* w) { redraw(w, region_box(rgn), flags); });
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return FALSE;
  // Copied before the erase is sent: the handler may change the update state, while the caller
  // gets the rectangle and result from before.
  const RECT u = w->paint.update;
  if (rect) *rect = u;
  if (erase && w->paint.erase) send_erase_now(hwnd);
  return u.left < u.right && u.top < u.bottom ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  RECT r{};
  if (!IsWindow(hwnd) || !rgn) return ERROR;
  // The region is set to the box around the update parts, so it can include ground between them
  // that is not invalid.
  const BOOL any = GetUpdateRect(hwnd, &r, erase);
  if (!SetRectRgn(rgn, r.left, r.top, r.right, r.bottom)) return ERROR;
  return any ? SIMPLEREGION : NULLREGION;
}

BOOL UpdateWindow(HWND hwnd) {
  // Only the window itself is updated, and TRUE means that it exists, not that a WM_PAINT was
  // sent.
  if (!find_or_fail(hwnd)) return FALSE;
  update_now(hwnd, false, false);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
  // rect takes precedence over rgn; with neither, the whole client area is meant.
  std::optional<RECT> part = rect ? std::optional<RECT>(*rect) : region_box(rgn);
  // All targets are marked before the first message goes out. Handles are kept instead of pointers
  // because the handlers run by update_now may destroy windows further down the list.
  std::vector<HWND> targets;
  const BOOL ok = for_target(hwnd, [&](Window* w) {
    redraw(w, part, flags);
    targets.push_back(w->handle);
  });
  for (HWND h : targets) {
    WindowPtr w = find_window(h);
    const bool children = w && reaches_children(w.get(), flags);
    // RDW_UPDATENOW wins over RDW_ERASENOW, as the WM_PAINT it sends normally brings the erase
    // along through BeginPaint.
    if (flags & RDW_UPDATENOW)
      update_now(h, children, false);
    else if (flags & RDW_ERASENOW)
      update_now(h, children, true);
  }
  return ok;
}
