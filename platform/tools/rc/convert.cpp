/*
 * Converts UTF-8 to UTF-16 or to a code page through iconv. Both public functions rest on convert,
 * which reports how far it got; utf8_to_code_page tries UTF-16 first, so that broken UTF-8 is told
 * apart from a valid character the code page lacks.
 */
#include "convert.h"

#include <iconv.h>

#include <cerrno>

namespace rc {
namespace {

const char* iconv_name(std::uint16_t cp) {
  switch (cp) {
    case 932:
      return "CP932";
    case 1252:
      return "CP1252";
    default:
      return nullptr;
  }
}

// Converts all of in; false when iconv stops on a character it cannot
// convert (at is then its offset in in).
bool convert(const char* to, const char* from, const std::string& in, std::string& out, std::size_t& at) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  bool ok = true;
  char buf[1024];
  while (left > 0) {
    char* dst = buf;
    std::size_t room = sizeof buf;
    std::size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, sizeof buf - room);
    // E2BIG just means buf is full: src and left have moved on, so the next pass continues there.
    // 3000 ASCII characters to UTF-16LE need 6000 bytes, thus six passes of up to 1024.
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  at = in.size() - left;
  iconv_close(cd);
  return ok;
}

// Expects valid UTF-8 with at on a lead byte, whose value gives the length. For E3 81 82 that is
// 3, and cp goes from 3 to 0xC1 to 0x3042.
std::uint32_t decode_utf8_at(const std::string& s, std::size_t at, std::size_t& len) {
  auto b = static_cast<unsigned char>(s[at]);
  len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  if (at + len > s.size()) len = s.size() - at;
  std::uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
  return cp;
}

}  // namespace

std::optional<std::u16string> utf8_to_utf16(const std::string& utf8) {
  std::string bytes;
  std::size_t at = 0;
  if (!convert("UTF-16LE", "UTF-8", utf8, bytes, at)) return std::nullopt;
  std::u16string out(bytes.size() / 2, u'\0');
  // Joining the bytes by hand keeps the result independent of the host's byte order.
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return out;
}

Encoded utf8_to_code_page(const std::string& utf8, std::uint16_t code_page) {
  Encoded e;
  const char* name = iconv_name(code_page);
  if (!name) return e;
  if (!utf8_to_utf16(utf8)) return e;  // not UTF-8 at all
  std::size_t at = 0;
  if (convert(name, "UTF-8", utf8, e.bytes, at)) {
    e.ok = true;
    return e;
  }
  std::size_t len = 0;
  e.bad_code = decode_utf8_at(utf8, at, len);
  e.bad = utf8.substr(at, len);
  // Drops what was converted before the bad character.
  e.bytes.clear();
  return e;
}

}  // namespace rc
