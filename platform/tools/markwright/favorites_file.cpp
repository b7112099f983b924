#include "favorites_file.h"

namespace markwright {
namespace {

constexpr char kMagic[] = "QKM-FORMAT\x1A";
constexpr std::size_t kMagicSize = 11;
constexpr int kMaxDepth = 256;

class In {
 public:
  explicit In(const std::string& b) : m_b(b) {}
  bool u32(std::uint32_t& v) {
    if (m_b.size() - m_at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_b[m_at + i])) << (8 * i);
    m_at += 4;
    return true;
  }
  bool i32(std::int32_t& v) {
    std::uint32_t u = 0;
    if (!u32(u)) return false;
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool u8(std::uint8_t& v) {
    if (m_at >= m_b.size()) return false;
    v = static_cast<std::uint8_t>(m_b[m_at++]);
    return true;
  }
  bool u16(std::uint16_t& v) {
    std::uint8_t lo = 0, hi = 0;
    if (!u8(lo) || !u8(hi)) return false;
    v = static_cast<std::uint16_t>(lo | (hi << 8));
    return true;
  }
  bool text(std::string& s) {
    std::uint32_t n = 0;
    if (!u32(n) || m_b.size() - m_at < n) return false;
    s.assign(m_b, m_at, n);
    m_at += n;
    return true;
  }
  bool bytes(std::size_t n, std::string& s) {
    if (m_b.size() - m_at < n) return false;
    s.assign(m_b, m_at, n);
    m_at += n;
    return true;
  }
  bool at_end() const { return m_at == m_b.size(); }

 private:
  const std::string& m_b;
  std::size_t m_at = 0;
};

class Out {
 public:
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) m_b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void u8(std::uint8_t v) { m_b.push_back(static_cast<char>(v)); }
  void text(const std::string& s) {
    u32(static_cast<std::uint32_t>(s.size()));
    m_b += s;
  }
  std::string take() { return std::move(m_b); }
  std::string& raw() { return m_b; }

 private:
  std::string m_b;
};

bool read_common(In& in, Node& n) {
  if (!in.text(n.name) || !in.text(n.comment)) return false;
  for (auto& r : n.reserved)
    if (!in.i32(r)) return false;
  if (!in.u32(n.individual)) return false;
  for (auto& s : n.security)
    if (!in.i32(s)) return false;
  return in.u32(n.flags);
}

bool read_tree(In& in, Node& folder, std::uint16_t version, int depth) {
  if (depth > kMaxDepth) return false;
  folder.folder = true;
  if (!read_common(in, folder)) return false;
  if (version >= 101 && !in.u32(folder.icon)) return false;
  std::uint32_t count = 0;
  if (!in.u32(count)) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint8_t tag = 0;
    if (!in.u8(tag)) return false;
    auto child = std::make_unique<Node>();
    if (tag == 2) {
      if (!read_tree(in, *child, version, depth + 1)) return false;
    } else if (!read_common(in, *child) || !in.text(child->url) || !in.i32(child->visits)) {
      return false;
    }
    folder.children.push_back(std::move(child));
  }
  return true;
}

void write_common(Out& out, const Node& n) {
  out.text(n.name);
  out.text(n.comment);
  for (auto r : n.reserved) out.i32(r);
  out.u32(n.individual);
  for (auto s : n.security) out.i32(s);
  out.u32(n.flags);
}

void write_tree(Out& out, const Node& folder) {
  write_common(out, folder);
  out.u32(folder.icon);
  out.u32(static_cast<std::uint32_t>(folder.children.size()));
  for (const auto& c : folder.children) {
    out.u8(c->folder ? 2 : 1);
    if (c->folder) {
      write_tree(out, *c);
    } else {
      write_common(out, *c);
      out.text(c->url);
      out.i32(c->visits);
    }
  }
}

}  // namespace

Favorites empty_favorites() {
  Favorites f;
  f.links.folder = f.favorites.folder = true;
  f.links.name = "Links";
  f.links.flags = 5;
  f.favorites.name = "Favorites";
  f.favorites.flags = 3;
  return f;
}

std::optional<Favorites> read_favorites(const std::string& bytes) {
  In in(bytes);
  std::string magic;
  std::uint16_t version = 0;
  if (!in.bytes(kMagicSize, magic) || magic != std::string(kMagic, kMagicSize) || !in.u16(version) || version > 101)
    return std::nullopt;
  Favorites f;
  if (!read_tree(in, f.links, version, 0) || !read_tree(in, f.favorites, version, 0)) return std::nullopt;
  return f;
}

std::string write_favorites(const Favorites& f) {
  Out out;
  out.raw().append(kMagic, kMagicSize);
  out.u8(101);
  out.u8(0);
  write_tree(out, f.links);
  write_tree(out, f.favorites);
  return out.take();
}

}  // namespace markwright
