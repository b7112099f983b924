// CMainFrame: a tab dragged from the strip over the Favorites panel shows
// where the page would go, and dropped on the tree it is added there. The
// strip's reports carry pointers into the strip's own stack: they are taken
// only while the strip itself sends them on this thread, never from another
// thread or process, nor posted.
#include "browser/PageTitle.h"
#include "frame/MainFrame.h"

BOOL CMainFrame::IsStripDragReport() const {
  return ::InSendMessageEx(nullptr) == ISMEX_NOSEND && m_wndClientArea.m_wndTabs.IsReportingDrag();
}

BOOL CMainFrame::IsFavoritesPanelShown() const {
  return m_wndExplorerBar.GetSafeHwnd() && m_wndExplorerBar.IsWindowVisible() && m_wndExplorerBar.GetActivePanel() == 0;
}

LRESULT CMainFrame::OnTabDragOver(WPARAM wParam, LPARAM) {
  if (!IsStripDragReport() || !wParam || !IsFavoritesPanelShown()) return 0;
  const CPoint ptScreen = *reinterpret_cast<const POINT*>(wParam);
  CFavoritesTree& tree = GetFavoritesTree();
  CRect rectTree;
  if (!tree.GetSafeHwnd()) return 0;
  tree.GetWindowRect(&rectTree);
  if (rectTree.PtInRect(ptScreen)) {
    m_bTabDropHover = TRUE;
    tree.DragOver(ptScreen);
  }
  return 0;
}

LRESULT CMainFrame::OnTabDrop(WPARAM wParam, LPARAM lParam) {
  if (!IsStripDragReport() || !wParam || !IsFavoritesPanelShown()) return 0;
  const CPoint ptScreen = *reinterpret_cast<const POINT*>(wParam);
  CFavoritesTree& tree = GetFavoritesTree();
  if (!tree.GetSafeHwnd()) return 0;
  CRect rectTree;
  tree.GetWindowRect(&rectTree);
  CWnd* pChild = reinterpret_cast<CWnd*>(lParam);
  // The window must still be one of the tabs'.
  if (pChild && m_wndClientArea.m_wndTabs.FindTabByWindow(pChild->GetSafeHwnd()) < 0) pChild = nullptr;
  if (rectTree.PtInRect(ptScreen) && pChild) {
    CHtmlView* pView = dynamic_cast<CHtmlView*>(pChild->GetWindow(GW_CHILD));
    m_bTabDropHover = FALSE;
    if (!pView) {
      tree.ClearDropMarks();
      return 0;
    }
    CFavoriteItem item(GetPageTitle(pView), pView->GetLocationURL());
    return tree.Drop(ptScreen, &item);
  }
  if (m_bTabDropHover) {
    m_bTabDropHover = FALSE;
    tree.ClearDropMarks();
  }
  return 0;
}
