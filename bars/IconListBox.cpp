/*
 * Draws each list line as an icon and a text, keeping the image index in the line's item data. The
 * parent reflects WM_MEASUREITEM and WM_DRAWITEM, which OnChildNotify hands to MeasureItem and
 * DrawItem. Because item data carries the image, other code must not store its own values there.
 */
#include "bars/IconListBox.h"

int CIconListBox::AddItem(LPCTSTR lpszText, int nImage) {
  const int nIndex = AddString(lpszText);
  // A sorted list may place the line anywhere, so the returned index is used. The cast through
  // INT_PTR keeps the sign, so that -1 reads back as -1 in DrawItem.
  if (nIndex >= 0) SetItemData(nIndex, static_cast<DWORD_PTR>(static_cast<INT_PTR>(nImage)));
  return nIndex;
}

int CIconListBox::InsertItem(int nIndex, LPCTSTR lpszText, int nImage) {
  const int nNew = InsertString(nIndex, lpszText);
  if (nNew >= 0) SetItemData(nNew, static_cast<DWORD_PTR>(static_cast<INT_PTR>(nImage)));
  return nNew;
}

BOOL CIconListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    if (pResult) *pResult = TRUE;
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult) *pResult = TRUE;
    return TRUE;
  }
  return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

void CIconListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { lpMIS->itemHeight = kItemHeight; }

void CIconListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rcItem = lpDIS->rcItem;
  // An item id of -1 means that the list is empty; only the focus rectangle can then be drawn.
  if (static_cast<int>(lpDIS->itemID) < 0) {
    if (lpDIS->itemAction & ODA_FOCUS) pDC->DrawFocusRect(&rcItem);
    return;
  }
  const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
  const BOOL bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;
  // A selected line is filled when drawn whole or newly selected. An unselected one is filled only
  // when it loses the selection, to remove the highlight.
  if (bSelected && (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
    pDC->FillSolidRect(&rcItem, ::GetSysColor(COLOR_HIGHLIGHT));
  else if (!bSelected && (lpDIS->itemAction & ODA_SELECT))
    pDC->FillSolidRect(&rcItem, ::GetSysColor(COLOR_WINDOW));

  // Selection takes precedence over the disabled grey.
  pDC->SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : bDisabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  pDC->SetBkMode(TRANSPARENT);

  const int nImage = static_cast<int>(static_cast<INT_PTR>(lpDIS->itemData));
  if (m_pImageList && nImage != -1) m_pImageList->Draw(pDC, nImage, rcItem.TopLeft(), ILD_NORMAL);

  CString strText;
  GetText(static_cast<int>(lpDIS->itemID), strText);
  CRect rcText = rcItem;
  // Lines without an image keep the indent so that texts stay in a column.
  if (m_pImageList) rcText.left += kItemHeight;
  rcText.top += 2;
  UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  if (GetStyle() & LBS_USETABSTOPS) nFormat |= DT_EXPANDTABS;
  pDC->DrawText(strText, &rcText, nFormat);
}
