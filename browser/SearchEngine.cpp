// The search engines' list file, the keyword encodings, shortcuts, words
// and the partner keyword service's text rules.
#include "browser/SearchEngine.h"

#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

#include "core/IniTable.h"
#include "core/IniTableFile.h"
#include "core/JapaneseText.h"
#include "core/Paths.h"
#include "core/SaveFile.h"

namespace {

constexpr LPCTSTR kSection = _T("SearchEngine");
constexpr LPCTSTR kCountKey = _T("SearchEngineCount");
constexpr LPCTSTR kMissingText = _T("<error>");

// Read and Write both build their keys here, so the names cannot drift apart. Indexes start at 0:
// the first engine's name is under "SearchEngine0_Name".
CString KeyName(int nIndex, LPCTSTR lpszField) {
  CString strKey;
  strKey.Format("SearchEngine%d_%s", nIndex, lpszField);
  return strKey;
}

// Takes an unsigned char so that bytes from 0x80 up stay positive and are never letters, whatever
// the locale.
bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A double-byte character starts at i: a lead byte with a byte after it.
bool PairAt(const std::string& s, size_t i) {
  // The answer holds only when i is where a character starts. A second byte can itself look like a
  // lead byte, so callers step over both bytes of a pair.
  return IsDBCSLeadByte(static_cast<BYTE>(s[i])) && i + 1 < s.size();
}

bool StartsWithNoCase(const CString& strText, LPCTSTR lpszPrefix) {
  const int n = lstrlen(lpszPrefix);
  return strText.GetLength() >= n && strText.Left(n).CompareNoCase(lpszPrefix) == 0;
}

}  // namespace

// The case matters here: "Group:" makes an ordinary engine.
BOOL CSearchEngine::IsGroup() const { return First.Left(6) == _T("group:"); }

// --- the list file ---------------------------------------------------------------

BOOL CSearchEngineList::Load(LPCTSTR lpszPath) {
  return LoadListFile(lpszPath, *this, [this](const CIniTable& table) { Read(table); });
}

void CSearchEngineList::Read(const CIniTable& table) {
  // Cleared before the count is looked at, so a missing, zero or negative count gives an empty
  // list.
  clear();
  int nCount = table.GetInt(kSection, kCountKey, 0);
  if (nCount <= 0) return;
  // Each engine has keys of its own in the section: a count beyond them
  // comes from a damaged file.
  const int nKeys = table.GetSectionKeyCount(kSection);
  // A loose bound: ten full engines make 71 keys with the count key, so up to 71 records would
  // pass. It is applied before reserve, which would otherwise ask for memory by the damaged count.
  const int nBound = nKeys > INI_LIST_SLACK ? nKeys : INI_LIST_SLACK;
  if (nCount > nBound) nCount = nBound;
  reserve(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    CSearchEngine engine;
    engine.Name = table.GetCString(kSection, KeyName(i, _T("Name")), kMissingText);
    engine.First = table.GetCString(kSection, KeyName(i, _T("First")), kMissingText);
    engine.Last = table.GetCString(kSection, KeyName(i, _T("Last")), kMissingText);
    engine.Lock = table.GetInt(kSection, KeyName(i, _T("Lock")), 0);
    engine.Encode = table.GetInt(kSection, KeyName(i, _T("Encode")), 0);
    engine.Shortcut = table.GetInt(kSection, KeyName(i, _T("Shortcut")), 0);
    engine.Icon = table.GetInt(kSection, KeyName(i, _T("Icon")), 0);
    push_back(std::move(engine));
  }
}

// Keys are numbered by position, so removing an engine renumbers those after it. Save starts from
// an empty table, so no keys of a longer list stay behind.
void CSearchEngineList::Write(CIniTable& table) const {
  table.SetInt(kSection, kCountKey, static_cast<int>(size()));
  for (int i = 0; i < static_cast<int>(size()); ++i) {
    const CSearchEngine& engine = (*this)[static_cast<size_t>(i)];
    table.SetString(kSection, KeyName(i, _T("Name")), engine.Name);
    table.SetString(kSection, KeyName(i, _T("First")), engine.First);
    table.SetString(kSection, KeyName(i, _T("Last")), engine.Last);
    table.SetInt(kSection, KeyName(i, _T("Lock")), engine.Lock);
    table.SetInt(kSection, KeyName(i, _T("Encode")), engine.Encode);
    table.SetInt(kSection, KeyName(i, _T("Shortcut")), engine.Shortcut);
    table.SetInt(kSection, KeyName(i, _T("Icon")), engine.Icon);
  }
}

