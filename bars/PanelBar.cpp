// The side bars' sizing edges in the program's look.
#include <bcgvisual.h>

#include "bars/ExplorerBar.h"
#include "core/Settings.h"

void CPanelBar::DrawFrame(CDC* pDC) {
  CBCGSizingControlBar::DrawFrame(pDC);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF darkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
  const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const BOOL bLines = g_pSettings && g_pSettings->HideAroundLine != 0;
  CBCGVisualManager* pManager = CBCGVisualManager::GetInstance();
  const BOOL bXP = pManager && pManager->IsOfficeXPStyle();
  // A bar docked left or right has its edge standing upright.
  const BOOL bSideBar = (GetBarStyle() & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) != 0;
  for (UINT nSide : {HTLEFT, HTTOP, HTRIGHT, HTBOTTOM}) {
    CRect rect = GetEdgeRect(nSide);
    if (rect.IsRectEmpty()) continue;
    pDC->FillSolidRect(&rect, face);
    if (!bLines) continue;
    // The XP look frames the edge once more outside the lines both looks
    // draw one pixel inside it.
    if (bXP) pDC->Draw3dRect(&rect, bSideBar ? shadow : face, highlight);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, highlight, bSideBar ? (bXP ? shadow : darkShadow) : face);
  }
}
