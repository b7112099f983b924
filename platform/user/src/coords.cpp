// Rectangles, coordinate mapping, the non-client rule and system metrics.
#include <algorithm>
#include <string>

#include <user/window.h>
#include <winbase.h>

#include "base/internal/fixme.h"
#include "user/src/ops.h"
#include "user/internal/driver.h"
#include "user/internal/wnd.h"

using namespace tw::user;

namespace {

// The window whose client area a NULL handle (the screen) stands for.
WindowPtr window_or_screen(HWND hwnd) {
  if (!hwnd) return find_window(desktop_window().handle);
  WindowPtr w = find_window(hwnd);
  // The error is set here, so a caller that gets an empty pointer only has to return its own
  // failure value.
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// The flags each rule out one kind of child, and with CWP_ALL the rectangle alone decides. The
// point is compared with c->rect as it stands, so it must be in the client coordinates of the
// parent.
bool child_takes(const Window* c, POINT client_pt, UINT flags) {
  if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) return false;
  if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) return false;
  if ((flags & CWP_SKIPTRANSPARENT) && (c->ex_style & WS_EX_TRANSPARENT)) return false;
  return PtInRect(&c->rect, client_pt) != 0;
}

}  // namespace

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  WindowPtr w = find_window(hwnd);
  if (!w || !rect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = screen_rect(w.get());
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  WindowPtr w = find_window(hwnd);
  if (!w || !rect) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // client_in_parent places the client area within the parent, and only its size is kept here:
  // {10, 30, 210, 130} becomes {0, 0, 200, 100}.
  RECT c = client_in_parent(w.get());
  *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
  return TRUE;
}

// Adds the screen position of the client origin: with the origin at (100, 50), the point (5, 7)
// becomes (105, 57). A failure leaves the last error as it was.
BOOL ClientToScreen(HWND hwnd, LPPOINT pt) {
  WindowPtr w = find_window(hwnd);
  if (!w || !pt) return FALSE;
  POINT o = client_origin(w.get());
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) {
  WindowPtr w = find_window(hwnd);
  if (!w || !pt) return FALSE;
  POINT o = client_origin(w.get());
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  WindowPtr a = window_or_screen(from), b = window_or_screen(to);
  if (!a || !b) return 0;
  // Both origins are in screen coordinates, so one offset serves every point. From origin (100,
  // 50) to origin (30, 20) the offset is (70, 30), and (5, 5) becomes (75, 35).
  POINT oa = client_origin(a.get()), ob = client_origin(b.get());
  const int dx = oa.x - ob.x, dy = oa.y - ob.y;
  // A null array skips the loop, and the caller still gets the offset.
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // Zero is returned on failure and also when both origins coincide. Clearing the last error lets
  // a caller tell the two apart, since a bad handle leaves ERROR_INVALID_WINDOW_HANDLE.
  SetLastError(0);
  // Each offset is cut to 16 bits and must be read back as signed: -10 is stored as 0xFFF6.
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND WindowFromPoint(POINT pt) {
  int hit = 0;
  return hit_test(pt, &hit);
}

// Looks at direct children only, and the first in list order that takes the point wins, so the
// order of p->children settles overlaps. A point in the client area that no child takes belongs to
// the parent itself.
HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags) {
  WindowPtr p = find_window(parent);
  if (!p) return nullptr;
  RECT client = client_in_parent(p.get());
  const RECT area{0, 0, client.right - client.left, client.bottom - client.top};
  // A root window skips the bounds test, so a point outside its area still yields the root or one
  // of its children.
  if (!p->root && !PtInRect(&area, pt)) return nullptr;
  for (Window* c : p->children)
    if (child_takes(c, pt, flags)) return c->handle;
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) { return ChildWindowFromPointEx(parent, pt, CWP_ALL); }

// Grows a wanted client rectangle to the window rectangle around it. With insets of 4, 23, 4 and 4
// and a menu of 19, {0, 0, 200, 100} becomes {-4, -42, 204, 104}.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style) {
  if (!rect) return FALSE;
  Insets in = nonclient_insets(style, ex_style);
  rect->left -= in.left;
  rect->top -= in.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXMAXIMIZED:
    case SM_CXMAXTRACK:
      return screen_width();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
    case SM_CYMAXIMIZED:
    case SM_CYMAXTRACK:
      return screen_height();
    // Leaves out the 19 that SM_CYCAPTION reports: a screen 600 high gives 581.
    case SM_CYFULLSCREEN: return screen_height() - 19;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
      return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 16;
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CYMENU: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
      return 18;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return 13;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
      return 75;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
    case SM_SAMEDISPLAYFORMAT:
    case SM_DBCSENABLED:
      return 1;
    case SM_NETWORK: return 1;
    case SM_SWAPBUTTON: return swap_buttons() ? 1 : 0;
    case SM_MENUDROPALIGNMENT:
    case SM_CLEANBOOT:
    case SM_SHOWSOUNDS:
    case SM_REMOTESESSION:
      return 0;
    default:
      // An unknown index is reported and answered with 0, which is also a real answer for some
      // indexes above.
      tw::detail::fixme("GetSystemMetrics " + std::to_string(index));
      return 0;
  }
}

BOOL SetRect(LPRECT r, int left, int top, int right, int bottom) {
  if (!r) return FALSE;
  *r = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

// A null or inverted rectangle counts as empty too, not just one without width or height.
BOOL IsRectEmpty(const RECT* r) { return !r || r->left >= r->right || r->top >= r->bottom; }

// The left and top edges are inside, the right and bottom ones outside, so a point on the seam of
// two adjoining rectangles belongs to one of them. In {0, 0, 10, 10}, (0, 0) is inside and (10, 5)
// is not.
BOOL PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}

// Negative amounts shrink, and the edges may cross: {0, 0, 10, 10} by -6 gives {6, 6, 4, 4}, which
// IsRectEmpty calls empty.
BOOL InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return TRUE;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Built in a local so that dst may be the same rectangle as a or b. Rectangles that only touch,
  // such as {0, 0, 10, 10} and {10, 0, 20, 10}, leave no width and count as not meeting.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // An empty input is left out and does not stretch the result to its corner: {0, 0, 0, 0} with
  // {50, 50, 60, 60} gives the second one unchanged.
  const bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
  if (ea && eb) {
    SetRectEmpty(dst);
    return FALSE;
  }
  if (ea) {
    *dst = *b;
  } else if (eb) {
    *dst = *a;
  } else {
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}
