// The default procedure's painting: WM_PAINT, the background, a plain
// classic frame, WM_PRINT and the control colours.
#include <string>

#include <user/window.h>
#include <wingdi.h>

#include "user/internal/paint.h"
#include "user/internal/send.h"
#include "user/internal/thread.h"

namespace tw::user::paint {
namespace {

void fill(HDC hdc, RECT r, int colour) { FillRect(hdc, &r, GetSysColorBrush(colour)); }

// The frame in window coordinates: border, edges, caption, scroll bars.
void draw_frame(const Window* w, HDC hdc) {
  const int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  RECT r{0, 0, width, height};
  const DWORD style = w->style, ex = w->ex_style;
  // The first branch wins over WS_BORDER, so a window with both styles gets the wide band and not
  // the one-pixel line on top of it.
  if (style & (WS_THICKFRAME | WS_DLGFRAME) || (ex & WS_EX_DLGMODALFRAME)) {
    const int thick = (style & WS_THICKFRAME) ? 4 : 3;
    // The border band only: the client area is its own window's to paint
    // (and its children's, which this would cover without their knowing).
    fill(hdc, RECT{r.left, r.top, r.right, r.top + thick}, COLOR_3DFACE);
    fill(hdc, RECT{r.left, r.bottom - thick, r.right, r.bottom}, COLOR_3DFACE);
    fill(hdc, RECT{r.left, r.top + thick, r.left + thick, r.bottom - thick}, COLOR_3DFACE);
    fill(hdc, RECT{r.right - thick, r.top + thick, r.right, r.bottom - thick}, COLOR_3DFACE);
    // Without BF_ADJUST the edge leaves r as it is, so the InflateRect below moves in by the whole
    // band exactly once.
    DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT);
    InflateRect(&r, -thick, -thick);
  } else if (style & WS_BORDER) {
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; comparing with the whole mask keeps a
  // window with just one of them from getting a title.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    const int h = (ex & WS_EX_TOOLWINDOW) ? 15 : 19;
    const bool active = this_thread().active == w->handle;
    // The caption colour stops one row short of h, and that row is filled with the face colour.
    // Inside a 4-pixel frame with h 19, the colour covers rows 4 to 21, the face row is 22, and
    // r.top becomes 23.
    RECT cap{r.left, r.top, r.right, r.top + h - 1};
    fill(hdc, cap, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    fill(hdc, RECT{r.left, cap.bottom, r.right, r.top + h}, COLOR_3DFACE);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    cap.left += 3;
    DrawTextA(hdc, w->text.c_str(), static_cast<int>(w->text.size()), &cap,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    r.top += h;
  }
  // BF_ADJUST shrinks r past the edge just drawn, so a static edge lands inside the client edge
  // and the scroll bars inside both.
  if (ex & WS_EX_CLIENTEDGE) {
    DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  }
  if (ex & WS_EX_STATICEDGE) DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  if (style & WS_VSCROLL) fill(hdc, RECT{r.right - 16, r.top, r.right, r.bottom}, COLOR_SCROLLBAR);
  if (style & WS_HSCROLL) fill(hdc, RECT{r.left, r.bottom - 16, r.right, r.bottom}, COLOR_SCROLLBAR);
}

bool has_frame(const Window* w) {
  const Insets in = nonclient_insets(w->style, w->ex_style);
  return in.left || in.top || in.right || in.bottom;
}

}  // namespace

// BeginPaint does the work here: it clears the update state and sends the erase message. Without
// that call the window would still want paint, and take_paint would hand out WM_PAINT for it again
// and again.
LRESULT default_paint(HWND hwnd) {
  PAINTSTRUCT ps;
  if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
  return 0;
}

// The result reaches BeginPaint, which sets fErase to TRUE on 0: a class without a background
// brush leaves the erasing to the window's own painting.
LRESULT default_erase(HWND hwnd, HDC hdc) {
  WindowPtr w = find_window(hwnd);
  if (!w || !w->cls->background || !hdc) return 0;
  const RECT r = client_box_of(w.get());
  FillRect(hdc, &r, w->cls->background);
  return 1;
}

// With a context given (default_print) the frame goes there, at its current origin, and the caller
// keeps the context; otherwise a context for the whole window is made and released here.
LRESULT default_ncpaint(HWND hwnd, HDC given) {
  WindowPtr w = find_window(hwnd);
  if (!w || !has_frame(w.get())) return 0;
  HDC hdc = given ? given : make_dc(w.get(), true, std::nullopt);
  // draw_frame changes the text colour and background mode; a given context goes on to draw the
  // client area and must get them back.
  const int save = SaveDC(hdc);
  draw_frame(w.get(), hdc);
  RestoreDC(hdc, save);
  if (!given) ReleaseDC(hwnd, hdc);
  return 0;
}

// Draws in layers: frame, background, client content, then children. On entry the origin of hdc is
// the window's corner when PRF_NONCLIENT is set, else the corner of the client area.
LRESULT default_print(HWND hwnd, HDC hdc, LPARAM flags) {
  WindowPtr w = find_window(hwnd);
  if (!w || !hdc) return 0;
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)) return 0;
  const RECT c = client_in_parent(w.get());
  const POINT client{c.left - w->rect.left, c.top - w->rect.top};
  POINT old{};
  if (flags & PRF_NONCLIENT) {
    default_ncpaint(hwnd, hdc);
    // Moves the origin from the window's corner to the client's once the frame is drawn; old keeps
    // the first origin for the end.
    OffsetViewportOrgEx(hdc, client.x, client.y, &old);
  }
  if (flags & PRF_ERASEBKGND) deliver(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
  if (flags & PRF_CLIENT) deliver(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), flags);
  if (flags & PRF_CHILDREN) {
    std::vector<HWND> kids;
    // The messages above may have destroyed the window, so it is looked up again. Children are
    // kept topmost first, so going backwards prints the lowest first and lets higher ones cover
    // it.
    if ((w = find_window(hwnd)))
      for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) kids.push_back((*it)->handle);
    for (HWND k : kids) {
      WindowPtr kw = find_window(k);
      if (!kw || !(kw->style & WS_VISIBLE)) continue;
      POINT before{};
      OffsetViewportOrgEx(hdc, kw->rect.left, kw->rect.top, &before);
      // The origin now lies at the child's window corner, so PRF_NONCLIENT is added: the child
      // then draws its frame there and shifts to its own client area.
      deliver(k, WM_PRINT, reinterpret_cast<WPARAM>(hdc), flags | PRF_NONCLIENT);
      SetViewportOrgEx(hdc, before.x, before.y, nullptr);
    }
  }
  if (flags & PRF_NONCLIENT) SetViewportOrgEx(hdc, old.x, old.y, nullptr);
  return 0;
}

// Sets the colours in the context and returns the matching background brush. The brush is a system
// one, so the caller must not delete it.
LRESULT default_ctlcolor(UINT msg, HDC hdc) {
  const bool field = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  const int back = msg == WM_CTLCOLORSCROLLBAR ? COLOR_SCROLLBAR : field ? COLOR_WINDOW : COLOR_3DFACE;
  if (hdc) {
    SetTextColor(hdc, GetSysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    SetBkColor(hdc, GetSysColor(back));
  }
  return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

}  // namespace tw::user::paint
