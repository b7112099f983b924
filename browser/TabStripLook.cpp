/*
 * Paints the tab row, the tabs and the strip's buttons in a classic or an XP look. Current picks
 * the look, and the strip's location decides which side of a tab stays open toward the pages. Each
 * look draws a tab's fill and lines first and then calls the shared DrawIconAndLabel, which writes
 * with the text colour and font already selected into the DC. The looks hold no state: settings
 * and tab records are read anew at each paint.
 */
#include "browser/TabStripLook.h"

#include <bcgvisual.h>

#include "browser/TabWnd.h"
#include "core/Settings.h"

namespace {

// Means "no colour chosen". RGB() leaves the top byte zero, so no real colour can equal it.
constexpr COLORREF kAuto = static_cast<COLORREF>(-1);

// The end is exclusive: x1 = 2 and x2 = 5 paint pixels 2, 3 and 4, and an empty or reversed span
// paints nothing. FillSolidRect also leaves clr behind as the DC's background colour.
void HLine(CDC* pDC, int x1, int x2, int y, COLORREF clr) {
  if (x2 > x1) pDC->FillSolidRect(x1, y, x2 - x1, 1, clr);
}
void VLine(CDC* pDC, int x, int y1, int y2, COLORREF clr) {
  if (y2 > y1) pDC->FillSolidRect(x, y1, 1, y2 - y1, clr);
}
void Dot(CDC* pDC, int x, int y, COLORREF clr) { pDC->FillSolidRect(x, y, 1, 1, clr); }

// TRUE implies that g_pSettings is not null; OnDrawBrowserTab in the XP look relies on that.
BOOL FlatDotNet() { return g_pSettings && g_pSettings->_OfficeXPStyle && g_pSettings->VisualStudioDotNET; }

}  // namespace

// Both looks live until the program ends and belong to this function. The choice is made on each
// call, so callers should not keep the reference across a change of visual manager.
CTabStripLook& CTabStripLook::Current() {
  static CTabStripLook classic;
  static CTabStripLookXP xp;
  CBCGVisualManager* manager = CBCGVisualManager::GetInstance();
  if (manager && manager->IsOfficeXPStyle()) return xp;
  return classic;
}

COLORREF CTabStripLook::XPBarBackground() { return BCGMixColors(Face(), RGB(255, 255, 255), 80); }
COLORREF CTabStripLook::XPLightBackground() { return BCGMixColors(Face(), RGB(255, 255, 255), 40); }
COLORREF CTabStripLook::XPBorder() { return BCGMixColors(::GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 0), 80); }

void CTabStripLook::OnEraseBrowserTabArea(CDC* pDC, const CRect& rectRow, const CBCGTabWnd&) const {
  pDC->FillSolidRect(&rectRow, Face());
}

void CTabStripLookXP::OnEraseBrowserTabArea(CDC* pDC, const CRect& rectRow, const CBCGTabWnd& strip) const {
  pDC->FillSolidRect(&rectRow, XPBarBackground());
  if (strip.GetLocation() == CBCGTabWnd::LOCATION_BOTTOM)
    HLine(pDC, rectRow.left, rectRow.right, rectRow.bottom - 1, Highlight());
}

void CTabStripLook::DrawIconAndLabel(CDC* pDC, const CBCGTabInfo& tab, const CRect& rect, int iImage, int nIconDown,
                                     const CBCGTabWnd& strip) const {
  const CSize image = strip.GetImageSize();
  int iconWidth = 0;
  if (iImage != -1 && strip.GetImageList()) {
    iconWidth = image.cx;
    // A tab too narrow for the icon (under 20 pixels for a 16 pixel image) loses the icon, but the
    // label below still starts after the icon's width.
    if (rect.Width() >= image.cx + 4)
      ::ImageList_Draw(strip.GetImageList(), iImage, pDC->GetSafeHdc(), rect.left + 4,
                       rect.top + (rect.Height() - image.cy) / 2 + nIconDown, ILD_TRANSPARENT);
  }
  // With a 16 pixel icon the text starts 24 pixels from the left edge, without one 8.
  CRect label(rect.left + iconWidth + 8, rect.top, rect.right, rect.bottom);
  // DT_NOPREFIX keeps an "&" in a page title as a plain character instead of an underline.
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  // The engraved colours replace whatever text colour the caller has set.
  if (tab.m_bLocked) {
    // Engraved: a highlight copy one pixel down and right, the shadow over it.
    CRect offset = label;
    offset.OffsetRect(1, 1);
    pDC->SetTextColor(Highlight());
    pDC->DrawText(tab.m_strText, &offset, format);
    pDC->SetTextColor(Shadow());
  }
  pDC->DrawText(tab.m_strText, &label, format);
}

