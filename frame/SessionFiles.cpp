// The session list files: "History.ini", "LastWnd.ini", "CloseURL.ini".
#include "frame/SessionFiles.h"

#include <new>
#include <string>

#include "core/SaveFile.h"

namespace {

constexpr char kHistory[] = "History";
constexpr char kLastWindow[] = "LastWindow";
constexpr char kClosedURL[] = "ClosedURL";

CString Key(LPCTSTR lpszFormat, int n) {
  CString strKey;
  strKey.Format(lpszFormat, n);
  return strKey;
}

// The number of keys of the first section of that name (the one every
// lookup reads); 0 when there is none.
int SectionKeyCount(const CIniTable& table, LPCTSTR lpszSection) {
  const int nSections = table.GetSectionCount();
  for (int i = 1; i < nSections; ++i) {
    LPCTSTR lpszName = table.GetSectionName(i);
    if (lpszName && lstrcmpi(lpszName, lpszSection) == 0) return table.GetKeyCount(i);
  }
  return 0;
}

void ReadEntries(const CIniTable& table, LPCTSTR lpszCountKey, LPCTSTR lpszFormat, std::deque<CString>& list) {
  list.clear();
  const int n = ReadBoundedCount(table, kHistory, lpszCountKey);
  for (int i = 0; i < n; ++i) list.push_back(table.GetCString(kHistory, Key(lpszFormat, i), "<error>"));
}

}  // namespace

int ReadBoundedCount(const CIniTable& table, LPCTSTR lpszSection, LPCTSTR lpszKey) {
  const int nCount = table.GetInt(lpszSection, lpszKey, 0);
  if (nCount <= 0) return 0;
  const int nKeys = SectionKeyCount(table, lpszSection);
  return nCount < nKeys ? nCount : nKeys;
}

void ReadHistoryTable(const CIniTable& table, std::deque<CString>& search, std::deque<CString>& urls) {
  ReadEntries(table, "SearchCount", "Search-data%d", search);
  ReadEntries(table, "URLCount", "URL-data%d", urls);
}

BOOL WriteHistoryTable(CIniTable& table, const std::deque<CString>& search, const std::deque<CString>& urls) {
  BOOL ok = table.SetInt(kHistory, "SearchCount", static_cast<int>(search.size()));
  ok = table.SetInt(kHistory, "URLCount", static_cast<int>(urls.size())) && ok;
  for (std::size_t i = 0; i < search.size(); ++i)
    ok = table.SetString(kHistory, Key("Search-data%d", static_cast<int>(i)), search[i]) && ok;
  for (std::size_t i = 0; i < urls.size(); ++i)
    ok = table.SetString(kHistory, Key("URL-data%d", static_cast<int>(i)), urls[i]) && ok;
  return ok;
}

void ReadLastSessionTable(const CIniTable& table, std::vector<CSessionPage>& pages) {
  pages.clear();
  const int n = ReadBoundedCount(table, kLastWindow, "Count");
  pages.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    CSessionPage page;
    page.strURL = table.GetCString(kLastWindow, Key("Item%d_URL", i), "");
    page.nSecurity = table.GetInt(kLastWindow, Key("Item%d_Security", i), 0);
    page.nAutoRefresh = table.GetInt(kLastWindow, Key("Item%d_AutoRefresh", i), 0);
    pages.push_back(page);
  }
}

BOOL WriteLastSessionTable(CIniTable& table, const std::vector<CSessionPage>& pages) {
  BOOL ok = table.SetInt(kLastWindow, "Count", static_cast<int>(pages.size()));
  for (std::size_t j = 0; j < pages.size(); ++j) {
    const int n = static_cast<int>(j);
    ok = table.SetString(kLastWindow, Key("Item%d_URL", n), pages[j].strURL) && ok;
    ok = table.SetInt(kLastWindow, Key("Item%d_Security", n), pages[j].nSecurity) && ok;
    ok = table.SetInt(kLastWindow, Key("Item%d_AutoRefresh", n), pages[j].nAutoRefresh) && ok;
  }
  return ok;
}

void ReadClosedPagesTable(const CIniTable& table, std::deque<CString>& titles, std::deque<CString>& urls) {
  titles.clear();
  urls.clear();
  const int n = ReadBoundedCount(table, kClosedURL, "Count");
  for (int i = 0; i < n; ++i) {
    urls.push_back(table.GetCString(kClosedURL, Key("URL%d", i), ""));
    titles.push_back(table.GetCString(kClosedURL, Key("Name%d", i), ""));
  }
}

BOOL WriteClosedPagesTable(CIniTable& table, const std::deque<CString>& titles, const std::deque<CString>& urls) {
  const std::size_t n = titles.size() < urls.size() ? titles.size() : urls.size();
  BOOL ok = table.SetInt(kClosedURL, "Count", static_cast<int>(n));
  for (std::size_t i = 0; i < n; ++i) {
    ok = table.SetString(kClosedURL, Key("URL%d", static_cast<int>(i)), urls[i]) && ok;
    ok = table.SetString(kClosedURL, Key("Name%d", static_cast<int>(i)), titles[i]) && ok;
  }
  return ok;
}
