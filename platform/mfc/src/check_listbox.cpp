// CCheckListBox: the line states beside the list box's own lines, the box
// drawn before each line, and the click and key that turn it.
#include <afxwin.h>

namespace {

// Keeps a check state and an enabled flag for the lines of a list box, in a vector that runs
// parallel to the control's own lines. The window procedure lets the base class add or delete a
// string and then changes the vector to match, so an index must mean the same line in both. Clicks
// on a box and the space key share one path that stores the new state, repaints the line and tells
// the parent. Measuring and drawing arrive as notifications handed back by the parent, and drawing
// reads the same vector.
constexpr int kBoxSize = 13;

}  // namespace

UINT CCheckListBox::GetStateMessage() {
  // The system gives one number per string, so other code that registers this string can ask a
  // line's state; the static registers it only once.
  static const UINT s_nMessage = ::RegisterWindowMessageA("TwCheckListBoxState");
  return s_nMessage;
}

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_lines.size())) return;
  m_lines[static_cast<size_t>(nIndex)].nCheck = nCheck;
  if (m_hWnd) {
    CRect rc;
    // No erase is asked for, because DrawItem fills both the box square and the text area itself.
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc)) != LB_ERR)
      InvalidateRect(&rc, FALSE);
  }
}

int CCheckListBox::GetCheck(int nIndex) const {
  // -1 stands for a line that does not exist and cannot be mistaken for the states 0, 1 and 2.
  if (nIndex < 0 || nIndex >= static_cast<int>(m_lines.size())) return -1;
  return m_lines[static_cast<size_t>(nIndex)].nCheck;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_lines.size())) return;
  m_lines[static_cast<size_t>(nIndex)].bEnabled = bEnabled != FALSE;
  if (m_hWnd) Invalidate(FALSE);
}

BOOL CCheckListBox::IsEnabled(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_lines.size())) return FALSE;
  return m_lines[static_cast<size_t>(nIndex)].bEnabled ? TRUE : FALSE;
}

void CCheckListBox::Insert(int nIndex) {
  if (nIndex < 0) return;
  // An index past the end becomes an append, which keeps the iterator below within the vector.
  if (nIndex > static_cast<int>(m_lines.size())) nIndex = static_cast<int>(m_lines.size());
  m_lines.insert(m_lines.begin() + nIndex, Line{});
}

// Walks down from the first visible line and returns the one under the point, or -1. The box area
// is a square as wide as the line is high, the same square DrawItem reserves, so the two must
// change together.
int CCheckListBox::LineAt(CPoint point, bool* pbOnBox) const {
  const int nCount = GetCount();
  for (int i = GetTopIndex(); i >= 0 && i < nCount; ++i) {
    CRect rc;
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc)) == LB_ERR) break;
    // Lines further on lie lower still, so the search can stop here.
    if (rc.top > point.y) break;
    if (point.y >= rc.top && point.y < rc.bottom) {
      if (pbOnBox) *pbOnBox = point.x >= rc.left && point.x < rc.left + rc.Height();
      return i;
    }
  }
  return -1;
}

