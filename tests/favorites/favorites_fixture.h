#pragma once
// Builders for favorites trees and their bytes, and the tree as one string.
#include <cstdint>
#include <memory>
#include <string>

#include "favorites/FavoriteNode.h"

namespace favtest {

// Little-endian bytes assembled by hand.
struct Bytes {
  std::string s;
  Bytes& u8(std::uint8_t v) {
    s += static_cast<char>(v);
    return *this;
  }
  Bytes& u16(std::uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
  Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Bytes& str(const std::string& text) {
    u32(static_cast<std::uint32_t>(text.size()));
    s += text;
    return *this;
  }
  Bytes& raw(const std::string& text) {
    s += text;
    return *this;
  }
  // A node record: name, comment, three reserved, individual, nine security
  // values, flags.
  Bytes& node(const std::string& name, const std::string& comment = "", std::uint32_t flags = 0) {
    str(name).str(comment);
    for (int i = 0; i < 4 + 9; ++i) u32(0);
    return u32(flags);
  }
  Bytes& folder(const std::string& name, const std::string& comment = "", std::uint32_t flags = 0,
                std::uint32_t icon = 0) {
    return node(name, comment, flags).u32(icon);
  }
  Bytes& item(const std::string& name, const std::string& url, std::uint32_t visits = 0) {
    return node(name).str(url).u32(visits);
  }
  Bytes& header(std::uint16_t version = 101) { return raw(std::string("QKM-FORMAT\x1A", 11)).u16(version); }
};

inline CFavoriteFolder& AddFolder(CFavoriteFolder& parent, const char* name) {
  auto p = std::make_unique<CFavoriteFolder>();
  p->m_strName = name;
  return *static_cast<CFavoriteFolder*>(parent.AdoptChild(std::move(p)));
}

inline CFavoriteItem& AddItem(CFavoriteFolder& parent, const char* name, const char* url = "", int visits = 0) {
  auto p = std::make_unique<CFavoriteItem>(name, url);
  p->m_nVisitCount = visits;
  return *static_cast<CFavoriteItem*>(parent.AdoptChild(std::move(p)));
}

// "name" for a bookmark, "name/" for a folder followed by its children in
// braces: "a/{b c/{}} d".
inline std::string Dump(const CFavoriteFolder& folder) {
  std::string out;
  for (const CFavoriteNode* p : folder.GetChildren()) {
    if (!out.empty()) out += ' ';
    out += p->m_strName.str();
    if (p->IsFolder()) out += "/{" + Dump(*static_cast<const CFavoriteFolder*>(p)) + "}";
  }
  return out;
}

}  // namespace favtest
