// The closed pages of the main frame ("CloseURL.ini"): recording, the
// commands that reopen them, and what the exit does with them; Close All,
// which records every page it closes.
#include "browser/PageTitle.h"
#include "browser/QuillmarView.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "frame/MainFrame.h"
#include "frame/SessionFiles.h"
#include "res/resource.h"

namespace {

// Closed pages live in two parallel deques, m_closedTitles and m_closedURLs, newest first, and the
// panel's rows follow the same indexes. RecordClosedPage adds at the front and drops entries from
// the back, and RemoveClosedPage takes one index out of all three. The reopening commands turn an
// index into a URL and hand it to OpenNewWindow. All these edits stay in memory: the file is read
// only by LoadClosedPages and changes only when SaveClosedPages runs.
constexpr char kClosedPagesFile[] = "CloseURL.ini";

}  // namespace

CClosedURLList* CMainFrame::GetClosedPagesPanel() {
  CClosedURLList& panel = m_wndExplorerBar.GetClosedURLList();
  return panel.GetSafeHwnd() ? &panel : nullptr;
}

void CMainFrame::RecordClosedPage(LPCTSTR lpszTitle, LPCTSTR lpszURL) {
  // A limit of 0 or less turns recording off, and a page without a title or a URL is not recorded.
  if (!lpszTitle || !*lpszTitle || !lpszURL || !*lpszURL || m_settings.MaxClosedURL <= 0) return;
  while (static_cast<int>(m_closedURLs.size()) >= m_settings.MaxClosedURL) RemoveClosedPage(static_cast<int>(m_closedURLs.size()) - 1);
  // Room was made beforehand: with a limit of 3 and 3 entries, index 2 went first, so this push
  // brings the list back to 3.
  m_closedTitles.push_front(lpszTitle);
  m_closedURLs.push_front(lpszURL);
  if (CClosedURLList* pPanel = GetClosedPagesPanel()) pPanel->InsertItem(0, m_closedTitles.front(), CClosedURLList::IMAGE_PAGE);
}

void CMainFrame::RemoveClosedPage(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_closedURLs.size())) return;
  m_closedURLs.erase(m_closedURLs.begin() + nIndex);
  // Each list is checked against its own size, so a title list shorter than the URL list is not
  // erased past its end.
  if (nIndex < static_cast<int>(m_closedTitles.size())) m_closedTitles.erase(m_closedTitles.begin() + nIndex);
  CClosedURLList* pPanel = GetClosedPagesPanel();
  if (pPanel && nIndex < pPanel->GetCount()) pPanel->DeleteString(static_cast<UINT>(nIndex));
}

void CMainFrame::ClearClosedPages() {
  m_closedTitles.clear();
  m_closedURLs.clear();
  FillClosedPagesPanel();
}

void CMainFrame::LoadClosedPages() {
  CIniTable table;
  LoadIniTableFile(GetUserPath() + kClosedPagesFile, table);
  ReadClosedPagesTable(table, m_closedTitles, m_closedURLs);
  FillClosedPagesPanel();
}

void CMainFrame::SaveClosedPages() {
  CIniTable table;
  WriteClosedPagesTable(table, m_closedTitles, m_closedURLs);
  SaveIniTableFile(GetUserPath() + kClosedPagesFile, table);
}

CQuillmarView* CMainFrame::OpenClosedPage(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_closedURLs.size())) return nullptr;
  // A copy: the new tab may change the list.
  const CString strURL = m_closedURLs[static_cast<std::size_t>(nIndex)];
  // Null tells the caller that no tab took the page; OnFileOpenLastClosedPage keeps the entry on
  // that answer.
  return OpenNewWindow(strURL, m_settings.ResolveActivation(m_settings.ActiveClosedURL));
}

// Command IDs run in list order, so the first ID is index 0, the newest page.
void CMainFrame::OnClosedPageCommand(UINT nID) { OpenClosedPage(static_cast<int>(nID - CLOSED_PAGES_FIRST_ID)); }

void CMainFrame::OnUpdateClosedPageCommand(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!(m_settings.SetTabCount && GetTabCount() >= m_settings.TabCount));
}

void CMainFrame::OnFileOpenLastClosedPage() {
  // The entry goes only with a tab that took it: a refused page stays in
  // the list to be opened later.
  if (OpenClosedPage(0) && m_settings.RemoveOpenClosedURL) RemoveClosedPage(0);
}

void CMainFrame::OnUpdateFileOpenLastClosedPage(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_closedURLs.empty()); }

void CMainFrame::OnWindowCloseAll() {
  if (m_settings.AlertCloseAllWindow &&
      MessageBox(LoadStringResource(IDS_ALERT_CLOSE_ALL), nullptr, MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  // The views are gathered before any closes. WM_CLOSE is posted, so it is handled after this loop
  // and the remaining pointers still hold.
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  for (CQuillmarView* pView : views) {
    if (m_settings.DoNotCloseNavigateLocked && pView->IsNavigationLocked()) continue;
    if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->PostMessage(WM_CLOSE);
  }
}

void CMainFrame::OnUpdateHasTabs(CCmdUI* pCmdUI) { pCmdUI->Enable(GetTabCount() > 0); }

void CMainFrame::RecordOpenPagesForExit() {
  if (m_settings.RestoreLog || !m_settings.TerminateAddClosedURL) return;
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  // Each page goes to the front, so the last view visited ends up as entry 0.
  for (CQuillmarView* pView : views) RecordClosedPage(GetPageTitle(pView), pView->GetLocationURL());
}

void CMainFrame::ClearListsForExit() {
  if (m_settings.TerminateAddressBar) {
    // The combo box is emptied along with the list, so that it shows no entry the list has lost.
    m_urlHistory.clear();
    if (m_wndAddressBar.GetCombo().GetSafeHwnd()) m_wndAddressBar.GetCombo().ResetContent();
  }
  if (m_settings.TerminateSearchBar) {
    m_searchHistory.clear();
    FillSearchHistoryCombo();
  }
  if (m_settings.TerminateClosedURL) ClearClosedPages();
}
