#pragma once
// "URLFiltr.ini": the user's own filter patterns of Extract URL and the
// filter text of its last close, section "URLFilter".
#include <afx.h>
#include <afxcoll.h>

class CIniTable;

// The built-in patterns, always the first entries of the filter list.
extern const char* const g_URLFilterBuiltIns[6];

struct CURLFilters {
  CStringArray userPatterns;
  CString strText;
};

// What the table holds. "UserFilerCount" is bounded by the number of keys
// the section holds (at least the list floor), so a damaged count reads as
// many "*error*" patterns as that at most; a missing pattern is "*error*".
void ReadURLFilters(const CIniTable& table, CURLFilters& filters);
// Reads the file; a missing or unreadable one gives no patterns and an
// empty text (FALSE).
BOOL LoadURLFilters(LPCTSTR lpszPath, CURLFilters& filters);
// Writes the whole file anew; the old one stays until the new one is
// complete. FALSE when it could not be written.
BOOL SaveURLFilters(LPCTSTR lpszPath, const CURLFilters& filters);
