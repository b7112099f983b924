/*
 * String operations on a byte buffer that may hold double-byte characters. Lengths and positions
 * count bytes, while searching, replacing and trimming mostly go through each_char so that a trail
 * byte is not mistaken for a character. Null string arguments are mostly taken as empty and
 * out-of-range positions are pulled into range. Edits that change the length in the middle of a
 * walk build a new string and swap it in at the end.
 */
#include <cctype>
#include <cstdio>
#include <cstring>

#include <afxstr.h>
#include <mbstring.h>
#include <winnls.h>

#if __has_include(<winres_rt.h>)
#include <winres_rt.h>
#define TW_HAVE_RESOURCES 1
#endif

namespace {

// Calls f(position, is_double) for every character start, in order; stops
// when f returns true. Returns the stopping position or -1.
template <class F>
int each_char(const std::string& s, size_t start, F f) {
  // The walk begins at 0 even for a later start, because a byte alone does not tell whether it is
  // a trail byte. In code page 932 the pair 83 5C is one character, though 5C alone is a
  // backslash. A lead byte at the very end counts as single.
  size_t i = 0;
  while (i < s.size()) {
    bool dbl = _ismbblead(static_cast<unsigned char>(s[i])) && i + 1 < s.size();
    if (i >= start && f(i, dbl)) return static_cast<int>(i);
    i += dbl ? 2 : 1;
  }
  return -1;
}

// strchr also finds the terminator, so a null character is ruled out first.
bool in_set(LPCTSTR set, char c) { return set && c && std::strchr(set, c) != nullptr; }

}  // namespace

