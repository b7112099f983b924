// Creating menus and changing and reading their items.
#include <winbase.h>
#include <winerror.h>
#include <winnls.h>

#include <cstring>

#include "text/internal/codepage.h"
#include "user/internal/menu_table.h"

using namespace tw::user::menus;

namespace {

// MF_BYCOMMAND is zero, so it cannot be tested for: the absence of MF_BYPOSITION means a command
// id.
bool by_position(UINT flags) { return (flags & MF_BYPOSITION) != 0; }

// A popup's submenu must be a menu.
bool valid_popup(UINT flags, UINT_PTR id_or_popup) {
  // Without MF_POPUP the value is a command id and passes unchecked; with it, the value must be
  // the handle of an existing menu.
  return !(flags & MF_POPUP) || find(reinterpret_cast<HMENU>(id_or_popup));
}

Place locate_or_fail(Menu& menu, UINT position, UINT flags) {
  Place p = locate(menu, position, by_position(flags));
  if (!p.menu) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return p;
}

}  // namespace

// Copies as much of text as fits and terminates it; returns the bytes copied without the
// terminator. size must be at least 1, since size - 1 would wrap at zero; the callers deal with a
// zero size themselves.
std::size_t tw::user::menus::copy_text(const std::string& text, LPSTR buffer, std::size_t size) {
  std::size_t room = size - 1;
  std::size_t n = text.size();
  if (n > room) {
    UINT acp = GetACP();
    n = 0;
    // The cut must not split a double-byte character, and a trail byte cannot be told by itself,
    // so the walk starts at the beginning. With room 3 and two single bytes before a double-byte
    // character, 2 + 2 exceeds 3 and n stays 2.
    while (n < room) {
      std::size_t step = tw::detail::is_lead_byte(acp, static_cast<unsigned char>(text[n])) ? 2 : 1;
      if (n + step > room) break;
      n += step;
    }
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

HMENU CreateMenu() { return create(false)->handle; }

HMENU CreatePopupMenu() { return create(true)->handle; }

// The handle is looked up and destroyed under one lock, so that no other thread can destroy it in
// between.
BOOL DestroyMenu(HMENU menu) {
  auto guard = lock();
  if (!find(menu)) return FALSE;
  destroy(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  auto guard = lock();
  return find(menu) != nullptr;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id_or_popup, LPCSTR item) {
  auto guard = lock();
  Menu* m = find(menu);
  if (!m || !valid_popup(flags, id_or_popup)) return FALSE;
  m->items.push_back(item_from_flags(flags, id_or_popup, item));
  return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id_or_popup, LPCSTR item) {
  auto guard = lock();
  Menu* m = find(menu);
  if (!m || !valid_popup(flags, id_or_popup)) return FALSE;
  // A position at or past the end appends, so a position of -1, which is the largest UINT, does
  // too. A command id that is not found fails instead.
  Place at{m, m->items.size()};
  if (!by_position(flags) || position < m->items.size()) {
    at = locate_or_fail(*m, position, flags);
    if (!at.menu) return FALSE;
  }
  at.menu->items.insert(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index),
                        item_from_flags(flags, id_or_popup, item));
  return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id_or_popup, LPCSTR item) {
  auto guard = lock();
  Menu* m = find(menu);
  if (!m || !valid_popup(flags, id_or_popup)) return FALSE;
  Place at = locate_or_fail(*m, position, flags);
  if (!at.menu) return FALSE;
  Item replaced = item_from_flags(flags, id_or_popup, item);
  Item& old = at.item();
  // The new item is built from nothing, so what the call does not describe is carried over: the
  // two check mark bitmaps, and the data unless the new item is owner-drawn.
  if (!(replaced.type & MFT_OWNERDRAW)) replaced.data = old.data;
  replaced.checked = old.checked;
  replaced.unchecked = old.unchecked;
  // Read before the assignment, as old refers to the slot that is overwritten. The comparison
  // afterwards spares a submenu that the caller passed in again.
  HMENU old_submenu = old.submenu;
  old = std::move(replaced);
  // The platform destroys the submenu that the item opened before.
  if (old_submenu && old_submenu != old.submenu) destroy(old_submenu);
  return TRUE;
}

// Unlike RemoveMenu, this also destroys the submenu that the item opens.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  auto guard = lock();
  Menu* m = find(menu);
  if (!m) return FALSE;
  Place at = locate_or_fail(*m, position, flags);
  if (!at.menu) return FALSE;
  // The handle is saved because the erase takes the item away; the submenu is destroyed once the
  // item no longer refers to it.
  HMENU submenu = at.item().submenu;
  at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
  if (submenu) destroy(submenu);
  return TRUE;
}

// A submenu of the removed item stays a valid menu, so its handle can be used again and is the
// caller's to destroy.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  auto guard = lock();
  Menu* m = find(menu);
  if (!m) return FALSE;
  Place at = locate_or_fail(*m, position, flags);
  if (!at.menu) return FALSE;
  at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
  return TRUE;
}

