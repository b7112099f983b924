/*
 * Finds a version block in raw bytes, lays out the caller's buffer and looks up entries in it.
 * find_block and query both go through valid_root and parse_node, so the same bounds rules hold
 * for a file and for a buffer. fill_info writes the block followed by a marked spare area, and
 * query needs that area to hand out strings in the ANSI code page. The buffer must therefore be
 * filled by fill_info, with at least info_size bytes, before query sees it.
 */
#include "version/internal/versioninfo.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <winnls.h>

namespace tw::version {
namespace {

// The room after the block starts with this word and the block's size.
constexpr std::uint32_t kSpareMagic = 0x41565754;  // "TWVA"
constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr size_t kFixedSize = 52;

// Rounds up to a multiple of 4: 38 becomes 40, and 40 stays 40. Offsets count from the block
// start, so a block at an odd place in a file still parses.
size_t align4(size_t n) { return (n + 3) & ~size_t{3}; }

std::uint16_t u16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// One node: header, key, value, children, all offsets from the block start.
struct Node {
  size_t offset = 0, end = 0;
  std::uint16_t type = 0;
  std::u16string key;
  size_t value_offset = 0, value_size = 0;
  size_t children = 0;
};

// Reads one node and refuses it unless header and key fit below limit. Value and children are
// clamped to the node's end instead. For the root, 6 header bytes and a 32-byte key end at 38, the
// value starts at 40, and its 52 bytes put the children at 92.
std::optional<Node> parse_node(const unsigned char* base, size_t offset, size_t limit) {
  if (offset + 6 > limit) return std::nullopt;
  Node n;
  n.offset = offset;
  size_t length = u16(base + offset);
  // A length of at least 6 also guarantees that the child loop in query moves forward.
  if (length < 6 || offset + length > limit) return std::nullopt;
  n.end = offset + length;
  std::uint16_t value_length = u16(base + offset + 2);
  n.type = u16(base + offset + 4);
  size_t p = offset + 6;
  while (true) {
    if (p + 2 > n.end) return std::nullopt;  // the key must end inside the node
    char16_t c = u16(base + p);
    p += 2;
    if (!c) break;
    n.key += c;
  }
  n.value_offset = std::min(align4(p), n.end);
  // Text values (type 1) give their length in UTF-16 units, binary ones in bytes: a length of 5
  // means 10 bytes for text.
  n.value_size = std::min<size_t>(n.type == 1 ? value_length * size_t{2} : value_length, n.end - n.value_offset);
  n.children = std::min(align4(n.value_offset + n.value_size), n.end);
  return n;
}

bool key_is(const std::u16string& key, std::string_view name) {
  std::string ansi;
  for (char16_t c : key) {
    if (c >= 0x80) {
      // Keys are ASCII in practice; others compare in the ANSI code page.
      int len = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(key.c_str()), static_cast<int>(key.size()),
                                    nullptr, 0, nullptr, nullptr);
      // The whole key is converted again, which replaces the ASCII characters gathered so far.
      ansi.assign(static_cast<size_t>(len), '\0');
      WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(key.c_str()), static_cast<int>(key.size()),
                          ansi.data(), len, nullptr, nullptr);
      break;
    }
    ansi += static_cast<char>(c);
  }
  return lstrcmpiA(ansi.c_str(), std::string(name).c_str()) == 0;
}

std::optional<Node> valid_root(const unsigned char* base, size_t limit) {
  auto root = parse_node(base, 0, limit);
  if (!root || root->key != u"VS_VERSION_INFO" || root->type != 0 || root->value_size != kFixedSize) return std::nullopt;
  if (u32(base + root->value_offset) != kFixedSignature) return std::nullopt;
  return root;
}

}  // namespace

std::optional<std::string_view> find_block(std::string_view file) {
  static const char16_t kKey[] = u"VS_VERSION_INFO";
  unsigned char needle[30];
  for (size_t i = 0; i < 15; ++i) {
    needle[2 * i] = static_cast<unsigned char>(kKey[i] & 0xFF);
    needle[2 * i + 1] = static_cast<unsigned char>(kKey[i] >> 8);
  }
  std::string_view key(reinterpret_cast<const char*>(needle), sizeof needle);
  // The needle leaves out the key's NUL, so a longer key can match here; valid_root then rejects
  // it and the search goes on one byte later. The header lies 6 bytes before the key.
  for (size_t at = file.find(key); at != std::string_view::npos; at = file.find(key, at + 1)) {
    if (at < 6) continue;
    std::string_view rest = file.substr(at - 6);
    const auto* base = reinterpret_cast<const unsigned char*>(rest.data());
    if (auto root = valid_root(base, rest.size())) return rest.substr(0, root->end);
  }
  return std::nullopt;
}

