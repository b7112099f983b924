// CBCGTabWnd: the row height, the tab area, the buttons, the page area, the
// tab widths and the scroll offset.
#include <algorithm>

#include <bcgcb.h>

#include "browser/TabWnd.h"
#include "core/Settings.h"

namespace {

// The buttons' side: the row less 4, no larger than a menu image allows.
int ButtonSide(int nRowHeight) {
  // The lower bound matters as much as the limit. With menu images 16 high the limit is 22, so a
  // row of 20 gives 16 and a row of 40 gives 22, while a hidden row of 0 would give -4 and is
  // raised to 0, which PlaceButtons takes as no buttons.
  const int limit = CBCGToolBar::GetMenuImageSize().cy + 6;
  return std::max(0, std::min(nRowHeight - 4, limit));
}

BOOL IsXPLook() {
  CBCGVisualManager* manager = CBCGVisualManager::GetInstance();
  return manager && manager->IsOfficeXPStyle();
}

}  // namespace

// Null until MeasureRowHeight has made the font; callers then leave the device context's own font
// selected.
CFont* CBCGTabWnd::GetTabFont() const {
  return m_fontTab.GetSafeHandle() ? const_cast<CFont*>(&m_fontTab) : nullptr;
}

// The font is made on the first call and kept. Later calls, such as the one from SetImageList,
// only take the height again.
void CBCGTabWnd::MeasureRowHeight() {
  if (!m_fontTab.GetSafeHandle()) {
    LOGFONTA lf = CBCGMenuBar::GetMenuFont();
    // The system's menu font stands in only when the toolkit's has neither a face name nor a
    // height.
    if (!lf.lfFaceName[0] && !lf.lfHeight) {
      NONCLIENTMETRICSA metrics{};
      metrics.cbSize = sizeof metrics;
      if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) lf = metrics.lfMenuFont;
    }
    m_fontTab.CreateFontIndirect(&lf);
  }
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ old = m_fontTab.GetSafeHandle() ? ::SelectObject(dc, m_fontTab.GetSafeHandle()) : nullptr;
  TEXTMETRICA tm{};
  ::GetTextMetricsA(dc, &tm);
  if (old) ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  // The taller of label and icon decides. Text 13 high with icons 16 high gives max(17, 24), a row
  // of 24.
  m_nRowHeight = std::max<int>(tm.tmHeight + 4, m_sizeImage.cy + 8);
}

// A height of 0 is how the row is hidden: RecalcLayout then collapses the tab area. Hiding a
// single tab also covers the strip without any visible tab, since the test is for fewer than two.
int CBCGTabWnd::GetTabsHeight() const {
  const int visible = CountVisibleTabs();
  if ((m_bHideSingleTab && visible < 2) || (m_bHideNoTabs && visible == 0)) return 0;
  return m_nRowHeight;
}

// The icon size comes from the first image and stays 0 for a null or empty list. The row has to be
// measured before the layout, which reads m_nRowHeight.
void CBCGTabWnd::SetImageList(HIMAGELIST hImageList) {
  m_hImageList = hImageList;
  m_sizeImage = CSize(0, 0);
  IMAGEINFO info{};
  if (hImageList && ::ImageList_GetImageInfo(hImageList, 0, &info))
    m_sizeImage = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
  MeasureRowHeight();
  RecalcLayout();
}

void CBCGTabWnd::SetLocation(int nLocation) {
  m_bLocationTop = nLocation == LOCATION_TOP;
  RecalcLayout();
}

void CBCGTabWnd::HideSingleTab(BOOL bHide) {
  if (m_bHideSingleTab == bHide) return;
  m_bHideSingleTab = bHide;
  RecalcLayout();
}

void CBCGTabWnd::HideNoTabs(BOOL bHide) {
  if (m_bHideNoTabs == bHide) return;
  m_bHideNoTabs = bHide;
  RecalcLayout();
}

// The margin counts in several places of the layout: at both ends of the tab area, round the page
// area and, doubled, as the gap between the two.
void CBCGTabWnd::SetBorderMargin(int nMargin) {
  m_nMargin = std::max(0, nMargin);
  RecalcLayout();
}

void CBCGTabWnd::SetFlatFrame(BOOL bFlat, BOOL bRepaint) {
  m_bFlatFrame = bFlat;
  if (bRepaint && m_hWnd) {
    Invalidate();
    UpdateWindow();
  }
}

void CBCGTabWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
}

// Each step builds on the one before: the tab area is set afresh, the buttons cut their share off
// its right end, the page area starts from its edge, and the tabs go into the width that is left.
// Without a window it does nothing, so the setters may be called before creation.
void CBCGTabWnd::RecalcLayout() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  m_nTabAreaHeight = GetTabsHeight();
  const int h = m_nTabAreaHeight;

  m_rectTabArea = client;
  m_rectTabArea.DeflateRect(m_nMargin, 0);
  if (m_bLocationTop)
    m_rectTabArea.bottom = m_rectTabArea.top + h;
  else
    m_rectTabArea.top = m_rectTabArea.bottom - h;

  PlaceButtons();
  m_rectTabArea.right -= 2 * m_nMargin;
  if (m_rectTabArea.right < m_rectTabArea.left) m_rectTabArea.right = m_rectTabArea.left;

  m_rectPageArea = client;
  // A margin of 3 gives a gap of 6. Without a margin the gap is 2, the height of the band that
  // OnPaint fills there.
  const int gap = m_nMargin > 0 ? 2 * m_nMargin : 2;
  // The extra pixel is for the frame line that OnPaint draws round the page area.
  if (m_nMargin > 0) m_rectPageArea.DeflateRect(m_nMargin + 1, m_nMargin + 1);
  if (m_bLocationTop)
    m_rectPageArea.top = std::max<LONG>(m_rectPageArea.top, m_rectTabArea.bottom + gap);
  else
    m_rectPageArea.bottom = std::min<LONG>(m_rectPageArea.bottom, m_rectTabArea.top - gap);
  // In a window lower than the row the edges would cross; the page area becomes empty instead.
  if (m_rectPageArea.bottom < m_rectPageArea.top) m_rectPageArea.bottom = m_rectPageArea.top;

  // The tabs are placed first because the clamp needs the total width found there. It places them
  // again if the offset has to change.
  PlaceTabsMeasured();
  ClampScrollOffset();
  // Painted once, when the changes that come together are all made.
  Invalidate();
}

