// The main frame's menu bar: it fills its row.
#include "frame/MainMenuBar.h"

IMPLEMENT_DYNAMIC(CMainMenuBar, CBCGMenuBar)

CRect CMainMenuBar::GetHolderRect() const {
  CRect rect(0, 0, 0, 0);
  // The band of the rebar that holds the bar.
  if (CWnd* pParent = GetParent(); pParent && pParent->IsKindOf(RUNTIME_CLASS(CReBar))) {
    CReBarCtrl& rebar = static_cast<CReBar*>(pParent)->GetReBarCtrl();
    for (UINT i = 0; i < rebar.GetBandCount(); ++i) {
      REBARBANDINFO info = {};
      info.cbSize = sizeof info;
      info.fMask = RBBIM_CHILD;
      if (rebar.GetBandInfo(i, &info) && info.hwndChild == m_hWnd && rebar.GetRect(i, &rect) && !rect.IsRectEmpty())
        return rect;
    }
  }
  if (CWnd* pOwner = GetOwner()) pOwner->GetClientRect(&rect);
  return rect;
}

CSize CMainMenuBar::CalcLayout(DWORD dwMode, int nLength) {
  const CSize sizeKit = CBCGMenuBar::CalcLayout(dwMode, nLength);
  if (((dwMode & LM_HORZ) && (dwMode & LM_MRUWIDTH)) || IsFloating()) return sizeKit;
  // The insets: what the kit takes off an empty rectangle.
  CRect insets(0, 0, 0, 0);
  const BOOL bVertical = (dwMode & LM_VERTDOCK) || !(dwMode & LM_HORZ);
  CalcInsideRect(insets, !bVertical);
  const int cxInsets = insets.left - insets.right, cyInsets = insets.top - insets.bottom;
  const CRect holder = GetHolderRect();
  if (bVertical) return CSize(sizeKit.cx, holder.Height() + cyInsets / 2);
  return CSize(holder.Width() + cxInsets / 2, sizeKit.cy);
}