BOOL CSearchEngineList::Save(LPCTSTR lpszPath) const {
  CIniTable table;
  CIniBytes image;
  try {
    Write(table);
  } catch (const std::bad_alloc&) {
    // Running out of memory while the table is filled ends here, before the file is touched.
    return FALSE;
  }
  // An empty image counts as a failure, so the user's file is not replaced by nothing; even an
  // empty list writes its count.
  if (!table.SaveImage(image) || image.empty()) return FALSE;
  return SaveFileContents(lpszPath, image.data(), image.size());
}

int CSearchEngineList::FindByShortcut(TCHAR chLetter) const {
  unsigned char c = static_cast<unsigned char>(chLetter);
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  for (size_t i = 0; i < size(); ++i) {
    const int nShortcut = (*this)[i].Shortcut;
    // Shortcut 3 gives 99, which is 'c', and a typed 'C' was lowered to match. Without the test
    // for more than 0, an engine with no shortcut would answer to character 96, the backquote.
    if (nShortcut > 0 && nShortcut + 96 == c) return static_cast<int>(i);
  }
  return -1;
}

// Groups are skipped, so a group that shares its name with an engine does not hide that engine.
int CSearchEngineList::FindMember(const CString& strName) const {
  for (size_t i = 0; i < size(); ++i)
    if ((*this)[i].Name == strName && !(*this)[i].IsGroup()) return static_cast<int>(i);
  return -1;
}

// --- encodings -------------------------------------------------------------------

void UrlEncodeKeyword(CString& strText) {
  static const char kHex[] = "0123456789ABCDEF";
  const std::string& s = strText.str();
  std::string out;
  // Each byte grows to three at most, so the text is built without reallocation.
  out.reserve(s.size() * 3);
  auto escape = [&out](unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
  };
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Tested before the letters because a second byte may be an ASCII letter: 0x83 0x41 must give
    // "%83%41", not "%83A". In text already converted to UTF-8 or EUC-JP a pair may span two
    // characters, but it still decodes to the same bytes.
    if (PairAt(s, i)) {
      escape(c);
      escape(static_cast<unsigned char>(s[++i]));
    } else if (c == ' ') {
      out += '+';
    } else if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '*' || c == '-' || c == '.' || c == '_') {
      out += static_cast<char>(c);
    } else {
      escape(c);
    }
  }
  strText = CString(std::string_view(out));
}

void EncodeSearchKeyword(CString& strText, const CSearchEngine& engine) {
  switch (engine.Encode) {
    case 1:
      UrlEncodeKeyword(strText);
      return;
    case 2: {
      // A byte of the code page gives at most three of UTF-8.
      std::vector<char> buffer(static_cast<size_t>(strText.GetLength()) * 3 + 1, 0);
      // The extra byte keeps the buffer from being empty for an empty keyword. The new text takes
      // its length from the returned count.
      const int n = AnsiToUtf8(strText, buffer.data(), static_cast<int>(buffer.size()));
      strText = CString(buffer.data(), n);
      UrlEncodeKeyword(strText);
      return;
    }
    case 3: {
      // A byte of Shift_JIS gives at most two of EUC-JP.
      std::vector<char> buffer(static_cast<size_t>(strText.GetLength()) * 2 + 1, 0);
      const int n = SjisToEuc(strText, buffer.data(), static_cast<int>(buffer.size()));
      strText = CString(buffer.data(), n);
      UrlEncodeKeyword(strText);
      return;
    }
    default: {
      // Only these eight characters, lower-case digits, nothing else.
      std::string out;
      for (const char ch : strText.str()) {
        // No pair test is needed for Shift_JIS: these characters all lie below 0x40, where its
        // second bytes begin. '%' is not among them, so a keyword already escaped passes
        // unchanged.
        if (ch && std::string_view(" #&+,;=?").find(ch) != std::string_view::npos) {
          // Room for '%', two digits and the closing zero. The smallest character here is 0x20, so
          // the width of 2 never pads with a blank: '?' gives "%3f".
          char escaped[4];
          std::snprintf(escaped, sizeof escaped, "%%%2x", static_cast<unsigned char>(ch));
          out += escaped;
        } else {
          out += ch;
        }
      }
      strText = CString(std::string_view(out));
      return;
    }
  }
}

