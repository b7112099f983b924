// Resources made of bytes: files named by the script (BITMAP, ICON, CURSOR,
// user-defined types) and TOOLBAR tables.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "parser.h"

#include "convert.h"

namespace rc {
namespace {

constexpr std::uint16_t kRtCursorGroup = 12;
constexpr std::uint16_t kRtBitmap = 2;
constexpr std::uint16_t kRtIconGroup = 14;
constexpr std::uint16_t kRtToolbar = 241;
constexpr std::uint16_t kRtDlgInit = 240;
constexpr std::size_t kBitmapFileHeader = 14;
constexpr std::uintmax_t kMaxFile = 64u << 20;

void put_word(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::uint16_t word_at(const std::vector<std::uint8_t>& d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

std::string type_display(const BinaryResource& r) {
  return r.type_name.empty() ? "of type " + std::to_string(r.type_id) : r.type_name;
}

}  // namespace

// The file named next, relative to the folder of the script being read.
std::vector<std::uint8_t> Parser::resource_file(const std::string& what) {
  Location loc = m_tok.loc;
  std::string file = string_literal("the file of " + what);
  std::string portable = file;
  for (auto& c : portable)
    if (c == '\\') c = '/';
  std::filesystem::path path(portable);
  if (path.is_relative()) path = std::filesystem::path(loc.file).parent_path() / path;
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) m_diag.fatal(loc, "cannot read " + file + " for " + what);
  if (size > kMaxFile) m_diag.fatal(loc, file + " is too large for " + what);
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != size) m_diag.fatal(loc, "cannot read " + file + " for " + what);
  return bytes;
}

void Parser::add_binary(BinaryResource res) {
  Language& lang = language(m_langid);
  for (const auto& other : lang.binaries) {
    if (other.type_id == res.type_id && other.type_name == res.type_name && other.name.id == res.name.id &&
        other.name.text == res.name.text) {
      m_diag.error(res.loc, "resource " + res.name.display() + " " + type_display(res) +
                                " is defined twice (first at " + to_string(other.loc) + ")");
      return;
    }
  }
  lang.binaries.push_back(std::move(res));
}

void Parser::bitmap(const ResourceName& name, const Location& loc) {
  resource_options(nullptr);
  BinaryResource res{name, kRtBitmap, "", {}, loc};
  Location file_loc = m_tok.loc;
  res.data = resource_file("bitmap " + name.display());
  // Stored as the platform stores it: the DIB without the file header.
  if (res.data.size() < kBitmapFileHeader + 12 || res.data[0] != 'B' || res.data[1] != 'M')
    m_diag.fatal(file_loc, "bitmap " + name.display() + " is not a .bmp file");
  res.data.erase(res.data.begin(), res.data.begin() + kBitmapFileHeader);
  add_binary(std::move(res));
}

// .ico and .cur files start with a directory: reserved 0, type (1 icon,
// 2 cursor), count, then 16 bytes per image.
void Parser::icon(const ResourceName& name, const Location& loc) {
  resource_options(nullptr);
  BinaryResource res{name, kRtIconGroup, "", {}, loc};
  Location file_loc = m_tok.loc;
  res.data = resource_file("icon " + name.display());
  if (res.data.size() < 6 + 16 || word_at(res.data, 0) != 0 || word_at(res.data, 2) != 1 ||
      word_at(res.data, 4) == 0)
    m_diag.fatal(file_loc, "icon " + name.display() + " is not an .ico file");
  add_binary(std::move(res));
}

void Parser::cursor(const ResourceName& name, const Location& loc) {
  resource_options(nullptr);
  BinaryResource res{name, kRtCursorGroup, "", {}, loc};
  Location file_loc = m_tok.loc;
  res.data = resource_file("cursor " + name.display());
  if (res.data.size() < 6 + 16 || word_at(res.data, 0) != 0 || word_at(res.data, 2) != 2 ||
      word_at(res.data, 4) == 0)
    m_diag.fatal(file_loc, "cursor " + name.display() + " is not a .cur file");
  add_binary(std::move(res));
}

void Parser::user_resource(const ResourceName& name, const Token& type, const Location& loc) {
  BinaryResource res{name, 0, type.text, {}, loc};
  for (auto& c : res.type_name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  res.data = resource_file("resource " + name.display() + " " + res.type_name);
  add_binary(std::move(res));
}

// id TOOLBAR cx, cy BEGIN BUTTON id | SEPARATOR ... END
void Parser::toolbar(const ResourceName& name, const Location& loc) {
  resource_options(nullptr);
  std::uint16_t cx = id_value("toolbar image width");
  expect_punct(",", "between the toolbar image width and height");
  std::uint16_t cy = id_value("toolbar image height");
  expect_begin("of the TOOLBAR");
  std::vector<std::uint16_t> ids;
  while (!accept_end()) {
    if (at_keyword("BUTTON")) {
      advance();
      Location at = m_tok.loc;
      std::uint16_t id = id_value("button id");
      if (id == 0) m_diag.fatal(at, "button id 0 of toolbar " + name.display() + " would read as a separator");
      ids.push_back(id);
    } else if (at_keyword("SEPARATOR")) {
      advance();
      ids.push_back(0);
    } else if (m_tok.kind == Tok::End) {
      unexpected("END of the TOOLBAR");
    } else {
      unexpected("BUTTON or SEPARATOR in toolbar " + name.display());
    }
  }
  BinaryResource res{name, kRtToolbar, "", {}, loc};
  put_word(res.data, 1);
  put_word(res.data, cx);
  put_word(res.data, cy);
  put_word(res.data, static_cast<std::uint16_t>(ids.size()));
  for (auto id : ids) put_word(res.data, id);
  add_binary(std::move(res));
}

// A dialog's initial control data, as raw data: numbers are WORDs, strings
// their bytes in the language's code page (no terminator unless written,
// "\0"). The entries are control id, message, the length as a DWORD (two
// WORDs, low first) and that many bytes; a 0 ends the list. The compiler
// checks that the lengths lead exactly to the closing 0.
void Parser::dlginit(const ResourceName& name, const Location& loc) {
  resource_options(nullptr);
  expect_begin("of the DLGINIT");
  BinaryResource res{name, kRtDlgInit, "", {}, loc};
  // Where each item starts, to point at the entry whose length is wrong.
  std::vector<std::pair<std::size_t, Location>> starts;
  const std::uint16_t code_page = code_page_of(m_langid);
  while (!accept_end()) {
    if (m_tok.kind == Tok::End) unexpected("END of the DLGINIT");
    if (at_punct(",")) {
      advance();
      continue;
    }
    starts.emplace_back(res.data.size(), m_tok.loc);
    if (m_tok.kind == Tok::String) {
      Location at = m_tok.loc;
      std::string text = string_literal("the data of DLGINIT " + name.display());
      Encoded e = utf8_to_code_page(text, code_page);
      if (!e.ok) m_diag.fatal(at, "the text cannot be written in code page " + std::to_string(code_page));
      res.data.insert(res.data.end(), e.bytes.begin(), e.bytes.end());
    } else {
      put_word(res.data, id_value("DLGINIT data"));
    }
  }
  auto loc_at = [&](std::size_t offset) {
    Location at = loc;
    for (const auto& s : starts)
      if (s.first <= offset) at = s.second;
    return at;
  };
  std::size_t pos = 0;
  const auto& d = res.data;
  for (;;) {
    if (pos + 2 > d.size()) m_diag.fatal(loc, "DLGINIT " + name.display() + " does not end with 0");
    if (word_at(d, pos) == 0) {
      if (pos + 2 != d.size()) m_diag.fatal(loc_at(pos + 2), "data after the closing 0 of DLGINIT " + name.display());
      break;
    }
    if (pos + 8 > d.size()) m_diag.fatal(loc_at(pos), "an entry of DLGINIT " + name.display() + " is cut short");
    const std::uint32_t len = word_at(d, pos + 4) | (static_cast<std::uint32_t>(word_at(d, pos + 6)) << 16);
    const std::size_t data_at = pos + 8;
    // The bytes up to the next entry, the closing 0 not counted.
    std::size_t next = data_at + len;
    if (next == d.size()) m_diag.fatal(loc, "DLGINIT " + name.display() + " does not end with 0");
    if (next + 2 > d.size()) {
      m_diag.fatal(loc_at(pos), "an entry of DLGINIT " + name.display() + " says " + std::to_string(len) +
                                    " bytes but " + std::to_string(d.size() >= data_at + 2 ? d.size() - data_at - 2 : 0) +
                                    " follow");
    }
    pos = next;
  }
  add_binary(std::move(res));
}

}  // namespace rc

