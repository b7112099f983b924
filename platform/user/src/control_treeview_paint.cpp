// Painting of the tree view: background, lines, buttons, images, labels,
// selection, drop highlight, the hot item and the insert mark.
#include <algorithm>
#include <vector>

#include "user/src/control_paint.h"
#include "user/src/control_treeview_ops.h"

namespace tw::user::tree {
namespace {

COLORREF or_default(COLORREF value, int sys) { return value == CLR_NONE || value == CLR_DEFAULT ? GetSysColor(sys) : value; }

void fill(HDC hdc, RECT r, COLORREF colour) {
  HBRUSH b = CreateSolidBrush(colour);
  FillRect(hdc, &r, b);
  DeleteObject(b);
}

void line(HDC hdc, int x1, int y1, int x2, int y2) {
  MoveToEx(hdc, x1, y1, nullptr);
  LineTo(hdc, x2, y2);
}

void draw_button(HDC hdc, int cx, int cy, bool expanded, COLORREF back) {
  RECT box{cx - 4, cy - 4, cx + 5, cy + 5};
  fill(hdc, box, back);
  HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_GRAYTEXT));
  FrameRect(hdc, &box, frame);
  DeleteObject(frame);
  line(hdc, cx - 2, cy, cx + 3, cy);
  if (!expanded) line(hdc, cx, cy - 2, cx, cy + 3);
}

struct Painter {
  HWND hwnd;
  Control& c;
  HDC hdc;
  DWORD style;
  bool focused;
  COLORREF back, fore;

  void lines_of(Item* item, const Geometry& g) {
    const int h = g.row.bottom - g.row.top;
    const int mid = g.row.top + h / 2;
    const bool at_root = (style & TVS_LINESATROOT) != 0;
    if (!item->parent && !at_root) return;
    const int x = g.level - c.indent / 2;
    const std::vector<Item*>& sibs = c.model.siblings_of(item);
    const bool last = !sibs.empty() && sibs.back() == item;
    const bool first_root = !item->parent && !sibs.empty() && sibs.front() == item;
    line(hdc, x, first_root ? mid : g.row.top, x, last ? mid : g.row.bottom);
    line(hdc, x, mid, g.level, mid);
    // The lines of the ancestors that have siblings below.
    int ax = x - c.indent;
    for (Item* p = item->parent; p && (p->parent || at_root); p = p->parent, ax -= c.indent) {
      const std::vector<Item*>& ps = c.model.siblings_of(p);
      if (!ps.empty() && ps.back() != p) line(hdc, ax, g.row.top, ax, g.row.bottom);
    }
  }

  void row(Item* item) {
    Geometry g;
    if (!geometry_of(hwnd, c, item, g)) return;
    const int h = g.row.bottom - g.row.top;
    const int mid = g.row.top + h / 2;
    const bool selected = item == c.model.selected;
    const bool dropped = (item->state & TVIS_DROPHILITED) != 0;
    const bool shows_selection = dropped || (selected && (focused || (style & TVS_SHOWSELALWAYS)) && !c.model.drop);
    const bool full_row = (style & TVS_FULLROWSELECT) && !(style & TVS_HASLINES);
    COLORREF mark_back = focused || dropped ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE);
    COLORREF mark_fore = focused || dropped ? GetSysColor(COLOR_HIGHLIGHTTEXT) : fore;
    if (shows_selection && full_row) fill(hdc, g.row, mark_back);
    if (style & TVS_HASLINES) {
      HPEN pen = CreatePen(PS_DOT, 1, or_default(c.line, COLOR_GRAYTEXT));
      HGDIOBJ old = SelectObject(hdc, pen);
      lines_of(item, g);
      SelectObject(hdc, old);
      DeleteObject(pen);
    }
    if ((style & TVS_HASBUTTONS) && Model::has_children(item) && (item->parent || (style & TVS_LINESATROOT)))
      draw_button(hdc, g.level - c.indent / 2, mid, (item->state & TVIS_EXPANDED) != 0, back);
    const int state_image = static_cast<int>((item->state & TVIS_STATEIMAGEMASK) >> 12);
    if (c.state && state_image) ImageList_Draw(c.state, state_image, hdc, g.state_left, g.row.top, ILD_TRANSPARENT);
    if (c.normal) {
      const int image = image_of(hwnd, c, item, selected);
      if (image >= 0) ImageList_Draw(c.normal, image, hdc, g.icon_left, g.row.top, ILD_TRANSPARENT);
    }
    RECT label{g.label_left, g.row.top, g.label_right, g.row.bottom};
    if (shows_selection && !full_row) fill(hdc, label, mark_back);
    SetBkMode(hdc, TRANSPARENT);
    const bool hot = item == c.model.hot && (style & TVS_TRACKSELECT);
    SetTextColor(hdc, shows_selection ? mark_fore : hot ? GetSysColor(COLOR_HOTLIGHT) : fore);
    RECT text_rect{label.left + 2, label.top, label.right - 2, label.bottom};
    const std::string text = text_of(hwnd, c, item);
    HGDIOBJ font = SelectObject(hdc, label_font(hwnd, c, item));
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &text_rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(hdc, font);
    if (hot) {
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_HOTLIGHT));
      HGDIOBJ old = SelectObject(hdc, pen);
      line(hdc, text_rect.left, label.bottom - 2, text_rect.right, label.bottom - 2);
      SelectObject(hdc, old);
      DeleteObject(pen);
    }
    if (selected && focused && !c.model.drop) DrawFocusRect(hdc, full_row ? &g.row : &label);
    if (item == c.model.mark) {
      const int y = c.model.mark_after ? g.row.bottom - 1 : g.row.top;
      RECT bar{g.label_left, y - 1, std::max<int>(g.label_right, g.label_left + 20), y + 1};
      fill(hdc, bar, c.mark_colour == CLR_DEFAULT || c.mark_colour == CLR_NONE ? RGB(0, 0, 0) : c.mark_colour);
    }
  }
};

}  // namespace

LRESULT paint(HWND hwnd, Control& c, HDC given) {
  return ctl::paint(hwnd, given, [hwnd, &c](HDC hdc, RECT client) {
    Painter p{hwnd, c, hdc, style_of(hwnd), GetFocus() == hwnd || (c.edit && GetFocus() == c.edit),
              or_default(c.back, COLOR_WINDOW), or_default(c.text, COLOR_WINDOWTEXT)};
    fill(hdc, client, p.back);
    ctl::use_font(hdc, c.font ? c.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    const std::vector<Item*> rows = c.model.rows();
    const int h = row_height(c);
    const int last = std::min<int>(static_cast<int>(rows.size()), c.model.first_row + client.bottom / h + 1);
    for (int i = std::max(0, c.model.first_row); i < last; ++i) {
      const HTREEITEM handle = rows[static_cast<std::size_t>(i)]->handle;
      if (Item* item = c.model.find(handle)) p.row(item);
    }
  });
}

}  // namespace tw::user::tree
