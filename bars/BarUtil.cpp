// The bars' shared free functions.
#include "bars/BarUtil.h"

BOOL EraseWithParentBackground(CWnd& wnd, CDC* pDC) {
  CWnd* pParent = wnd.GetParent();
  if (pParent == nullptr) return FALSE;
  POINT pt = {0, 0};
  ::MapWindowPoints(wnd.GetSafeHwnd(), pParent->GetSafeHwnd(), &pt, 1);
  // Makes the parent's drawing line up with the bar: for a bar at (30, 5) in its parent, parent
  // point (30, 5) lands on bar pixel (0, 0).
  const CPoint ptOld = pDC->SetWindowOrg(pt.x, pt.y);
  const LRESULT lResult = pParent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()));
  pDC->SetWindowOrg(ptOld);
  return static_cast<BOOL>(lResult);
}
