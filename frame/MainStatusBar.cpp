// The main frame's status bar: pane clicks as commands.
#include "frame/MainStatusBar.h"

#include "core/Messages.h"
#include "core/Settings.h"

IMPLEMENT_DYNAMIC(CMainStatusBar, CBCGStatusBar)

namespace {

// Without settings this is false, so the double click is the one that acts.
BOOL IsSingleClickToggle() { return g_pSettings && g_pSettings->_StatusBarSingleToggle != 0; }

}  // namespace

void CMainStatusBar::PostPaneCommand(CPoint point) {
  const int nPane = HitTest(point);
  if (nPane < 0) return;
  // Posted, not sent, so the command runs after the mouse message has been handled.
  if (CWnd* pOwner = GetOwner()) pOwner->PostMessage(WM_COMMAND, GetItemID(nPane));
}

void CMainStatusBar::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_bPaneClicks && IsSingleClickToggle()) PostPaneCommand(point);
  CBCGStatusBar::OnLButtonDown(nFlags, point);
}

void CMainStatusBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The opposite test to the one in OnLButtonDown: a double click also delivers a first
  // button-down, and without it one gesture could post the command twice.
  if (m_bPaneClicks && !IsSingleClickToggle()) PostPaneCommand(point);
  CBCGStatusBar::OnLButtonDblClk(nFlags, point);
}

void CMainStatusBar::OnRButtonDown(UINT nFlags, CPoint point) {
  const int nPane = m_bPaneClicks ? HitTest(point) : -1;
  if (nPane >= 0) {
    if (CWnd* pMain = AfxGetMainWnd()) {
      CPoint ptScreen = point;
      ClientToScreen(&ptScreen);
      m_ptMenu = ptScreen;
      pMain->SendMessage(WM_STATUS_PANE_MENU, GetItemID(nPane), reinterpret_cast<LPARAM>(&m_ptMenu));
    }
  }
  CBCGStatusBar::OnRButtonDown(nFlags, point);
}
