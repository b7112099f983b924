#pragma once
// Free functions the bars, panels and page commands share.
#include <afxhtml.h>

// The title of a page as favorites, drags, lists and closed pages keep it:
// "about:blank" when the location URL is "about:blank", else the location
// name. Empty without a view or a browser.
CString GetPageTitle(const CHtmlView* pView);

// A copy of the text fit to be a file name: every backslash, '|', ':', '/',
// '?', '*', '<', '>', ',', ';' and '"' becomes '_'. Characters are walked
// from the start, so the trail byte of a double-byte character is never
// taken for one of them.
CString MakeValidFileName(LPCTSTR lpszText);
