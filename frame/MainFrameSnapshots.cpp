// The main frame's window snapshots: the list and "Snapshot.ini", Save,
// Load and Delete All Snapshots, and what the Window Snapshot and Closed URL
// panels ask of it.
#include <algorithm>

#include "browser/PageTitle.h"
#include "browser/QuillmarView.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "frame/MainFrame.h"
#include "frame/SaveSnapshotDlg.h"
#include "options/SnapshotDialogs.h"
#include "res/resource.h"

namespace {

CString SnapshotFilePath() { return GetUserPath() + _T("Snapshot.ini"); }

bool IsLoaded(CQuillmarView* pView) {
  return pView->m_pBrowserApp && pView->GetReadyState() == READYSTATE_COMPLETE;
}

}  // namespace

// --- The list and its file -------------------------------------------------------

void CMainFrame::LoadSnapshots() {
  LoadWindowSnapshotFile(SnapshotFilePath(), m_snapshots);
  if (m_wndExplorerBar.GetSafeHwnd()) m_wndExplorerBar.GetSnapshotList().Fill();
}

BOOL CMainFrame::SaveSnapshots() { return SaveWindowSnapshotFile(SnapshotFilePath(), m_snapshots); }

void CMainFrame::FillClosedPagesPanel() {
  if (CClosedURLList* pPanel = GetClosedPagesPanel()) pPanel->Fill(m_closedTitles);
}

// --- Save Window Snapshot ----------------------------------------------------------

CString CMainFrame::ProposedSnapshotName() {
  SYSTEMTIME st = {};
  GetLocalTime(&st);
  CString strName;
  strName.Format(_T("%04d/%02d/%02d %02d:%02d:%02d"), st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return strName;
}

void CMainFrame::OnWindowSaveWindowSnapshot() {
  std::vector<CQuillmarView*> views;
  GetTabViews(views);
  if (views.empty()) return;
  if (static_cast<int>(m_snapshots.size()) >= kMaxWindowSnapshots) {
    MessageBox(LoadStringResource(IDS_SNAPSHOT_LIMIT), nullptr, MB_ICONERROR);
    return;
  }
  if (std::any_of(views.begin(), views.end(), [](CQuillmarView* pView) { return !IsLoaded(pView); }) &&
      MessageBox(LoadStringResource(IDS_SNAPSHOT_LOADING), nullptr, MB_ICONWARNING | MB_YESNO) != IDYES)
    return;

  CSaveSnapshotDlg dlg(this);
  dlg.m_strName = ProposedSnapshotName();
  for (CQuillmarView* pView : views) dlg.m_titles.push_back(GetPageTitle(pView));
  if (dlg.DoModal() != IDOK) return;

  // Tabs may have closed while the questions were open (a page closing
  // itself, the title filter, another program): only the views that are
  // still tabs give pages.
  std::vector<CQuillmarView*> now;
  GetTabViews(now);
  CWindowSnapshot snapshot;
  snapshot.strName = dlg.m_strName;
  for (size_t j = 0; j < views.size() && j < dlg.m_checked.size(); ++j) {
    if (!dlg.m_checked[j]) continue;
    CQuillmarView* pView = views[j];
    if (std::find(now.begin(), now.end(), pView) == now.end()) continue;
    CSessionPage page;
    page.strURL = pView->GetLocationURL();
    page.nSecurity = static_cast<int>(pView->GetSecurityFlags(&page.nAutoRefresh));
    snapshot.pages.push_back(page);
  }
  if (snapshot.pages.empty()) return;
  m_snapshots.push_front(std::move(snapshot));
  if (m_wndExplorerBar.GetSafeHwnd()) m_wndExplorerBar.GetSnapshotList().OnSnapshotAdded();
  SaveSnapshots();
}

// --- Opening a snapshot ----------------------------------------------------------------

void CMainFrame::CloseTabsForSnapshot() {
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  // Sent, not posted as Close All does: each tab has closed before the
  // snapshot's pages open, so the old tabs do not count against the limit.
  for (CQuillmarView* pView : views) {
    if (m_settings.DoNotCloseNavigateLocked && pView->IsNavigationLocked()) continue;
    if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->SendMessage(WM_CLOSE);
  }
}

void CMainFrame::OpenWindowSnapshot(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_snapshots.size())) return;
  if (m_settings.CloseBeforeOpenSnapshot) CloseTabsForSnapshot();
  m_settings.BatchOpen = 1;
  // A copy: opening a page may run code that changes the list.
  const CWindowSnapshot snapshot = m_snapshots[static_cast<size_t>(nIndex)];
  for (const CSessionPage& page : snapshot.pages) {
    const SecurityRecord record = UnpackSessionSecurity(page.nSecurity, page.nAutoRefresh);
    OpenNewWindow(page.strURL, FALSE, nullptr, FALSE, nullptr, &record);
  }
  m_settings.BatchOpen = 0;
}

void CMainFrame::OnWindowSnapshot(UINT nID) { OpenWindowSnapshot(static_cast<int>(nID - ID_WINDOW_SNAPSHOT0)); }

// --- Delete All Snapshots ------------------------------------------------------------

void CMainFrame::OnWindowDeleteAllSnapshots() {
  if (m_snapshots.empty()) return;
  if (MessageBox(LoadStringResource(IDS_SNAPSHOT_DELETE_ALL), nullptr, MB_ICONWARNING | MB_YESNO) != IDYES) return;
  m_snapshots.clear();
  if (m_wndExplorerBar.GetSafeHwnd()) m_wndExplorerBar.GetSnapshotList().ResetContent();
  SaveSnapshots();
}

void CMainFrame::OnUpdateWindowDeleteAllSnapshots(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_snapshots.empty()); }

// --- What the panels ask ----------------------------------------------------------------

int CMainFrame::GetClosedPageCount() { return static_cast<int>(m_closedURLs.size()); }

CString CMainFrame::GetClosedPageURL(int nIndex) {
  return nIndex >= 0 && nIndex < static_cast<int>(m_closedURLs.size()) ? m_closedURLs[static_cast<size_t>(nIndex)]
                                                                       : CString();
}

void CMainFrame::ForgetClosedPage(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_closedURLs.size())) return;
  m_closedURLs.erase(m_closedURLs.begin() + nIndex);
  if (nIndex < static_cast<int>(m_closedTitles.size())) m_closedTitles.erase(m_closedTitles.begin() + nIndex);
}

CQuillmarView* CMainFrame::OpenClosedPage(LPCTSTR lpszURL, BOOL bActivate) { return OpenNewWindow(lpszURL, bActivate); }

BOOL CMainFrame::GetActivePage(CSessionPage& page) {
  CQuillmarView* pView = GetActiveTabView();
  if (!pView) return FALSE;
  page.strURL = pView->GetLocationURL();
  page.nSecurity = static_cast<int>(pView->GetSecurityFlags(&page.nAutoRefresh));
  return TRUE;
}

BOOL CMainFrame::EditSnapshot(CWindowSnapshot& snapshot) {
  CEditSnapshotDlg dlg(this);
  dlg.m_snapshot = snapshot;
  dlg.m_strName = snapshot.strName;
  if (dlg.DoModal() != IDOK) return FALSE;
  snapshot = dlg.m_snapshot;
  return TRUE;
}
