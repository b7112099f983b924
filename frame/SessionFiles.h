#pragma once
// The three session list files of the user folder, read from and written to
// an INI table:
// - "History.ini" [History]: "SearchCount", "URLCount", then every
//   "Search-data%d" from 0 and every "URL-data%d" from 0 (newest first); a
//   missing entry reads "<error>".
// - "LastWnd.ini" [LastWindow]: "Count", then per page in tab-strip order
//   "Item%d_URL", "Item%d_Security", "Item%d_AutoRefresh"; a missing URL
//   reads empty, a missing number 0.
// - "CloseURL.ini" [ClosedURL]: "Count", then per page from the most
//   recently closed "URL%d" and "Name%d" (its title); missing ones empty.
// Strings are stored between double quotes. A count read from a file is
// bounded by the number of keys its section holds, so a damaged count can
// neither make a reader loop over billions of keys nor fill the memory; a
// negative count reads as 0. The readers replace what the lists held.
#include <deque>
#include <vector>

#include <afx.h>

#include "core/IniTable.h"
#include "core/IniTableFile.h"
#include "favorites/SessionPage.h"

// The count stored under key, at least 0 and at most the number of keys of
// the section.
int ReadBoundedCount(const CIniTable& table, LPCTSTR lpszSection, LPCTSTR lpszKey);

void ReadHistoryTable(const CIniTable& table, std::deque<CString>& search, std::deque<CString>& urls);
BOOL WriteHistoryTable(CIniTable& table, const std::deque<CString>& search, const std::deque<CString>& urls);

void ReadLastSessionTable(const CIniTable& table, std::vector<CSessionPage>& pages);
BOOL WriteLastSessionTable(CIniTable& table, const std::vector<CSessionPage>& pages);

void ReadClosedPagesTable(const CIniTable& table, std::deque<CString>& titles, std::deque<CString>& urls);
BOOL WriteClosedPagesTable(CIniTable& table, const std::deque<CString>& titles, const std::deque<CString>& urls);
