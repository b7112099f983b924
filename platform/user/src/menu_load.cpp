// Menus and accelerator tables from the program's resources.
#include <user/styles.h>
#include <winbase.h>
#include <winerror.h>
#include <winnls.h>

#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "res/internal/module.h"
#include "res/internal/tables.h"
#include "text/internal/codepage.h"
#include "user/internal/menu_table.h"

using namespace tw::user::menus;

namespace {

// Compares without regard to case. An entry known by number has no stored name and does not match.
bool same_name(const char* stored, LPCSTR wanted) {
  if (!stored) return false;
  for (; *stored && *wanted; ++stored, ++wanted)
    if (std::toupper(static_cast<unsigned char>(*stored)) != std::toupper(static_cast<unsigned char>(*wanted)))
      return false;
  // The loop stops at the first end, so the names are equal only if both ended: "MENU" against
  // "MENU2" compares the terminator with '2' and fails.
  return *stored == *wanted;
}

template <typename Entry>
bool matches(const Entry& e, LPCSTR name) {
  // A name below 65536 is a number in the place of a pointer and must not be read as text. It
  // matches entries without a name only.
  if (IS_INTRESOURCE(name)) return !e.name && e.id == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  return same_name(e.name, name);
}

// Compares primary languages only, so the first table of any English variant serves for
// LANG_ENGLISH. Without a linked module the loop does not run and the result is null.
const tw::res::LanguageTable* table_of(WORD primary) {
  const tw::res::Module* m = tw::res::linked_module();
  for (std::uint32_t i = 0; m && i < m->language_count; ++i)
    if (PRIMARYLANGID(m->languages[i].langid) == primary) return &m->languages[i];
  return nullptr;
}

// The thread's language first, then English, as LoadStringA looks.
template <typename Entry, typename Pick>
const Entry* find_resource(LPCSTR name, Pick pick, const tw::res::LanguageTable** from) {
  const tw::res::LanguageTable* own = tw::res::thread_table();
  const tw::res::LanguageTable* english = table_of(LANG_ENGLISH);
  for (const tw::res::LanguageTable* t : {own, english}) {
    if (!t) continue;
    // pick returns the array and its count, which lets one search serve both menus and accelerator
    // tables. The table of the hit goes to *from, since the caller needs its code page.
    auto [entries, count] = pick(*t);
    for (std::uint32_t i = 0; i < count; ++i) {
      if (matches(entries[i], name)) {
        *from = t;
        return &entries[i];
      }
    }
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

// The table's text in the process's ANSI code page ('?' for what it cannot
// show), as LoadStringA gives it.
std::string to_ansi(const char* text, UINT table_code_page) {
  std::string s = text;
  UINT acp = GetACP();
  // Equal code pages need no conversion. Otherwise the text goes through UTF-16, and if either
  // step fails the table's bytes are returned as they are.
  if (table_code_page == acp || s.empty()) return s;
  auto wide = tw::detail::to_utf16(table_code_page, s);
  auto bytes = wide ? tw::detail::from_utf16(acp, wide->text) : std::nullopt;
  return bytes ? bytes->text : s;
}

// Appends count items from items[at] on to menu; popups recursively. Returns
// false when the table runs out (a damaged table).
bool build(HMENU menu, const tw::res::MenuItemEntry* items, std::uint32_t total, std::uint32_t& at,
           std::uint32_t count, UINT code_page) {
  // The table is flat: a popup entry is followed by its children. The cursor at is shared by all
  // levels of the recursion, so after a popup with 2 children it stands on the entry behind them,
  // where this level goes on.
  for (std::uint32_t n = 0; n < count; ++n) {
    if (at >= total) return false;
    const tw::res::MenuItemEntry& e = items[at++];
    std::string text = to_ansi(e.text, code_page);
    // MF_END marks the last item of a level in resource data and has the same value as MF_HILITE,
    // so it must not reach AppendMenuA.
    UINT flags = e.flags & ~static_cast<UINT>(MF_END);
    if (e.flags & MF_POPUP) {
      HMENU sub = CreatePopupMenu();
      if (!build(sub, items, total, at, e.count, code_page)) {
        // Not yet attached to menu, so destroying menu later would miss it. Once appended, it goes
        // with its parent.
        DestroyMenu(sub);
        return false;
      }
      AppendMenuA(menu, flags, reinterpret_cast<UINT_PTR>(sub), text.c_str());
    } else if (e.flags & MF_SEPARATOR) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuA(menu, flags, e.id, text.c_str());
    }
  }
  return true;
}

// Accelerator tables loaded from the resources, by their entry: loading one
// again returns the same handle while it exists.
std::map<const tw::res::AcceleratorEntry*, HACCEL>& loaded_tables() {
  // Allocated once and not freed, so it remains usable while static objects are destroyed at exit.
  // Access it with the menu lock held.
  static auto* m = new std::map<const tw::res::AcceleratorEntry*, HACCEL>;
  return *m;
}

}  // namespace

HMENU LoadMenuA(HINSTANCE, LPCSTR name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const tw::res::LanguageTable* from = nullptr;
  const tw::res::MenuEntry* entry = find_resource<tw::res::MenuEntry>(
      name, [](const tw::res::LanguageTable& t) { return std::pair(t.menus, t.menu_count); }, &from);
  if (!entry) return nullptr;
  // Built through the public calls, without holding the table's lock.
  HMENU menu = CreateMenu();
  std::uint32_t at = 0;
  std::uint32_t total = 0;
  {
    // The number of entries of this menu: walk the counts.
    std::uint32_t pending = entry->count;
    // Each entry visited adds its children and takes itself off. Two top items, the first with two
    // children, give pending 2, 3, 2, 1, 0 and a total of 4.
    while (pending > 0) {
      pending += entry->items[total].count;
      --pending;
      ++total;
    }
  }
  if (!build(menu, entry->items, total, at, entry->count, from->code_page)) {
    DestroyMenu(menu);
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return menu;
}

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const tw::res::LanguageTable* from = nullptr;
  const tw::res::AcceleratorEntry* entry = find_resource<tw::res::AcceleratorEntry>(
      name, [](const tw::res::LanguageTable& t) { return std::pair(t.accelerators, t.accelerator_count); }, &from);
  if (!entry) return nullptr;
  {
    auto guard = lock();
    auto it = loaded_tables().find(entry);
    // The program may have destroyed the table since, so a remembered handle counts only while it
    // is still found. Otherwise a new table is made and its handle replaces the old one in the
    // map.
    if (it != loaded_tables().end() && find_accelerators(it->second)) return it->second;
  }
  std::vector<ACCEL> entries;
  for (std::uint32_t i = 0; i < entry->count; ++i)
    entries.push_back(ACCEL{entry->entries[i].flags, entry->entries[i].key, entry->entries[i].cmd});
  HACCEL handle = create_accelerators(std::move(entries))->handle;
  auto guard = lock();
  loaded_tables()[entry] = handle;
  return handle;
}