void CCheckListBox::Toggle(int nIndex) {
  const UINT nType = m_nStyle & 0x0F;
  if (nType != BS_AUTOCHECKBOX && nType != BS_AUTO3STATE) return;
  if (!IsEnabled(nIndex)) return;
  const int nCheck = GetCheck(nIndex);
  // Three states run 0, 1, 2, 0; with two, 1 becomes 0 and anything else becomes 1. The parent is
  // told only here, so a direct SetCheck sends no CLBN_CHKCHANGE.
  SetCheck(nIndex, nType == BS_AUTO3STATE ? (nCheck + 1) % 3 : (nCheck == 1 ? 0 : 1));
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == GetStateMessage()) {
    const int nIndex = static_cast<int>(wParam);
    // The answer is the state plus one: an unchecked line gives 1, which leaves 0 to mean that
    // there is no such line.
    return nIndex >= 0 && nIndex < static_cast<int>(m_lines.size()) ? m_lines[static_cast<size_t>(nIndex)].nCheck + 1
                                                                     : 0;
  }
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      // The index comes from the reply, since a sorted box picks the place itself; a negative
      // reply means nothing was added.
      if (r >= 0) Insert(static_cast<int>(r));
      return r;
    }
    case LB_DELETESTRING: {
      const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      if (r >= 0 && wParam < m_lines.size()) m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(wParam));
      return r;
    }
    case LB_RESETCONTENT:
      m_lines.clear();
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      bool bOnBox = false;
      // The hit is taken before the base handles the click, because that may scroll the lines. The
      // casts to short keep negative coordinates negative.
      const int nIndex = LineAt(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))), &bOnBox);
      const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      if (nIndex >= 0 && bOnBox) Toggle(nIndex);
      return r;
    }
    case WM_KEYDOWN:
      // The base never sees the space key. A caret index without a line is refused by IsEnabled
      // inside Toggle.
      if (wParam == VK_SPACE) {
        const int nCaret = static_cast<int>(SendMessage(LB_GETCARETINDEX));
        if (nCaret >= 0) Toggle(nCaret);
        return 0;
      }
      break;
    default:
      break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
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

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) { lpMIS->itemHeight = kBoxSize + 3; }

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect rcItem = lpDIS->rcItem;
  const int nIndex = static_cast<int>(lpDIS->itemID);
  // An itemID of -1 comes from an empty list box, which has no line to draw but can still show the
  // focus.
  if (nIndex < 0) {
    if (lpDIS->itemAction & ODA_FOCUS) pDC->DrawFocusRect(&rcItem);
    return;
  }
  const BOOL bEnabled = IsEnabled(nIndex) && IsWindowEnabled();
  // The box, in the line's square at the left.
  const int nSide = rcItem.Height();
  pDC->FillSolidRect(rcItem.left, rcItem.top, nSide, nSide, ::GetSysColor(COLOR_WINDOW));
  CRect rcBox(rcItem.left + (nSide - kBoxSize) / 2, rcItem.top + (nSide - kBoxSize) / 2, 0, 0);
  rcBox.right = rcBox.left + kBoxSize;
  rcBox.bottom = rcBox.top + kBoxSize;
  pDC->Draw3dRect(&rcBox, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  const int nCheck = GetCheck(nIndex);
  if (nCheck == 2) {
    CRect rcInner = rcBox;
    rcInner.DeflateRect(3, 3);
    pDC->FillSolidRect(&rcInner, ::GetSysColor(COLOR_GRAYTEXT));
  } else if (nCheck == 1) {
    CPen pen(PS_SOLID, 1, ::GetSysColor(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    CPen* pOld = pDC->SelectObject(&pen);
    // Three thin strokes, each one pixel lower than the last, make up a thick check mark.
    for (int d = 0; d < 3; ++d) {
      pDC->MoveTo(rcBox.left + 3, rcBox.top + 5 + d);
      pDC->LineTo(rcBox.left + 5, rcBox.top + 7 + d);
      pDC->LineTo(rcBox.left + 10, rcBox.top + 2 + d);
    }
    // The pen must leave the device context before its destructor deletes it.
    pDC->SelectObject(pOld);
  }
  // The text after the box, as a plain list box line.
  CRect rcText = rcItem;
  rcText.left += nSide;
  const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
  pDC->FillSolidRect(&rcText, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // Disabled wins over selected, so a selected line that is disabled keeps grey text on the
  // highlight.
  pDC->SetTextColor(::GetSysColor(!bEnabled ? COLOR_GRAYTEXT : bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  pDC->SetBkMode(TRANSPARENT);
  CString strText;
  GetText(nIndex, strText);
  CRect rcDraw = rcText;
  rcDraw.left += 2;
  pDC->DrawText(strText, &rcDraw, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (lpDIS->itemState & ODS_FOCUS) pDC->DrawFocusRect(&rcText);
}
