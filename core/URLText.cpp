#include "core/URLText.h"

#include <cstring>
#include <string>

#include <intshcut.h>
#include <objbase.h>
#include <winnls.h>

namespace {

const int kMaxExtractedURL = 4095;

// The C runtime's white space in the "C" locale.
bool IsSpace(TCHAR ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

bool IsAsciiAlnum(TCHAR ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'); }

TCHAR FoldAscii(TCHAR ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<TCHAR>(ch + ('a' - 'A')) : ch; }

TCHAR UpperAscii(TCHAR ch) { return ch >= 'a' && ch <= 'z' ? static_cast<TCHAR>(ch - ('a' - 'A')) : ch; }

bool IsURLCharacter(TCHAR ch) { return IsAsciiAlnum(ch) || (ch && std::strchr("~-_@()%#&/?:;+=!,.\\", ch)); }

// TRUE when the text's last character is the single-byte separator; the
// trail byte of a double-byte character does not count.
bool EndsWithSeparator(const CString& str, TCHAR chSep) {
  LPCTSTR p = str;
  bool bEnds = false;
  while (*p) {
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1]) {
      bEnds = false;
      p += 2;
      continue;
    }
    bEnds = *p == chSep;
    ++p;
  }
  return bEnds;
}

std::u16string ToWide(LPCTSTR lpsz) {
  std::u16string out;
  if (!lpsz || !*lpsz) return out;
  int n = MultiByteToWideChar(CP_ACP, 0, lpsz, -1, nullptr, 0);
  if (n <= 1) return out;
  out.resize(static_cast<size_t>(n));
  MultiByteToWideChar(CP_ACP, 0, lpsz, -1, out.data(), n);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

bool HasURLSuffix(LPCTSTR lpszPath) {
  size_t n = std::strlen(lpszPath);
  if (n < 4) return false;
  LPCTSTR p = lpszPath + n - 4;
  return p[0] == '.' && FoldAscii(p[1]) == 'u' && FoldAscii(p[2]) == 'r' && FoldAscii(p[3]) == 'l';
}

}  // namespace

CString ExtractURLFromText(LPCTSTR lpszText) {
  if (!lpszText) return CString();
  LPCTSTR p = lpszText;
  while (IsSpace(*p)) ++p;
  CString strURL;
  if (std::strncmp(p, "ttp://", 6) == 0)
    strURL = _T("h");
  else if (std::strncmp(p, "http://", 7) != 0 && std::strncmp(p, "ftp://", 6) != 0)
    return CString();
  for (; *p && strURL.GetLength() < kMaxExtractedURL; ++p) {
    if (*p == '\r' || *p == '\n') continue;
    if (!IsURLCharacter(*p)) break;
    strURL += *p;
  }
  return strURL;
}

BOOL CreateURLShortcut(LPCTSTR lpszPath, LPCTSTR lpszURL) {
  std::u16string strPath = ToWide(lpszPath);
  if (strPath.empty()) return FALSE;
  IUniformResourceLocatorA* pURL = nullptr;
  if (FAILED(CoCreateInstance(CLSID_InternetShortcut, NULL, CLSCTX_INPROC_SERVER, IID_IUniformResourceLocatorA,
                              reinterpret_cast<void**>(&pURL))))
    return FALSE;
  BOOL bResult = FALSE;
  if (SUCCEEDED(pURL->SetURL(lpszURL, 0))) {
    IPersistFile* pFile = nullptr;
    if (SUCCEEDED(pURL->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pFile)))) {
      bResult = SUCCEEDED(pFile->Save(strPath.c_str(), TRUE));
      pFile->Release();
    }
  }
  pURL->Release();
  return bResult;
}

CString MakeValidFileName(LPCTSTR lpszText) {
  static const char kInvalid[] = "\\|:/?*<>,;\"";
  CString strOut;
  if (!lpszText) return strOut;
  for (LPCTSTR p = lpszText; *p;) {
    LPCTSTR pNext = CharNext(p);
    if (pNext == p + 1 && std::strchr(kInvalid, *p))
      strOut += '_';
    else
      strOut += CString(p, static_cast<int>(pNext - p));
    p = pNext;
  }
  return strOut;
}

CString ReadURLShortcut(LPCTSTR lpszPath) {
  if (!lpszPath || !HasURLSuffix(lpszPath)) return CString();
  std::u16string strPath = ToWide(lpszPath);
  if (strPath.empty()) return CString();
  IUniformResourceLocatorA* pURL = nullptr;
  if (FAILED(CoCreateInstance(CLSID_InternetShortcut, NULL, CLSCTX_INPROC_SERVER, IID_IUniformResourceLocatorA,
                              reinterpret_cast<void**>(&pURL))))
    return CString();
  CString strURL;
  IPersistFile* pFile = nullptr;
  if (SUCCEEDED(pURL->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pFile)))) {
    if (SUCCEEDED(pFile->Load(strPath.c_str(), STGM_READ))) {
      LPSTR lpszURL = nullptr;
      if (pURL->GetURL(&lpszURL) == S_OK && lpszURL) strURL = lpszURL;
      if (lpszURL) CoTaskMemFree(lpszURL);
    }
    pFile->Release();
  }
  pURL->Release();
  return strURL;
}