void CTabStripLook::OnDrawBrowserTab(CDC* pDC, const CBCGTabInfo& tab, int, int iImage, BOOL bActive,
                                     const CBCGTabWnd& strip) const {
  const BOOL top = strip.GetLocation() == CBCGTabWnd::LOCATION_TOP;
  const int margin = strip.GetBorderMargin();
  CRect rect = tab.m_rect;

  COLORREF text = tab.m_clrText;
  // The setting for the active tab wins over the tab's own text colour; kAuto leaves the DC's
  // colour alone.
  if (bActive) text = g_pSettings ? static_cast<COLORREF>(g_pSettings->ActiveTabString) : kAuto;
  if (text != kAuto) pDC->SetTextColor(text);

  if (bActive) {
    const COLORREF setting = g_pSettings ? static_cast<COLORREF>(g_pSettings->ActiveTabColor) : kAuto;
    CRect fill = rect;
    fill.DeflateRect(1, 1);
    // One pixel makes up for the deflation on the open side, the second reaches into the margin.
    // For a top tab with bottom 20 the fill ends at 20 without a margin and at 21 with one.
    const int toward = margin > 0 ? 2 : 1;
    if (top)
      fill.bottom += toward;
    else
      fill.top -= toward;
    pDC->FillSolidRect(&fill, setting == kAuto ? Face() : setting);
  } else {
    // An inactive tab is two pixels shorter on the side away from the pages, which makes the
    // active one stand out.
    if (top)
      rect.top += 2;
    else
      rect.bottom -= 2;
    if (tab.m_clrBack != kAuto) {
      CRect fill = rect;
      fill.DeflateRect(1, 1);
      if (top)
        fill.bottom += 1;
      else
        fill.top -= 1;
      pDC->FillSolidRect(&fill, tab.m_clrBack);
    }
  }

  // The outline; the side toward the pages stays open.
  const COLORREF black = RGB(0, 0, 0);
  // A rectangle's right and bottom lie outside it, so r and b are the last column and row inside.
  const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
  if (top) {
    // With b = 19 the sides of an active tab run through row 19, those of an inactive one stop at
    // row 18.
    const int end = bActive ? b + 1 : b;
    VLine(pDC, r, t + 2, end, black);
    Dot(pDC, r - 1, t + 1, black);
    HLine(pDC, l + 2, r - 1, t, Highlight());
    Dot(pDC, l + 1, t + 1, Highlight());
    VLine(pDC, l, t + 2, end, Highlight());
    VLine(pDC, r - 1, t + 2, end, Shadow());
  } else {
    VLine(pDC, l, t, b - 1, Highlight());
    Dot(pDC, l + 1, b - 1, black);
    HLine(pDC, l + 2, r - 1, b, black);
    Dot(pDC, r - 1, b - 1, black);
    VLine(pDC, r, t - 1, b - 1, black);
    HLine(pDC, l + 3, r - 1, b - 1, Shadow());
    Dot(pDC, r - 2, b - 2, Shadow());
    VLine(pDC, r - 1, t - 1, b - 2, Shadow());
  }
  DrawIconAndLabel(pDC, tab, rect, iImage, 0, strip);
}

