#include <cstring>
#include <optional>

#include <mbstring.h>
#include <winbase.h>
#include <winnls.h>

#include "text/internal/codepage.h"

using tw::detail::ansi_code_page;

UINT GetACP() { return ansi_code_page(); }
UINT GetOEMCP() { return tw::detail::resolve_code_page(CP_OEMCP); }
// The number is not resolved first, so CP_ACP and the other pseudo code pages 0 to 3 answer FALSE.
BOOL IsValidCodePage(UINT cp) { return tw::detail::iconv_name(cp) != nullptr; }

int MultiByteToWideChar(UINT cp, DWORD flags, LPCSTR src, int src_len, LPWSTR dst, int dst_len) {
  if (!src || src_len == 0 || dst_len < 0 || (dst_len > 0 && !dst)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A negative length takes in the NUL, so "abc" with -1 returns 4 and writes a terminator; with
  // length 3 it returns 3 and writes none.
  size_t n = src_len < 0 ? std::strlen(src) + 1 : static_cast<size_t>(src_len);
  auto r = tw::detail::to_utf16(cp, std::string_view(src, n));
  if (!r) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (r->invalid && (flags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  int needed = static_cast<int>(r->text.size());
  // A size query runs the full conversion, so it fails on the same bad input as the real call.
  if (dst_len == 0) return needed;
  if (dst_len < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(dst, r->text.data(), r->text.size() * sizeof(char16_t));
  return needed;
}

int WideCharToMultiByte(UINT cp, DWORD flags, LPCWSTR src, int src_len, LPSTR dst, int dst_len, LPCSTR default_char,
                        LPBOOL used_default) {
  if (!src || src_len == 0 || dst_len < 0 || (dst_len > 0 && !dst)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t n = 0;
  if (src_len < 0) {
    while (src[n]) ++n;
    ++n;
  } else {
    n = static_cast<size_t>(src_len);
  }
  UINT real = tw::detail::resolve_code_page(cp);
  // UTF-8 and UTF-7 take neither a default character nor the flag, as on the platform. The
  // resolved number is tested so that CP_ACP is caught when the ANSI page is UTF-8.
  if ((real == CP_UTF8 || real == CP_UTF7) && (default_char || used_default)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto r = tw::detail::from_utf16(cp, std::u16string_view(src, n), default_char ? default_char[0] : '?');
  if (!r) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Set before the size checks, so the flag is also valid after a size query or when the buffer
  // proves too small.
  if (used_default) *used_default = r->used_default ? TRUE : FALSE;
  int needed = static_cast<int>(r->text.size());
  if (dst_len == 0) return needed;
  if (dst_len < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(dst, r->text.data(), r->text.size());
  return needed;
}

BOOL IsDBCSLeadByte(BYTE b) { return tw::detail::is_lead_byte(CP_ACP, b) ? TRUE : FALSE; }
BOOL IsDBCSLeadByteEx(UINT cp, BYTE b) { return tw::detail::is_lead_byte(cp, b) ? TRUE : FALSE; }

LPSTR CharNextA(LPCSTR p) {
  if (!p || !*p) return const_cast<LPSTR>(p);
  // A lead byte directly before the NUL counts as one byte; a step of two would jump over the
  // terminator.
  if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1]) return const_cast<LPSTR>(p + 2);
  return const_cast<LPSTR>(p + 1);
}

LPSTR CharPrevA(LPCSTR start, LPCSTR p) {
  if (!start || !p || p <= start) return const_cast<LPSTR>(start);
  LPCSTR q = start;
  LPCSTR prev = start;
  // The byte before p does not tell whether it is a trail byte, so the walk starts at start. In
  // 932, with bytes 83 5C 41 and p at offset 2, the first step goes from 0 to 2 and the result is
  // offset 0.
  while (q < p) {
    prev = q;
    LPCSTR next = CharNextA(q);
    // CharNextA stays put on a NUL; without this exit a p beyond the terminator would loop
    // forever.
    if (next == q) break;
    q = next;
  }
  return const_cast<LPSTR>(prev);
}

namespace {

// Folds the characters of an ANSI byte run in place, leaving double-byte
// characters alone except for the full-width letters of 932.
DWORD fold_buffer(LPSTR s, DWORD len, bool upper) {
  UINT cp = ansi_code_page();
  for (DWORD i = 0; i < len; ++i) {
    auto b = static_cast<unsigned char>(s[i]);
    // Both bytes of a pair are passed over, because a trail byte can equal an ASCII letter:
    // folding the 61 in 83 61 would make another character.
    if (tw::detail::is_lead_byte(cp, b) && i + 1 < len) {
      ++i;
      continue;
    }
    if (b < 0x80) {
      if (upper && b >= 'a' && b <= 'z') s[i] = static_cast<char>(b - 32);
      if (!upper && b >= 'A' && b <= 'Z') s[i] = static_cast<char>(b + 32);
      continue;
    }
    auto w = tw::detail::to_utf16(cp, std::string_view(s + i, 1));
    if (!w || w->text.size() != 1) continue;
    char16_t f = upper ? tw::detail::fold_upper(w->text[0]) : tw::detail::fold_lower(w->text[0]);
    if (f == w->text[0]) continue;
    auto back = tw::detail::from_utf16(cp, std::u16string_view(&f, 1));
    // The byte is replaced only if the folded character fits one byte of the same page.
    // Upper-casing 0xFF gives U+0178, which is 0x9F in 1252; ISO-8859-1 lacks it, so there the
    // byte stays 0xFF.
    if (back && !back->used_default && back->text.size() == 1) s[i] = back->text[0];
  }
  return len;
}

LPSTR fold_string(LPSTR s, bool upper) {
  if (!s) return s;
  auto v = reinterpret_cast<std::uintptr_t>(s);
  if (v < 0x10000) {
    // A single character passed in the low word.
    char c = static_cast<char>(v & 0xFF);
    fold_buffer(&c, 1, upper);
    // The step through unsigned char keeps a byte such as 0xE0 from being sign-extended into a
    // large pointer value.
    return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(static_cast<unsigned char>(c)));
  }
  fold_buffer(s, static_cast<DWORD>(std::strlen(s)), upper);
  return s;
}

// A null string and a failed conversion both give an empty text, so lstrcmpiA treats null as equal
// to "".
std::u16string folded_wide(LPCSTR s) {
  std::u16string out;
  if (!s) return out;
  auto w = tw::detail::to_utf16(CP_ACP, std::string_view(s));
  if (!w) return out;
  out = std::move(w->text);
  for (auto& c : out) c = tw::detail::fold_lower(c);
  return out;
}

}  // namespace

LPSTR CharUpperA(LPSTR s) { return fold_string(s, true); }
LPSTR CharLowerA(LPSTR s) { return fold_string(s, false); }
DWORD CharUpperBuffA(LPSTR s, DWORD len) { return s ? fold_buffer(s, len, true) : 0; }
DWORD CharLowerBuffW(LPWSTR s, DWORD len) {
  if (!s) return 0;
  for (DWORD i = 0; i < len; ++i) s[i] = tw::detail::fold_lower(s[i]);
  return len;
}
DWORD CharLowerBuffA(LPSTR s, DWORD len) { return s ? fold_buffer(s, len, false) : 0; }

// A character counts as a letter if either fold changes it, so one without case, such as
// half-width katakana, answers FALSE. The sharp s, 0xDF, is named because neither fold changes it.
BOOL IsCharAlphaA(CHAR c) {
  auto w = tw::detail::to_utf16(CP_ACP, std::string_view(&c, 1));
  if (!w || w->text.size() != 1) return FALSE;
  char16_t u = w->text[0];
  return (tw::detail::fold_lower(u) != u || tw::detail::fold_upper(u) != u || u == 0xDF) ? TRUE : FALSE;
}

BOOL IsCharAlphaNumericA(CHAR c) { return (c >= '0' && c <= '9') || IsCharAlphaA(c); }

// Plain ASCII texts: the same order as their folded UTF-16 forms (every
// code page the layer offers maps these bytes to the same code points, and
// none of them is a lead byte), without converting. nullopt when either
// text holds a byte of 0x80 or more.
std::optional<int> ascii_compare_folded(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const auto x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 0x80 || y >= 0x80) return std::nullopt;
    const unsigned char fx = (x >= 'A' && x <= 'Z') ? static_cast<unsigned char>(x + 32) : x;
    const unsigned char fy = (y >= 'A' && y <= 'Z') ? static_cast<unsigned char>(y + 32) : y;
    if (fx != fy) {
      // The rest must be ASCII too for the order to hold.
      for (const char* p = a; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return std::nullopt;
      for (const char* p = b; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) return std::nullopt;
      return fx < fy ? -1 : 1;
    }
    if (!x) return 0;
  }
}

int lstrcmpiA(LPCSTR a, LPCSTR b) {
  if (const std::optional<int> quick = ascii_compare_folded(a ? a : "", b ? b : "")) return *quick;
  std::u16string fa = folded_wide(a), fb = folded_wide(b);
  int r = fa.compare(fb);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int lstrcmpA(LPCSTR a, LPCSTR b) {
  int r = std::strcmp(a ? a : "", b ? b : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int lstrlenA(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

LPSTR lstrcpyA(LPSTR dst, LPCSTR src) {
  if (!dst || !src) return nullptr;
  return std::strcpy(dst, src);
}

LPSTR lstrcpynA(LPSTR dst, LPCSTR src, int max_len) {
  if (!dst || !src || max_len <= 0) return dst;
  int i = 0;
  // max_len counts the terminator: with 4, "abcdef" is copied as "abc" and a NUL.
  for (; i < max_len - 1 && src[i]; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}

LPSTR lstrcatA(LPSTR dst, LPCSTR src) {
  if (!dst || !src) return nullptr;
  return std::strcat(dst, src);
}

// --- Thread locale -----------------------------------------------------------

namespace {
// Worked out on each call, so threads without a setting follow a later change of the ANSI page:
// Japanese for 932, US English otherwise.
LCID default_lcid() { return ansi_code_page() == 932 ? 0x0411 : 0x0409; }
thread_local LCID t_locale = 0;
}  // namespace

LCID GetThreadLocale() { return t_locale ? t_locale : default_lcid(); }

// The thread's own setting, 0 while it follows the ANSI code page.
LCID tw::detail::thread_locale_setting() { return t_locale; }
void tw::detail::set_thread_locale_setting(LCID lcid) { t_locale = lcid; }

BOOL SetThreadLocale(LCID lcid) {
  WORD lang = PRIMARYLANGID(LANGIDFROMLCID(lcid));
  // The low ten bits hold the primary language, so 0x0400 is refused as well as 0. This also keeps
  // out the 0 that marks a thread without a setting.
  if (lang == LANG_NEUTRAL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  t_locale = lcid;
  return TRUE;
}

LCID GetUserDefaultLCID() { return default_lcid(); }
LANGID GetUserDefaultLangID() { return LANGIDFROMLCID(default_lcid()); }

// --- C runtime multibyte tests --------------------------------------------

int _ismbblead(unsigned int c) { return tw::detail::is_lead_byte(CP_ACP, static_cast<unsigned char>(c)) ? 1 : 0; }

// A range test on the value alone: 0x41 passes under 932 although it is also 'A'. Only a scan such
// as _mbsbtype can tell which it is.
int _ismbbtrail(unsigned int c) {
  switch (ansi_code_page()) {
    case 932: return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
    case 936:
    case 949:
    case 950: return c >= 0x40 && c <= 0xFE;
    default: return 0;
  }
}

int _mbsbtype(const unsigned char* str, unsigned long pos) {
  int type = _MBC_SINGLE;
  // The type of a byte depends on those before it, so the scan starts at str. In 932 the bytes 83
  // 5C 5C are lead, trail and single. A NUL at or before pos gives _MBC_ILLEGAL.
  for (unsigned long i = 0; i <= pos; ++i) {
    if (!str[i]) return _MBC_ILLEGAL;
    if (type == _MBC_LEAD)
      type = _ismbbtrail(str[i]) ? _MBC_TRAIL : _MBC_ILLEGAL;
    else
      type = _ismbblead(str[i]) ? _MBC_LEAD : _MBC_SINGLE;
  }
  return type;
}

// Unlike CharNextA this steps past a NUL, so callers must test for the end before they advance.
unsigned char* _mbsinc(const unsigned char* p) {
  if (_ismbblead(*p) && p[1]) return const_cast<unsigned char*>(p + 2);
  return const_cast<unsigned char*>(p + 1);
}

unsigned char* _mbschr(const unsigned char* s, unsigned int c) {
  for (const unsigned char* p = s;; p = _mbsinc(p)) {
    unsigned int ch = *p;
    // A double-byte character is compared as lead * 256 + trail, so 83 5C is 0x835C and a search
    // for 0x5C does not stop inside it.
    if (_ismbblead(ch) && p[1]) ch = (ch << 8) | p[1];
    // Comparing before the end test lets a search for 0 return the terminator.
    if (ch == c) return const_cast<unsigned char*>(p);
    if (!*p) return nullptr;
  }
}

unsigned char* _mbsrchr(const unsigned char* s, unsigned int c) {
  // The last match is found by walking forward and overwriting found, since character boundaries
  // cannot be read backwards; it stays null without a match.
  const unsigned char* found = nullptr;
  for (const unsigned char* p = s;; p = _mbsinc(p)) {
    unsigned int ch = *p;
    if (_ismbblead(ch) && p[1]) ch = (ch << 8) | p[1];
    if (ch == c) found = p;
    if (!*p) return const_cast<unsigned char*>(found);
  }
}

unsigned char* _mbsstr(const unsigned char* s, const unsigned char* sub) {
  size_t n = std::strlen(reinterpret_cast<const char*>(sub));
  if (n == 0) return const_cast<unsigned char*>(s);
  // Only character starts are tried, so a match cannot begin on a trail byte.
  for (const unsigned char* p = s; *p; p = _mbsinc(p))
    if (std::strncmp(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(sub), n) == 0)
      return const_cast<unsigned char*>(p);
  return nullptr;
}
