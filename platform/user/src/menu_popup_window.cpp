// The popup menu window "#32768": item layout and a plain classic look.
#include <algorithm>

#include <user/window.h>
#include <wingdi.h>

#include "user/internal/menu_popup.h"
#include "user/internal/paint.h"
#include "user/internal/wnd.h"

namespace tw::user::popup {
namespace {

constexpr int kBorder = 3;     // raised edge and a pixel of face
constexpr int kItemHeight = 17;
constexpr int kSeparatorHeight = 8;
constexpr int kCheckColumn = 17;  // check marks and radio dots
constexpr int kArrowColumn = 17;  // the arrow of a popup item
constexpr int kAccelGap = 14;     // between the text and what follows a tab

// The width of an item's text in the menu's font, the '&' marks left out
// ("&&" shows one '&').
int text_width(const std::string& s) {
  std::string shown;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A mark is skipped and the next character taken as it is, whatever it is, while a lone '&' at
    // the end is dropped: "&Cut && Go&" is measured as "Cut & Go".
    if (s[i] == '&' && i + 1 < s.size()) ++i;
    else if (s[i] == '&') continue;
    shown += s[i];
  }
  // The width is that of the font a new DC starts with. paint_level selects no font either; a font
  // chosen in one place must be chosen in the other, or the columns no longer fit the text.
  HDC dc = CreateCompatibleDC(nullptr);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  DeleteDC(dc);
  return size.cx;
}

// Only the first tab splits: "Open\tCtrl+O" gives "Open" and "Ctrl+O", and a later tab stays in
// accel. Without a tab the whole text is the label and accel is empty.
void split_tab(const std::string& text, std::string& label, std::string& accel) {
  const auto tab = text.find('\t');
  label = text.substr(0, tab);
  accel = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

bool is_separator(const menus::Item& item) { return (item.type & MFT_SEPARATOR) != 0; }

void draw_check(HDC hdc, RECT cell, bool radio, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  const int cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
  if (radio) {
    // FillRect leaves out the right and bottom edges, so this is a square of five pixels with cx,
    // cy in its middle.
    const RECT dot{cx - 2, cy - 2, cx + 3, cy + 3};
    FillRect(hdc, &dot, brush);
  } else {
    // A tick: down three pixels, then up five, two pixels thick.
    for (int i = 0; i < 7; ++i) {
      // With cy = 10 the tops of the seven columns are 9, 10, 11, 10, 9, 8, 7.
      const int y = i < 3 ? cy - 1 + i : cy + 1 - (i - 2);
      const RECT r{cx - 3 + i, y, cx - 2 + i, y + 2};
      FillRect(hdc, &r, brush);
    }
  }
  DeleteObject(brush);
}

void draw_arrow(HDC hdc, RECT cell, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  const int cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
  for (int i = 0; i < 4; ++i) {
    // Each column is two pixels shorter than the one before, 7, 5, 3 and 1 high, which makes a
    // triangle pointing right.
    const RECT r{cx - 2 + i, cy - 3 + i, cx - 1 + i, cy + 4 - i};
    FillRect(hdc, &r, brush);
  }
  DeleteObject(brush);
}

// The look of the menu being tracked, or the platform's.
const Look& look() {
  static const Look plain;
  const Tracker* t = current();
  return t ? t->look : plain;
}

// layout reserves this width and paint_level starts the text after it, so both must get it from
// here.
int first_column() { return std::max(kCheckColumn, look().image_column); }

LRESULT CALLBACK MenuProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;  // the paint covers everything
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint run even when no level owns the window: they validate the update
      // region, without which WM_PAINT would keep coming.
      HDC hdc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      if (Tracker* t = current())
        for (const Level& level : t->levels)
          if (level.window == hwnd) paint_level(level, hdc, client);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default: return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

}  // namespace

void register_menu_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_SAVEBITS | CS_DBLCLKS;
  wc.lpfnWndProc = MenuProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
  wc.lpszClassName = kMenuClass;
  register_system_class(wc);
}

// Widths are gathered first because every rectangle spans the whole menu. level.rects is rebuilt
// in step with level.items, one rectangle for each item, separators included.
SIZE layout(Level& level) {
  int label_w = 0, accel_w = 0;
  for (const menus::Item& item : level.items) {
    std::string label, accel;
    split_tab(item.text, label, accel);
    label_w = std::max(label_w, text_width(label));
    accel_w = std::max(accel_w, text_width(accel));
  }
  // The gap is added only when some item has text after a tab. With a first column of 17, a label
  // of 30 and an accel of 40: 6 + 17 + 30 + 54 + 17 = 124.
  const int width = kBorder * 2 + first_column() + label_w + (accel_w ? kAccelGap + accel_w : 0) + kArrowColumn;
  level.rects.clear();
  int y = kBorder;
  const int row = look().row_height > 0 ? look().row_height : kItemHeight;
  for (const menus::Item& item : level.items) {
    // Item, separator, item with rows of 17 start at y = 3, 20 and 28; the last ends at 45, so the
    // height returned is 48.
    const int h = is_separator(item) ? kSeparatorHeight : row;
    level.rects.push_back(RECT{kBorder, y, width - kBorder, y + h});
    y += h;
  }
  return SIZE{std::max(width, 40), y + kBorder};
}

void paint_level(const Level& level, HDC hdc, RECT client) {
  FillRect(hdc, &client, GetSysColorBrush(COLOR_MENU));
  RECT edge = client;
  DrawEdge(hdc, &edge, EDGE_RAISED, BF_RECT);
  SetBkMode(hdc, TRANSPARENT);
  // The rectangles are those of the last layout call; the second bound keeps the loop inside them
  // if items were added since.
  for (std::size_t i = 0; i < level.items.size() && i < level.rects.size(); ++i) {
    const menus::Item& item = level.items[i];
    RECT r = level.rects[i];
    if (is_separator(item)) {
      // For a separator from 20 to 28 the line lies from 23 to 25, the two pixels of an etched
      // edge.
      RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
      DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
      continue;
    }
    const bool selected = static_cast<int>(i) == level.selected;
    const bool grayed = (item.state & MFS_GRAYED) != 0;
    if (selected) FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    // Grayed is asked first, so a grayed item that is selected keeps gray text on the highlight
    // bar.
    const COLORREF ink = GetSysColor(grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    const RECT cell{r.left, r.top, r.left + first_column(), r.bottom};
    if (item.state & MFS_CHECKED) draw_check(hdc, cell, (item.type & MFT_RADIOCHECK) != 0, ink);
    if (look().draw_image) {
      // The callback may select objects or change colours in the DC; restoring it keeps that from
      // reaching the text drawn below.
      const int saved = SaveDC(hdc);
      look().draw_image(hdc, item, cell);
      RestoreDC(hdc, saved);
    }
    if (item.submenu) draw_arrow(hdc, RECT{r.right - kArrowColumn, r.top, r.right, r.bottom}, ink);
    std::string label, accel;
    split_tab(item.text, label, accel);
    SetTextColor(hdc, ink);
    RECT text{r.left + first_column(), r.top, r.right - kArrowColumn, r.bottom};
    // Without DT_NOPREFIX, DrawTextA takes '&' as a mark and underlines the next character, which
    // agrees with text_width leaving the marks out.
    DrawTextA(hdc, label.c_str(), static_cast<int>(label.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!accel.empty())
      DrawTextA(hdc, accel.c_str(), static_cast<int>(accel.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  }
}

}  // namespace tw::user::popup
