/*
 * Converts the string between the ANSI code page and UTF-16, measuring first and converting
 * second, and hands wide text out as newly allocated BSTRs.
 */
#include <afxstr.h>
#include <oleauto.h>
#include <winnls.h>

CString::CString(const char16_t* ws) {
  if (!ws || !*ws) return;
  int n = WideCharToMultiByte(CP_ACP, 0, ws, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return;
  m_s.resize(static_cast<size_t>(n));
  WideCharToMultiByte(CP_ACP, 0, ws, -1, m_s.data(), n, nullptr, nullptr);
  // With an input length of -1 the count n includes the terminator, which is cut off here: "ab"
  // gives n = 3 and a final size of 2.
  m_s.resize(static_cast<size_t>(n - 1));
}

// The wide form of the text as a fresh BSTR.
static BSTR to_bstr(const std::string& s) {
  int len = static_cast<int>(s.size());
  if (len == 0) return SysAllocStringLen(nullptr, 0);
  int n = MultiByteToWideChar(CP_ACP, 0, s.data(), len, nullptr, 0);
  BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(n > 0 ? n : 0));
  if (b && n > 0) MultiByteToWideChar(CP_ACP, 0, s.data(), len, b, n);
  return b;
}

OLECHAR* CString::AllocSysString() const { return to_bstr(m_s); }

OLECHAR* CString::SetSysString(OLECHAR** pbstr) const {
  if (!pbstr) return nullptr;
  BSTR fresh = to_bstr(m_s);
  if (!fresh) return nullptr;
  // The old BSTR is freed only once the new one exists, so a failed allocation leaves the caller's
  // string untouched.
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return fresh;
}
