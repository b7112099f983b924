#pragma once
// Little-endian byte writing and checked reading for the files and frames
// that processes of a desktop exchange. A reader never reads past its end: a
// short or oversized field marks it failed and every later read returns 0.
#include <cstdint>
#include <string>
#include <string_view>

namespace tw::user::bytes {

class Writer {
 public:
  void u8(std::uint8_t v) { m_out.push_back(static_cast<char>(v)); }
  void u32(std::uint32_t v) { put(v, 4); }
  void u64(std::uint64_t v) { put(v, 8); }
  // A 32-bit length, then the bytes.
  void str(std::string_view s) {
    u32(static_cast<std::uint32_t>(s.size()));
    m_out.append(s);
  }
  void raw(std::string_view s) { m_out.append(s); }
  std::string& out() { return m_out; }

 private:
  void put(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) m_out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  std::string m_out;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : m_in(in) {}
  std::uint8_t u8() { return static_cast<std::uint8_t>(get(1)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(get(4)); }
  std::uint64_t u64() { return get(8); }
  // A string written by Writer::str, at most max bytes long.
  std::string str(std::size_t max) {
    std::uint32_t n = u32();
    if (!m_ok || n > max || n > m_in.size() - m_at) {
      m_ok = false;
      return {};
    }
    std::string s(m_in.substr(m_at, n));
    m_at += n;
    return s;
  }
  std::string_view rest() const { return m_ok ? m_in.substr(m_at) : std::string_view(); }
  std::size_t left() const { return m_ok ? m_in.size() - m_at : 0; }
  bool ok() const { return m_ok; }
  // True when every byte was read and nothing failed.
  bool done() const { return m_ok && m_at == m_in.size(); }
  void fail() { m_ok = false; }

 private:
  std::uint64_t get(int n) {
    if (!m_ok || m_in.size() - m_at < static_cast<std::size_t>(n)) {
      m_ok = false;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(m_in[m_at + static_cast<std::size_t>(i)]);
    m_at += static_cast<std::size_t>(n);
    return v;
  }
  std::string_view m_in;
  std::size_t m_at = 0;
  bool m_ok = true;
};

}  // namespace tw::user::bytes
