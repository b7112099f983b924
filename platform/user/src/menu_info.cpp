// MENUITEMINFO: reading and writing an item field by field.
#include <winbase.h>
#include <winerror.h>

#include <cstddef>

#include "user/internal/menu_table.h"

using namespace tw::user::menus;

namespace {

// The type bits of fType other than the kind of item.
constexpr UINT kTypeFlags = MFT_MENUBARBREAK | MFT_MENUBREAK | MFT_RADIOCHECK | MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;
// MFT_STRING is zero, so an item with none of these bits is a text item.
constexpr UINT kKinds = MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW;
constexpr UINT kStates = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;

// Two layouts pass: the full structure and the shorter one that ends just before hbmpItem. This
// has to run before another field is read, and it also catches a null pointer.
bool valid_size(const MENUITEMINFOA* info) {
  bool ok = info && (info->cbSize == sizeof(MENUITEMINFOA) || info->cbSize == offsetof(MENUITEMINFOA, hbmpItem));
  if (!ok) SetLastError(ERROR_INVALID_PARAMETER);
  return ok;
}

// With the shorter layout hbmpItem lies beyond the caller's memory, so it must be neither read nor
// written unless this returns true.
bool has_bitmap_field(const MENUITEMINFOA* info) { return info->cbSize == sizeof(MENUITEMINFOA); }

// On return cch holds the number of bytes copied, without the terminator. With "Open" and cch 3
// the buffer gets "Op" and cch becomes 2.
void read_text(const Item& item, MENUITEMINFOA* info) {
  if (!item.has_text) {
    if (info->dwTypeData && info->cch) info->dwTypeData[0] = '\0';
    info->cch = 0;
    return;
  }
  // Without a usable buffer this is a length query: cch gets the full length, so the caller needs
  // cch + 1 bytes for the text.
  if (!info->dwTypeData || info->cch == 0) {
    info->cch = static_cast<UINT>(item.text.size());
    return;
  }
  info->cch = static_cast<UINT>(copy_text(item.text, info->dwTypeData, info->cch));
}

// A null text and an empty one are different states: has_text keeps them apart, while item.text is
// empty in both.
void set_text(Item& item, LPCSTR text) {
  item.has_text = text != nullptr;
  item.text = text ? text : "";
}

// Applies the fields fMask names. false (last error set) when a submenu is
// not a menu; the item is then unchanged.
bool apply(Item& item, const MENUITEMINFOA* info) {
  UINT mask = info->fMask;
  // Tested before the first write, so that a refusal cannot leave the item half changed. A null
  // hSubMenu passes and later clears the submenu.
  if ((mask & MIIM_SUBMENU) && info->hSubMenu && !find(info->hSubMenu)) return false;
  if (mask & MIIM_TYPE) {
    // The old form: the kind of item and its text or bitmap in one.
    item.type = info->fType;
    // Text and bitmap share dwTypeData, so both are cleared first and at most one is set again. A
    // separator or an owner-drawn item ends with neither.
    item.has_text = false;
    item.text.clear();
    item.bitmap = nullptr;
    if (info->fType & MFT_BITMAP)
      item.bitmap = reinterpret_cast<HBITMAP>(info->dwTypeData);
    else if (!(info->fType & (MFT_SEPARATOR | MFT_OWNERDRAW)))
      set_text(item, info->dwTypeData);
  }
  // Only the listed bits are exchanged; other bits of the type, the text and the bitmap stay as
  // they are.
  if (mask & MIIM_FTYPE) item.type = (item.type & ~(kTypeFlags | kKinds)) | (info->fType & (kTypeFlags | kKinds));
  if (mask & MIIM_STRING) set_text(item, info->dwTypeData);
  if (mask & MIIM_BITMAP) item.bitmap = has_bitmap_field(info) ? info->hbmpItem : nullptr;
  if (mask & MIIM_STATE) item.state = info->fState & kStates;
  if (mask & MIIM_ID) item.id = info->wID;
  if (mask & MIIM_SUBMENU) item.submenu = info->hSubMenu;
  if (mask & MIIM_CHECKMARKS) {
    item.checked = info->hbmpChecked;
    item.unchecked = info->hbmpUnchecked;
  }
  if (mask & MIIM_DATA) item.data = info->dwItemData;
  return true;
}

// The caller holds the lock, because the returned Place refers into the menu table. A Place
// without a menu means failure, whether the menu or the item was not found.
Place locate_or_fail(HMENU menu, UINT item, BOOL by_position) {
  Menu* m = find(menu);
  if (!m) return {};
  Place p = locate(*m, item, by_position != FALSE);
  if (!p.menu) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return p;
}

}  // namespace

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL by_position, LPMENUITEMINFOA info) {
  if (!valid_size(info)) return FALSE;
  auto guard = lock();
  Place at = locate_or_fail(menu, item, by_position);
  if (!at.menu) return FALSE;
  const Item& it = at.item();
  UINT mask = info->fMask;
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = it.type;
  if (mask & MIIM_TYPE) {
    if (it.type & MFT_BITMAP) {
      // The pointer field itself receives the bitmap handle here; the caller's buffer is not
      // written.
      info->dwTypeData = reinterpret_cast<LPSTR>(it.bitmap);
      info->cch = 0;
    } else if (!(it.type & (MFT_SEPARATOR | MFT_OWNERDRAW))) {
      read_text(it, info);
    } else {
      info->cch = 0;
    }
  }
  if (mask & MIIM_STRING) read_text(it, info);
  if ((mask & MIIM_BITMAP) && has_bitmap_field(info)) info->hbmpItem = it.bitmap;
  if (mask & MIIM_STATE) info->fState = it.state;
  if (mask & MIIM_ID) info->wID = it.id;
  if (mask & MIIM_SUBMENU) info->hSubMenu = it.submenu;
  if (mask & MIIM_CHECKMARKS) {
    info->hbmpChecked = it.checked;
    info->hbmpUnchecked = it.unchecked;
  }
  if (mask & MIIM_DATA) info->dwItemData = it.data;
  return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL by_position, LPCMENUITEMINFOA info) {
  if (!valid_size(info)) return FALSE;
  auto guard = lock();
  Place at = locate_or_fail(menu, item, by_position);
  if (!at.menu) return FALSE;
  // The fields are applied to a copy, which replaces the item only when apply succeeds.
  Item changed = at.item();
  if (!apply(changed, info)) return FALSE;
  at.item() = std::move(changed);
  return TRUE;
}

BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL by_position, LPCMENUITEMINFOA info) {
  if (!valid_size(info)) return FALSE;
  auto guard = lock();
  Menu* m = find(menu);
  if (!m) return FALSE;
  // The default place is the end. In a menu of 3 items, position 7 by position appends at index 3;
  // a command id, in contrast, has to be found.
  Place at{m, m->items.size()};
  if (!by_position || item < m->items.size()) {
    at = locate_or_fail(menu, item, by_position);
    if (!at.menu) return FALSE;
  }
  Item created;
  if (!apply(created, info)) return FALSE;
  at.menu->items.insert(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index), std::move(created));
  return TRUE;
}
