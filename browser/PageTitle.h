#pragma once
// The title of a page as favorites, drags, lists and closed pages keep it.
#include <afxhtml.h>

// "about:blank" when the location URL is "about:blank", else the location
// name. Empty without a view or a browser.
CString GetPageTitle(const CHtmlView* pView);
