// CBCGRegistry: the kit's store over the in-memory profile table, and the
// kit's own archiving of objects, containers, points and rectangles into
// byte blocks, which every store class shares.
#include <bcgregistry.h>

#include <cstring>
#include <new>
#include <string>

#include "base/internal/fixme.h"
#include "kit/src/memprofile.h"

using tw::kit::CMemProfile;

// Maps registry-style calls onto sections of the in-memory table, with m_strCurrentPath as the
// section name. CreateKey and Open extend that path, and the value calls then work in the section
// it names, so one of them has to come first. A key counts as existing when its marker value reads
// as 0. Byte blocks are stored as letters, two per byte, and writes are refused on a read-only
// object.
IMPLEMENT_DYNCREATE(CBCGRegistry, CObject)

namespace {

// The value that marks a key as created: "(" + the Japanese word for
// "standard" in code page 932 + ")".
const char kKeyMarker[] = "(\x95\x57\x8F\x80)";
// Doubles as the "not there" answer of the table, so a stored -9999 reads as missing, both as a
// number and as text.
const int kMissing = -9999;
const char kMissingText[] = "-9999";

// current + "\" + path, without a trailing backslash of path (a character,
// not the trail byte of a double-byte one).
std::string Join(const CString& current, LPCTSTR pszPath) {
  std::string path = pszPath ? pszPath : "";
  if (!path.empty()) {
    LPCSTR last = CharPrevA(path.c_str(), path.c_str() + path.size());
    if (*last == '\\' && last == path.c_str() + path.size() - 1) path.pop_back();
  }
  // From HKEY_CURRENT_USER, both "App\Bars" and "App\Bars\" lead to HKEY_CURRENT_USER\App\Bars, so
  // keys are found with or without the closing backslash.
  return std::string(current.GetString()) + "\\" + path;
}

std::string Name(LPCTSTR psz) { return psz ? psz : ""; }

}  // namespace

CBCGRegistry::CBCGRegistry() = default;

