#include "favorites/NetscapeBookmarks.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <windows.h>

#include "core/JapaneseText.h"
#include "core/SaveFile.h"

namespace {

const char kDoctype[] = "<!DOCTYPE NETSCAPE-Bookmark-file-1>";
const char kHeader[] =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
    "<!-- This is an automatically generated file.\n"
    "It will be read and overwritten.\n"
    "Do Not Edit! -->\n"
    "<TITLE>Bookmarks</TITLE>\n"
    "<H1>Bookmarks</H1>\n"
    "<DL><p>\n";

bool StartsWith(const std::string& line, const char* prefix) { return line.rfind(prefix, 0) == 0; }

CString CutScript(const CString& strURL) {
  const int n = strURL.Find(_T("<script="));
  return n >= 0 ? strURL.Left(n) : strURL;
}

void FormatChildren(const CFavoriteFolder& root, const std::string& date, std::string& out) {
  // Depth first without recursion: a folder's closing line is written when
  // its last child is done.
  std::vector<std::pair<const CFavoriteFolder*, size_t>> stack{{&root, 0}};
  while (!stack.empty()) {
    auto& [pFolder, nNext] = stack.back();
    const std::string indent(4 * stack.size(), ' ');
    if (nNext == pFolder->GetChildren().size()) {
      stack.pop_back();
      if (!stack.empty()) out += std::string(4 * stack.size(), ' ') + "</DL><p>\n";
      continue;
    }
    const CFavoriteNode* pChild = pFolder->GetChildren()[nNext++];
    if (pChild->IsFolder()) {
      out += indent + "<DT><H3 FOLDED ADD_DATE=\"" + date + "\">" + EscapeHtml(pChild->m_strName) + "</H3>\n";
      out += indent + "<DL><p>\n";
      stack.emplace_back(static_cast<const CFavoriteFolder*>(pChild), 0);
    } else if (pChild->m_strName == "-") {
      out += indent + "<HR>\n";
    } else {
      const CString strURL = pChild->GetType() == FAVORITE_ITEM ? static_cast<const CFavoriteItem*>(pChild)->m_strURL
                                                                 : CString();
      out += indent + "<DT><A HREF=\"" + EscapeHtml(CutScript(strURL)) + "\">" + EscapeHtml(pChild->m_strName) +
             "</A>\n";
    }
  }
}

// The text of the line from nStart up to the first `end` (or the line's end).
std::string TakeUntil(const std::string& line, size_t nStart, const char* end) {
  if (nStart >= line.size()) return std::string();
  const size_t n = line.find(end, nStart);
  return line.substr(nStart, n == std::string::npos ? std::string::npos : n - nStart);
}

// The text after the first `mark` found from nFrom; npos when there is none.
size_t After(const std::string& line, size_t nFrom, const char* mark) {
  const size_t n = line.find(mark, nFrom);
  return n == std::string::npos ? n : n + std::strlen(mark);
}

class CBookmarkParser {
 public:
  explicit CBookmarkParser(const std::vector<std::string>& lines) : m_lines(lines) {}

  // Reads entries from m_nLine into the folder: until the end of the lines
  // (top level) or until the line "</DL><p>" (a folder, consumed).
  BOOL ReadEntries(CFavoriteFolder& folder, int nDepth) {
    while (m_nLine < m_lines.size()) {
      const std::string& line = m_lines[m_nLine];
      if (nDepth > 0 && line == "</DL><p>") {
        ++m_nLine;
        return TRUE;
      }
      if (StartsWith(line, "<DT><H")) {
        if (nDepth >= FAVORITES_MAX_DEPTH) return FALSE;
        auto pFolder = std::make_unique<CFavoriteFolder>();
        const size_t nName = After(line, 6, ">");
        pFolder->m_strName = DecodeHtmlEntities(TakeUntil(line, nName, "</H"));
        m_nLine += 2;
        if (!ReadEntries(*pFolder, nDepth + 1)) return FALSE;
        folder.AdoptChild(std::move(pFolder));
      } else if (StartsWith(line, "<DT><A")) {
        if (!ReadBookmark(folder)) return FALSE;
      } else if (StartsWith(line, "<HR>")) {
        folder.AdoptChild(std::make_unique<CFavoriteItem>(_T("-"), _T("")));
        ++m_nLine;
      } else {
        ++m_nLine;
      }
    }
    // A folder still open at the end fails.
    return nDepth == 0;
  }

  size_t m_nLine = 0;

 private:
  BOOL ReadBookmark(CFavoriteFolder& folder) {
    const std::string& line = m_lines[m_nLine++];
    const size_t nURL = After(line, 0, "<DT><A HREF=\"");
    if (nURL == std::string::npos) return FALSE;
    auto pItem = std::make_unique<CFavoriteItem>();
    const std::string url = TakeUntil(line, nURL, "\"");
    pItem->m_strURL = DecodeHtmlEntities(url);
    const size_t nName = After(line, nURL + url.size(), ">");
    pItem->m_strName = nName == std::string::npos ? CString() : DecodeHtmlEntities(TakeUntil(line, nName, "</A>"));
    if (m_nLine < m_lines.size() && StartsWith(m_lines[m_nLine], "<DD>"))
      pItem->m_strComment = DecodeHtmlEntities(m_lines[m_nLine++].substr(4));
    folder.AdoptChild(std::move(pItem));
    return TRUE;
  }

