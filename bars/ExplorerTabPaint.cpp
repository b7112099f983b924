// The panel tabs in the program's look, painted over the kit's tab window.
#include <bcgvisual.h>

#include "bars/ExplorerBar.h"
#include "browser/TabStripLook.h"
#include "core/Settings.h"

void CExplorerTabWnd::OnPaint() {
  CBCGOriginalTabWnd::OnPaint();
  // The layer's paint contexts clip to what was invalid: the program's
  // lines go over the kit's through the whole client area.
  CClientDC dc(this);
  PaintPanelLook(&dc);
}

void CExplorerTabWnd::PaintPanelLook(CDC* pDC) {
  const BOOL bFlatDotNet = g_pSettings && g_pSettings->_OfficeXPStyle && g_pSettings->VisualStudioDotNET;
  CBCGVisualManager* pManager = CBCGVisualManager::GetInstance();
  const BOOL bXP = pManager && pManager->IsOfficeXPStyle();
  const BOOL bTop = GetLocation() == LOCATION_TOP;
  CRect area;
  GetWndArea(area);
  CRect client;
  GetClientRect(&client);
  const int nFrame = IsFlatFrame() ? 1 : 2;

  if (bXP) {
    // The tab row afresh, then every tab but the active one, which is drawn
    // last so that it joins the page area over the frame.
    CRect row = client;
    if (bTop)
      row.bottom = area.top - nFrame;
    else
      row.top = area.bottom + nFrame;
    pDC->FillSolidRect(&row, CTabStripLook::Face());
  }
  CRect frame = area;
  frame.InflateRect(1, 1);
  if (bFlatDotNet)
    pDC->Draw3dRect(&frame, CTabStripLook::Shadow(), CTabStripLook::Shadow());
  else
    pDC->Draw3dRect(&frame, CTabStripLook::Highlight(), CTabStripLook::DarkShadow());
  const int nActive = GetActiveTab();
  CRect rectActive;
  if (!bXP) {
    // The kit's active tab stays joined to its page: no line under it.
    if (nActive >= 0 && GetTabRect(nActive, rectActive) && rectActive.Width() > 4)
      pDC->FillSolidRect(rectActive.left + 2, bTop ? frame.top : frame.bottom - 1, rectActive.Width() - 4, 1,
                         CTabStripLook::Face());
    return;
  }

  HIMAGELIST hImages = GetImageList();
  int cxImage = 0, cyImage = 0;
  if (hImages) ImageList_GetIconSize(hImages, &cxImage, &cyImage);
  pDC->SetBkMode(TRANSPARENT);
  auto drawTab = [&](int i) {
    CRect rect;
    if (!GetTabRect(i, rect)) return;
    const BOOL bActive = i == nActive;
    // The active tab reaches over the frame to the page area.
    if (bActive && bTop) rect.bottom += nFrame - 1;
    if (bActive && !bTop) rect.top -= nFrame - 1;
    CTabStripLookXP::DrawTabLines(pDC, rect, bActive, i + 1 != nActive, bTop, bFlatDotNet);
    const UINT nImage = GetTabIcon(i);
    int cxIcon = 0;
    if (hImages && nImage != static_cast<UINT>(-1)) {
      cxIcon = cxImage;
      if (rect.Width() >= cxImage + 4)
        ImageList_Draw(hImages, static_cast<int>(nImage), pDC->GetSafeHdc(), rect.left + 4,
                       rect.top + (rect.Height() - cyImage) / 2 + (bActive && !bTop ? -1 : 0), ILD_TRANSPARENT);
    }
    CString strLabel;
    GetTabLabel(i, strLabel);
    CRect label(rect.left + cxIcon + 8, rect.top, rect.right, rect.bottom);
    pDC->SetTextColor(bActive ? CTabStripLook::Text() : CTabStripLook::Shadow());
    pDC->DrawText(strLabel, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  };
  for (int i = 0; i < GetTabsNum(); ++i)
    if (i != nActive) drawTab(i);
  if (nActive >= 0) drawTab(nActive);
}
