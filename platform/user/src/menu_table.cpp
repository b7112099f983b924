/*
 * Keeps the process's menus and accelerator tables in two maps, looked up by handle value and
 * guarded by one recursive mutex. The create functions obtain a handle value, then lock and
 * insert; the find and destroy functions don't lock, so their callers hold lock() for as long as
 * they use the pointers. Items refer to submenus by handle, and each walk down a menu resolves
 * them again through the table, with a limit on depth.
 */
#include "user/internal/menu_table.h"

#include <winbase.h>
#include <winerror.h>

#include <algorithm>
#include <unordered_map>

#include "user/internal/desktop.h"
#include "user/internal/wnd.h"

namespace tw::user::menus {
namespace {

// Deep enough for any real menu; stops a menu that holds itself.
constexpr int kMaxDepth = 64;

// The maps own the objects through unique_ptr, so a raw pointer from create or find survives a
// rehash and ends only when its entry is destroyed.
struct Table {
  std::recursive_mutex mutex;
  std::unordered_map<DWORD, std::unique_ptr<Menu>> menus;
  std::unordered_map<DWORD, std::unique_ptr<Accelerators>> accelerators;
};

Table& table() {
  static Table* t = new Table;  // lives as long as the process
  return *t;
}

// Only the low 32 bits count. Handles are made from a DWORD, so the upper half of a 64-bit handle
// tells nothing more.
DWORD key(const void* handle) { return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(handle)); }

bool in_use(DWORD value) {
  auto guard = lock();
  // Both maps are asked, so that a menu and an accelerator table don't get the same value.
  return table().menus.count(value) || table().accelerators.count(value) || handle_in_use(value);
}

// Taken before the table is locked: allocation may ask in_use.
DWORD new_handle() { return allocate_user_handle(&in_use); }

// Searches depth first in item order, and the first match wins. An item with a submenu is entered
// but never matched by its own id. out is written only on a match and names the menu that directly
// holds the item.
bool locate_command(Menu& menu, UINT id, int depth, Place& out) {
  if (depth > kMaxDepth) return false;
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    Item& item = menu.items[i];
    if (item.submenu) {
      Menu* sub = find(item.submenu);
      if (sub && locate_command(*sub, id, depth + 1, out)) return true;
    } else if (!(item.type & MFT_SEPARATOR) && item.id == id) {
      out = Place{&menu, i};
      return true;
    }
  }
  return false;
}

bool path_below(Menu& menu, UINT id, int depth, std::vector<std::pair<HMENU, std::size_t>>& path) {
  if (depth > kMaxDepth) return false;
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    Item& item = menu.items[i];
    if (item.submenu) {
      Menu* sub = find(item.submenu);
      if (!sub) continue;
      // Pushed before going down and popped when the branch fails, so only the successful chain
      // remains. A command in Q, item 0 of P, which is item 2 of the root, gives (P, 2), (Q, 0);
      // one in the root itself gives an empty path and true.
      path.emplace_back(item.submenu, i);
      if (path_below(*sub, id, depth + 1, path)) return true;
      path.pop_back();
    } else if (!(item.type & MFT_SEPARATOR) && item.id == id) {
      return true;
    }
  }
  return false;
}

void destroy_at(HMENU menu, int depth) {
  auto& menus = table().menus;
  auto it = menus.find(key(menu));
  if (it == menus.end()) return;
  // The entry leaves the table before its submenus are visited, so a menu that is reached again is
  // no longer found and isn't freed twice. m keeps the items alive for the loop.
  std::unique_ptr<Menu> m = std::move(it->second);
  menus.erase(it);
  if (depth > kMaxDepth) return;
  for (const Item& item : m->items)
    if (item.submenu) destroy_at(item.submenu, depth + 1);
}

}  // namespace

std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(table().mutex); }

Menu* create(bool popup) {
  DWORD value = new_handle();
  auto guard = lock();
  auto m = std::make_unique<Menu>();
  m->handle = ValueToHandle<HMENU>(value);
  m->popup = popup;
  Menu* raw = m.get();
  table().menus[value] = std::move(m);
  return raw;
}

Menu* find(HMENU menu) {
  auto it = table().menus.find(key(menu));
  if (!menu || it == table().menus.end()) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
  }
  return it->second.get();
}

void destroy(HMENU menu) { destroy_at(menu, 0); }

Place locate(Menu& menu, UINT position_or_id, bool by_position) {
  if (by_position) {
    // A position is looked up in this menu alone; an id is searched for in the submenus too.
    if (position_or_id < menu.items.size()) return Place{&menu, position_or_id};
    return {};
  }
  Place p;
  locate_command(menu, position_or_id, 0, p);
  return p;
}

bool path_to_command(Menu& menu, UINT id, std::vector<std::pair<HMENU, std::size_t>>& path) {
  path.clear();
  return path_below(menu, id, 0, path);
}

Item item_from_flags(UINT flags, UINT_PTR id_or_popup, LPCSTR text) {
  Item item;
  item.type = flags & (MF_MENUBARBREAK | MF_MENUBREAK | MF_HELP | MF_USECHECKBITMAPS);
  item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
  if (flags & MF_POPUP) {
    item.submenu = reinterpret_cast<HMENU>(id_or_popup);
    item.id = static_cast<UINT>(id_or_popup);
  } else {
    item.id = static_cast<UINT>(id_or_popup);
  }
  // The flags decide what text is: ignored for a separator, a bitmap handle, the owner's data, or
  // a string. The first match in this order wins, and a null string leaves has_text unset.
  if (flags & MF_SEPARATOR) {
    item.type |= MFT_SEPARATOR;
    item.id = 0;
  } else if (flags & MF_BITMAP) {
    item.type |= MFT_BITMAP;
    item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(text));
  } else if (flags & MF_OWNERDRAW) {
    item.type |= MFT_OWNERDRAW;
    item.data = reinterpret_cast<ULONG_PTR>(text);
  } else if (text) {
    item.has_text = true;
    item.text = text;
  }
  return item;
}

UINT state_of(const Item& item) {
  // MFT_RADIOCHECK is the bit of MF_USECHECKBITMAPS.
  UINT flags = item.type | item.state;
  if (!item.submenu) return flags;
  Menu* sub = find(item.submenu);
  // Capped at 255 because the count has one byte: 300 items are reported as 255.
  UINT count = sub ? static_cast<UINT>(std::min<std::size_t>(sub->items.size(), 0xFF)) : 0;
  // The mask keeps higher type bits out of the count. A checked item (0x08) with a submenu of
  // three items gives 0x318.
  return (count << 8) | ((flags | MF_POPUP) & 0xFF);
}

Accelerators* create_accelerators(std::vector<ACCEL> entries) {
  DWORD value = new_handle();
  auto guard = lock();
  auto a = std::make_unique<Accelerators>();
  a->handle = ValueToHandle<HACCEL>(value);
  a->entries = std::move(entries);
  Accelerators* raw = a.get();
  table().accelerators[value] = std::move(a);
  return raw;
}

Accelerators* find_accelerators(HACCEL handle) {
  auto it = table().accelerators.find(key(handle));
  if (!handle || it == table().accelerators.end()) {
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return nullptr;
  }
  return it->second.get();
}

// False when the handle isn't in the table; the last error is not set here.
bool destroy_accelerators(HACCEL handle) { return table().accelerators.erase(key(handle)) != 0; }

}  // namespace tw::user::menus
