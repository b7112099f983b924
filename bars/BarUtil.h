#pragma once
// Free functions the bars, panels and page commands share (the page title
// with the tabs).
#include <afxhtml.h>

#include "browser/PageTitle.h"

// A copy of the text fit to be a file name: every backslash, '|', ':', '/',
// '?', '*', '<', '>', ',', ';' and '"' becomes '_'. Characters are walked
// from the start, so the trail byte of a double-byte character is never
// taken for one of them.
CString MakeValidFileName(LPCTSTR lpszText);

// A bar on a rebar band looks transparent: its parent paints its own
// background under the bar's client area into pDC. FALSE, and nothing
// painted, when the bar has no parent.
BOOL EraseWithParentBackground(CWnd& wnd, CDC* pDC);