CBCGRegistry::CBCGRegistry(BOOL bAdmin, BOOL bReadOnly)
    : m_strCurrentPath(bAdmin ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER"), m_bAdmin(bAdmin),
      m_bReadOnly(bReadOnly) {}

CBCGRegistry::~CBCGRegistry() = default;

BOOL CBCGRegistry::ReadSubKeys(CStringArray&) {
  tw::detail::fixme("CBCGRegistry::ReadSubKeys");
  return FALSE;
}

BOOL CBCGRegistry::ReadKeyValues(CStringArray&) {
  tw::detail::fixme("CBCGRegistry::ReadKeyValues");
  return FALSE;
}

// Checks the same marker as Open but leaves the current path where it is.
BOOL CBCGRegistry::VerifyKey(LPCTSTR pszPath) {
  return CMemProfile::Instance().GetInt(Join(m_strCurrentPath, pszPath), kKeyMarker, kMissing) == 0;
}

// Works for text values too: text without a leading number converts to 0, which differs from
// kMissing.
BOOL CBCGRegistry::VerifyValue(LPCTSTR pszValue) {
  return CMemProfile::Instance().GetInt(m_strCurrentPath.str(), Name(pszValue), kMissing) != kMissing;
}

// Paths are relative to the current one: CreateKey("A") and then CreateKey("B") ends in A\B, not
// in B beside A.
BOOL CBCGRegistry::CreateKey(LPCTSTR pszPath) {
  if (m_bReadOnly) return FALSE;
  std::string path = Join(m_strCurrentPath, pszPath);
  m_strCurrentPath = path.c_str();
  CMemProfile::Instance().SetInt(path, kKeyMarker, 0);
  return TRUE;
}

// The requested path is remembered even when the key is missing; the current path moves only on
// success.
BOOL CBCGRegistry::Open(LPCTSTR pszPath) {
  m_strLastOpenedPath = pszPath;
  std::string path = Join(m_strCurrentPath, pszPath);
  if (CMemProfile::Instance().GetInt(path, kKeyMarker, kMissing) != 0) return FALSE;
  m_strCurrentPath = path.c_str();
  return TRUE;
}

void CBCGRegistry::Close() { m_strCurrentPath.Empty(); }

BOOL CBCGRegistry::DeleteValue(LPCTSTR) { return FALSE; }

BOOL CBCGRegistry::DeleteKey(LPCTSTR, BOOL) { return FALSE; }

// --- Byte blocks, strings and numbers in the table ----------------------------

BOOL CBCGRegistry::Write(LPCTSTR pszKey, LPBYTE pData, UINT nBytes) {
  // A null pData is accepted with zero bytes. That stores an empty text, which the byte-block Read
  // reports as FALSE.
  if (m_bReadOnly || (nBytes && !pData)) return FALSE;
  std::string text;
  try {
    text.reserve(static_cast<size_t>(nBytes) * 2);
    for (UINT i = 0; i < nBytes; ++i) {
      // Low half first, each half as a letter from A to P: 0x2F becomes "PC". These letters need
      // no quotes, so SetRaw is enough, and Read rebuilds 15 + (2 << 4) = 47.
      text += static_cast<char>('A' + (pData[i] & 0x0F));
      text += static_cast<char>('A' + (pData[i] >> 4));
    }
    return CMemProfile::Instance().SetRaw(m_strCurrentPath.str(), Name(pszKey), text);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

// On success the caller owns the block and must free it with delete[]; on failure past the first
// check the outputs are null and 0.
BOOL CBCGRegistry::Read(LPCTSTR pszKey, BYTE** ppData, UINT* pBytes) {
  if (!ppData || !pBytes) return FALSE;
  *ppData = nullptr;
  *pBytes = 0;
  std::string text = CMemProfile::Instance().GetString(m_strCurrentPath.str(), Name(pszKey), "");
  if (text.empty()) return FALSE;
  UINT n = static_cast<UINT>(text.size() / 2);
  BYTE* p = new (std::nothrow) BYTE[n];
  if (!p) return FALSE;
  for (UINT i = 0; i < n; ++i)
    p[i] = static_cast<BYTE>((text[2 * i] - 'A') + ((text[2 * i + 1] - 'A') << 4));
  *ppData = p;
  *pBytes = n;
  return TRUE;
}

BOOL CBCGRegistry::Write(LPCTSTR pszKey, LPCTSTR pszVal) {
  if (m_bReadOnly) return FALSE;
  return CMemProfile::Instance().SetString(m_strCurrentPath.str(), Name(pszKey), Name(pszVal));
}

// Stored as signed, so 0xFFFFFFFF goes in as -1 and comes back whole. Written as unsigned text it
// would saturate at 2147483647 when read.
BOOL CBCGRegistry::Write(LPCTSTR pszKey, DWORD dwVal) { return Write(pszKey, static_cast<int>(dwVal)); }

BOOL CBCGRegistry::Write(LPCTSTR pszKey, int iVal) {
  if (m_bReadOnly) return FALSE;
  return CMemProfile::Instance().SetInt(m_strCurrentPath.str(), Name(pszKey), iVal);
}

// A missing value empties sVal, whereas the number overloads leave their argument untouched.
BOOL CBCGRegistry::Read(LPCTSTR pszKey, CString& sVal) {
  std::string v = CMemProfile::Instance().GetString(m_strCurrentPath.str(), Name(pszKey), kMissingText);
  if (v == kMissingText) {
    sVal.Empty();
    return FALSE;
  }
  sVal = v.c_str();
  return TRUE;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, DWORD& dwVal) {
  int v = 0;
  if (!Read(pszKey, v)) return FALSE;
  dwVal = static_cast<DWORD>(v);
  return TRUE;
}

BOOL CBCGRegistry::Read(LPCTSTR pszKey, int& iVal) {
  int v = CMemProfile::Instance().GetInt(m_strCurrentPath.str(), Name(pszKey), kMissing);
  if (v == kMissing) return FALSE;
  iVal = v;
  return TRUE;
}