// Block, padding, an 8-byte header, then as much room as the block has: 501 bytes need 504 + 8 +
// 501 = 1013.
size_t info_size(size_t block_size) { return align4(block_size) + 8 + block_size; }

void fill_info(std::string_view block, void* out) {
  auto* p = static_cast<unsigned char*>(out);
  std::memcpy(p, block.data(), block.size());
  size_t spare = align4(block.size());
  std::memset(p + block.size(), 0, spare - block.size());
  std::uint32_t header[2] = {kSpareMagic, static_cast<std::uint32_t>(block.size())};
  std::memcpy(p + spare, header, sizeof header);
  std::memset(p + spare + 8, 0, block.size());
}

bool query(const void* info, std::string_view sub_block, void** value, UINT* size) {
  const auto* base = static_cast<const unsigned char*>(info);
  size_t length = u16(base);
  auto root = valid_root(base, length);
  if (!root) return false;
  Node node = *root;
  bool at_root = true;
  while (!sub_block.empty()) {
    size_t slash = sub_block.find('\\');
    std::string_view name = sub_block.substr(0, slash);
    sub_block.remove_prefix(slash == std::string_view::npos ? sub_block.size() : slash + 1);
    // Empty names are skipped, so a leading backslash is harmless and "\" alone stays at the root,
    // which returns the fixed info.
    if (name.empty()) continue;
    std::optional<Node> found;
    for (size_t off = node.children; off < node.end;) {
      auto child = parse_node(base, off, node.end);
      if (!child) break;
      if (key_is(child->key, name)) {
        found = child;
        break;
      }
      off = align4(child->end);
    }
    if (!found) return false;
    node = *found;
    at_root = false;
  }
  if (at_root) {
    *value = const_cast<unsigned char*>(base + root->value_offset);
    *size = kFixedSize;
    return true;
  }
  if (node.type != 1) {
    *value = const_cast<unsigned char*>(base + node.value_offset);
    *size = static_cast<UINT>(node.value_size);
    return true;
  }
  // A string: its ANSI form goes to the room after the block, at the same
  // offset as the UTF-16 text, which always has space for it.
  size_t spare = align4(length);
  std::uint32_t header[2];
  std::memcpy(header, base + spare, sizeof header);
  // The mark and the size must match what fill_info wrote; otherwise there is no room to write
  // into and the lookup fails.
  if (header[0] != kSpareMagic || header[1] != length) return false;
  const unsigned char* text = base + node.value_offset;
  std::u16string wide;
  for (size_t i = 0; i + 2 <= node.value_size; i += 2) {
    char16_t c = u16(text + i);
    if (!c) break;
    wide += c;
  }
  std::string ansi;
  if (!wide.empty()) {
    int n = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(wide.c_str()), static_cast<int>(wide.size()),
                                nullptr, 0, nullptr, nullptr);
    ansi.assign(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<LPCWSTR>(wide.c_str()), static_cast<int>(wide.size()),
                        ansi.data(), n, nullptr, nullptr);
  }
  // A value at offset 100 of a 120-byte block has room for 20 bytes, NUL included; a longer text
  // is cut. Asking again writes the same bytes to the same place, so earlier pointers keep their
  // text.
  size_t room = length > node.value_offset ? length - node.value_offset : 0;
  if (room == 0) {
    static char empty[1] = {0};
    *value = empty;
    *size = 1;
    return true;
  }
  if (ansi.size() + 1 > room) ansi.resize(room - 1);
  auto* out = const_cast<unsigned char*>(base + spare + 8 + node.value_offset);
  std::memcpy(out, ansi.c_str(), ansi.size() + 1);
  *value = out;
  *size = static_cast<UINT>(ansi.size() + 1);
  return true;
}

}  // namespace tw::version
