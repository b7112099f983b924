// The rebar's picture in the classic look: the face (or RB_SETBKCOLOR)
// behind everything, each band's background bitmap tiled over the band (or
// its own back colour), a raised gripper bar, the title, the chevron, the
// etched divider on top and, with RBS_BANDBORDERS, etched lines between
// bands and rows.
#include <algorithm>

#include <wingdi.h>
#include <user/paint.h>
#include <user/window.h>

#include "user/src/control_rebar.h"

namespace tw::user {
namespace {

// The bar's colour goes down in rebar_erase, and rebar_paint then draws the divider and the
// visible bands over it, each band from its background up to its title and chevron. Positions come
// from the laid-out model, which is only read here, so lay_out must have run for the current
// width. Colours fall back step by step to the system's when CLR_NONE or CLR_DEFAULT stands in
// their place.
bool set(COLORREF c) { return c != CLR_NONE && c != CLR_DEFAULT; }

void fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void tile(HDC dc, const RECT& r, HBITMAP bitmap) {
  BITMAP bm{};
  // A bitmap size of 0 would keep the tiling loops from advancing, so such a bitmap draws nothing.
  if (!GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap);
  SaveDC(dc);
  // The last column and row of tiles may reach past the band; the clip cuts them off, and
  // RestoreDC lifts it again for the next band.
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  // Tiles line up with the band's top-left corner.
  for (int y = r.top; y < r.bottom; y += bm.bmHeight)
    for (int x = r.left; x < r.right; x += bm.bmWidth) BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  RestoreDC(dc, -1);
  // The bitmap has to leave the memory DC before that is deleted; it belongs to the band and is
  // not freed.
  SelectObject(mem, old);
  DeleteDC(mem);
}

void etched(HDC dc, RECT r, UINT side) { DrawEdge(dc, &r, EDGE_ETCHED, side); }

void band(HDC dc, const RebarModel& m, const RebarBand& b) {
  const RECT& r = b.rect;
  if (b.background)
    tile(dc, r, b.background);
  else if (set(b.back))
    fill(dc, r, b.back);
  if (b.gripper) {
    // A bar 3 pixels wide inside the 8 that header_width reserves.
    RECT grip{r.left + 2, r.top + 2, r.left + 5, r.bottom - 2};
    DrawEdge(dc, &grip, BDR_RAISEDINNER, BF_RECT);
  }
  if (!b.text.empty() && !(b.style & RBBS_HIDETITLE)) {
    const COLORREF colour = set(b.fore) ? b.fore : set(m.text) ? m.text : GetSysColor(COLOR_BTNTEXT);
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    // Follows header_width's sum: with a gripper the text starts 8 + 4 = 12 pixels in.
    const int x = r.left + (b.gripper ? RebarModel::kGripper : 0) + RebarModel::kTitleMargin;
    const int y = r.top + (r.bottom - r.top - RebarModel::kTitleHeight) / 2;
    TextOutA(dc, x, y, b.text.c_str(), static_cast<int>(b.text.size()));
  }
  if (b.chevron) {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkMode(dc, TRANSPARENT);
    const RECT& c = b.chevron_rect;
    TextOutA(dc, c.left, c.top + (c.bottom - c.top - RebarModel::kTitleHeight) / 2, ">>", 2);
  }
}

}  // namespace

LRESULT rebar_erase(HWND hwnd, const RebarModel& m, HDC dc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  if (set(m.back))
    fill(dc, client, m.back);
  else
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  // Nonzero tells the system that the background is done.
  return 1;
}

LRESULT rebar_paint(HWND hwnd, const RebarModel& m) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return 0;
  RECT client{};
  GetClientRect(hwnd, &client);
  if (!(m.style & CCS_NODIVIDER)) etched(dc, RECT{0, 0, client.right, RebarModel::kDivider}, BF_TOP);
  const bool borders = (m.style & RBS_BANDBORDERS) != 0;
  for (const RebarBand& b : m.bands) {
    if (b.hidden() || b.row < 0) continue;
    band(dc, m, b);
    if (!borders) continue;
    const RECT& r = b.rect;
    // The line fills the gap lay_out left between bands; a band that reaches the client's right
    // edge has none.
    if (r.right < client.right) etched(dc, RECT{r.right, r.top, r.right + RebarModel::kSeparator, r.bottom}, BF_LEFT);
    if (b.row + 1 < m.row_count())
      etched(dc, RECT{r.left, r.bottom, r.right + RebarModel::kSeparator, r.bottom + RebarModel::kSeparator}, BF_TOP);
  }
  EndPaint(hwnd, &ps);
  return 0;
}

}  // namespace tw::user