int CString::Compare(LPCTSTR s) const {
  int r = std::strcmp(m_s.c_str(), s ? s : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCTSTR s) const {
  std::string a = m_s, b = s ? s : "";
  auto fold = [](std::string& x) {
    each_char(x, 0, [&](size_t i, bool dbl) {
      // Trail bytes can have the values of letters; folding them would turn one character into
      // another.
      if (!dbl) x[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(x[i])));
      return false;
    });
  };
  fold(a);
  fold(b);
  int r = std::strcmp(a.c_str(), b.c_str());
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

CString CString::Mid(int first) const { return Mid(first, GetLength() - (first < 0 ? 0 : first)); }

CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  // first is limited before count, so count cannot turn negative below and substr gets a valid
  // position. Mid(3, 10) of "abcde" gives "de".
  if (first > GetLength()) first = GetLength();
  if (first + count > GetLength()) count = GetLength() - first;
  return CString(std::string_view(m_s).substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const {
  if (count < 0) count = 0;
  if (count > GetLength()) count = GetLength();
  return CString(std::string_view(m_s).substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
  if (count < 0) count = 0;
  if (count > GetLength()) count = GetLength();
  return CString(std::string_view(m_s).substr(m_s.size() - static_cast<size_t>(count)));
}

CString CString::SpanIncluding(LPCTSTR set) const {
  size_t n = std::strspn(m_s.c_str(), set ? set : "");
  return Left(static_cast<int>(n));
}

CString CString::SpanExcluding(LPCTSTR set) const {
  size_t n = std::strcspn(m_s.c_str(), set ? set : "");
  return Left(static_cast<int>(n));
}

void CString::MakeUpper() {
  if (!m_s.empty()) CharUpperBuffA(m_s.data(), static_cast<DWORD>(m_s.size()));
}

void CString::MakeLower() {
  if (!m_s.empty()) CharLowerBuffA(m_s.data(), static_cast<DWORD>(m_s.size()));
}

void CString::MakeReverse() {
  // Double-byte characters keep their byte order.
  std::string out;
  out.reserve(m_s.size());
  each_char(m_s, 0, [&](size_t i, bool dbl) {
    // Putting each character in front reverses the order: A, 83 5C, B becomes B, 83 5C, A.
    out.insert(0, m_s, i, dbl ? 2 : 1);
    return false;
  });
  m_s = std::move(out);
}

int CString::Replace(TCHAR old_ch, TCHAR new_ch) {
  int n = 0;
  each_char(m_s, 0, [&](size_t i, bool dbl) {
    if (!dbl && m_s[i] == old_ch) {
      m_s[i] = new_ch;
      ++n;
    }
    return false;
  });
  return n;
}

int CString::Replace(LPCTSTR old_s, LPCTSTR new_s) {
  if (!old_s || !*old_s) return 0;
  std::string from(old_s), to(new_s ? new_s : "");
  std::string out;
  int n = 0;
  size_t i = 0;
  while (i < m_s.size()) {
    // Matches are tried only at character starts, and the scan goes on after the match, so
    // inserted text is not searched again. Replacing "aa" with "b" in "aaa" gives "ba" and returns
    // 1.
    if (m_s.compare(i, from.size(), from) == 0) {
      out += to;
      i += from.size();
      ++n;
      continue;
    }
    bool dbl = _ismbblead(static_cast<unsigned char>(m_s[i])) && i + 1 < m_s.size();
    out.append(m_s, i, dbl ? 2 : 1);
    i += dbl ? 2 : 1;
  }
  // Without a match the string is left untouched.
  if (n) m_s = std::move(out);
  return n;
}

int CString::Remove(TCHAR ch) {
  std::string out;
  int n = 0;
  each_char(m_s, 0, [&](size_t i, bool dbl) {
    if (!dbl && m_s[i] == ch)
      ++n;
    else
      out.append(m_s, i, dbl ? 2 : 1);
    return false;
  });
  m_s = std::move(out);
  return n;
}

int CString::Insert(int index, TCHAR ch) {
  if (index < 0) index = 0;
  if (index > GetLength()) index = GetLength();
  m_s.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

int CString::Insert(int index, LPCTSTR s) {
  if (index < 0) index = 0;
  if (index > GetLength()) index = GetLength();
  if (s) m_s.insert(static_cast<size_t>(index), s);
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  if (count > 0 && index < GetLength()) {
    // A count past the end is cut: Delete(3, 10) on "hello" leaves "hel".
    if (index + count > GetLength()) count = GetLength() - index;
    m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  }
  return GetLength();
}

void CString::TrimLeft() {
  size_t i = 0;
  while (i < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[i]))) ++i;
  m_s.erase(0, i);
}

void CString::TrimLeft(TCHAR ch) {
  size_t i = 0;
  while (i < m_s.size() && m_s[i] == ch) ++i;
  m_s.erase(0, i);
}

void CString::TrimLeft(LPCTSTR set) {
  size_t i = 0;
  while (i < m_s.size() && in_set(set, m_s[i])) ++i;
  m_s.erase(0, i);
}

namespace {
// Trims a run of single-byte characters at the end, never cutting a
// double-byte character.
template <class Pred>
void trim_right(std::string& s, Pred pred) {
  // The walk goes forward because, seen from the end, a trail byte can look like a single
  // character. In "a b " the run starts at 1, is dropped at "b" and starts again at 3, so the
  // string is cut to 3 bytes.
  int last = -1;  // start of the trailing run
  each_char(s, 0, [&](size_t i, bool dbl) {
    if (!dbl && pred(s[i])) {
      if (last < 0) last = static_cast<int>(i);
    } else {
      last = -1;
    }
    return false;
  });
  if (last >= 0) s.resize(static_cast<size_t>(last));
}
}  // namespace

void CString::TrimRight() { trim_right(m_s, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }); }
void CString::TrimRight(TCHAR ch) { trim_right(m_s, [ch](char c) { return c == ch; }); }
void CString::TrimRight(LPCTSTR set) { trim_right(m_s, [set](char c) { return in_set(set, c); }); }

int CString::Find(TCHAR ch, int start) const {
  if (start < 0) start = 0;
  if (start >= GetLength()) return -1;
  return each_char(m_s, static_cast<size_t>(start), [&](size_t i, bool dbl) { return !dbl && m_s[i] == ch; });
}

int CString::Find(LPCTSTR sub, int start) const {
  if (!sub) return -1;
  if (start < 0) start = 0;
  // Unlike the search for one character, start may equal the length here, so an empty sub is found
  // at the very end.
  if (start > GetLength()) return -1;
  size_t n = std::strlen(sub);
  if (n == 0) return start;
  return each_char(m_s, static_cast<size_t>(start), [&](size_t i, bool) { return m_s.compare(i, n, sub) == 0; });
}

int CString::ReverseFind(TCHAR ch) const {
  int found = -1;
  each_char(m_s, 0, [&](size_t i, bool dbl) {
    // The last match is remembered during a forward walk, as character starts cannot be told
    // backwards.
    if (!dbl && m_s[i] == ch) found = static_cast<int>(i);
    return false;
  });
  return found;
}

int CString::FindOneOf(LPCTSTR set) const {
  return each_char(m_s, 0, [&](size_t i, bool dbl) { return !dbl && in_set(set, m_s[i]); });
}

void CString::Format(LPCTSTR fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatV(fmt, args);
  va_end(args);
}

void CString::FormatV(LPCTSTR fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  // The first pass only measures. It uses a copy because a va_list cannot be read twice.
  int n = std::vsnprintf(nullptr, 0, fmt ? fmt : "", copy);
  va_end(copy);
  if (n < 0) {
    m_s.clear();
    return;
  }
  // The extra byte takes the terminator vsnprintf writes and is cut off afterwards. m_s stays
  // unchanged until the end, so an argument may point into this same string.
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), fmt ? fmt : "", args);
  out.resize(static_cast<size_t>(n));
  m_s = std::move(out);
}

BOOL CString::LoadString(UINT id) {
#ifdef TW_HAVE_RESOURCES
  char buf[4096];
  // Text beyond 4095 bytes is cut to fit the buffer. On failure the string keeps its old value.
  int n = LoadStringA(nullptr, id, buf, sizeof buf);
  if (n <= 0) return FALSE;
  m_s.assign(buf, static_cast<size_t>(n));
  return TRUE;
#else
  return FALSE;
#endif
}

LPTSTR CString::GetBuffer(int min_len) {
  // Growing adds null bytes, and GetLength counts them until ReleaseBuffer sets the real length.
  if (min_len > GetLength()) m_s.resize(static_cast<size_t>(min_len));
  return m_s.data();
}

LPTSTR CString::GetBufferSetLength(int len) {
  m_s.resize(len > 0 ? static_cast<size_t>(len) : 0);
  return m_s.data();
}

void CString::ReleaseBuffer(int new_len) {
  // A negative length means up to the first null: after GetBuffer(100) and writing "abc", the
  // length becomes 3. A larger new_len is limited to the current length, so this call never grows
  // the string.
  if (new_len < 0) new_len = static_cast<int>(std::strlen(m_s.c_str()));
  if (new_len > GetLength()) new_len = GetLength();
  m_s.resize(static_cast<size_t>(new_len));
}
