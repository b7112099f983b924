#include "kernel/src/names.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include <winbase.h>
#include <winerror.h>
#include <winnls.h>

namespace tw::kernel {
namespace {

constexpr std::string_view kLocal = "Local\\";
constexpr std::string_view kGlobal = "Global\\";
// File names stay well below the usual 255-byte limit.
constexpr std::size_t kMaxEncoded = 200;
constexpr std::size_t kKeptPrefix = 160;

bool plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.';
}

std::uint64_t fnv1a(std::string_view s) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

}  // namespace

bool parse_name(LPCSTR name, ObjectName* out, DWORD* error) {
  *out = {};
  if (!name || !*name) return true;
  std::string_view text(name);
  if (text.size() > MAX_PATH) {
    *error = ERROR_FILENAME_EXCED_RANGE;
    return false;
  }
  std::string_view ns = "l:";
  std::string_view rest = text;
  if (rest.starts_with(kLocal)) {
    rest.remove_prefix(kLocal.size());
  } else if (rest.starts_with(kGlobal)) {
    rest.remove_prefix(kGlobal.size());
    ns = "g:";
  }
  // A backslash separates parts; the trail byte of a double-byte character
  // of the ANSI code page is no backslash even when it has its value.
  for (std::size_t i = 0; i < rest.size(); ++i) {
    auto c = static_cast<BYTE>(rest[i]);
    if (IsDBCSLeadByte(c) && i + 1 < rest.size()) {
      ++i;
    } else if (c == '\\') {
      *error = ERROR_BAD_PATHNAME;
      return false;
    }
  }
  out->key = std::string(ns) + std::string(rest);
  out->text = std::string(text);
  return true;
}

std::string file_name_of(const std::string& key) {
  // "l:" / "g:" become "l=" / "g=": the name's first byte is a letter.
  std::string out;
  out += key[0];
  out += '=';
  static const char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = 2; i < key.size(); ++i) {
    auto c = static_cast<unsigned char>(key[i]);
    if (plain(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (out.size() > kMaxEncoded) {
    char hash[20];
    std::uint64_t h = fnv1a(key);
    for (int i = 15; i >= 0; --i, h >>= 4) hash[i] = kHex[h & 15];
    hash[16] = 0;
    out.resize(kKeptPrefix);
    out += '~';
    out += hash;
  }
  return out;
}

bool parse_name_to_open(LPCSTR name, ObjectName* out) {
  DWORD error = 0;
  if (!parse_name(name, out, &error)) {
    SetLastError(error);
    return false;
  }
  if (out->unnamed()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

}  // namespace tw::kernel