// Greedy matching with one remembered '*': on a mismatch the last '*' seen
// takes one more byte and matching resumes after it. An earlier '*' never
// needs to be revisited, since the later one can absorb whatever a longer
// run of the earlier one would have. Each retry moves the remembered text
// position on by one and walks at most the pattern, so the work is bounded by
// the pattern's length times the text's, with the results of the plain
// recursive definition.
BOOL WildcardMatch(LPCTSTR lpszPattern, LPCTSTR lpszText) {
  LPCTSTR p = lpszPattern ? lpszPattern : _T("");
  LPCTSTR t = lpszText ? lpszText : _T("");
  LPCTSTR pStar = nullptr;  // the pattern just after the last '*'
  LPCTSTR tStar = nullptr;  // where the text stood when that '*' was taken
  while (*t) {
    if (*p == '*') {
      pStar = ++p;
      tStar = t;
    } else if (*p && (*p == '?' || FoldAscii(*p) == FoldAscii(*t))) {
      ++p;
      ++t;
    } else if (pStar) {
      p = pStar;
      t = ++tStar;
    } else {
      return FALSE;
    }
  }
  while (*p == '*') ++p;
  return *p == 0;
}

CString GetURLDirectory(LPCTSTR lpszURL, BOOL bAddSeparator) {
  CString strURL(lpszURL);
  TCHAR chSep = '\\';
  int nPos = strURL.ReverseFind('\\');
  if (nPos < 0) {
    chSep = '/';
    nPos = strURL.ReverseFind('/');
  }
  CString strDir = nPos >= 0 ? strURL.Left(nPos) : CString();
  if (!bAddSeparator) return strDir;
  // A text that already ends in the separator gets no second one
  // ("http://h/a//p.html" gives "http://h/a/"); but a cut inside the
  // scheme's "://" or on the slash of an empty host keeps them whole
  // ("http://host" gives "http://", "file:///p.html" "file:///").
  const int nScheme = strURL.Find(_T("://"));
  if (chSep == '/' && nScheme >= 0 && nPos > nScheme && nPos <= nScheme + 3) return strURL.Left(nPos + 1);
  if (!EndsWithSeparator(strDir, chSep)) strDir += chSep;
  return strDir;
}

CString GetURLRoot(LPCTSTR lpszURL, BOOL bAddSeparator) {
  CString strURL(lpszURL);
  CString strRoot = strURL;
  TCHAR chSep = '/';
  int nStart = -1;
  int nMark = strURL.Find(_T(":\\"));
  if (nMark >= 0) {
    chSep = '\\';
    nStart = nMark + 2;
  } else if ((nMark = strURL.Find(_T("://"))) >= 0) {
    nStart = nMark + 3;
  }
  if (nStart >= 0) {
    int nEnd = strURL.Find(chSep, nStart);
    if (nEnd >= 0) strRoot = strURL.Left(nEnd);
  }
  if (bAddSeparator && !EndsWithSeparator(strRoot, chSep)) strRoot += chSep;
  return strRoot;
}

CString StripURLFragment(LPCTSTR lpszURL) {
  CString strURL(lpszURL);
  int nPos = strURL.ReverseFind('#');
  return nPos >= 0 ? strURL.Left(nPos) : strURL;
}

CString MakeMenuText(LPCTSTR lpszCaption, BOOL bMnemonic, CString* pUsedMnemonics) {
  CString strText;
  if (!lpszCaption) return strText;
  BOOL bPlaced = FALSE;
  for (LPCTSTR p = lpszCaption; *p;) {
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1]) {
      strText += p[0];
      strText += p[1];
      p += 2;
      continue;
    }
    TCHAR ch = *p++;
    if (ch == '&') {
      strText += _T("&&");
      continue;
    }
    if (bMnemonic && !bPlaced && IsAsciiAlnum(ch)) {
      TCHAR chUpper = UpperAscii(ch);
      if (!pUsedMnemonics || pUsedMnemonics->Find(chUpper) < 0) {
        strText += '&';
        bPlaced = TRUE;
        if (pUsedMnemonics) *pUsedMnemonics += chUpper;
      }
    }
    strText += ch;
  }
  return strText;
}

namespace {

// The text with every byte for which bKeep is false written as %XX; bKeep
// sees the byte and the text from it on.
template <typename Keep>
CString EncodeBytes(LPCTSTR lpszText, Keep bKeep) {
  static const char kHex[] = "0123456789ABCDEF";
  CString strOut;
  if (!lpszText) return strOut;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszText); *p; ++p) {
    const unsigned char c = *p;
    if (bKeep(c, p)) {
      strOut += static_cast<char>(c);
    } else {
      strOut += '%';
      strOut += kHex[c >> 4];
      strOut += kHex[c & 15];
    }
  }
  return strOut;
}

}  // namespace

CString PercentEncode(LPCTSTR lpszText, LPCTSTR lpszKeep) {
  return EncodeBytes(lpszText, [lpszKeep](unsigned char c, const unsigned char*) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (lpszKeep && std::strchr(lpszKeep, c));
  });
}

CString EncodeNonURIBytes(LPCTSTR lpszText) {
  auto isHex = [](unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
  return EncodeBytes(lpszText, [&](unsigned char c, const unsigned char* p) {
    if (c == '%') return isHex(p[1]) && isHex(p[2]);
    return c > 0x20 && c < 0x7F && !std::strchr("\"<>\\^`{|}%", c);
  });
}

BOOL EndsWithNoCase(LPCTSTR lpszText, LPCTSTR lpszTail) {
  if (!lpszText || !lpszTail) return FALSE;
  const std::size_t nText = std::strlen(lpszText), nTail = std::strlen(lpszTail);
  if (nText <= nTail) return FALSE;
  return lstrcmpiA(lpszText + nText - nTail, lpszTail) == 0;
}

BOOL MatchesAnyPattern(const CStringArray& patterns, LPCTSTR lpszText) {
  for (INT_PTR i = 0; i < patterns.GetSize(); ++i)
    if (WildcardMatch(patterns[i], lpszText ? lpszText : "")) return TRUE;
  return FALSE;
}
