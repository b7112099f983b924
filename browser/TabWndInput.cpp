// CBCGTabWnd: the mouse and the keyboard. A press on an inactive tab
// activates it; a press on the active tab starts a drag that ends, at the
// left button's release, in a move of the tab, a duplicate of the page
// (released on empty row space) or whatever the main window makes of the
// drop point. Clicks on a tab run the tab's click actions through the owner
// client; Ctrl+PgUp / Ctrl+PgDn step through the tabs.
#include "browser/TabWnd.h"

#include "browser/TabbedMDIClient.h"
#include "core/Messages.h"
#include "res/resource.h"

namespace {

CPoint ToScreen(const CWnd* pWnd, CPoint point) {
  ::ClientToScreen(pWnd->GetSafeHwnd(), &point);
  return point;
}

}  // namespace

int CBCGTabWnd::ClickedTab(CPoint point) const {
  if (!m_rectTabArea.PtInRect(point)) return -1;
  return TabFromPoint(point);
}

CWnd* CBCGTabWnd::ReportWindow() const {
  if (CWnd* main = AfxGetMainWnd()) return main;
  return m_hWnd ? GetTopLevelParent() : nullptr;
}

void CBCGTabWnd::PassToParent(UINT message, UINT nFlags, CPoint point) {
  CWnd* parent = GetParent();
  if (!parent || point.y < m_nTabAreaHeight) return;
  ::MapWindowPoints(m_hWnd, parent->GetSafeHwnd(), &point, 1);
  parent->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
}

void CBCGTabWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  const int hit = TabFromPoint(point);
  if (hit < 0) {
    PassToParent(WM_LBUTTONDOWN, nFlags, point);
    return;
  }
  if (!m_rectTabArea.PtInRect(point)) return;
  if (hit == m_nActiveTab) {
    m_bDragging = TRUE;
    m_bDragCancelled = FALSE;
    SetCapture();
    return;
  }
  SetActiveTab(hit);
  NotifyActiveChanged(hit);
}

void CBCGTabWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CWnd::OnMouseMove(nFlags, point);
  if (!m_bDragging) return;
  CRect dragged;
  if (m_bDragCancelled)
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
  else if (GetTabRect(m_nActiveTab, dragged) && dragged.PtInRect(point))
    ::SetCursor(::LoadCursorA(nullptr, IDC_NO));
  else
    ::SetCursor(::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_FAVORITES_DRAG)));
  if (m_bDragCancelled) return;
  CPoint screen = ToScreen(this, point);
  Report(WM_TAB_DRAG_OVER, &screen, GetActiveWnd());
}

LRESULT CBCGTabWnd::Report(UINT message, CPoint* pScreen, CWnd* pDragged) {
  CWnd* main = ReportWindow();
  if (!main) return 0;
  ++m_nReporting;
  const LRESULT result =
      main->SendMessage(message, reinterpret_cast<WPARAM>(pScreen), reinterpret_cast<LPARAM>(pDragged));
  --m_nReporting;
  return result;
}

void CBCGTabWnd::CancelDrag(CPoint screen) {
  ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
  m_bDragCancelled = TRUE;
  Report(WM_TAB_DROP, &screen, nullptr);
}

void CBCGTabWnd::OnRButtonUp(UINT nFlags, CPoint point) {
  if (m_bDragging) {
    if (!m_bDragCancelled) CancelDrag(ToScreen(this, point));
    return;
  }
  const int hit = ClickedTab(point);
  if (hit >= 0) {
    if (m_pClient) m_pClient->OnTabRightClick(hit);
    return;
  }
  CWnd::OnRButtonUp(nFlags, point);
}

void CBCGTabWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bDragging) {
    // Cleared before the capture goes, so that its loss is no cancel.
    m_bDragging = FALSE;
    if (GetCapture() == this) ::ReleaseCapture();
    const int active = m_nActiveTab;
    CWnd* dragged = GetActiveWnd();
    CWnd* main = ReportWindow();
    if (!m_bDragCancelled && m_rectTabArea.PtInRect(point)) {
      const int hit = TabFromPoint(point);
      if (hit < 0) {
        if (main) main->PostMessage(WM_COMMAND, ID_FILE_DUPLICATE_ACTIVE_WINDOW, 0);
      } else if (hit != active && MoveTab(active, hit)) {
        Invalidate();
        UpdateWindow();
      }
    }
    if (!m_bDragCancelled && main) {
      CPoint screen = ToScreen(this, point);
      if (Report(WM_TAB_DROP, &screen, dragged) == 0)
        main->PostMessage(WM_TAB_DETACHED, static_cast<WPARAM>(screen.x), static_cast<LPARAM>(screen.y));
    }
  }
  m_bDragCancelled = FALSE;
  CWnd::OnLButtonUp(nFlags, point);
}

// A drag whose capture went elsewhere (a box or menu opened, another window
// captured) has lost its release: it ends as a cancelled one, else a later
// click would move, duplicate or detach the tab.
void CBCGTabWnd::OnCaptureChanged(CWnd* pWnd) {
  if (m_bDragging && pWnd != this) {
    m_bDragging = FALSE;
    CPoint screen;
    ::GetCursorPos(&screen);
    if (!m_bDragCancelled) CancelDrag(screen);
    m_bDragCancelled = FALSE;
  }
  CWnd::OnCaptureChanged(pWnd);
}

void CBCGTabWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDblClk(nFlags, point);
  if (TabFromPoint(point) < 0) {
    PassToParent(WM_LBUTTONDBLCLK, nFlags, point);
    return;
  }
  const int hit = ClickedTab(point);
  if (hit >= 0 && m_pClient) m_pClient->OnTabDoubleClick(hit);
}

void CBCGTabWnd::OnMButtonUp(UINT nFlags, CPoint point) {
  CWnd::OnMButtonUp(nFlags, point);
  if (m_bDragging) return;
  const int hit = ClickedTab(point);
  if (hit >= 0 && m_pClient) m_pClient->OnTabMiddleClick(hit);
}

BOOL CBCGTabWnd::PreTranslateMessage(MSG* pMsg) {
  switch (pMsg->message) {
    case WM_KEYDOWN:
      if ((pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) && ::GetKeyState(VK_CONTROL) < 0 &&
          m_nActiveTab >= 0 && m_nTabs > 0) {
        const int step = pMsg->wParam == VK_PRIOR ? m_nTabs - 1 : 1;
        const int next = (m_nActiveTab + step) % m_nTabs;
        SetActiveTab(next);
        if (CWnd* wnd = GetTabWindow(next); wnd && wnd->GetSafeHwnd() && ::GetFocus() != wnd->GetSafeHwnd() &&
                                            !::IsChild(wnd->GetSafeHwnd(), ::GetFocus()))
          wnd->SetFocus();
        NotifyActiveChanged(next);
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_SYSKEYDOWN:
      if (m_wndToolTip.GetSafeHwnd()) m_wndToolTip.RelayEvent(pMsg);
      break;
  }
  return CWnd::PreTranslateMessage(pMsg);
}
