// The main frame's View commands of the explorer bar: the bar itself and
// its five panels.
#include "frame/MainFrame.h"
#include "res/resource.h"

namespace {

// Each panel's command, by the panel's index in the bar.
struct PanelCommand {
  UINT nID;
  int nPanel;
};
constexpr PanelCommand kPanelCommands[] = {
    {ID_VIEW_FAVORITES, 0}, {ID_VIEW_SNAPSHOT, 1}, {ID_VIEW_WINDOW_LIST, 2},
    {ID_VIEW_CLOSED_URL, 3}, {ID_VIEW_HISTORY, 4},
};

int PanelOf(UINT nID) {
  for (const PanelCommand& command : kPanelCommands)
    if (command.nID == nID) return command.nPanel;
  return -1;
}

}  // namespace

void CMainFrame::OnViewExplorerBar() {
  if (!m_wndExplorerBar.GetSafeHwnd()) return;
  const BOOL bShow = !m_wndExplorerBar.IsVisible();
  ShowControlBar(&m_wndExplorerBar, bShow, FALSE);
  // The focus follows: into the bar when it shows, back to the page when not.
  PostMessage(WM_COMMAND, m_wndExplorerBar.IsVisible() ? ID_FOCUS_EXPLORER_BAR : ID_FOCUS_VIEW);
}

void CMainFrame::OnUpdateViewExplorerBar(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_wndExplorerBar.GetSafeHwnd() && m_wndExplorerBar.IsVisible());
}

BOOL CMainFrame::OnViewExplorerPanel(UINT nID) {
  const int nPanel = PanelOf(nID);
  if (nPanel < 0 || !m_wndExplorerBar.GetSafeHwnd()) return FALSE;
  // The panel on show toggles the bar; any other is brought up in it.
  if (m_wndExplorerBar.GetActivePanel() == nPanel) {
    ShowControlBar(&m_wndExplorerBar, !m_wndExplorerBar.IsVisible(), FALSE);
  } else {
    if (!m_wndExplorerBar.IsVisible()) ShowControlBar(&m_wndExplorerBar, TRUE, FALSE);
    m_wndExplorerBar.ShowPanel(nPanel);
  }
  PostMessage(WM_COMMAND, m_wndExplorerBar.IsVisible() ? ID_FOCUS_EXPLORER_BAR : ID_FOCUS_VIEW);
  return TRUE;
}

void CMainFrame::OnUpdateViewExplorerPanel(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_wndExplorerBar.GetSafeHwnd() && m_wndExplorerBar.IsVisible() &&
                   m_wndExplorerBar.GetActivePanel() == PanelOf(pCmdUI->m_nID));
}