// --- shortcuts and words -------------------------------------------------------

BOOL ParseShortcutPrefix(const CString& strKeyword, TCHAR& chLetter, int& nPrefix) {
  const int n = strKeyword.GetLength();
  // Something must follow the prefix: "g cat" gives 'g' and 2, while "g " alone is refused. The
  // full-width form needs a fourth byte for the same reason.
  if (n <= 2 || !IsAsciiLetter(static_cast<unsigned char>(strKeyword[0]))) return FALSE;
  if (strKeyword[1] == ' ') {
    nPrefix = 2;
  } else if (n > 3 && static_cast<unsigned char>(strKeyword[1]) == 0x81 &&
             static_cast<unsigned char>(strKeyword[2]) == 0x40) {
    nPrefix = 3;
  } else {
    return FALSE;
  }
  // The letter keeps its case; FindByShortcut lowers it. On FALSE neither output is changed.
  chLetter = strKeyword[0];
  return TRUE;
}

void SplitSearchWords(LPCTSTR lpszText, CStringArray& words) {
  const std::string s = lpszText ? lpszText : "";
  size_t start = 0;
  auto cut = [&](size_t end) {
    // Nothing is added when two blanks meet: in "a  b" the second blank finds start equal to its
    // own position.
    if (end > start) words.Add(CString(s.data() + start, static_cast<int>(end - start)));
  };
  for (size_t i = 0; i < s.size();) {
    if (s[i] == ' ') {
      cut(i);
      start = ++i;
    } else if (PairAt(s, i)) {
      if (static_cast<unsigned char>(s[i]) == 0x81 && static_cast<unsigned char>(s[i + 1]) == 0x40) {
        cut(i);
        start = i + 2;
      }
      // Both bytes are stepped over. Otherwise the bytes 0x83 0x81 0x40, one character and '@',
      // would be cut at a false full-width blank.
      i += 2;
    } else {
      ++i;
    }
  }
  // The last word has no blank after it to cut it off.
  cut(s.size());
}

// --- the partner keyword service -------------------------------------------------

BOOL IsPartnerKeywordText(LPCTSTR lpszText) {
  const CString strText = lpszText ? lpszText : "";
  if (strText.Find(_T("://")) >= 0 || strText.Find(_T("javascript:")) >= 0) return FALSE;
  // Addresses that open here without any service: local pages, files, mail
  // and data, and paths on a drive.
  for (LPCTSTR lpszScheme : {_T("about:"), _T("file:"), _T("mailto:"), _T("data:")})
    if (StartsWithNoCase(strText, lpszScheme)) return FALSE;
  // This must come before the byte test below, where the blank in "C:\my file" would make the path
  // a keyword.
  if (strText.GetLength() >= 3 && IsAsciiLetter(static_cast<unsigned char>(strText[0])) && strText[1] == ':' &&
      (strText[2] == '\\' || strText[2] == '/'))
    return FALSE;
  for (const char ch : strText.str()) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // One such byte decides at once, even if the text has a dot: "weather 2.0" is a keyword for
    // its blank. Without one the dot decides: "weather" passes, "example.com" does not.
    if (c >= 0x80 || c < 0x20 || c == 0x7F || c == ' ' || (c >= 0x09 && c <= 0x0D)) return TRUE;
  }
  return strText.Find('.') < 0;
}

CString MakePartnerKeywordURL(LPCTSTR lpszText) {
  CString strKeyword = lpszText ? lpszText : "";
  // Encoded before it is joined on, so an '&' in the text becomes "%26" and cannot start another
  // parameter.
  UrlEncodeKeyword(strKeyword);
  return _T("http://keyword.example.jp/cns.dll?type=ab&fm=590&agent=&bypass=2&partner=tarnwick&name=") + strKeyword;
}
