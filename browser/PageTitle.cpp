/*
 * Picks the title text for a page from its location.
 */
#include "browser/PageTitle.h"

CString GetPageTitle(const CHtmlView* pView) {
  if (!pView) return CString();
  if (pView->GetLocationURL() == "about:blank") return "about:blank";
  return pView->GetLocationName();
}
