/*
 * Builds a version resource in memory from a VersionSpec and, separately, extracts version info
 * from the bytes of a file. BuildVersionResource works from the inside out, strings into tables
 * and tables into the root, because node needs the finished bytes of its children to write its own
 * length. Numbers go out low byte first.
 */
#include "platform/testing/version.h"

#include <winnls.h>

#include "version/internal/versioninfo.h"

namespace tw::testing {
namespace {

void put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, DWORD v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

void pad4(std::string& out) {
  while (out.size() % 4) out += '\0';
}

std::u16string wide(std::string_view utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::u16string w(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), reinterpret_cast<LPWSTR>(w.data()), n);
  return w;
}

void put_text(std::string& out, std::u16string_view text) {
  for (char16_t c : text) put16(out, c);
  put16(out, 0);
}

// One node: wLength, wValueLength, wType, key, value, children.
std::string node(std::string_view key, unsigned type, const std::string& value, unsigned value_length,
                 const std::vector<std::string>& children) {
  // Holds room for the three header words, which are filled in last, once the total size is known.
  std::string out(6, '\0');
  put_text(out, wide(key));
  pad4(out);
  out += value;
  for (const auto& c : children) {
    // Padding goes before a child, not after it, so a node's length leaves out zeros that follow
    // it. Starting each child on a multiple of 4 keeps the alignment made inside it.
    pad4(out);
    out += c;
  }
  // A Translation node with one pair: 6 header bytes and 24 of key make 30, padded to 32, plus 4
  // of value gives 36.
  out[0] = static_cast<char>(out.size() & 0xFF);
  out[1] = static_cast<char>((out.size() >> 8) & 0xFF);
  out[2] = static_cast<char>(value_length & 0xFF);
  out[3] = static_cast<char>((value_length >> 8) & 0xFF);
  out[4] = static_cast<char>(type);
  out[5] = 0;
  return out;
}

}  // namespace

std::string BuildVersionResource(const VersionSpec& spec) {
  std::string fixed;
  for (DWORD v : {DWORD{0xFEEF04BD}, DWORD{0x00010000}, spec.file_version_ms, spec.file_version_ls,
                  spec.product_version_ms, spec.product_version_ls, DWORD{0x3F}, DWORD{0}, DWORD{0x00040004},
                  DWORD{1}, DWORD{0}, DWORD{0}, DWORD{0}})
    put32(fixed, v);
  std::vector<std::string> top;
  if (!spec.tables.empty()) {
    std::vector<std::string> tables;
    for (const auto& t : spec.tables) {
      std::vector<std::string> strings;
      for (const auto& [name, value] : t.strings) {
        std::u16string w = wide(value);
        std::string v;
        put_text(v, w);
        // Text lengths count UTF-16 units with the closing NUL, not bytes: "1.0" gives 4.
        strings.push_back(node(name, 1, v, static_cast<unsigned>(w.size() + 1), {}));
      }
      tables.push_back(node(t.key, 1, "", 0, strings));
    }
    top.push_back(node("StringFileInfo", 1, "", 0, tables));
  }
  if (!spec.translations.empty()) {
    std::string v;
    for (auto [lang, cp] : spec.translations) {
      put16(v, lang);
      put16(v, cp);
    }
    // Type 0 is binary, so this length is in bytes, 4 for each pair.
    top.push_back(node("VarFileInfo", 1, "", 0, {node("Translation", 0, v, static_cast<unsigned>(v.size()), {})}));
  }
  return node("VS_VERSION_INFO", 0, fixed, 52, top);
}

std::vector<unsigned char> VersionInfoFromFileBytes(std::string_view bytes) {
  auto block = tw::version::find_block(bytes);
  if (!block) return {};
  std::vector<unsigned char> out(tw::version::info_size(block->size()));
  tw::version::fill_info(*block, out.data());
  return out;
}

}  // namespace tw::testing
