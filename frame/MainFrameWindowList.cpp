// The main frame as the Window List panel's host: activating a tab by its
// strip position, and closing or commanding a tab through its child frame.
#include "browser/QuillmarView.h"
#include "frame/MainFrame.h"

void CMainFrame::ActivateTab(int nIndex) {
  if (nIndex >= 0 && nIndex < GetTabCount()) m_wndClientArea.m_wndTabs.SetActiveTab(nIndex);
}

void CMainFrame::CloseTab(CQuillmarView* pView) {
  CWnd* pFrame = pView ? pView->GetParent() : nullptr;
  if (pFrame && pFrame->GetSafeHwnd()) pFrame->PostMessage(WM_CLOSE);
}

void CMainFrame::SendTabCommand(CQuillmarView* pView, UINT nID) {
  CWnd* pFrame = pView ? pView->GetParent() : nullptr;
  if (pFrame && pFrame->GetSafeHwnd()) pFrame->PostMessage(WM_COMMAND, nID);
}