// Narrows m_rectTabArea, so it may run only once after the area is set afresh and must come before
// the tabs are placed.
void CBCGTabWnd::PlaceButtons() {
  if (!m_bScrollButtons) return;
  CTabStripButton* buttons[] = {&m_btnScrollLeft, &m_btnScrollRight, &m_btnClose, &m_btnMenu};
  const int side = ButtonSide(m_nTabAreaHeight);
  const int count = 4;
  if (m_nTabAreaHeight == 0 || side == 0) {
    // With no row the buttons are shrunk to nothing, not hidden, and the tab area keeps its width.
    for (CTabStripButton* b : buttons)
      if (b->GetSafeHwnd()) b->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  // With a side of 20 and a right edge at 500 the buttons start at 420, 440, 460 and 480, and the
  // tab area then ends at 420.
  int x = m_rectTabArea.right - side * count;
  const int y = m_rectTabArea.top + (m_nTabAreaHeight - side) / 2;
  for (CTabStripButton* b : buttons) {
    if (b->GetSafeHwnd()) b->SetWindowPos(nullptr, x, y, side, side, SWP_NOZORDER | SWP_NOACTIVATE);
    x += side;
  }
  m_rectTabArea.right -= side * count;
}

// Widths, positions, squeezing and the total width; measured with the
// strip's font in pDC.
void CBCGTabWnd::PlaceTabs(CDC* pDC) {
  const BOOL limit = g_pSettings && g_pSettings->LimitTabWidth;
  const int maxWidth = g_pSettings ? g_pSettings->TabWidth : 0;
  const BOOL fixOnlyMax = g_pSettings && g_pSettings->_FixOnlyMaxTabSize;
  const int top = m_bLocationTop ? m_rectTabArea.top + (IsXPLook() ? 2 : 3) : m_rectTabArea.top;
  const int bottom = m_bLocationTop ? m_rectTabArea.bottom : m_rectTabArea.bottom - 2;

  int visible = 0;
  for (CBCGTabInfo* tab : m_arTabs) {
    if (!tab->m_bVisible) continue;
    ++visible;
    const int icon = tab->m_iImage == -1 ? 0 : m_sizeImage.cx;
    // A negative width marks a label that has not been measured. The result is kept, as this runs
    // at each resize and scroll step.
    if (tab->m_nTextWidth < 0) tab->m_nTextWidth = pDC->GetTextExtent(tab->m_strText).cx;
    const int natural = tab->m_nTextWidth + icon + 12;
    // With a limit of 100, a natural width of 82 stays 82 if only the maximum is fixed and becomes
    // 100 otherwise; a natural width of 150 becomes 100 either way.
    tab->m_nWidth = !limit ? natural : fixOnlyMax ? std::min(natural, maxWidth) : maxWidth;
  }

  // Lays the visible tabs out from x and returns the position one gap past the last one. Hidden
  // tabs get an empty rectangle and take no room.
  auto place = [&](int x, int gap, auto widthOf) {
    for (CBCGTabInfo* tab : m_arTabs) {
      if (!tab->m_bVisible) {
        tab->m_rect.SetRectEmpty();
        continue;
      }
      const int w = widthOf(*tab);
      tab->m_rect.SetRect(x, top, x + w, bottom);
      x += w + gap;
    }
    return x;
  };
  auto natural = [](const CBCGTabInfo& tab) { return tab.m_nWidth; };
  const int end = place(m_rectTabArea.left - m_nScrollOffset, 1, natural);
  m_nTotalWidth = 0;
  for (const CBCGTabInfo* tab : m_arTabs)
    if (tab->m_bVisible) m_nTotalWidth += tab->m_nWidth + 1;
  // Half a row is added to the scrollable length, so at the largest offset the last tab stands
  // clear of the right edge.
  m_nTotalWidth += m_nTabAreaHeight / 2;

  // A strip with scroll buttons scrolls instead of squeezing. The 1 taken from end is the gap
  // after the last tab.
  if (!m_bScrollButtons && visible > 0 && end - 1 > m_rectTabArea.right) {
    // Squeeze: narrow tabs keep their width and give what they leave of
    // the average to the others. The gaps between tabs are taken off the
    // area first so that the row fits.
    const int areaWidth = m_rectTabArea.Width();
    int narrow = 0;
    for (const CBCGTabInfo* tab : m_arTabs)
      if (tab->m_bVisible && tab->m_nWidth < areaWidth / visible) ++narrow;
    const int gap = narrow > 0 ? 1 : 0;
    // An area of 300 with tabs of 40, 120, 120 and 120: one is narrow, so the gap is 1 and the
    // average (300 - 3) / 4 = 74. The narrow tab leaves 34, each wide one gets 74 + 11 = 85, and
    // the row takes 295 plus 3 for gaps, which fits.
    const int average = std::max(0, areaWidth - gap * (visible - 1)) / visible;
    int spare = 0;
    int wide = 0;
    for (const CBCGTabInfo* tab : m_arTabs) {
      if (!tab->m_bVisible) continue;
      if (tab->m_nWidth < average)
        spare += average - tab->m_nWidth;
      else
        ++wide;
    }
    const int shared = average + (wide > 0 ? spare / wide : 0);
    place(m_rectTabArea.left, gap, [&](const CBCGTabInfo& tab) {
      const int icon = tab.m_iImage == -1 ? 0 : m_sizeImage.cx;
      // When the share cannot hold even the icon and 4 pixels, all tabs get equal slices.
      // Otherwise a labelled tab never grows past its own width.
      if (shared < icon + 4) return (areaWidth + 2 * m_nMargin) / visible;
      if (!tab.m_strText.IsEmpty()) return std::min(shared, tab.m_nWidth);
      return icon + 8;
    });
    // The squeezed row starts at the left edge, so no scroll offset may remain.
    m_nScrollOffset = 0;
  }
  // The tooltip hears only of the tabs that moved.
  if (!m_wndToolTip.GetSafeHwnd()) return;
  for (CBCGTabInfo* tab : m_arTabs) {
    if (::EqualRect(&tab->m_rectTool, &tab->m_rect)) continue;
    tab->m_rectTool = tab->m_rect;
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = m_hWnd;
    // The tooltip control finds the tool by window and id together; only its rectangle is
    // replaced.
    ti.uId = tab->m_uiID;
    ti.rect = tab->m_rect;
    m_wndToolTip.SendMessage(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
  }
}

void CBCGTabWnd::PlaceTabsMeasured() {
  // One context for every label's width.
  HDC dc = ::GetDC(m_hWnd);
  CDC* pDC = CDC::FromHandle(dc);
  CFont* old = GetTabFont() ? pDC->SelectObject(GetTabFont()) : nullptr;
  PlaceTabs(pDC);
  if (old) pDC->SelectObject(old);
  ::ReleaseDC(m_hWnd, dc);
}

void CBCGTabWnd::ClampScrollOffset() {
  // A left edge of 0, a total of 700 and a right edge of 500 allow offsets up to 200. Once
  // everything fits the maximum is 0, so a widened window scrolls back to the start.
  m_nMaxScrollOffset = std::max<int>(0, m_rectTabArea.left + m_nTotalWidth - m_rectTabArea.right);
  const int clamped = std::clamp(m_nScrollOffset, 0, m_nMaxScrollOffset);
  if (clamped == m_nScrollOffset) return;
  m_nScrollOffset = clamped;
  // The rectangles were computed with the old offset and have to be made again.
  PlaceTabsMeasured();
  InvalidateRect(&m_rectTabArea);
}

// Tab rectangles already include the current offset, so the overhang is simply added: at offset
// 50, a tab ending at 530 in an area ending at 500 gives 80. For a tab cut off on both sides the
// left edge wins. RecalcLayout clamps the result.
void CBCGTabWnd::EnsureVisible(int nIndex) {
  if (!m_bScrollButtons || m_rectTabArea.IsRectEmpty() || nIndex < 0 || nIndex >= m_nTabs) return;
  const CRect& rect = m_arTabs[nIndex]->m_rect;
  int offset = m_nScrollOffset;
  if (rect.left < m_rectTabArea.left)
    offset -= m_rectTabArea.left - rect.left;
  else if (rect.right > m_rectTabArea.right)
    offset += rect.right - m_rectTabArea.right;
  if (offset == m_nScrollOffset) return;
  m_nScrollOffset = offset;
  RecalcLayout();
}

// At either end the clamped offset equals the current one, and the layout is skipped.
void CBCGTabWnd::OnScrollButton(int nDelta) {
  const int offset = std::clamp(m_nScrollOffset + nDelta, 0, m_nMaxScrollOffset);
  if (offset == m_nScrollOffset) return;
  m_nScrollOffset = offset;
  RecalcLayout();
}

BOOL CBCGTabWnd::ScrollTabsLeft() {
  if (!m_bScrollButtons) return FALSE;
  const int step = g_pSettings ? g_pSettings->TabScrollOffset : 0;
  // Three button steps, each clamped on its own, so the last ones may do nothing. The result is
  // TRUE even when the row was already at its end.
  for (int i = 0; i < 3; ++i) OnScrollButton(-step);
  return TRUE;
}

BOOL CBCGTabWnd::ScrollTabsRight() {
  if (!m_bScrollButtons) return FALSE;
  const int step = g_pSettings ? g_pSettings->TabScrollOffset : 0;
  for (int i = 0; i < 3; ++i) OnScrollButton(step);
  return TRUE;
}

void CBCGTabWnd::OnCloseButton() {
  CWnd* wnd = GetActiveWnd();
  // The page is asked to close through its own WM_CLOSE handling; its window is not destroyed from
  // here.
  if (wnd && wnd->GetSafeHwnd()) wnd->SendMessage(WM_CLOSE);
}

// The buttons all have the same id: they are told apart by their window.
BOOL CBCGTabWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND from = reinterpret_cast<HWND>(lParam);
  // Menu and accelerator commands carry no control window in lParam and go on to the base class.
  if (m_bScrollButtons && from && HIWORD(wParam) == BN_CLICKED) {
    const int step = g_pSettings ? g_pSettings->TabScrollOffset : 0;
    if (from == m_btnScrollLeft.GetSafeHwnd()) return OnScrollButton(-step), TRUE;
    if (from == m_btnScrollRight.GetSafeHwnd()) return OnScrollButton(step), TRUE;
    if (from == m_btnClose.GetSafeHwnd()) return OnCloseButton(), TRUE;
    if (from == m_btnMenu.GetSafeHwnd()) return OnMenuButton(), TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

// A tip about to show goes above every other window.
BOOL CBCGTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->code == TTN_SHOW && header->hwndFrom == m_wndToolTip.GetSafeHwnd())
    m_wndToolTip.SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return CWnd::OnNotify(wParam, lParam, pResult);
}
