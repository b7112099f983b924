// Painting of the status bar: each part (or the simple pane) with its edge
// (sunken; raised with SBT_POPOUT; none with SBT_NOBORDERS), its icon and
// its text, the text split at tabs into left, centred and right pieces
// unless SBT_NOTABPARSING; owner-drawn parts through WM_DRAWITEM; the
// size grip with SBARS_SIZEGRIP.
#include <algorithm>

#include "user/src/control_paint.h"
#include "user/src/control_status.h"

namespace tw::user::ctl {
namespace {

// The width kept free at the right for the size grip, and the limit for its lines.
constexpr int kGrip = 12;

void draw_text(HDC hdc, const std::string& text, RECT r, bool parse_tabs) {
  const UINT base = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  if (!parse_tabs) {
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &r, base | DT_LEFT);
    return;
  }
  const UINT aligns[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  std::size_t start = 0;
  // "a\tb\tc" puts a left, b centred and c right, all in the same rectangle. A leading tab makes
  // the first piece empty, so "\tb" is just centred. The third piece takes the rest, further tabs
  // included. After the last piece start passes the text's size and the loop ends.
  for (int piece = 0; piece < 3 && start <= text.size(); ++piece) {
    std::size_t end = piece < 2 ? text.find('\t', start) : std::string::npos;
    if (end == std::string::npos) end = text.size();
    if (end > start)
      DrawTextA(hdc, text.c_str() + start, static_cast<int>(end - start), &r, base | aligns[piece]);
    start = end + 1;
  }
}

void draw_pane(HWND hwnd, HDC hdc, const StatusPane& pane, int index, RECT r) {
  if (!(pane.flags & SBT_NOBORDERS))
    DrawEdge(hdc, &r, (pane.flags & SBT_POPOUT) ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
  // Done without borders too, so the content sits in the same place with any edge style.
  InflateRect(&r, -1, -1);
  if (pane.flags & SBT_OWNERDRAW) {
    HWND parent = GetParent(hwnd);
    DRAWITEMSTRUCT dis{};
    dis.CtlID = static_cast<UINT>(GetWindowLongPtrA(hwnd, GWLP_ID));
    // The owner gets the part's index, or SB_SIMPLEID for the simple pane, and a rectangle inside
    // the edge. SendMessageA returns only when the parent is done, so the structure can live on
    // the stack.
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    dis.rcItem = r;
    dis.itemData = static_cast<ULONG_PTR>(pane.owner_data);
    if (parent) SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  r.left += 2;
  if (pane.icon) {
    DrawIconEx(hdc, r.left, (r.top + r.bottom - 16) / 2, pane.icon, 16, 16, 0, nullptr, DI_NORMAL);
    // 16 pixels of icon and a gap of 2; the text and its clipping start after them.
    r.left += 18;
  }
  // Keeps a long text from running into the next part.
  HRGN clip = CreateRectRgnIndirect(&r);
  SelectClipRgn(hdc, clip);
  draw_text(hdc, pane.text, r, !(pane.flags & SBT_NOTABPARSING));
  // SelectClipRgn works with a copy, so the region can be deleted; the clipping has to be lifted
  // or the next pane would be cut to this one.
  SelectClipRgn(hdc, nullptr);
  DeleteObject(clip);
}

void draw_grip(HDC hdc, const RECT& client) {
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HGDIOBJ old = SelectObject(hdc, shadow);
  // d takes 2, 6 and 10, giving three diagonal ridges of two shadow lines and one light line.
  for (int d = 2; d < kGrip; d += 4) {
    for (int k = 0; k < 3; ++k) {
      SelectObject(hdc, k == 2 ? light : shadow);
      MoveToEx(hdc, client.right - d - k, client.bottom, nullptr);
      LineTo(hdc, client.right, client.bottom - d - k - 1);
    }
  }
  // The pens must be out of the DC before they are deleted.
  SelectObject(hdc, old);
  DeleteObject(shadow);
  DeleteObject(light);
}

}  // namespace

LRESULT paint_status(HWND hwnd, HDC given, const StatusModel& model) {
  return paint(hwnd, given, [&](HDC hdc, RECT client) {
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    const int w = client.right - client.left, h = client.bottom - client.top;
    const bool grip = (GetWindowLongPtrA(hwnd, GWL_STYLE) & SBARS_SIZEGRIP) != 0;
    RECT r{};
    if (model.simple) {
      if (model.part_rect(0, w, h, r)) draw_pane(hwnd, hdc, model.simple_pane, SB_SIMPLEID, r);
    } else {
      for (int i = 0; i < static_cast<int>(model.panes.size()); ++i) {
        if (!model.part_rect(i, w, h, r)) continue;
        // With a grip in a client area 300 wide, parts end at 288 at the latest. A part that lies
        // wholly under the grip gets no width and is skipped below.
        if (grip) r.right = std::min(r.right, static_cast<LONG>(client.right - kGrip));
        if (r.right > r.left) draw_pane(hwnd, hdc, model.panes[i], i, r);
      }
    }
    // Drawn last, so it lies on top of the simple pane, which is not shortened for it.
    if (grip) draw_grip(hdc, client);
  });
}

}  // namespace tw::user::ctl
