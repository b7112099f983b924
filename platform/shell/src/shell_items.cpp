/*
 * Converts between ShellItem and the bytes of a shell item list, and sorts visits into days and
 * sites for the history folders. encode_item makes an item's body without its size; make_item_list
 * puts the size before each body and ends the list with a zero size. decode_item takes one item
 * with its size, usually found by last_item or for_each_item, and reads back the same layout, so a
 * change to one of the two needs the same change in the other. The functions share no state.
 */
#include "shell/src/shell_items.h"

#include <cctype>
#include <cstring>

#include <winbase.h>

namespace tw::shell {
namespace {

// The 16-bit size counts its own 2 bytes, so 65533 remain for the body. A longer one would wrap in
// make_item_list's cast.
constexpr std::size_t kMaxItemBytes = 65535 - 2;

// Lowest byte first whatever the machine: 0x01020304 becomes 04 03 02 01.
void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t get_u32(const BYTE* p) {
  std::uint32_t v = 0;
  // The cast comes before the shift because a byte of 0x80 or more, promoted to int, would not fit
  // when moved up by 24 bits.
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return v;
}

// The text at p up to its NUL within end; nullopt without a NUL.
std::optional<std::string> text_at(const BYTE*& p, const BYTE* end) {
  const void* nul = std::memchr(p, 0, static_cast<std::size_t>(end - p));
  if (!nul) return std::nullopt;
  std::string s(reinterpret_cast<const char*>(p), static_cast<const BYTE*>(nul) - p);
  // Steps past the NUL so that the next call reads the following text. On failure p stays where it
  // was.
  p = static_cast<const BYTE*>(nul) + 1;
  return s;
}

}  // namespace

// The first byte tells the kinds apart: kHistoryTag opens history items, anything else is the
// start of a path. A group named "Today" takes 2 + 8 + 5 + 1 = 16 bytes.
std::optional<std::string> encode_item(const ShellItem& item) {
  std::string out;
  switch (item.kind) {
    case ItemKind::kFile:
      out = item.path;
      out += '\0';
      break;
    case ItemKind::kHistory:
      out = {static_cast<char>(kHistoryTag), 'H'};
      break;
    case ItemKind::kGroup:
    case ItemKind::kSite:
      out = {static_cast<char>(kHistoryTag), item.kind == ItemKind::kGroup ? 'G' : 'S'};
      put_u32(out, item.first_day);
      put_u32(out, item.last_day);
      out += item.name;
      out += '\0';
      break;
    case ItemKind::kPage:
      out = {static_cast<char>(kHistoryTag), 'P'};
      out += item.url;
      out += '\0';
      out += item.title;
      out += '\0';
      break;
  }
  if (out.size() > kMaxItemBytes) return std::nullopt;
  return out;
}

std::optional<ShellItem> decode_item(const SHITEMID* id) {
  if (!id) return std::nullopt;
  USHORT cb;
  std::memcpy(&cb, id, sizeof cb);
  // Zero is the list's terminator, and 1 or 2 leave no body. Past this check at least one byte can
  // be read at p.
  if (cb <= sizeof cb) return std::nullopt;
  const BYTE* p = reinterpret_cast<const BYTE*>(id) + sizeof cb;
  const BYTE* end = reinterpret_cast<const BYTE*>(id) + cb;
  ShellItem item;
  if (*p != kHistoryTag) {
    auto path = text_at(p, end);
    if (!path || path->empty()) return std::nullopt;
    item.path = std::move(*path);
    return item;
  }
  if (end - p < 2) return std::nullopt;
  const char kind = static_cast<char>(p[1]);
  p += 2;
  switch (kind) {
    case 'H':
      item.kind = ItemKind::kHistory;
      return item;
    case 'G':
    case 'S': {
      if (end - p < 8) return std::nullopt;
      item.kind = kind == 'G' ? ItemKind::kGroup : ItemKind::kSite;
      item.first_day = get_u32(p);
      item.last_day = get_u32(p + 4);
      p += 8;
      auto name = text_at(p, end);
      if (!name) return std::nullopt;
      item.name = std::move(*name);
      return item;
    }
    case 'P': {
      item.kind = ItemKind::kPage;
      auto url = text_at(p, end);
      if (!url) return std::nullopt;
      // The address was written first and each text_at moves p on, so the order of these two calls
      // matters.
      auto title = text_at(p, end);
      if (!title) return std::nullopt;
      item.url = std::move(*url);
      item.title = std::move(*title);
      return item;
    }
    default: return std::nullopt;
  }
}

// The list belongs to the caller, who frees it with CoTaskMemFree. Bodies of 16 and 5 bytes take
// 18 + 7 + 2 = 27 bytes. Bodies must be within encode_item's limit.
LPITEMIDLIST make_item_list(const std::string* items, std::size_t count) {
  std::size_t total = sizeof(USHORT);
  for (std::size_t i = 0; i < count; ++i) total += sizeof(USHORT) + items[i].size();
  auto* bytes = static_cast<BYTE*>(CoTaskMemAlloc(total));
  if (!bytes) return nullptr;
  BYTE* p = bytes;
  for (std::size_t i = 0; i < count; ++i) {
    const USHORT cb = static_cast<USHORT>(sizeof(USHORT) + items[i].size());
    std::memcpy(p, &cb, sizeof cb);
    std::memcpy(p + sizeof cb, items[i].data(), items[i].size());
    p += cb;
  }
  std::memset(p, 0, sizeof(USHORT));
  return reinterpret_cast<LPITEMIDLIST>(bytes);
}

// Points into the list, so it is valid as long as the list is; null when the list is empty.
const SHITEMID* last_item(LPCITEMIDLIST list) {
  const SHITEMID* last = nullptr;
  for_each_item(list, [&](const SHITEMID* id) {
    last = id;
    return true;
  });
  return last;
}

std::uint32_t local_day(std::uint64_t filetime) {
  FILETIME utc, local;
  utc.dwLowDateTime = static_cast<DWORD>(filetime & 0xFFFFFFFF);
  utc.dwHighDateTime = static_cast<DWORD>(filetime >> 32);
  // If the conversion fails, the day is counted in UTC.
  if (!FileTimeToLocalFileTime(&utc, &local)) local = utc;
  const std::uint64_t v = (static_cast<std::uint64_t>(local.dwHighDateTime) << 32) | local.dwLowDateTime;
  // Ticks of 100 nanoseconds in 24 hours; the result is whole days since 1 January 1601.
  return static_cast<std::uint32_t>(v / 864000000000ULL);
}

std::string site_of(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "Other";
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme == "file") return "My Computer";
  if (url.substr(colon + 1, 2) == "//") {
    std::string_view rest = url.substr(colon + 3);
    // Cut at the path first, so that an '@' or ':' further on is not taken for part of the host.
    rest = rest.substr(0, rest.find_first_of("/?#\\"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    if (!rest.empty() && rest[0] == '[') {
      // Colons inside brackets belong to the address: "[::1]:80" gives "[::1]".
      rest = rest.substr(0, rest.find(']') == std::string_view::npos ? rest.size() : rest.find(']') + 1);
    } else {
      rest = rest.substr(0, rest.find(':'));
    }
    if (!rest.empty()) {
      std::string host(rest);
      for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return host;
    }
  }
  return scheme;
}

}  // namespace tw::shell
