/*
 * Serialises a VersionInfo into a tree of length-prefixed nodes. build_version_blob writes the
 * root's header and fixed block, then node() recurses through the blocks; begin() opens a node and
 * finish() closes it, given the offset begin() returned. Errors do not stop the writing: they are
 * reported and clear one flag, which is checked once at the end to discard the bytes.
 */
#include "versioninfo.h"

#include "convert.h"

namespace rc {
namespace {

constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedStructVersion = 0x00010000;

class BlobWriter {
 public:
  explicit BlobWriter(Diagnostics& diag) : m_diag(diag) {}

  std::vector<std::uint8_t>& bytes() { return m_out; }
  bool ok() const { return m_ok; }

  void word(std::uint32_t v) {
    m_out.push_back(static_cast<std::uint8_t>(v));
    m_out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void dword(std::uint32_t v) {
    word(v & 0xFFFF);
    word(v >> 16);
  }
  void align() {
    while (m_out.size() % 4) m_out.push_back(0);
  }
  // Writes text with its NUL; returns the number of UTF-16 units written.
  std::size_t wide(const std::string& utf8, const Location& loc) {
    auto w = utf8_to_utf16(utf8);
    if (!w) {
      m_diag.error(loc, "VERSIONINFO text is not valid UTF-8");
      m_ok = false;
      return 0;
    }
    for (char16_t c : *w) word(c);
    word(0);
    return w->size() + 1;
  }

  // Starts a node; returns its offset for finish().
  std::size_t begin(std::uint32_t value_length, std::uint32_t type, const std::string& key, const Location& loc) {
    // Padding goes in before the node's offset is taken, so it counts towards the parent's length
    // but not the previous sibling's. The second align() puts the value or first child on a 32-bit
    // boundary.
    align();
    std::size_t at = m_out.size();
    word(0);  // wLength, patched by finish()
    word(value_length);
    word(type);
    wide(key, loc);
    align();
    return at;
  }
  void patch_word(std::size_t at, std::uint32_t v) {
    m_out[at] = static_cast<std::uint8_t>(v);
    m_out[at + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  void finish(std::size_t at, const Location& loc) {
    std::size_t length = m_out.size() - at;
    if (length > 0xFFFF) {
      m_diag.error(loc, "VERSIONINFO block is larger than 64 KiB");
      m_ok = false;
    }
    patch_word(at, static_cast<std::uint32_t>(length));
  }

  void node(const VersionNode& n) {
    if (n.is_block) {
      std::size_t at = begin(0, 1, n.key, n.loc);
      for (const auto& child : n.children) node(child);
      finish(at, n.loc);
      return;
    }
    if (n.is_text) {
      auto w = utf8_to_utf16(n.text);
      // A text value's length counts UTF-16 units with the NUL, so "abc" gives 4, while a binary
      // value's counts bytes. Invalid text gets 0 here and is reported by wide().
      std::size_t at = begin(w ? static_cast<std::uint32_t>(w->size() + 1) : 0, 1, n.key, n.loc);
      wide(n.text, n.loc);
      finish(at, n.loc);
      return;
    }
    std::size_t at = begin(static_cast<std::uint32_t>(n.binary.size()), 0, n.key, n.loc);
    m_out.insert(m_out.end(), n.binary.begin(), n.binary.end());
    finish(at, n.loc);
  }

 private:
  Diagnostics& m_diag;
  std::vector<std::uint8_t> m_out;
  bool m_ok = true;
};

// Versions {1, 2, 3, 4} give ms 0x00010002 and ls 0x00030004.
std::uint32_t ms(const std::uint16_t* v) { return (static_cast<std::uint32_t>(v[0]) << 16) | v[1]; }
std::uint32_t ls(const std::uint16_t* v) { return (static_cast<std::uint32_t>(v[2]) << 16) | v[3]; }

}  // namespace

std::vector<std::uint8_t> build_version_blob(const VersionInfo& info, Diagnostics& diag) {
  BlobWriter w(diag);
  constexpr std::uint32_t kFixedSize = 13 * 4;
  // The header takes 6 bytes and the key 32 with its NUL, so begin() pads 38 to 40 and the fixed
  // block fills offsets 40 to 91.
  std::size_t root = w.begin(kFixedSize, 0, "VS_VERSION_INFO", info.loc);
  w.dword(kFixedSignature);
  w.dword(kFixedStructVersion);
  w.dword(ms(info.file_version));
  w.dword(ls(info.file_version));
  w.dword(ms(info.product_version));
  w.dword(ls(info.product_version));
  w.dword(info.flags_mask);
  w.dword(info.flags);
  w.dword(info.os);
  w.dword(info.type);
  w.dword(info.subtype);
  w.dword(0);  // file date, most significant part
  w.dword(0);  // file date, least significant part
  for (const auto& block : info.blocks) w.node(block);
  w.finish(root, info.loc);
  if (!w.ok()) return {};
  // Pads after finish(), so the root's length leaves this padding out.
  w.align();
  return std::move(w.bytes());
}

}  // namespace rc
