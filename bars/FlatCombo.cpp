/*
 * Lets the system combo paint itself, then draws the icon, frame and drop button over it through a
 * client DC. A mouse move starts a short timer, and OnTimer compares the cursor with the window
 * rectangle to switch m_bHot, redrawing the frame directly at a change. The button handlers keep
 * m_bLButtonDown and m_bDragPending, which tell the timer and the next move about a press. A
 * double-click on the icon passes the edit text to another program.
 */
#include "bars/FlatCombo.h"

#include <algorithm>

#include "core/CommandLine.h"
#include "core/Settings.h"
#include "core/SystemUtil.h"

BEGIN_MESSAGE_MAP(CFlatCombo, CComboBox)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

int Channel(double v) { return std::min(255, static_cast<int>(v)); }

}  // namespace

CFlatCombo::CFlatCombo() = default;

void CFlatCombo::SetImageList(CImageList* pImageList) { m_pImageList = pImageList; }

void CFlatCombo::SetImage(int nImage) {
  if (!m_pImageList) return;
  if (nImage < 0 || nImage >= m_pImageList->GetImageCount()) nImage = 0;
  m_nImage = nImage;
  if (m_hWnd) Invalidate();
}

void CFlatCombo::SetFlat(BOOL bFlat) {
  m_bFlat = bFlat;
  if (m_hWnd) Invalidate();
}

void CFlatCombo::OnIconDrag() {}

COLORREF CFlatCombo::HotColor() {
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const int base[3] = {Channel(GetRValue(window) * 0.976), Channel(GetGValue(window) * 0.973),
                       Channel(GetBValue(window) * 0.969)};
  const int high[3] = {GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)};
  int out[3];
  for (int i = 0; i < 3; ++i) {
    // One part highlight to two parts base, lightened by 7%, capped, then darkened to 87%, with
    // truncation at each step. For a white window and a highlight of RGB(0, 120, 215) the base is
    // 248, 248, 247; red goes 165, 176, 153 and the result is RGB(153, 190, 219).
    int v = (high[i] + 2 * base[i]) / 3;
    v = std::min(255, v * 107 / 100);
    out[i] = static_cast<int>(v * 0.87);
  }
  return RGB(out[0], out[1], out[2]);
}

int CFlatCombo::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CComboBox::OnCreate(lpCreateStruct) == -1) return -1;
  // Read once per window, so a changed setting shows in combos created later.
  m_bSemiFlat = g_pSettings ? g_pSettings->_SemiFlatComboStyle : 0;
  return 0;
}

BOOL CFlatCombo::OnEraseBkgnd(CDC*) { return TRUE; }

void CFlatCombo::OnSize(UINT nType, int cx, int cy) {
  CComboBox::OnSize(nType, cx, cy);
  CWnd* pEdit = GetWindow(GW_CHILD);
  if (!m_pImageList || !pEdit) return;
  if (!m_bEditShrunk) {
    pEdit->ModifyStyle(ES_NOHIDESEL, 0);
    m_bEditShrunk = TRUE;
  }
  CRect rc;
  GetClientRect(&rc);
  // Runs after the base handler because the system combo places its edit box itself while sizing.
  // The same width is kept free at the right for the drop button: a client width of 200 gives an
  // edit 156 wide, from 22 to 178.
  pEdit->MoveWindow(rc.left + kIconAreaWidth, rc.top + 3, cx - rc.left - 2 * kIconAreaWidth,
                    rc.Height() - rc.top - 6);
}

void CFlatCombo::OnPaint() {
  // Must come first: it draws the system's combo and validates the update region, and DrawFrame
  // then paints over the result.
  Default();
  if (m_bHot)
    DrawFrame(FRAME_HOT, ::GetSysColor(COLOR_HIGHLIGHT));
  else
    DrawFrame(FRAME_NORMAL, ::GetSysColor(COLOR_BTNFACE));
}

