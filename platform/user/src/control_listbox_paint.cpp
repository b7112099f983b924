// Painting of the "ListBox" control, and of the rows of a combo box's list:
// items in rows of the item height from the top index, selected rows in the
// highlight colours, the focus rectangle on the caret row while focused,
// owner-drawn rows through WM_DRAWITEM, the background the parent gives for
// WM_CTLCOLORLISTBOX.
#include "user/src/control_list_model.h"
#include "user/src/control_paint.h"

namespace tw::user::ctl {
namespace {

constexpr int kTextIndent = 2;

// The two list kinds keep their selection in different places; both text rows and owner-drawn rows
// ask here.
bool selected(const ListLook& look, int i) {
  return look.multi ? look.model->at(i).selected : look.model->current == i;
}

void draw_text_row(HDC hdc, const ListLook& look, int i, const RECT& row, HBRUSH back, bool enabled) {
  const std::string& text = look.model->at(i).text;
  const bool sel = selected(look, i);
  FillRect(hdc, &row, sel ? GetSysColorBrush(COLOR_HIGHLIGHT) : back);
  // Highlight wins over grey for a selected row in a disabled list. Each branch yields the colour
  // in force before, so the restore below works for all three and the next row starts with the
  // parent's colour.
  const COLORREF old = sel ? SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT))
                           : (enabled ? GetTextColor(hdc) : SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT)));
  RECT r{row.left + kTextIndent, row.top, row.right, row.bottom};
  SetBkMode(hdc, TRANSPARENT);
  // DT_NOPREFIX shows '&' as itself instead of underlining the next character.
  DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  SetTextColor(hdc, old);
}

}  // namespace

// The parent draws before this returns, straight into hdc. Without a parent the row keeps only the
// background.
void draw_list_item(HWND hwnd, HDC hdc, UINT type, int item, ULONG_PTR data, UINT state, const RECT& rc) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = type;
  dis.CtlID = static_cast<UINT>(GetWindowLongPtrA(hwnd, GWLP_ID));
  dis.itemID = static_cast<UINT>(item);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = state;
  dis.hwndItem = hwnd;
  dis.hDC = hdc;
  dis.rcItem = rc;
  dis.itemData = data;
  SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void draw_list_rows(HWND hwnd, HDC hdc, const ListLook& look, RECT area, HBRUSH back) {
  FillRect(hdc, &area, back);
  const ListModel& m = *look.model;
  // A height of 0 would put each row at the same y, and the test against the bottom edge would
  // never end the loop.
  const int height = look.item_height > 0 ? look.item_height : 1;
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  // The saved state undoes the clipping, as well as whatever an owner drawing its rows left
  // selected in the context.
  const int saved = SaveDC(hdc);
  IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
  for (int i = m.top < 0 ? 0 : m.top; i < m.count(); ++i) {
    // With top 5 and height 13, row 7 starts 26 below the area's top. A row that only partly fits
    // is still drawn and gets clipped.
    const int y = area.top + (i - m.top) * height;
    if (y >= area.bottom) break;
    const RECT row{area.left, y, area.right, y + height};
    const bool focus = look.focused && m.caret == i;
    if (look.owner_draw) {
      UINT state = 0;
      if (selected(look, i)) state |= ODS_SELECTED;
      if (focus) state |= ODS_FOCUS;
      if (!enabled) state |= ODS_DISABLED;
      draw_list_item(hwnd, hdc, look.owner_type, i, m.at(i).data, state, row);
      continue;
    }
    draw_text_row(hdc, look, i, row, back, enabled);
    // Drawn after the row, whose fill would cover it. Owner-drawn rows get ODS_FOCUS instead and
    // leave the rectangle to the parent.
    if (focus) DrawFocusRect(hdc, &row);
  }
  RestoreDC(hdc, saved);
}

LRESULT paint_listbox(HWND hwnd, HDC given, const ListLook& look) {
  if (!look.model) return 0;
  return paint(hwnd, given, [hwnd, &look](HDC hdc, RECT client) {
    use_font(hdc, look.font);
    // Asked before any row is drawn, because the parent may also set the text colour that
    // unselected rows use.
    HBRUSH back = ask_colours(hwnd, hdc, WM_CTLCOLORLISTBOX);
    draw_list_rows(hwnd, hdc, look, client, back);
  });
}

}  // namespace tw::user::ctl
