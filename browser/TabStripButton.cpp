// CTabStripButton: the strip's buttons and the repeat of the scroll ones.
#include "browser/TabStripButton.h"

BEGIN_MESSAGE_MAP(CTabStripButton, CButton)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_TIMER()
  ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

void CTabStripButton::OnLButtonDown(UINT nFlags, CPoint point) {
  CButton::OnLButtonDown(nFlags, point);
  if (!IsScrollButton()) return;
  m_bRepeating = TRUE;
  SetTimer(kRepeatTimer, kRepeatMs, nullptr);
}

void CTabStripButton::OnLButtonUp(UINT nFlags, CPoint point) {
  StopRepeating();
  // The base class's release handling sends the button's own click.
  CButton::OnLButtonUp(nFlags, point);
}

void CTabStripButton::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kRepeatTimer) {
    CButton::OnTimer(nIDEvent);
    return;
  }
  if (!m_bRepeating || !(::GetKeyState(VK_LBUTTON) & 0x8000)) {
    StopRepeating();
    return;
  }
  // Only while the pointer stays on the button, as the held button shows.
  CPoint cursor;
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(cursor)) return;
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CTabStripButton::OnCaptureChanged(CWnd* pWnd) {
  // Whatever takes the mouse away ends the repeat.
  StopRepeating();
  CButton::OnCaptureChanged(pWnd);
}

void CTabStripButton::StopRepeating() {
  if (!m_bRepeating) return;
  m_bRepeating = FALSE;
  if (m_hWnd) KillTimer(kRepeatTimer);
}