void CFlatCombo::DrawFrame(int nState, COLORREF clrFrame) {
  CClientDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (m_pImageList) {
    // The icon is drawn transparently, so the old one has to be wiped or it would show through.
    dc.FillSolidRect(rc.left + 4, rc.top + 3, 17, rc.Height() - 6, ::GetSysColor(COLOR_WINDOW));
    m_pImageList->Draw(&dc, m_nImage, CPoint(rc.left + 3, rc.top + (rc.Height() - 15) / 2), ILD_TRANSPARENT);
  }
  if (!m_bFlat) return;
  CRect rcButton = rc;
  rcButton.DeflateRect(2, 2);
  rcButton.left = rcButton.right - ::GetSystemMetrics(SM_CXHTHUMB);
  CRect rcGrown = rcButton;
  rcGrown.InflateRect(1, 1);
  const COLORREF clrHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
  // The semi-flat style leaves the outermost edge as the system drew it and does not use clrFrame.
  // In both styles the pressed state shares the hot fill and differs in the arrow's colour.
  if (!m_bSemiFlat) {
    dc.Draw3dRect(&rc, clrFrame, clrFrame);
    CRect rcInner = rc;
    rcInner.DeflateRect(1, 1);
    dc.Draw3dRect(&rcInner, clrHighlight, clrHighlight);
    if (nState == FRAME_NORMAL)
      dc.FillSolidRect(&rcButton, clrFace);
    else
      dc.FillSolidRect(&rcGrown, HotColor());
    const COLORREF clrLine = nState == FRAME_NORMAL ? clrHighlight : ::GetSysColor(COLOR_HIGHLIGHT);
    dc.FillSolidRect(rcButton.left - 1, rcButton.top, 1, rcButton.Height(), clrLine);
  } else {
    CRect rcInner = rc;
    rcInner.DeflateRect(1, 1);
    dc.Draw3dRect(&rcInner, clrHighlight, clrHighlight);
    if (nState == FRAME_NORMAL) {
      dc.FillSolidRect(&rcGrown, clrFace);
      dc.Draw3dRect(&rcGrown, clrHighlight, ::GetSysColor(COLOR_BTNSHADOW));
    } else {
      dc.FillSolidRect(&rcGrown, HotColor());
    }
  }
  // The arrow, pointing down, at the centre of the drop button.
  const CPoint c = rcButton.CenterPoint();
  const POINT arrow[3] = {{c.x, c.y + 1}, {c.x - 2, c.y - 1}, {c.x + 2, c.y - 1}};
  const COLORREF clrArrow = ::GetSysColor(nState == FRAME_PRESSED ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  CPen pen(PS_SOLID, 1, clrArrow);
  CBrush brush(clrArrow);
  CPen* pOldPen = dc.SelectObject(&pen);
  CBrush* pOldBrush = dc.SelectObject(&brush);
  dc.Polygon(arrow, 3);
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOldPen);
}

void CFlatCombo::OnMouseMove(UINT nFlags, CPoint point) {
  // Setting the same timer id again restarts that timer and adds no second one. Polling is needed
  // because leaving the window sends the combo no mouse move.
  if (m_bFlat) SetTimer(kHoverTimer, 10, nullptr);
  // Sideways movement alone starts a drag. The flag is cleared before the call, so one press gives
  // one OnIconDrag.
  if (m_bDragPending && point.x != m_ptPress.x) {
    m_bDragPending = FALSE;
    OnIconDrag();
  }
  CComboBox::OnMouseMove(nFlags, point);
}

void CFlatCombo::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHoverTimer) {
    CComboBox::OnTimer(nIDEvent);
    return;
  }
  CPoint pt;
  ::GetCursorPos(&pt);
  CRect rcWindow;
  GetWindowRect(&rcWindow);
  // A held button counts as outside, so the next tick after a press ends the hot state and draws
  // the pressed frame.
  if (!m_bLButtonDown && rcWindow.PtInRect(pt)) {
    if (!m_bHot) {
      m_bHot = TRUE;
      DrawFrame(FRAME_HOT, ::GetSysColor(COLOR_HIGHLIGHT));
    }
    return;
  }
  KillTimer(kHoverTimer);
  if (!m_bHot) return;
  if (m_bLButtonDown)
    DrawFrame(FRAME_PRESSED, ::GetSysColor(COLOR_HIGHLIGHT));
  else
    DrawFrame(FRAME_NORMAL, ::GetSysColor(COLOR_BTNFACE));
  m_bHot = FALSE;
}

void CFlatCombo::OnLButtonDown(UINT nFlags, CPoint point) {
  m_bDragPending = FALSE;
  if (m_bFlat) m_bLButtonDown = TRUE;
  if (m_pImageList && point.x < kIconHitWidth) {
    m_ptPress = point;
    m_bDragPending = TRUE;
  }
  CComboBox::OnLButtonDown(nFlags, point);
}

void CFlatCombo::OnLButtonUp(UINT nFlags, CPoint point) {
  m_bDragPending = FALSE;
  if (m_bFlat) {
    m_bLButtonDown = FALSE;
    // Repaints the pressed frame away; the next mouse move starts the hover timer again.
    Invalidate();
  }
  CComboBox::OnLButtonUp(nFlags, point);
}

void CFlatCombo::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_pImageList && m_bIconDblClick && point.x < kIconHitWidth) OpenTextOutside();
  CComboBox::OnLButtonDblClk(nFlags, point);
}

CString CFlatCombo::IconCommandLine(const CString& strText) {
  // An empty text gives no argument at all instead of an empty quoted one.
  if (strText.IsEmpty()) return CString();
  // One argument whatever the text holds: a quote or a trailing backslash
  // cannot end it early and let the rest become further arguments.
  return " " + QuoteCommandLineArgument(strText);
}

void CFlatCombo::OpenTextOutside() {
  CString strProgram = g_pSettings ? g_pSettings->AddressBarApplication : CString();
  if (strProgram.IsEmpty()) strProgram = GetIEPath();
  CString strText;
  GetWindowText(strText);
  // A program that cannot be started is not reported.
  RunProgram(strProgram, IconCommandLine(strText), SW_SHOWNORMAL);
}
