/*
 * Turns the two stored trees into lines of text and rebuilds trees from such text. encode walks
 * each hive from its root and writes full paths, so no nesting has to be tracked. decode takes one
 * line at a time: a key line selects the key that the value lines after it fill. The escaping and
 * quoting helpers come in pairs, so a change to what one writes must be matched in the one that
 * reads it.
 */
#include "registry/internal/codec.h"

#include <cstdio>
#include <optional>

namespace tw::registry {
namespace {

constexpr std::string_view kHeader = "Tarnwick platform registry 1";
// encode and decode_key_line both rely on this order: index 0 is the current user's tree, index 1
// the machine's. The names are compared exactly, case included.
constexpr std::string_view kHiveNames[] = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};

const char kHex[] = "0123456789abcdef";

// c must be unsigned: a negative char would index outside kHex.
void hex_byte(std::string& out, unsigned char c) {
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

// Upper case is accepted too, although hex_byte writes lower case. parse_number also uses this for
// decimal and rejects digits of 10 and more itself.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Works byte by byte, so a name such as "a\b" becomes "a%5cb" and cannot be taken for two levels.
// Bytes from 0x80 up pass unchanged.
std::string escape_key_name(std::string_view name) {
  std::string out;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || c == '%' || c == '\\' || c == '[' || c == ']') {
      out += '%';
      hex_byte(out, c);
    } else {
      out += ch;
    }
  }
  return out;
}

std::optional<std::string> unescape_key_name(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Both digits must be present: in "a%5" i is 1 and i + 2 equals the size 3, so the whole name
    // is refused.
    if (i + 2 >= s.size()) return std::nullopt;
    int a = hex_digit(s[i + 1]), b = hex_digit(s[i + 2]);
    if (a < 0 || b < 0) return std::nullopt;
    out += static_cast<char>(a * 16 + b);
    i += 2;
  }
  return out;
}

void quote(std::string& out, std::string_view s) {
  out += '"';
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7F) {
      // The two digits are of fixed width, so byte 1 followed by the letter f is written \x01f and
      // still reads back as those two bytes.
      out += "\\x";
      hex_byte(out, c);
    } else {
      out += ch;
    }
  }
  out += '"';
}

