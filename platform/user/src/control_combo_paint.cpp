// Painting of the "ComboBox" control. The field sits at the top in a
// sunken edge: a drop-down list shows the current item's text there (in the
// highlight colours while focused) beside the drop button; a drop-down box
// draws the button beside its edit child, which paints itself; a simple box
// has no button. The list shows below the field, as a list box shows its
// rows, while dropped (always for a simple box); it stays inside the box's
// own rectangle, which a drop-down box takes as tall as it was made only
// while dropped (closed, it is as tall as its field).
#include <algorithm>

#include "user/src/control_list_model.h"
#include "user/src/control_paint.h"

namespace tw::user::ctl {
namespace {

constexpr int kButton = 16;  // the drop button's width

void draw_arrow(HDC hdc, const RECT& r, bool enabled) {
  HBRUSH ink = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  const int cx = (r.left + r.right) / 2, top = (r.top + r.bottom) / 2 - 2;
  for (int i = 0; i < 4; ++i) {
    const RECT line{cx - 3 + i, top + i, cx + 4 - i, top + i + 1};
    FillRect(hdc, &line, ink);
  }
}

void draw_button(HDC hdc, RECT r, bool enabled) {
  DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  draw_arrow(hdc, r, enabled);
}

// The current item in a drop-down list's field.
void draw_selection(HWND hwnd, HDC hdc, const ComboLook& look, RECT r, HBRUSH back, bool enabled) {
  const ListModel& m = *look.list.model;
  const bool focused = look.list.focused && !look.dropped;
  if (look.list.owner_draw) {
    UINT state = ODS_COMBOBOXEDIT;
    if (focused) state |= ODS_SELECTED | ODS_FOCUS;
    if (!enabled) state |= ODS_DISABLED;
    const ULONG_PTR data = m.valid(m.current) ? m.at(m.current).data : 0;
    draw_list_item(hwnd, hdc, ODT_COMBOBOX, m.current, data, state, r);
    return;
  }
  FillRect(hdc, &r, back);
  const std::string text = look.text ? *look.text : std::string();
  RECT inner = r;
  InflateRect(&inner, -1, -1);
  if (focused) {
    FillRect(hdc, &inner, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else if (!enabled) {
    SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  }
  RECT label{inner.left + 1, inner.top, inner.right, inner.bottom};
  SetBkMode(hdc, TRANSPARENT);
  DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (focused) DrawFocusRect(hdc, &inner);
}

void draw_list(HWND hwnd, HDC hdc, const ComboLook& look, RECT r) {
  FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  InflateRect(&r, -1, -1);
  HBRUSH back = ask_colours(hwnd, hdc, WM_CTLCOLORLISTBOX);
  ListLook rows = look.list;
  rows.focused = false;  // the current row shows as selected; no caret row
  draw_list_rows(hwnd, hdc, rows, r, back);
}

// Below the field of a closed box: the parent's background shows.
void draw_below(HWND hwnd, HDC hdc, const RECT& r) {
  HWND parent = GetParent(hwnd);
  auto brush = parent ? reinterpret_cast<HBRUSH>(GetClassLongPtrA(parent, GCLP_HBRBACKGROUND)) : nullptr;
  FillRect(hdc, &r, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
}

}  // namespace

LRESULT paint_combo(HWND hwnd, HDC given, const ComboLook& look) {
  if (!look.list.model) return 0;
  return paint(hwnd, given, [hwnd, &look](HDC hdc, RECT client) {
    const DWORD kind = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE)) & 3;
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    use_font(hdc, look.list.font);
    RECT field{0, 0, client.right, std::min<LONG>(client.bottom, look.field_height)};
    RECT below{0, field.bottom, client.right, client.bottom};
    DrawEdge(hdc, &field, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (kind != CBS_SIMPLE) {
      const RECT button{std::max(field.left, field.right - kButton), field.top, field.right, field.bottom};
      field.right = button.left;
      draw_button(hdc, button, enabled);
    }
    if (!look.has_edit) {
      HBRUSH back = ask_colours(hwnd, hdc, enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
      draw_selection(hwnd, hdc, look, field, back, enabled);
    }
    if (below.bottom <= below.top) return;
    if (kind == CBS_SIMPLE || look.dropped)
      draw_list(hwnd, hdc, look, below);
    else
      draw_below(hwnd, hdc, below);
  });
}

}  // namespace tw::user::ctl
