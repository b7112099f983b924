#pragma once
// The menus and accelerator tables of this process, by handle.
//
// Menus are touched from the UI thread; the table is still guarded, so that
// another thread asking IsMenu sees a consistent table. The creating
// functions take the lock themselves and must be called without it (the
// handle allocator may consult the table); every other function expects the
// caller to hold lock(). None calls out of the layer.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <user/menu.h>

namespace tw::user::menus {

struct Item {
  UINT type = MFT_STRING;  // MFT_ bits
  UINT state = 0;          // MFS_ bits
  UINT id = 0;
  HMENU submenu = nullptr;  // a popup's menu
  bool has_text = false;    // MFT_STRING with a text (possibly empty)
  std::string text;         // ANSI bytes
  HBITMAP bitmap = nullptr;  // MF_BITMAP's bitmap or hbmpItem
  HBITMAP checked = nullptr;
  HBITMAP unchecked = nullptr;
  ULONG_PTR data = 0;  // dwItemData; MF_OWNERDRAW's item
};

struct Menu {
  HMENU handle = nullptr;
  bool popup = false;
  std::vector<Item> items;
};

struct Accelerators {
  HACCEL handle = nullptr;
  std::vector<ACCEL> entries;
};

std::unique_lock<std::recursive_mutex> lock();

Menu* create(bool popup);
// Nullptr with ERROR_INVALID_MENU_HANDLE when menu is not one.
Menu* find(HMENU menu);
// Removes the menu and, recursively, its submenus.
void destroy(HMENU menu);

// Where an item is: its menu and index.
struct Place {
  Menu* menu = nullptr;
  std::size_t index = 0;
  Item& item() const { return menu->items[index]; }
};
// By position in menu, or by command anywhere below menu (see menu.h).
// An empty place when there is none (last error not set).
Place locate(Menu& menu, UINT position_or_id, bool by_position);
// The popups from menu down to the one holding the first command item with
// the id, each with its position in its parent; false when there is none.
bool path_to_command(Menu& menu, UINT id, std::vector<std::pair<HMENU, std::size_t>>& path);

// The item that AppendMenu, InsertMenu and ModifyMenu describe.
Item item_from_flags(UINT flags, UINT_PTR id_or_popup, LPCSTR item);
// The MF_ flags GetMenuState reports for an item.
UINT state_of(const Item& item);

// Copies text into buffer of size bytes (>= 1): at most size - 1 bytes,
// never half a double-byte character of the ANSI code page, NUL-terminated.
// Returns the bytes copied.
std::size_t copy_text(const std::string& text, LPSTR buffer, std::size_t size);

Accelerators* create_accelerators(std::vector<ACCEL> entries);
// Nullptr with ERROR_INVALID_ACCEL_HANDLE when table is not one.
Accelerators* find_accelerators(HACCEL table);
bool destroy_accelerators(HACCEL table);

}  // namespace tw::user::menus
