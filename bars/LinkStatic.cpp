/*
 * Turns a static control into a link that opens an address through the bar host. PreSubclassWindow
 * prepares the fonts, size, cursor and tooltip. The first mouse move sets m_bHot and the
 * underlined font, and a timer undoes both once the pointer has left. The text colour is chosen
 * from m_bHot and m_bVisited whenever the parent reflects WM_CTLCOLORSTATIC, so a change of state
 * just needs a repaint.
 */
#include "bars/LinkStatic.h"

#include "bars/BarHost.h"

BEGIN_MESSAGE_MAP(CLinkStatic, CStatic)
  ON_WM_ERASEBKGND()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_CONTROL_REFLECT(STN_CLICKED, &CLinkStatic::OnClicked)
END_MESSAGE_MAP()

CLinkStatic::CLinkStatic() = default;

CLinkStatic::~CLinkStatic() {
  if (m_hHandCursor) ::DestroyCursor(m_hHandCursor);
}

void CLinkStatic::PreSubclassWindow() {
  CStatic::PreSubclassWindow();
  // Without SS_NOTIFY a static control is transparent to the mouse and sends no STN_CLICKED.
  ModifyStyle(0, SS_NOTIFY);
  CString strText;
  GetWindowText(strText);
  // Text and address stand in for each other: an address set earlier is kept, otherwise the text
  // becomes the address, and an empty control shows its address.
  if (m_strURL.IsEmpty()) m_strURL = strText;
  if (strText.IsEmpty()) SetWindowText(m_strURL);

  HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  if (!hFont) hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  if (!hFont) hFont = static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
  LOGFONT lf{};
  if (hFont && ::GetObject(hFont, sizeof lf, &lf)) {
    m_fontNormal.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    m_fontUnderline.CreateFontIndirect(&lf);
  }
  // Needs the underlined font made above, and comes before the tooltip so that the tool covers the
  // fitted rectangle.
  FitToText();
  LoadHandCursor();
  if (m_ToolTip.Create(this)) {
    CRect rc;
    GetClientRect(&rc);
    m_ToolTip.AddTool(this, m_strURL, &rc, 1);
  }
}

void CLinkStatic::LoadHandCursor() {
  // An owned copy of the system's hand, so that it is freed with the
  // control whatever the shared cursor's life.
  if (HCURSOR hHand = ::LoadCursor(nullptr, IDC_HAND)) m_hHandCursor = ::CopyIcon(hHand);
}

void CLinkStatic::FitToText() {
  if (!m_bFitToText || !m_hWnd || !m_fontUnderline.m_hObject) return;
  CString strText;
  GetWindowText(strText);
  CSize extent;
  {
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(&m_fontUnderline);
    extent = dc.GetTextExtent(strText);
    dc.SelectObject(pOld);
  }
  CRect rcWindow, rcClient;
  GetWindowRect(&rcWindow);
  GetClientRect(&rcClient);
  // SetWindowPos expects a child's position in its parent's client coordinates.
  if (CWnd* pParent = GetParent()) pParent->ScreenToClient(&rcWindow);
  // The border is added back: text 80 wide in a 104-wide window with a 100-wide client gives 84.
  // With the window's left at 10, right alignment puts x at 30 and centring at 20.
  const int cx = extent.cx + rcWindow.Width() - rcClient.Width();
  const int cy = extent.cy + rcWindow.Height() - rcClient.Height();
  const DWORD dwStyle = GetStyle();
  int x = rcWindow.left;
  const DWORD dwAlign = dwStyle & (SS_CENTER | SS_RIGHT);
  if (dwAlign == SS_RIGHT)
    x = rcWindow.right - cx;
  else if (dwAlign == SS_CENTER)
    x = rcWindow.left + (rcWindow.Width() - cx) / 2;
  const int y = (dwStyle & SS_CENTERIMAGE) ? rcWindow.top + (rcWindow.Height() - cy) / 2 : rcWindow.top;
  SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLinkStatic::SetURL(LPCTSTR lpszURL) {
  m_strURL = lpszURL ? lpszURL : "";
  if (!m_hWnd) return;
  FitToText();
  if (m_ToolTip.GetSafeHwnd()) m_ToolTip.UpdateTipText(m_strURL, this, 1);
}

BOOL CLinkStatic::PreTranslateMessage(MSG* pMsg) {
  // The tooltip learns of the mouse through these relayed messages.
  if (m_ToolTip.GetSafeHwnd()) m_ToolTip.RelayEvent(pMsg);
  return CStatic::PreTranslateMessage(pMsg);
}

BOOL CLinkStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_CTLCOLORSTATIC) {
    HDC hdc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(hdc, m_bHot ? m_crHover : m_bVisited ? m_crVisited : m_crLink);
    ::SetBkMode(hdc, TRANSPARENT);
    // The null brush and transparent text mode keep the background that OnEraseBkgnd filled.
    if (pResult) *pResult = reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    return TRUE;
  }
  return CStatic::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CLinkStatic::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

BOOL CLinkStatic::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (!m_hHandCursor) return CStatic::OnSetCursor(pWnd, nHitTest, message);
  ::SetCursor(m_hHandCursor);
  return TRUE;
}

void CLinkStatic::OnMouseMove(UINT nFlags, CPoint point) {
  CStatic::OnMouseMove(nFlags, point);
  if (m_bHot) return;
  m_bHot = TRUE;
  // FALSE asks for no redraw, as the Invalidate below repaints font and colour together.
  if (m_fontUnderline.m_hObject) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontUnderline.m_hObject), FALSE);
  Invalidate();
  SetTimer(kHoverTimer, 100, nullptr);
}

void CLinkStatic::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kHoverTimer) {
    CStatic::OnTimer(nIDEvent);
    return;
  }
  const DWORD dwPos = ::GetMessagePos();
  CPoint pt(GET_X_LPARAM(dwPos), GET_Y_LPARAM(dwPos));
  ScreenToClient(&pt);
  CRect rc;
  GetClientRect(&rc);
  // Still inside: the timer keeps running and looks again at the next tick.
  if (rc.PtInRect(pt)) return;
  m_bHot = FALSE;
  KillTimer(kHoverTimer);
  if (m_fontNormal.m_hObject) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontNormal.m_hObject), FALSE);
  // The underline reaches below the text's cell on some fonts.
  rc.bottom += 10;
  InvalidateRect(&rc);
}

void CLinkStatic::OnClicked() {
  m_bHot = FALSE;
  // Without a host nothing opens, but the link still turns visited and the parent is still asked
  // to close.
  if (CBarHost* pHost = GetBarHost()) pHost->OpenNewWindow(m_strURL, TRUE);
  m_bVisited = TRUE;
  Invalidate();
  // Posted, not sent, so this handler returns before the parent can close and destroy the control.
  if (CWnd* pParent = GetParent()) pParent->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
}

BOOL CLinkStatic::DestroyWindow() {
  if (m_hWnd) KillTimer(kHoverTimer);
  return CStatic::DestroyWindow();
}
