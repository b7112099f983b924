// The automation object's profile members: "Script.ini" of the user folder
// and any INI file a script names, read and written through the private
// profile functions, plain or in the cipher's stored form.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/Paths.h"
#include "core/ScriptCipher.h"
#include "frame/automation/API.h"

namespace {

// The plain read's buffer: a value is cut to 4095 characters.
constexpr DWORD kProfileBuffer = 4096;

CString DecimalText(LONG nValue) {
  CString s;
  s.Format(_T("%d"), static_cast<int>(nValue));
  return s;
}

}  // namespace

CString CAPI::GetScriptProfilePath() { return GetUserPath() + _T("Script.ini"); }

void CAPI::WriteProfileText(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszFile) {
  ::WritePrivateProfileStringA(lpszSection, lpszKey, lpszValue, lpszFile);
}

CString CAPI::GetProfileText(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPCTSTR lpszFile) {
  std::vector<char> buffer(kProfileBuffer, '\0');
  const DWORD n = ::GetPrivateProfileStringA(lpszSection, lpszKey, lpszDefault, buffer.data(), kProfileBuffer,
                                             lpszFile);
  return CString(buffer.data(), static_cast<int>(n < kProfileBuffer ? n : kProfileBuffer - 1));
}

CString CAPI::GetWholeProfileText(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPCTSTR lpszFile) {
  // A cipher value is more than twice as LONG as its plain text: the
  // buffer grows until the value fits, or a cut one would not decode.
  DWORD size = kProfileBuffer;
  for (;;) {
    std::vector<char> buffer(size, '\0');
    const DWORD n = ::GetPrivateProfileStringA(lpszSection, lpszKey, lpszDefault, buffer.data(), size, lpszFile);
    if (n + 1 < size) return CString(buffer.data(), static_cast<int>(n));
    if (size >= 0x40000000u) return CString();
    size *= 2;
  }
}

LONG CAPI::LeadingInteger(LPCTSTR lpszText) {
  // As the C library reads it: blanks, a sign, digits; nothing: 0. A
  // number beyond 32 bits stops at the nearest end of the range.
  if (!lpszText) return 0;
  const long long n = std::strtoll(lpszText, nullptr, 10);
  return static_cast<LONG>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

void CAPI::WriteProfileStringCipher(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue) {
  WriteProfileText(lpszSection, lpszKey, ScriptCipherEncode(lpszValue), GetScriptProfilePath());
}

CString CAPI::GetProfileStringCipher(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault) {
  // A missing key gives the default, which is decoded like a stored text.
  const CString strStored = GetWholeProfileText(lpszSection, lpszKey, lpszDefault, GetScriptProfilePath());
  CString strPlain;
  if (!ScriptCipherDecode(strStored, &strPlain)) return CString();
  return strPlain;
}

void CAPI::WriteProfileIntCipher(LPCTSTR lpszSection, LPCTSTR lpszKey, LONG nValue) {
  WriteProfileStringCipher(lpszSection, lpszKey, DecimalText(nValue));
}

LONG CAPI::GetProfileIntCipher(LPCTSTR lpszSection, LPCTSTR lpszKey, LONG nDefault) {
  const CString strDefault = DecimalText(nDefault);
  const CString strStored = GetWholeProfileText(lpszSection, lpszKey, strDefault, GetScriptProfilePath());
  if (strStored == strDefault) return nDefault;
  CString strPlain;
  if (!ScriptCipherDecode(strStored, &strPlain)) return 0;
  return LeadingInteger(strPlain);
}
