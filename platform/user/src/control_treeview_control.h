#pragma once
// The tree view's window state and what its files share: geometry, the
// notifications and the painter.
#include <string>

#include "user/src/control_treeview.h"
#include "user/src/control_treeview_tips.h"
#include "user/src/lower_api.h"

namespace tw::user::tree {

// A press of a mouse button that has not yet become a click or a drag.
struct Press {
  bool active = false;
  bool right = false;
  POINT pt{};
  Item* item = nullptr;
  UINT hit = 0;
  bool on_selected_label = false;  // may start label editing
};

struct Control {
  Model model;
  HIMAGELIST normal = nullptr;
  HIMAGELIST state = nullptr;
  int indent = 19;
  int item_height = -1;  // -1: from the image list
  HFONT font = nullptr;
  COLORREF back = CLR_NONE;
  COLORREF text = CLR_NONE;
  COLORREF line = CLR_DEFAULT;
  COLORREF mark_colour = CLR_DEFAULT;
  HWND tooltips = nullptr;
  HWND edit = nullptr;
  Item* editing = nullptr;
  WNDPROC edit_proc = nullptr;
  Press press;
  TipState tips;
  int rows = 0;  // the number of rows, kept as items come, go, expand and collapse
};

constexpr UINT_PTR kEditTimer = 0x7E01;

DWORD style_of(HWND hwnd);
int row_height(const Control& c);
// Where an item's parts begin: its level, state image, image and label.
struct Geometry {
  RECT row{};
  int level = 0;  // x of the indent's end: where the item itself begins
  int state_left = 0, icon_left = 0, label_left = 0, label_right = 0;
};
// False when the item stands in no row.
bool geometry_of(HWND hwnd, const Control& c, const Item* item, Geometry& g);
// The item's text, asking the parent for a callback text.
std::string text_of(HWND hwnd, Control& c, Item* item);
int image_of(HWND hwnd, Control& c, Item* item, bool selected);
int text_width(HWND hwnd, const Control& c, const std::string& text);

LRESULT paint(HWND hwnd, Control& c, HDC given);

}  // namespace tw::user::tree
