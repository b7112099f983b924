// CBCGTabWnd: the paint of the row (the frame round the page area, each
// tab with its state icon and label, the active one framed and drawn last).
#include "browser/TabStripLook.h"
#include "browser/TabWnd.h"
#include "core/Settings.h"

// Returning TRUE without painting avoids a flash, since OnPaint fills the row and its surroundings
// itself. Only a strip without tabs, and without the no-erase flag, is filled here.
BOOL CBCGTabWnd::OnEraseBkgnd(CDC* pDC) {
  if (m_bNoErase || m_nTabs > 0) return TRUE;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CBCGTabWnd::OnPaint() {
  CPaintDC dc(this);
  const CTabStripLook& look = CTabStripLook::Current();
  CRect client;
  GetClientRect(&client);
  const COLORREF face = CTabStripLook::Face();

  // The row reaches 2 pixels past the tab area, so the look's background also lies under the band
  // that is painted next.
  CRect row = client;
  if (m_bLocationTop)
    row.bottom = m_rectTabArea.bottom + 2;
  else
    row.top = m_rectTabArea.top - 2;
  look.OnEraseBrowserTabArea(&dc, row, *this);

  CRect outer = client;
  if (m_bLocationTop)
    outer.top = row.bottom;
  else
    outer.bottom = row.top;
  const CRect page = m_rectPageArea;
  if (m_nMargin == 0) {
    // A band in the face colour between the tabs and the pages.
    if (m_bLocationTop)
      dc.FillSolidRect(client.left, m_rectTabArea.bottom, client.Width(), 2, face);
    else
      dc.FillSolidRect(client.left, m_rectTabArea.top - 2, client.Width(), 2, face);
  } else {
    // The flat frame round the page area.
    if (g_pSettings && g_pSettings->_OfficeXPStyle && g_pSettings->VisualStudioDotNET)
      dc.Draw3dRect(&outer, CTabStripLook::Shadow(), CTabStripLook::Shadow());
    else
      dc.Draw3dRect(&outer, CTabStripLook::Highlight(), CTabStripLook::DarkShadow());
    // Four strips fill the space between the frame line and the page: above, below, left and
    // right. The page area itself is left unpainted.
    CRect band = outer;
    band.DeflateRect(1, 1);
    dc.FillSolidRect(band.left, band.top, band.Width(), page.top - band.top, face);
    dc.FillSolidRect(band.left, page.bottom, band.Width(), band.bottom - page.bottom, face);
    dc.FillSolidRect(band.left, page.top, page.left - band.left, page.Height(), face);
    dc.FillSolidRect(page.right, page.top, band.right - page.right, page.Height(), face);
  }
  if (m_bLocationTop && m_rectTabArea.Height() > 2 * m_nMargin + 1) {
    // An etched line along the strip's top edge.
    dc.FillSolidRect(client.left, client.top, client.Width(), 1, CTabStripLook::Shadow());
    dc.FillSolidRect(client.left, client.top + 1, client.Width(), 1, CTabStripLook::Highlight());
  }

  // Too small an area gets no tabs: with a margin of 3, anything up to 7 pixels wide or high. A
  // hidden row, of height 0, always ends here.
  if (m_rectTabArea.Width() <= 2 * m_nMargin + 1 || m_rectTabArea.Height() <= 2 * m_nMargin + 1) return;
  const int saved = dc.SaveDC();
  CRect clip = m_rectTabArea;
  // The clip keeps tabs that are partly scrolled out from being drawn over the buttons and the
  // margins. RestoreDC removes it again.
  clip.InflateRect(1, m_nMargin);
  dc.IntersectClipRect(&clip);
  CFont* old = GetTabFont() ? dc.SelectObject(GetTabFont()) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(CTabStripLook::Text());
  // Only the tabs in view and in the part being painted are drawn.
  CRect shown;
  // A tab outside this intersection is skipped, so repainting one tab's rectangle does not draw
  // the whole row.
  shown.IntersectRect(&clip, &dc.m_ps.rcPaint);
  auto inView = [&](int i) {
    CRect both;
    return m_arTabs[i]->m_bVisible && both.IntersectRect(&m_arTabs[i]->m_rect, &shown);
  };
  for (int i = 0; i < m_nTabs; ++i)
    if (i != m_nActiveTab && inView(i)) DrawTab(&dc, m_arTabs[i], FALSE);
  if (m_nActiveTab >= 0 && inView(m_nActiveTab)) DrawTab(&dc, m_arTabs[m_nActiveTab], TRUE);
  if (old) dc.SelectObject(old);
  dc.RestoreDC(saved);
}

// The look is given the tab's index as well as the record, so it is searched by pointer; -1 means
// the record is not in the strip's array.
void CBCGTabWnd::DrawTab(CDC* pDC, CBCGTabInfo* pTab, BOOL bActive) {
  int index = -1;
  for (int i = 0; i < Records(); ++i)
    if (m_arTabs[i] == pTab) index = i;
  // A locked tab shows image 0 in place of its own while ShowTabIcon is set. The stored image is
  // not touched, so unlocking brings it back.
  const int image = pTab->m_bLocked && g_pSettings && g_pSettings->ShowTabIcon ? 0 : pTab->m_iImage;
  // The look may change the text colour; putting it back keeps one tab's colour from passing to
  // the next.
  const COLORREF oldText = pDC->GetTextColor();
  CTabStripLook::Current().OnDrawBrowserTab(pDC, *pTab, index, image, bActive, *this);
  pDC->SetTextColor(oldText);
}

// Made from the normal font at the first request and then kept. It is null while the normal font
// does not exist, and a failed creation is tried again at the next call.
CFont* CBCGTabWnd::GetBoldTabFont() const {
  if (!m_fontTabBold.GetSafeHandle() && m_fontTab.GetSafeHandle()) {
    LOGFONTA lf{};
    if (const_cast<CFont&>(m_fontTab).GetLogFont(&lf)) {
      lf.lfWeight = FW_BOLD;
      m_fontTabBold.CreateFontIndirect(&lf);
    }
  }
  return m_fontTabBold.GetSafeHandle() ? &m_fontTabBold : nullptr;
}

// Draws the four strip buttons. Anything that is not an owner-drawn button of this strip gets the
// default handling.
LRESULT CBCGTabWnd::OnDrawButton(WPARAM, LPARAM lParam) {
  const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (!item || item->CtlType != ODT_BUTTON) return Default();
  CTabStripButton* button = nullptr;
  for (CTabStripButton* b : {&m_btnScrollLeft, &m_btnScrollRight, &m_btnClose, &m_btnMenu})
    if (b->GetSafeHwnd() == item->hwndItem) button = b;
  if (!button) return Default();
  const CTabStripLook& look = CTabStripLook::Current();
  CDC* pDC = CDC::FromHandle(item->hDC);
  CRect rect = item->rcItem;
  CPoint cursor;
  ::GetCursorPos(&cursor);
  CRect onScreen;
  button->GetWindowRect(&onScreen);
  const BOOL pressed = (item->itemState & ODS_SELECTED) != 0;
  // Whether the mouse is over the button is read from the cursor at the moment of painting, in
  // screen coordinates, so the button must be repainted for a change to show.
  const BOOL hot = onScreen.PtInRect(cursor);
  look.OnFillTabButton(pDC, rect, pressed, hot);
  look.OnDrawTabButtonBorder(pDC, rect, pressed, hot);
  CString glyph;
  button->GetWindowText(glyph);
  // The device context belongs to the sender of the message, so the background mode and text
  // colour are put back after the glyph.
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF text = pDC->SetTextColor((item->itemState & ODS_DISABLED) ? CTabStripLook::Shadow()
                                                                          : CTabStripLook::Text());
  pDC->DrawText(glyph, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  pDC->SetTextColor(text);
  pDC->SetBkMode(mode);
  return TRUE;
}
