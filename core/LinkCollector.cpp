#include "core/LinkCollector.h"

#include <cstring>

#include "core/URLText.h"

namespace {

// Bytes the character at p takes: 2 for a double-byte character of the ANSI
// code page, else 1.
int CharSize(LPCTSTR p) { return IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] ? 2 : 1; }

// The position of the first single-byte character of lpszStop at or after p
// (a character start), or NULL.
LPCTSTR FindCharacter(LPCTSTR p, LPCTSTR lpszStop) {
  for (; *p; p += CharSize(p))
    if (std::strchr(lpszStop, *p)) return p;
  return nullptr;
}

// One pass over the text, character by character, appending the value of
// every "name=value" found.
void CollectAttributeValues(CURLList& list, LPCTSTR lpszHTML, LPCTSTR lpszName) {
  if (!lpszHTML) return;
  const size_t nName = std::strlen(lpszName);
  LPCTSTR p = lpszHTML;
  while (*p) {
    if (std::strncmp(p, lpszName, nName) != 0) {
      p += CharSize(p);
      continue;
    }
    LPCTSTR q = p + nName;
    if (*q == ' ') ++q;
    if (*q != '=') {
      // Another attribute that begins with the name ("hreflang"), or the
      // word in text: not a value.
      p += nName;
      continue;
    }
    ++q;
    if (*q == ' ') ++q;
    LPCTSTR pStart = q;
    LPCTSTR pEnd;
    if (*q == '"') {
      pStart = q + 1;
      pEnd = FindCharacter(pStart, "\"");
    } else {
      // Blanks, tabs and line ends part attributes alike.
      pEnd = FindCharacter(q, " \t\r\n>");
    }
    if (!pEnd) return;
    list.Add(CString(pStart, static_cast<int>(pEnd - pStart)));
    p = pEnd;
  }
}

bool StartsWith(const CString& str, LPCTSTR lpszPrefix) {
  return std::strncmp(str, lpszPrefix, std::strlen(lpszPrefix)) == 0;
}

bool IsRelative(const CString& strValue) {
  return strValue.Find(_T("://")) < 0 && strValue.Find(_T(":\\")) < 0 && !StartsWith(strValue, _T("mailto:"));
}

// The bases relative values are put after, from the page's URL.
struct Bases {
  CString strDir;     // the page's directory, with its separator
  CString strRoot;    // scheme, host and '/' (for a drive path: drive and first folder)
  CString strScheme;  // the page's scheme with its ':' ("http:"), empty when it has none
};

bool IsSchemeChar(TCHAR ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '+' ||
         ch == '-' || ch == '.';
}

// "http:" of "http://h/p.html"; empty for a drive path or a text whose part
// before "://" is no scheme name.
CString SchemeOf(const CString& strPage) {
  const int nMark = strPage.Find(_T("://"));
  if (nMark <= 0 || strPage.Find(_T(":\\")) >= 0) return CString();
  for (int i = 0; i < nMark; ++i)
    if (!IsSchemeChar(strPage[i])) return CString();
  return strPage.Left(nMark + 1);
}

// A value that begins with "//" names a host of its own and takes the
// page's scheme ("//cdn.example/x.js" on an http page is
// "http://cdn.example/x.js"). FALSE when it does not or the page has no
// scheme.
bool ResolveSchemeRelative(CString& strValue, const Bases& bases) {
  if (!StartsWith(strValue, _T("//")) || bases.strScheme.IsEmpty()) return false;
  strValue = bases.strScheme + strValue;
  return true;
}

Bases MakeBases(LPCTSTR lpszPageURL) {
  Bases bases{GetURLDirectory(lpszPageURL, TRUE), GetURLRoot(lpszPageURL, TRUE), SchemeOf(CString(lpszPageURL))};
  // A page with no '/' after its host ("http://host") would otherwise have
  // "http://" as its directory, and its links would lose the host.
  CString strPage(lpszPageURL);
  int nScheme = strPage.Find(_T("://"));
  if (nScheme >= 0 && strPage.Find(_T(":\\")) < 0 && bases.strDir.GetLength() <= nScheme + 3)
    bases.strDir = bases.strRoot;
  return bases;
}

