#pragma once
// Free functions the bars, panels and page commands share (the page title
// with the tabs); the file name made of a text is the core's
// MakeValidFileName (core/URLText.h).
#include <afxhtml.h>

#include "browser/PageTitle.h"
#include "core/URLText.h"

// A bar on a rebar band looks transparent: its parent paints its own
// background under the bar's client area into pDC. FALSE, and nothing
// painted, when the bar has no parent.
BOOL EraseWithParentBackground(CWnd& wnd, CDC* pDC);