// Reads a quoted string at s[pos] (the opening quote); pos moves past the
// closing quote.
std::optional<std::string> unquote(std::string_view s, size_t& pos) {
  // pos changes only on success; after a failure it still points where the caller left it.
  if (pos >= s.size() || s[pos] != '"') return std::nullopt;
  std::string out;
  for (size_t i = pos + 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      pos = i + 1;
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= s.size()) return std::nullopt;
    if (s[i] == '"' || s[i] == '\\') {
      out += s[i];
    } else if (s[i] == 'x' && i + 2 < s.size()) {
      int a = hex_digit(s[i + 1]), b = hex_digit(s[i + 2]);
      if (a < 0 || b < 0) return std::nullopt;
      out += static_cast<char>(a * 16 + b);
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  // The text ended before a closing quote.
  return std::nullopt;
}

// The first NUL must also be the last byte: "ab\0" qualifies, while "ab", "a\0b\0" and empty data
// do not and are written as hex, which keeps their bytes exact.
bool is_plain_string(const Value& v) {
  if (v.type != 1 && v.type != 2) return false;  // REG_SZ, REG_EXPAND_SZ
  if (v.data.empty() || v.data.back() != '\0') return false;
  return v.data.find('\0') == v.data.size() - 1;
}

void encode_value(std::string& out, const Value& v) {
  if (v.name.empty())
    out += '@';
  else
    quote(out, v.name);
  out += '=';
  if (is_plain_string(v)) {
    out += v.type == 1 ? "sz:" : "expand:";
    // The final NUL is left out here and put back by decode_value.
    quote(out, std::string_view(v.data).substr(0, v.data.size() - 1));
  } else if (v.type == 4 && v.data.size() == 4) {  // REG_DWORD
    DWORD d = 0;
    // The data are little-endian, so the loop starts at the highest byte: 0a 00 00 00 becomes
    // 0000000a. A REG_DWORD of another length takes the hex form below.
    for (int i = 3; i >= 0; --i) d = (d << 8) | static_cast<unsigned char>(v.data[static_cast<size_t>(i)]);
    char buf[16];
    std::snprintf(buf, sizeof buf, "dword:%08x", d);
    out += buf;
  } else {
    char buf[24];
    std::snprintf(buf, sizeof buf, "hex(%u):", v.type);
    out += buf;
    for (size_t i = 0; i < v.data.size(); ++i) {
      if (i) out += ',';
      hex_byte(out, static_cast<unsigned char>(v.data[i]));
    }
  }
  out += '\n';
}

// path arrives already escaped, so only the child's own name is escaped on the way down; escaping
// the whole path again would damage its separators.
void encode_key(std::string& out, const Key& k, const std::string& path) {
  if (!k.values.empty() || k.subkeys.empty()) {
    out += '[';
    out += path;
    out += "]\n";
    for (const auto& v : k.values) encode_value(out, v);
  }
  for (const auto& [name, child] : k.subkeys) encode_key(out, *child, path + "\\" + escape_key_name(child->name));
}

std::optional<DWORD> parse_number(std::string_view s, int base) {
  // Eight digits keep the sum within 32 bits in either base; the largest, ffffffff, just fits.
  if (s.empty() || s.size() > 8) return std::nullopt;
  DWORD v = 0;
  for (char c : s) {
    int d = hex_digit(c);
    if (d < 0 || d >= base) return std::nullopt;
    v = v * static_cast<DWORD>(base) + static_cast<DWORD>(d);
  }
  return v;
}

std::optional<Value> decode_value(std::string_view line) {
  Value v;
  size_t pos = 0;
  if (!line.empty() && line[0] == '@') {
    pos = 1;
  } else {
    auto name = unquote(line, pos);
    // An empty quoted name is refused because the default value is spelled '@'.
    if (!name || name->empty()) return std::nullopt;
    v.name = *name;
  }
  if (pos >= line.size() || line[pos] != '=') return std::nullopt;
  std::string_view rest = line.substr(pos + 1);
  // Removes the prefix only when it matches, so the tests can follow one another on the same text.
  auto starts = [&](std::string_view p) {
    if (rest.substr(0, p.size()) != p) return false;
    rest.remove_prefix(p.size());
    return true;
  };
  if (starts("sz:"))
    v.type = 1;  // REG_SZ
  else if (starts("expand:"))
    v.type = 2;  // REG_EXPAND_SZ
  // A type still at 0 means that neither string prefix matched.
  if (v.type != 0) {
    size_t p = 0;
    auto text = unquote(rest, p);
    if (!text || p != rest.size()) return std::nullopt;
    v.data = *text + '\0';
    return v;
  }
  if (starts("dword:")) {
    auto d = parse_number(rest, 16);
    if (!d || rest.size() != 8) return std::nullopt;
    v.type = 4;
    for (int i = 0; i < 4; ++i) v.data += static_cast<char>((*d >> (8 * i)) & 0xFF);
    return v;
  }
  if (starts("hex(")) {
    size_t close = rest.find("):");
    if (close == std::string_view::npos) return std::nullopt;
    auto t = parse_number(rest.substr(0, close), 10);
    if (!t) return std::nullopt;
    v.type = *t;
    rest.remove_prefix(close + 2);
    for (size_t i = 0; i < rest.size();) {
      if (i + 2 > rest.size()) return std::nullopt;
      int a = hex_digit(rest[i]), b = hex_digit(rest[i + 1]);
      if (a < 0 || b < 0) return std::nullopt;
      v.data += static_cast<char>(a * 16 + b);
      i += 2;
      // A comma must be followed by another byte, so "01,ff" is read and "01," refused. Nothing at
      // all after "hex(3):" gives empty data.
      if (i < rest.size()) {
        if (rest[i] != ',' || i + 1 == rest.size()) return std::nullopt;
        ++i;
      }
    }
    return v;
  }
  return std::nullopt;
}

// The caller has checked the opening bracket. Missing levels are created on the way down, which is
// how parents without a line of their own come back.
Key* decode_key_line(std::string_view line, Trees& trees) {
  if (line.size() < 2 || line.back() != ']') return nullptr;
  std::string_view inner = line.substr(1, line.size() - 2);
  size_t slash = inner.find('\\');
  std::string_view hive = inner.substr(0, slash);
  Key* k = nullptr;
  if (hive == kHiveNames[0])
    k = &trees.current_user;
  else if (hive == kHiveNames[1])
    k = &trees.local_machine;
  else
    return nullptr;
  if (slash == std::string_view::npos) return k;
  std::string_view rest = inner.substr(slash + 1);
  while (true) {
    size_t j = rest.find('\\');
    auto name = unescape_key_name(rest.substr(0, j));
    if (!name || name->empty()) return nullptr;
    k = k->child_or_create(*name);
    if (j == std::string_view::npos) break;
    rest.remove_prefix(j + 1);
  }
  return k;
}

}  // namespace

std::string encode(const Trees& trees) {
  std::string out(kHeader);
  out += '\n';
  const Key* roots[] = {&trees.current_user, &trees.local_machine};
  for (int i = 0; i < 2; ++i) {
    const Key& r = *roots[i];
    std::string path(kHiveNames[i]);
    // Unlike other keys, an empty root gets no line: Trees always holds both roots.
    if (!r.values.empty()) {
      out += '[' + path + "]\n";
      for (const auto& v : r.values) encode_value(out, v);
    }
    for (const auto& [name, child] : r.subkeys) encode_key(out, *child, path + "\\" + escape_key_name(child->name));
  }
  return out;
}

bool decode(std::string_view text, Trees& trees) {
  bool clean = true;
  Key* current = nullptr;
  bool first = true;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      first = false;
      if (line == kHeader) continue;
      // A wrong first line is not dropped but read below as ordinary content, so a key line in
      // that place still counts.
      clean = false;
    }
    if (line.empty()) continue;
    if (line[0] == '[') {
      // An unreadable key line leaves current null, so the values after it are skipped instead of
      // landing in the previous key.
      current = decode_key_line(line, trees);
      if (!current) clean = false;
      continue;
    }
    auto v = current ? decode_value(line) : std::nullopt;
    if (!v) {
      clean = false;
      continue;
    }
    current->set_value(v->name, v->type, std::move(v->data));
  }
  // first is still true only when the text was empty, which counts as a missing header.
  return clean && !first;
}

}  // namespace tw::registry
