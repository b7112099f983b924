// The ".url" file format: a private-profile file whose section
// [InternetShortcut] holds the key URL.
#include <cstring>

#include "inet/src/internet_shortcut.h"

namespace tw::inet {
namespace {

constexpr std::string_view kSection = "InternetShortcut";
constexpr std::string_view kKey = "URL";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the same bytes, so the result lives only as long as they do.
std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Names compare with ASCII letters folded, as the profile functions do for
// the ASCII names used here.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> parse_url_file(std::string_view bytes) {
  // A UTF-8 byte order mark would otherwise stick to the first line and hide its '['.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  bool in_section = false;
  while (!bytes.empty()) {
    // CR, LF or both end a line.
    size_t end = bytes.find_first_of("\r\n");
    std::string_view line = trim(bytes.substr(0, end));
    // Only one terminator is removed, so CR LF leaves an empty line behind, which the next check
    // skips. On a last line without a terminator all the rest goes, which ends the loop.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      std::string_view name = line.substr(1);
      // Without a ']' the find gives npos and the rest of the line is the name.
      name = name.substr(0, name.find(']'));
      // Every header sets the flag anew, so another section ends this one and a later
      // [InternetShortcut] reopens it.
      in_section = same_name(trim(name), kSection);
      continue;
    }
    if (!in_section) continue;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos || !same_name(trim(line.substr(0, eq)), kKey)) continue;
    std::string_view value = trim(line.substr(eq + 1));
    // The size check keeps a lone quote from counting as both ends of a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    value = value.substr(0, value.find('\0'));
    // The first matching key wins, even if its value is empty.
    return std::string(value);
  }
  return std::nullopt;
}

// An empty URL leaves just the header, which parse_url_file reads back as nullopt.
std::string format_url_file(std::string_view url) {
  std::string out = "[InternetShortcut]\r\n";
  if (!url.empty()) {
    out += "URL=";
    out += url;
    out += "\r\n";
  }
  return out;
}

}  // namespace tw::inet
