#pragma once
// The items of the browser-control DDE topics, read and written as text.
//
// An item is up to four comma-separated fields: the URL (or file name), a
// save-as file name, the window ID and flags. A field that starts with a
// double quote runs to the closing quote (what stands between that quote and
// the next comma is ignored); any other field runs to the next comma. A DBCS
// lead byte and the byte after it are read together, so a trail byte that
// looks like a quote or a comma does not end a field. In the window ID field
// a backslash is dropped and the byte after it is taken as it is. Each field
// keeps at most 4095 bytes.
//
// A window is a tab, numbered from 1 in tab-strip order; the window ID
// texts "4294967295" and "0xFFFFFFFF" name the active tab.
#include <afx.h>

#include <string>
#include <vector>

struct DdeItemFields {
  CString strURL;
  CString strSaveAs;
  CString strWindowID;
  CString strFlags;
};

// The fields of an item (missing fields are empty).
DdeItemFields ParseDdeItem(LPCSTR lpszItem);

// The tab the window ID names: its 0-based index when the ID reads as a
// number n with 1 <= n <= nTabCount, else -1 (the active tab): "4294967295",
// "0xFFFFFFFF", no leading number, or a number out of range.
int DdeWindowIDToIndex(LPCSTR lpszWindowID, int nTabCount);

// The window-list reply: 500 little-endian 32-bit values, the first
// min(nTabCount, 499) being 1, 2, ... and the rest 0 (2000 bytes).
std::vector<BYTE> MakeDdeWindowList(int nTabCount);

// The window-info reply "\"URL\",\"TITLE\",\"\"" without its terminating
// zero: '"' and '\' in the URL and the title are written with a backslash
// before them, as the item parser reads them; a DBCS lead byte that ends a
// field without its trail byte is left out (a reader would pair it with the
// closing quote); the text is cut to 1023 bytes (never inside a DBCS pair or
// after a lone escaping backslash).
CString MakeDdeWindowInfo(LPCSTR lpszURL, LPCSTR lpszTitle);

// A window ID reply: the 1-based strip position as a little-endian 32-bit
// value.
std::vector<BYTE> MakeDdeWindowID(int nIndex);
