// CBCGTabWnd: the paint of the row (the frame round the page area, each
// tab with its state icon and label, the active one framed and drawn last).
#include "browser/TabWnd.h"
#include "core/Settings.h"

namespace {

constexpr COLORREF kAuto = static_cast<COLORREF>(-1);

COLORREF SettingColor(int value, COLORREF automatic) {
  return static_cast<COLORREF>(value) == kAuto ? automatic : static_cast<COLORREF>(value);
}

}  // namespace

BOOL CBCGTabWnd::OnEraseBkgnd(CDC* pDC) {
  if (m_bNoErase || m_nTabs > 0) return TRUE;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

void CBCGTabWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);

  CRect row = client;
  if (m_bLocationTop)
    row.bottom = m_rectTabArea.bottom + 2;
  else
    row.top = m_rectTabArea.top - 2;
  dc.FillSolidRect(&row, face);

  if (m_nMargin > 0) {
    // The flat frame round the page area.
    CRect outer = client;
    if (m_bLocationTop)
      outer.top = row.bottom;
    else
      outer.bottom = row.top;
    dc.Draw3dRect(&outer, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_3DDKSHADOW));
    CRect band = outer;
    band.DeflateRect(1, 1);
    CRect page = m_rectPageArea;
    dc.FillSolidRect(band.left, band.top, band.Width(), page.top - band.top, face);
    dc.FillSolidRect(band.left, page.bottom, band.Width(), band.bottom - page.bottom, face);
    dc.FillSolidRect(band.left, page.top, page.left - band.left, page.Height(), face);
    dc.FillSolidRect(page.right, page.top, band.right - page.right, page.Height(), face);
  }

  if (m_rectTabArea.Width() <= 2 * m_nMargin + 1 || m_rectTabArea.Height() <= 2 * m_nMargin + 1) return;
  const int saved = dc.SaveDC();
  CRect clip = m_rectTabArea;
  clip.InflateRect(1, m_nMargin);
  dc.IntersectClipRect(&clip);
  CFont* old = GetTabFont() ? dc.SelectObject(GetTabFont()) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  // Only the tabs in view and in the part being painted are drawn.
  CRect shown;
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

void CBCGTabWnd::DrawTab(CDC* pDC, CBCGTabInfo* pTab, BOOL bActive) {
  const BOOL locked = pTab->m_bLocked;
  CRect rect = pTab->m_rect;
  const COLORREF oldText = pDC->GetTextColor();

  COLORREF text = pTab->m_clrText;
  if (bActive && g_pSettings) text = static_cast<COLORREF>(g_pSettings->ActiveTabString);
  if (text != kAuto) pDC->SetTextColor(text);

  if (bActive) {
    const COLORREF back = SettingColor(g_pSettings ? g_pSettings->ActiveTabColor : -1, ::GetSysColor(COLOR_BTNFACE));
    pDC->FillSolidRect(&rect, back);
    // The open side faces the pages.
    const COLORREF hi = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF dark = ::GetSysColor(COLOR_3DDKSHADOW);
    if (m_bLocationTop) {
      pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, hi);
      pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), hi);
    } else {
      pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), hi);
      pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, dark);
    }
    pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), dark);
  } else {
    if (m_bLocationTop)
      rect.top += 2;
    else
      rect.bottom -= 2;
    if (pTab->m_clrBack != kAuto) {
      CRect fill = rect;
      fill.DeflateRect(1, 1);
      pDC->FillSolidRect(&fill, pTab->m_clrBack);
    }
    pDC->FillSolidRect(rect.right - 1, rect.top + 2, 1, rect.Height() - 4, ::GetSysColor(COLOR_BTNSHADOW));
  }

  int image = pTab->m_iImage;
  if (locked && g_pSettings && g_pSettings->ShowTabIcon) image = 0;
  int iconWidth = 0;
  if (image != -1 && m_hImageList) {
    iconWidth = m_sizeImage.cx;
    if (rect.Width() >= m_sizeImage.cx + 4)
      ::ImageList_Draw(m_hImageList, image, pDC->GetSafeHdc(), rect.left + 4,
                       rect.top + (rect.Height() - m_sizeImage.cy) / 2, ILD_TRANSPARENT);
  }
  CRect label(rect.left + iconWidth + 8, rect.top, rect.right, rect.bottom);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  if (locked) {
    // Engraved: a highlight copy one pixel down and right, the shadow over it.
    CRect offset = label;
    offset.OffsetRect(1, 1);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
    pDC->DrawText(pTab->m_strText, &offset, format);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
  }
  pDC->DrawText(pTab->m_strText, &label, format);
  pDC->SetTextColor(oldText);
}