void CTabStripLookXP::DrawTabLines(CDC* pDC, const CRect& rect, BOOL bActive, BOOL bSeparator, BOOL bTop,
                                   BOOL bFlat) {
  const BOOL top = bTop;
  const COLORREF separator = Shadow();
  const COLORREF right = bFlat ? Shadow() : DarkShadow();
  const COLORREF edge = bFlat ? Shadow() : Highlight();
  const COLORREF inner = bFlat ? Face() : XPLightBackground();
  const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;

  // Drawn before the active tab's fill, which covers column r as well and so wipes the separator
  // there.
  if (bSeparator) VLine(pDC, r, t + 3, b - 2, separator);
  if (bActive) {
    // The fill runs one row past the tab toward the pages, so no line divides the active tab from
    // them. For a top tab over rows 0 to 19 it covers rows 0 to 20.
    CRect fill(l + 1, t, r + 1, b + 2);
    if (!top) fill = CRect(l + 1, t - 1, r + 1, b + 1);
    pDC->FillSolidRect(&fill, Face());
    if (top) {
      VLine(pDC, r, t, b + 2, right);
      HLine(pDC, l, r, t, edge);
      VLine(pDC, l, t, b + 2, edge);
      HLine(pDC, l + 1, r, t + 1, inner);
    } else {
      VLine(pDC, r, t - 1, b + 1, right);
      HLine(pDC, l, r, b, right);
      VLine(pDC, l, t - 1, b, edge);
      HLine(pDC, l + 1, r, b - 1, inner);
    }
  }
}

void CTabStripLookXP::OnDrawBrowserTab(CDC* pDC, const CBCGTabInfo& tab, int nTab, int iImage, BOOL bActive,
                                       const CBCGTabWnd& strip) const {
  const BOOL top = strip.GetLocation() == CBCGTabWnd::LOCATION_TOP;
  const BOOL flat = FlatDotNet();
  const CRect rect = tab.m_rect;
  // With tab 3 active, tab 2 gets no separator, since the active tab's own left edge stands there.
  DrawTabLines(pDC, rect, bActive, nTab + 1 != strip.GetActiveTab(), top, flat);
  pDC->SetTextColor(bActive ? Text() : Shadow());
  CFont* old = nullptr;
  // No null test on g_pSettings is needed, as flat is tested first. old stays null unless a font
  // was really selected, and the restore below depends on that.
  if (bActive && !tab.m_bLocked && flat && g_pSettings->_BoldActiveFlatTab)
    if (CFont* bold = strip.GetBoldTabFont()) old = pDC->SelectObject(bold);
  // On a bottom strip the active tab's icon moves up one pixel; the label stays in place.
  DrawIconAndLabel(pDC, tab, rect, iImage, bActive && !top ? -1 : 0, strip);
  if (old) pDC->SelectObject(old);
}

void CTabStripLook::OnFillTabButton(CDC* pDC, const CRect& rect, BOOL, BOOL) const {
  pDC->FillSolidRect(&rect, Face());
}

void CTabStripLookXP::OnFillTabButton(CDC* pDC, const CRect& rect, BOOL, BOOL) const {
  pDC->FillSolidRect(&rect, XPBarBackground());
}

// The border goes around the full rectangle, which then shrinks to the room for the content. From
// (0, 0, 16, 16) a raised button leaves (2, 2, 14, 14) and a pressed one (4, 4, 16, 16), so the
// content moves with the press.
void CTabStripLook::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, BOOL bPressed, BOOL bHot) const {
  // A button held down with the pointer off it looks raised again.
  if (bPressed && bHot) {
    pDC->Draw3dRect(&rect, DarkShadow(), Highlight());
    rect.OffsetRect(2, 2);
  } else {
    pDC->Draw3dRect(&rect, Highlight(), DarkShadow());
  }
  rect.DeflateRect(2, 2);
}

// Unlike the classic look this leaves rect untouched, so the content neither shrinks nor moves,
// and an idle button gets no border at all.
void CTabStripLookXP::OnDrawTabButtonBorder(CDC* pDC, CRect& rect, BOOL bPressed, BOOL bHot) const {
  if (!bPressed && !bHot) return;
  if (bPressed && bHot)
    pDC->Draw3dRect(&rect, DarkShadow(), XPBorder());
  else
    pDC->Draw3dRect(&rect, XPBorder(), DarkShadow());
}