// The position of the last single-byte chSep before the text's final
// character, walking from the start, or -1.
int FindLastSeparatorBeforeEnd(const CString& str, TCHAR chSep) {
  int nFound = -1;
  LPCTSTR pStart = str;
  LPCTSTR pLast = pStart + str.GetLength() - 1;
  for (LPCTSTR p = pStart; p < pLast; p += CharSize(p))
    if (*p == chSep) nFound = static_cast<int>(p - pStart);
  return nFound;
}

// The base one directory level up. A "file://" base with backslashes climbs
// by backslashes and stops at the drive; any other base climbs by '/' and
// never above the root (a "../" past the root stays at the root).
CString ParentBase(const CString& strBase, const CString& strRoot) {
  if (strBase.IsEmpty()) return strBase;
  if (StartsWith(strBase, _T("file://")) && strBase.Find('\\') >= 0) {
    int nCut = FindLastSeparatorBeforeEnd(strBase, '\\');
    return nCut >= 3 ? strBase.Left(nCut + 1) : strBase;
  }
  // Never into "scheme://" nor, for an empty host ("file:///"), its slash.
  int nFloor = 0;
  int nScheme = strBase.Find(_T("://"));
  if (nScheme >= 0) {
    nFloor = nScheme + 3;
    if (strBase.GetLength() > nFloor && strBase[nFloor] == '/') ++nFloor;
  }
  if (StartsWith(strBase, strRoot) && strRoot.GetLength() > nFloor) nFloor = strRoot.GetLength();
  int nCut = FindLastSeparatorBeforeEnd(strBase, '/');
  return nCut >= 0 && nCut + 1 >= nFloor ? strBase.Left(nCut + 1) : strBase;
}

void AddCleaned(CURLList& list, CString strURL) {
  strURL.Replace(_T("&amp;"), _T("&"));
  strURL.Replace('\\', '/');
  list.Add(strURL);
}

}  // namespace

void CollectHrefValues(CURLList& list, LPCTSTR lpszHTML) { CollectAttributeValues(list, lpszHTML, _T("href")); }

void CollectSrcValues(CURLList& list, LPCTSTR lpszHTML) { CollectAttributeValues(list, lpszHTML, _T("src")); }

void ExtractLinkURLs(CURLList& list, LPCTSTR lpszHTML, LPCTSTR lpszPageURL) {
  CURLList values;
  CollectHrefValues(values, lpszHTML);
  const Bases bases = MakeBases(lpszPageURL);
  for (int i = 0; i < values.GetCount(); ++i) {
    CString strValue = values[i];
    if (StartsWith(strValue, _T("#"))) {
      strValue = StripURLFragment(lpszPageURL) + strValue;
    } else if (!ResolveSchemeRelative(strValue, bases) && IsRelative(strValue)) {
      CString strBase = bases.strDir;
      if (StartsWith(strValue, _T("/"))) {
        strValue = strValue.Mid(1);
        strBase = bases.strRoot;
      }
      for (;;) {
        if (StartsWith(strValue, _T("./"))) {
          strValue = strValue.Mid(2);
        } else if (StartsWith(strValue, _T("../"))) {
          strValue = strValue.Mid(3);
          strBase = ParentBase(strBase, bases.strRoot);
        } else {
          break;
        }
      }
      strValue = strBase + strValue;
    }
    AddCleaned(list, strValue);
  }
}

void ExtractImageURLs(CURLList& list, LPCTSTR lpszHTML, LPCTSTR lpszPageURL) {
  CURLList values;
  CollectSrcValues(values, lpszHTML);
  const Bases bases = MakeBases(lpszPageURL);
  for (int i = 0; i < values.GetCount(); ++i) {
    CString strValue = values[i];
    if (!ResolveSchemeRelative(strValue, bases) && IsRelative(strValue)) {
      if (StartsWith(strValue, _T("../")))
        strValue = bases.strRoot + strValue.Mid(3);
      else if (StartsWith(strValue, _T("/")) || StartsWith(strValue, _T("\\")))
        strValue = bases.strRoot + strValue.Mid(1);
      else
        strValue = bases.strDir + strValue;
    }
    AddCleaned(list, strValue);
  }
}
