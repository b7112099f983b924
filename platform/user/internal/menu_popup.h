#pragma once
// Popup menus being tracked (TrackPopupMenuEx): the open levels, their
// windows of the class "#32768", and who answers a popup in tests.
#include <functional>
#include <string>
#include <vector>

#include <user/menu.h>

#include "user/internal/menu_table.h"

namespace tw::user::popup {

constexpr char kMenuClass[] = "#32768";

// One open popup: its menu, its window, a copy of its items as they were
// when it opened (after WM_INITMENUPOPUP), their rectangles (client
// coordinates) and the highlighted item (-1: none).
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
  std::vector<menus::Item> items;
  std::vector<RECT> rects;
  int selected = -1;
};

// How a tracked menu looks when its tracker gives more than the platform's
// plain rows: the toolbar kit's popups take their row height and draw an
// image left of each item through the kit's frame.
struct Look {
  int row_height = 0;    // of every item but separators; 0: the platform's
  int image_column = 0;  // width of the column left of the texts; 0: the check column's
  // Called for each item that is no separator, with its image cell.
  std::function<void(HDC hdc, const menus::Item& item, RECT cell)> draw_image;
};
// The look of the next menu the thread tracks (and its submenus), taken by
// that TrackPopupMenuEx.
void set_next_look(Look look);

struct Tracker {
  Look look;
  HWND owner = nullptr;
  UINT flags = 0;
  std::vector<Level> levels;  // outermost first
  bool done = false;
  UINT chosen = 0;
};

// The tracker of the calling thread, nullptr when no menu is open.
Tracker* current();

// What the test driver answers when a popup opens: choose the item at the
// path of positions (submenus opened on the way), dismiss, or let the loop
// take input (queued by the handler) as a user's.
struct Request {
  HMENU menu = nullptr;
  HWND owner = nullptr;
  HWND window = nullptr;
  POINT at{};
  UINT flags = 0;
};
// Choose: by command id (found in the popup or its submenus), or by the
// texts of the items from the popup down ('&' left out). An item that is
// not there or cannot be chosen is reported as a failure and the menu is
// dismissed.
struct Answer {
  enum Kind { Run, Choose, Dismiss } kind = Run;
  UINT id = 0;
  std::vector<std::string> texts;
};
// An item's text as a user reads it: without '&' marks ("&&" is one '&').
std::string plain_text(const std::string& text);
using Handler = std::function<Answer(const Request&)>;
Handler set_handler(Handler handler);
// Without a handler a strict process reports the popup (as an unexpected
// message box) and dismisses it; otherwise the loop runs.
void set_strict(bool strict);

// The #32768 class (system_classes.cpp).
void register_menu_class();
// Layout of a level's items and the window's size for them.
SIZE layout(Level& level);
void paint_level(const Level& level, HDC hdc, RECT client);

}  // namespace tw::user::popup