// An empty menu gives 0, and -1 means that the handle is not a menu.
int GetMenuItemCount(HMENU menu) {
  auto guard = lock();
  Menu* m = find(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

// An item that opens a submenu has no command id to give, so it answers -1 like a bad position.
// The sign is tested before the cast, which would turn a negative position into a huge one.
UINT GetMenuItemID(HMENU menu, int position) {
  auto guard = lock();
  Menu* m = find(menu);
  if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
  const Item& item = m->items[static_cast<std::size_t>(position)];
  return item.submenu ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  auto guard = lock();
  Menu* m = find(menu);
  if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return nullptr;
  return m->items[static_cast<std::size_t>(position)].submenu;
}

// Returns -1 for a missing menu or item, a value that TranslateAcceleratorA's menu check takes as
// "not in the menu".
UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
  auto guard = lock();
  Menu* m = find(menu);
  if (!m) return static_cast<UINT>(-1);
  Place at = locate_or_fail(*m, id, flags);
  return at.menu ? state_of(at.item()) : static_cast<UINT>(-1);
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  auto guard = lock();
  Menu* m = find(menu);
  if (!m) return 0;
  Place at = locate_or_fail(*m, item, flags);
  if (!at.menu) return 0;
  const Item& it = at.item();
  // A null buffer or a zero size asks for the length, so this comes before the refusal of negative
  // sizes and keeps a zero size away from copy_text.
  if (!buffer || size == 0) return it.has_text ? static_cast<int>(it.text.size()) : 0;
  if (size < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!it.has_text) {
    buffer[0] = '\0';
    return 0;
  }
  // With size 5, "Options" becomes "Opti" and the result is 4.
  return static_cast<int>(copy_text(it.text, buffer, static_cast<std::size_t>(size)));
}

// One argument carries both the way to look the item up (MF_BYPOSITION) and the new state
// (MF_CHECKED). The result is the earlier MF_CHECKED bit, or -1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT id, UINT check) {
  auto guard = lock();
  Menu* m = find(menu);
  if (!m) return static_cast<DWORD>(-1);
  Place at = locate_or_fail(*m, id, check);
  if (!at.menu) return static_cast<DWORD>(-1);
  Item& item = at.item();
  DWORD previous = item.state & MF_CHECKED;
  item.state = (item.state & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable) {
  auto guard = lock();
  Menu* m = find(menu);
  if (!m) return -1;
  Place at = locate_or_fail(*m, id, enable);
  if (!at.menu) return -1;
  Item& item = at.item();
  UINT previous = item.state & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together, so passing MF_ENABLED, which is zero, clears gray and
  // disabled at once.
  item.state = (item.state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(previous);
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  auto guard = lock();
  Menu* m = find(menu);
  if (!m) return FALSE;
  Place from = locate_or_fail(*m, first, flags);
  Place to = locate_or_fail(*m, last, flags);
  // Both ends must lie in the same menu and in order, because the loop walks one item list from
  // index to index, the last included.
  if (!from.menu || !to.menu || from.menu != to.menu || from.index > to.index) return FALSE;
  bool found = false;
  for (std::size_t i = from.index; i <= to.index; ++i) {
    Item& item = from.menu->items[i];
    if (item.submenu || (item.type & MFT_SEPARATOR)) continue;
    bool chosen = by_position(flags) ? i == check : item.id == check;
    // When check names nothing in the range, the range still loses its marks and the call returns
    // false. With positions 1 to 3 and check 2, item 2 is marked and items 1 and 3 are cleared.
    found = found || chosen;
    if (chosen) {
      item.type |= MFT_RADIOCHECK;
      item.state |= MFS_CHECKED;
    } else {
      item.type &= ~MFT_RADIOCHECK;
      item.state &= ~MFS_CHECKED;
    }
  }
  if (!found) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return found;
}
