// The bars' shared free functions.
#include "bars/BarUtil.h"

#include <cstring>

#include <winnls.h>

CString MakeValidFileName(LPCTSTR lpszText) {
  static const char kInvalid[] = "\\|:/?*<>,;\"";
  CString strOut;
  if (!lpszText) return strOut;
  for (LPCTSTR p = lpszText; *p;) {
    LPCTSTR pNext = CharNext(p);
    if (pNext == p + 1 && std::strchr(kInvalid, *p))
      strOut += '_';
    else
      strOut += CString(p, static_cast<int>(pNext - p));
    p = pNext;
  }
  return strOut;
}

BOOL EraseWithParentBackground(CWnd& wnd, CDC* pDC) {
  CWnd* pParent = wnd.GetParent();
  if (pParent == nullptr) return FALSE;
  POINT pt = {0, 0};
  ::MapWindowPoints(wnd.GetSafeHwnd(), pParent->GetSafeHwnd(), &pt, 1);
  const CPoint ptOld = pDC->SetWindowOrg(pt.x, pt.y);
  const LRESULT lResult = pParent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()));
  pDC->SetWindowOrg(ptOld);
  return static_cast<BOOL>(lResult);
}