  const std::vector<std::string>& m_lines;
};

// A code point in the ANSI code page; empty when it has none.
std::string CodePointToAnsi(unsigned long nCode) {
  WCHAR wide[2];
  int nWide = 1;
  if (nCode == 0 || nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF)) return std::string();
  if (nCode >= 0x10000) {
    wide[0] = static_cast<WCHAR>(0xD800 + ((nCode - 0x10000) >> 10));
    wide[1] = static_cast<WCHAR>(0xDC00 + ((nCode - 0x10000) & 0x3FF));
    nWide = 2;
  } else {
    wide[0] = static_cast<WCHAR>(nCode);
  }
  char bytes[8];
  const int n = WideCharToMultiByte(CP_ACP, 0, wide, nWide, bytes, sizeof bytes, nullptr, nullptr);
  return n > 0 ? std::string(bytes, static_cast<size_t>(n)) : std::string();
}

}  // namespace

std::string EscapeHtml(const CString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.GetLength()));
  for (char c : text.str()) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

CString DecodeHtmlEntities(const std::string& text) {
  if (text.find('&') == std::string::npos) return CString(std::string_view(text));
  static const struct {
    const char* name;
    const char* text;
  } kNamed[] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t nEnd = text[i] == '&' ? text.find(';', i) : std::string::npos;
    if (nEnd == std::string::npos || nEnd - i > 10) {
      out += text[i++];
      continue;
    }
    const std::string name = text.substr(i + 1, nEnd - i - 1);
    std::string decoded;
    if (name.size() > 1 && name[0] == '#') {
      const bool bHex = name[1] == 'x' || name[1] == 'X';
      const std::string digits = name.substr(bHex ? 2 : 1);
      char* pEnd = nullptr;
      const unsigned long nCode = digits.empty() ? 0 : std::strtoul(digits.c_str(), &pEnd, bHex ? 16 : 10);
      if (pEnd && *pEnd == '\0') decoded = CodePointToAnsi(nCode);
    } else {
      for (const auto& entity : kNamed)
        if (name == entity.name) decoded = entity.text;
    }
    if (decoded.empty()) {
      out += text[i++];
      continue;
    }
    out += decoded;
    i = nEnd + 1;
  }
  return CString(std::string_view(out));
}

std::string FormatNetscapeBookmarks(const CFavoriteFolder& root, LPCTSTR lpszDate) {
  std::string out = kHeader;
  FormatChildren(root, lpszDate ? lpszDate : "", out);
  out += "</DL><p>\n";
  return out;
}

BOOL ExportNetscapeBookmarks(LPCTSTR lpszPath, const CFavoriteFolder& root) {
  static CString s_strDate;
  if (s_strDate.IsEmpty()) {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const unsigned long long n = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    s_strDate.Format("%u", static_cast<unsigned>((n - 116444736000000000ULL) / 10000000ULL));
  }
  const std::string text = FormatNetscapeBookmarks(root, s_strDate);
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return SaveFileContents(lpszPath, bytes.data(), bytes.size());
}

std::vector<std::string> SplitBookmarkLines(const std::string& bytes) {
  std::vector<std::string> lines;
  bool bUtf8 = false;
  for (size_t nStart = 0; nStart < bytes.size();) {
    size_t nEnd = bytes.find('\n', nStart);
    if (nEnd == std::string::npos) nEnd = bytes.size();
    std::string line = bytes.substr(nStart, nEnd - nStart);
    nStart = nEnd + 1;
    if (!bUtf8 && line.find("<META HTTP-EQUIV=") != std::string::npos && line.find("UTF-8") != std::string::npos)
      bUtf8 = true;
    if (bUtf8 && !line.empty()) {
      // The code page's text is never longer than its UTF-8 form.
      std::string ansi(line.size() + 1, '\0');
      const int n = Utf8ToAnsi(line.c_str(), ansi.data(), static_cast<int>(ansi.size()));
      ansi.resize(static_cast<size_t>(n > 0 ? n : 0));
      line.swap(ansi);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t nText = line.find_first_not_of(" \t\r\f\v");
    lines.push_back(nText == std::string::npos ? std::string() : line.substr(nText));
  }
  return lines;
}

BOOL ParseNetscapeBookmarks(const std::vector<std::string>& lines, CFavoriteFolder& target) {
  if (lines.size() < 2) return FALSE;
  size_t i = 0;
  while (i < lines.size() && lines[i] != kDoctype) ++i;
  while (i < lines.size() && !StartsWith(lines[i], "<DL>")) ++i;
  if (i >= lines.size()) return FALSE;
  CBookmarkParser parser(lines);
  parser.m_nLine = i + 1;
  return parser.ReadEntries(target, 0);
}

NetscapeImportResult ImportNetscapeBookmarks(CFavoriteFolder& target, LPCTSTR lpszPath) {
  HANDLE h = CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return NETSCAPE_NOT_FOUND;
  std::string bytes;
  char piece[65536];
  DWORD nRead = 0;
  while (ReadFile(h, piece, sizeof piece, &nRead, nullptr) && nRead > 0) bytes.append(piece, nRead);
  CloseHandle(h);
  // A text file holds no NUL: such a file is damaged, whatever its lines.
  if (bytes.find('\0') != std::string::npos) return NETSCAPE_PARSE_FAILED;
  return ParseNetscapeBookmarks(SplitBookmarkLines(bytes), target) ? NETSCAPE_IMPORTED : NETSCAPE_PARSE_FAILED;
}
