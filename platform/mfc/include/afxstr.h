#pragma once
// CString: the framework's single-byte string, with its semantics: indexes are
// byte positions, searches and case changes step over double-byte characters
// of the ANSI code page, out-of-range arguments are clamped. Pass it to
// printf-style functions as (LPCTSTR)s.
#include <cstdarg>
#include <string>
#include <string_view>

#include <wintypes.h>

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(LPCSTR s) : m_s(s ? s : "") {}
  CString(LPCSTR s, int len) : m_s(s ? std::string(s, len > 0 ? static_cast<size_t>(len) : 0) : std::string()) {}
  CString(const unsigned char* s) : CString(reinterpret_cast<LPCSTR>(s)) {}
  CString(TCHAR ch, int repeat = 1) : m_s(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}
  explicit CString(std::string_view s) : m_s(s) {}
  ~CString() = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCSTR s) {
    m_s = s ? s : "";
    return *this;
  }
  CString& operator=(TCHAR ch) {
    m_s.assign(1, ch);
    return *this;
  }
  CString& operator=(const unsigned char* s) { return *this = reinterpret_cast<LPCSTR>(s); }

  int GetLength() const { return static_cast<int>(m_s.size()); }
  BOOL IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  TCHAR GetAt(int i) const { return m_s[static_cast<size_t>(i)]; }
  TCHAR operator[](int i) const { return m_s[static_cast<size_t>(i)]; }
  void SetAt(int i, TCHAR ch) { m_s[static_cast<size_t>(i)] = ch; }
  operator LPCTSTR() const { return m_s.c_str(); }
  LPCTSTR GetString() const { return m_s.c_str(); }
  const std::string& str() const { return m_s; }

  CString& operator+=(const CString& s) {
    m_s += s.m_s;
    return *this;
  }
  CString& operator+=(LPCSTR s) {
    if (s) m_s += s;
    return *this;
  }
  CString& operator+=(TCHAR ch) {
    m_s += ch;
    return *this;
  }
  friend CString operator+(const CString& a, const CString& b) { return CString(std::string_view(a.m_s + b.m_s)); }
  friend CString operator+(const CString& a, LPCSTR b) { return CString(a) += b; }
  friend CString operator+(LPCSTR a, const CString& b) { return CString(a) += b; }
  friend CString operator+(const CString& a, TCHAR b) { return CString(a) += b; }
  friend CString operator+(TCHAR a, const CString& b) { return CString(a) += b; }

  int Compare(LPCTSTR s) const;
  int CompareNoCase(LPCTSTR s) const;  // ASCII letters fold; double-byte characters compare as bytes
  int Collate(LPCTSTR s) const { return Compare(s); }
  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
  friend bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
  friend bool operator!=(LPCSTR a, const CString& b) { return !(b == a); }
  friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
  friend bool operator>(const CString& a, const CString& b) { return a.m_s > b.m_s; }

  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(LPCTSTR set) const;
  CString SpanExcluding(LPCTSTR set) const;

  void MakeUpper();
  void MakeLower();
  void MakeReverse();
  int Replace(TCHAR old_ch, TCHAR new_ch);
  int Replace(LPCTSTR old_s, LPCTSTR new_s);
  int Remove(TCHAR ch);
  int Insert(int index, TCHAR ch);
  int Insert(int index, LPCTSTR s);
  int Delete(int index, int count = 1);

  // Without an argument: white space (the runtime's isspace).
  void TrimLeft();
  void TrimLeft(TCHAR ch);
  void TrimLeft(LPCTSTR set);
  void TrimRight();
  void TrimRight(TCHAR ch);
  void TrimRight(LPCTSTR set);

  int Find(TCHAR ch) const { return Find(ch, 0); }
  int Find(TCHAR ch, int start) const;
  int Find(LPCTSTR sub) const { return Find(sub, 0); }
  int Find(LPCTSTR sub, int start) const;
  int ReverseFind(TCHAR ch) const;
  int FindOneOf(LPCTSTR set) const;

  void Format(LPCTSTR fmt, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(LPCTSTR fmt, va_list args);
  BOOL LoadString(UINT id);

  // The buffer holds at least min_len characters plus a NUL; ReleaseBuffer
  // takes the new length (-1: up to the first NUL).
  LPTSTR GetBuffer(int min_len);
  LPTSTR GetBufferSetLength(int len);
  void ReleaseBuffer(int new_len = -1);
  void FreeExtra() { m_s.shrink_to_fit(); }

  // Wide text in and out, through the ANSI code page. A NULL wide string
  // reads as empty. AllocSysString gives a BSTR the caller frees
  // (SysFreeString); SetSysString replaces *pbstr and returns it (NULL when
  // memory runs out, *pbstr then unchanged).
  CString(const char16_t* ws);
  OLECHAR* AllocSysString() const;
  OLECHAR* SetSysString(OLECHAR** pbstr) const;

 private:
  std::string m_s;
};
