#pragma once
// The items of the shell's namespace as they travel in item lists. A
// file-system item holds its full Windows path and a NUL (as the folder
// chooser has always made them); the history folder's items begin with the
// byte kHistoryTag, never the first byte of a path, then a kind letter:
//   'H'                                      the history folder
//   'G' first day, last day (u32 each), name NUL   a date group
//   'S' first day, last day, site NUL        a site within a group
//   'P' url NUL, title NUL                   a page
// Days are local day numbers (days since 1601-01-01, a Monday).
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <shlobj.h>

namespace tw::shell {

constexpr unsigned char kHistoryTag = 0x1F;

enum class ItemKind { kFile, kHistory, kGroup, kSite, kPage };

struct ShellItem {
  ItemKind kind = ItemKind::kFile;
  std::string path;  // kFile
  std::uint32_t first_day = 0, last_day = 0;  // kGroup, kSite
  std::string name;  // kGroup: its name; kSite: the site
  std::string url, title;  // kPage (UTF-8)
};

// The bytes of one item without its size field; nullopt when it cannot be
// kept in one item (more than 65533 bytes).
std::optional<std::string> encode_item(const ShellItem& item);
// One item (its size field first); nullopt for an item that is none of
// the above or is cut short.
std::optional<ShellItem> decode_item(const SHITEMID* id);
// Offset of a site's name within its item (STRRET_OFFSET).
constexpr UINT kSiteNameOffset = 2 + 2 + 8;

// A list from the shell allocator holding the given items' bytes in turn.
LPITEMIDLIST make_item_list(const std::string* items, std::size_t count);
// The items of a list, in turn; stops at a size below 2.
template <class Fn>
void for_each_item(LPCITEMIDLIST list, Fn&& fn) {
  if (!list) return;
  auto* p = reinterpret_cast<const BYTE*>(list);
  for (;;) {
    USHORT cb;
    std::memcpy(&cb, p, sizeof cb);
    if (cb < sizeof cb) return;
    if (!fn(reinterpret_cast<const SHITEMID*>(p))) return;
    p += cb;
  }
}
const SHITEMID* last_item(LPCITEMIDLIST list);

// The local day of a FILETIME (UTC).
std::uint32_t local_day(std::uint64_t filetime);
// The site folder a URL belongs in.
std::string site_of(std::string_view url);

}  // namespace tw::shell
