/*
 * Converts text between code pages and UTF-16 with iconv, and folds the case of single UTF-16
 * units. Both converters resolve the aliases such as CP_ACP, look up the iconv name and take a
 * cached descriptor; an unknown page or a failed open gives nullopt. They then loop, replacing
 * input that iconv refuses, and finish by flushing the shift state. The ANSI code page is one
 * value for the whole process, while descriptors are kept per thread.
 */
#include "text/internal/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <utility>

namespace tw::detail {
namespace {

UINT initial_code_page() {
  if (const char* v = std::getenv("TWPLATFORM_ACP")) {
    // Text that is not a number parses as 0, which has no iconv name, so it falls back to 1252
    // just as an unknown page does.
    UINT cp = static_cast<UINT>(std::strtoul(v, nullptr, 10));
    if (iconv_name(cp)) return cp;
  }
  return 1252;
}

// 0 means not chosen yet: the next call of ansi_code_page reads the environment. Setting the page
// to 0 therefore brings that lookup back.
UINT g_acp = 0;

// One open descriptor per direction and code page, kept for the process.
struct DescriptorCache {
  // Keyed by target name, then source name, so the two directions of one code page have separate
  // entries.
  std::map<std::pair<std::string, std::string>, iconv_t> map;
  ~DescriptorCache() {
    for (auto& [key, cd] : map)
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

iconv_t descriptor(const char* to, const char* from) {
  // One cache per thread, since a descriptor carries conversion state that two threads must not
  // use at once. It is closed when the thread ends.
  thread_local DescriptorCache holder;
  auto& cache = holder.map;
  auto key = std::make_pair(std::string(to), std::string(from));
  auto it = cache.find(key);
  if (it != cache.end()) {
    iconv(it->second, nullptr, nullptr, nullptr, nullptr);  // reset shift state
    return it->second;
  }
  iconv_t cd = iconv_open(to, from);
  cache.emplace(key, cd);
  return cd;
}

// Bytes that 1252 leaves undefined; the platform maps them to the C1 controls.
bool undefined_in_1252(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

}  // namespace

UINT ansi_code_page() {
  if (!g_acp) g_acp = initial_code_page();
  return g_acp;
}

void set_ansi_code_page(UINT cp) { g_acp = cp; }

UINT resolve_code_page(UINT cp) {
  switch (cp) {
    case 0:  // CP_ACP
    case 3:  // CP_THREAD_ACP
      return ansi_code_page();
    case 1:  // CP_OEMCP
      // The OEM page follows the ANSI page only for Japanese; with any other ANSI page it is 437.
      return ansi_code_page() == 932 ? 932 : 437;
    case 2:  // CP_MACCP
      return 10000;
    default:
      return cp;
  }
}

const char* iconv_name(UINT cp) {
  switch (cp) {
    case 437: return "CP437";
    case 850: return "CP850";
    case 866: return "CP866";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "GBK";
    case 949: return "CP949";
    case 950: return "BIG5";
    case 1200: return "UTF-16LE";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 10000: return "MACINTOSH";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 20932: return "EUC-JP";
    case 28591: return "ISO-8859-1";
    case 28592: return "ISO-8859-2";
    case 28595: return "ISO-8859-5";
    case 50220: return "ISO-2022-JP";
    case 50221: return "ISO-2022-JP";
    case 50222: return "ISO-2022-JP";
    case 51932: return "EUC-JP";
    case 51949: return "EUC-KR";
    case 52936: return "HZ";
    case 54936: return "GB18030";
    case 65000: return "UTF-7";
    case 65001: return "UTF-8";
    default: return nullptr;
  }
}

bool is_lead_byte(UINT cp, unsigned char b) {
  switch (resolve_code_page(cp)) {
    // The gap from 0xA0 to 0xDF matters: 932 keeps its single-byte katakana there, so 0xB1 is a
    // whole character and not a lead byte.
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950: return b >= 0x81 && b <= 0xFE;
    default: return false;
  }
}

std::optional<Converted> to_utf16(UINT cp, std::string_view bytes) {
  cp = resolve_code_page(cp);
  const char* name = iconv_name(cp);
  if (!name) return std::nullopt;
  // Naming the byte order keeps iconv from writing a byte order mark at the start of the text.
  iconv_t cd = descriptor("UTF-16LE", name);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  Converted out;
  out.text.reserve(bytes.size());
  char* in = const_cast<char*>(bytes.data());
  size_t in_left = bytes.size();
  char16_t buf[512];
  while (in_left > 0) {
    char* o = reinterpret_cast<char*>(buf);
    size_t o_left = sizeof buf;
    size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    // Output is taken before the result is checked, because iconv may have converted part of the
    // input before it stopped.
    out.text.append(buf, (sizeof buf - o_left) / sizeof(char16_t));
    if (r != static_cast<size_t>(-1)) continue;
    // A full buffer is no error: in and in_left have moved on, and the next round continues from
    // there.
    if (errno == E2BIG) continue;
    auto b = static_cast<unsigned char>(*in);
    // In 1252 the byte 0x81 becomes U+0081 and does not count as invalid.
    if (cp == 1252 && undefined_in_1252(b)) {
      out.text.push_back(static_cast<char16_t>(b));
    } else {
      out.text.push_back(u'\uFFFD');
      out.invalid = true;
    }
    // A cut-off sequence gives a single U+FFFD for the whole tail: in 932, the bytes 41 81 give
    // "A" and one U+FFFD.
    if (errno == EINVAL) break;  // incomplete sequence at the end
    ++in;
    --in_left;
    // After a skipped byte the descriptor returns to its initial state, so the next bytes are not
    // read in the state the bad sequence left.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state (ISO-2022-JP, UTF-7).
  char* o = reinterpret_cast<char*>(buf);
  size_t o_left = sizeof buf;
  iconv(cd, nullptr, nullptr, &o, &o_left);
  out.text.append(buf, (sizeof buf - o_left) / sizeof(char16_t));
  return out;
}

std::optional<ConvertedBytes> from_utf16(UINT cp, std::u16string_view text, char default_char) {
  cp = resolve_code_page(cp);
  const char* name = iconv_name(cp);
  if (!name) return std::nullopt;
  iconv_t cd = descriptor(name, "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  ConvertedBytes out;
  out.text.reserve(text.size());
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
  // iconv counts in bytes, so the length is doubled here and the skips below are 2 or 4.
  size_t in_left = text.size() * sizeof(char16_t);
  char buf[1024];
  while (in_left > 0) {
    char* o = buf;
    size_t o_left = sizeof buf;
    size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    out.text.append(buf, sizeof buf - o_left);
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    char16_t c = *reinterpret_cast<char16_t*>(in);
    // The test against 0x100 must come before the cast, which would otherwise make U+0181 look
    // like 0x81.
    if (cp == 1252 && c < 0x100 && undefined_in_1252(static_cast<unsigned char>(c))) {
      out.text.push_back(static_cast<char>(c));
    } else {
      out.text.push_back(default_char);
      out.used_default = true;
    }
    size_t skip = 2;
    // Skipping both halves gives one default character per pair: U+1F600, stored as D83D DE00,
    // becomes a single "?" in 1252.
    if (c >= 0xD800 && c <= 0xDBFF && in_left >= 4) skip = 4;  // a whole surrogate pair
    if (errno == EINVAL || in_left < skip) break;
    in += skip;
    in_left -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  char* o = buf;
  size_t o_left = sizeof buf;
  // For ISO-2022-JP this writes the escape sequence back to ASCII, without which text appended
  // later would be read as Japanese.
  iconv(cd, nullptr, nullptr, &o, &o_left);
  out.text.append(buf, sizeof buf - o_left);
  return out;
}

char16_t fold_lower(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c < 0x80) return c;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case; 0xF7,
  // the division sign, is its counterpart in fold_upper.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 32);
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A: pairs, capital first; the run 0x139-0x148 and
    // 0x179-0x17E pairs start on an odd code.
    bool odd_run = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // U+0100 is even and folds to U+0101, while U+0139 lies in an odd run and folds to U+013A.
    if (odd_run ? (c & 1) : !(c & 1)) return static_cast<char16_t>(c + 1);
    return c;
  }
  if (c == 0x178) return 0xFF;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return static_cast<char16_t>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
  // This Cyrillic row lies 80 below its small letters, not 32: U+0401 folds to U+0451.
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
  if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 32);
  return c;
}

char16_t fold_upper(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c < 0x80) return c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // Asks fold_lower whether the code just before folds to this one. U+0101 gives U+0100, but
    // U+0131 stays as it is, since U+0130 does not fold to it.
    char16_t capital = static_cast<char16_t>(c - 1);
    return fold_lower(capital) == c ? capital : c;
  }
  // The final sigma, 0x3C2, is left alone because the code 32 below it, 0x3A2, is not a letter.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 32);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 32);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 80);
  if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<char16_t>(c - 32);
  return c;
}

}  // namespace tw::detail
