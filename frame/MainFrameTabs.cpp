// The tabs as the frame sees them: finding the active tab and the tabs in
// strip order, and the callbacks by which a tab's view reports what the
// user sees outside the page (address, status text, progress, throbber,
// load state). Every callback but two acts only for the active tab's view,
// so background tabs never disturb the bars.
#include <cstring>

#include "browser/ChildFrame.h"
#include "browser/QuillmarView.h"
#include "browser/WindowListSink.h"
#include "core/StringResource.h"
#include "frame/MainFrame.h"
#include "frame/MainFrameOwner.h"
#include "res/resource.h"

namespace {

// The pane of the status bar that shows the page's progress.
constexpr int kProgressPane = 2;
constexpr int kMessagePane = 0;

// Gives null for a null window, for a frame of another class and for a frame whose active view is
// not a browser view. The class tests must stay ahead of the casts, since static_cast checks
// nothing at run time.
CQuillmarView* ViewOfFrameWindow(CWnd* pWnd) {
  if (!pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CChildFrame))) return nullptr;
  CView* pView = static_cast<CChildFrame*>(pWnd)->GetActiveView();
  if (!pView || !pView->IsKindOf(RUNTIME_CLASS(CQuillmarView))) return nullptr;
  return static_cast<CQuillmarView*>(pView);
}

}  // namespace

// Null when there is no application object or when it does not implement CMainFrameOwner.
CMainFrameOwner* GetMainFrameOwner() { return dynamic_cast<CMainFrameOwner*>(AfxGetApp()); }

CQuillmarView* CMainFrame::GetActiveTabView() const { return ViewOfFrameWindow(MDIGetActive()); }

// Walks the documents of the first document template and each document's views, so the order is
// that of the documents, not of the tab strip. A null pViews only counts; otherwise the views are
// appended to what the vector already holds. The result is -1 without a template, and 0 when a
// template has no browser views.
int GetAllBrowserViews(std::vector<CQuillmarView*>* pViews) {
  CWinApp* pApp = AfxGetApp();
  POSITION pos = pApp ? pApp->GetFirstDocTemplatePosition() : nullptr;
  CDocTemplate* pTemplate = pos ? pApp->GetNextDocTemplate(pos) : nullptr;
  if (!pTemplate) return -1;
  int nViews = 0;
  for (POSITION d = pTemplate->GetFirstDocPosition(); d;) {
    CDocument* pDoc = pTemplate->GetNextDoc(d);
    for (POSITION v = pDoc->GetFirstViewPosition(); v;) {
      CView* pView = pDoc->GetNextView(v);
      if (!pView->IsKindOf(RUNTIME_CLASS(CQuillmarView))) continue;
      ++nViews;
      if (pViews) pViews->push_back(static_cast<CQuillmarView*>(pView));
    }
  }
  return nViews;
}

int CMainFrame::GetTabCount() const { return m_wndClientArea.m_wndTabs.m_nTabs; }

CQuillmarView* CMainFrame::GetTabView(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetTabCount()) return nullptr;
  return ViewOfFrameWindow(m_wndClientArea.m_wndTabs.GetTabWindow(nIndex));
}

// Returns the number of tabs, which can exceed the number of views appended, because a tab without
// a browser view is skipped. The vector is not cleared first.
int CMainFrame::GetTabViews(std::vector<CQuillmarView*>& views) const {
  const int nTabs = GetTabCount();
  for (int i = 0; i < nTabs; ++i)
    if (CQuillmarView* pView = GetTabView(i)) views.push_back(pView);
  return nTabs;
}

// --- the callbacks -----------------------------------------------------------------

void CMainFrame::OnViewActivated(CQuillmarView* pView, BOOL bActive) {
  if (bActive) {
    if (!pView) return;
    if (m_pWindowList) m_pWindowList->SelectView(pView);
    // While a gesture's text is shown the message pane is left to it.
    if (!m_bGestureShown && m_wndStatusBar.GetSafeHwnd())
      m_wndStatusBar.SetPaneText(kMessagePane, pView->m_strStatusText);
    SetAddressBarText(pView->GetLocationURL());
    // A finished page passes 0, 0, which SetProgressPane shows as done. An unfinished page with no
    // progress yet also holds 0, 0, so it is given 100, 100 instead, a full bar rather than the
    // done text.
    if (pView->m_pBrowserApp && pView->GetReadyState() == READYSTATE_COMPLETE)
      SetProgressPane(0, 0);
    else if (pView->m_nProgress == 0 && pView->m_nProgressMax == 0)
      SetProgressPane(100, 100);
    else
      SetProgressPane(pView->m_nProgress, pView->m_nProgressMax);
    return;
  }
  // The last tab went: nothing is left to show.
  if (GetTabCount() != 0) return;
  if (!IsAddressBarFocused()) SetAddressBarText("");
  SetProgressPane(0, 0);
  if (m_wndStatusBar.GetSafeHwnd()) m_wndStatusBar.SetPaneText(kMessagePane, "");
}

void CMainFrame::OnViewNavigating(CQuillmarView* pView, LPCTSTR lpszURL) {
  if (!pView || pView != GetActiveBrowserView() || !lpszURL) return;
  // A script URL runs in the current page, so the bar keeps that page's address.
  if (std::strncmp(lpszURL, "javascript:", 11) == 0) return;
  SetAddressBarText(lpszURL);
}

void CMainFrame::OnViewDocumentComplete(CQuillmarView* pView) {
  if (!pView || pView != GetActiveBrowserView()) return;
  SetAddressBarText(pView->GetLocationURL());
}

void CMainFrame::OnViewProgress(CQuillmarView* pView, long nProgress, long nProgressMax) {
  if (!pView || pView != GetActiveBrowserView()) return;
  SetProgressPane(nProgress, nProgressMax);
}

void CMainFrame::OnViewStatusText(CQuillmarView* pView, LPCTSTR lpszText) {
  if (!pView || pView != GetActiveBrowserView() || m_bGestureShown) return;
  const CString strText = lpszText ? lpszText : "";
  if (m_wndStatusBar.GetSafeHwnd() && m_wndStatusBar.IsWindowVisible()) {
    m_wndStatusBar.SetPaneText(kMessagePane, strText);
    return;
  }
  // With the status bar hidden the window title carries the text.
  const CString strTitle = GetFrameTitle();
  // An empty text brings back the plain title, so no stale suffix stays behind.
  SetWindowText(strText.IsEmpty() ? strTitle : strTitle + " - " + strText);
}

CString CMainFrame::GetFrameTitle() const {
  const int nIndex = m_settings.ProxyIndex;
  // The proxy's title is added only when it is to be shown, the type is 2 and the index lies
  // within m_proxies.
  if (!m_settings.ShowProxy || m_settings.ProxyType != 2 || nIndex < 0 || nIndex >= static_cast<int>(m_proxies.size()))
    return "Tarnwick";
  CString strTitle;
  strTitle.Format("Tarnwick <%s>", static_cast<LPCTSTR>(m_proxies[nIndex].Title));
  return strTitle;
}

void CMainFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // The base class sets its own title first; the lines below then replace it if it differs from
  // GetFrameTitle, along with any status text appended by OnViewStatusText.
  CBCGMDIFrameWnd::OnUpdateFrameTitle(bAddToTitle);
  const CString strTitle = GetFrameTitle();
  CString strNow;
  GetWindowText(strNow);
  if (strNow != strTitle) SetWindowText(strTitle);
}

void CMainFrame::SetAddressBarText(LPCTSTR lpszText) {
  CWnd* pEdit = m_wndAddressBar.GetSafeHwnd() ? m_wndAddressBar.GetEdit() : nullptr;
  // Text the user may be typing is never overwritten: while the edit box has the focus, the new
  // address is dropped, not kept for later.
  if (!pEdit || IsAddressBarFocused()) return;
  const CString strText = lpszText ? lpszText : "";
  CString strNow;
  pEdit->GetWindowText(strNow);
  // Writing only a changed text spares a needless repaint.
  if (strNow != strText) pEdit->SetWindowText(strText);
}

void CMainFrame::StartThrobber() {
  if (m_bThrobberRunning) return;
  if (m_wndAnimate.GetSafeHwnd()) m_wndAnimate.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1));
  m_bThrobberRunning = TRUE;
  // This flag makes OnAutoSaveTimer write the open pages at its next look. It is set only when the
  // throbber starts from rest, as a running one returns above.
  m_bSessionChanged = TRUE;
}

void CMainFrame::SetTabState(CQuillmarView* pView, int nState) {
  if (!pView) return;
  m_wndClientArea.SetTabIcon(pView->GetParentFrame(), nState);
  if (m_pWindowList) m_pWindowList->SetViewImage(pView, nState);
}

void CMainFrame::SetTabLocked(CQuillmarView* pView, BOOL bLocked) {
  if (pView) m_wndClientArea.SetTabLocked(pView->GetParentFrame(), bLocked);
}

BOOL CMainFrame::IsTabSeen(CQuillmarView* pView) const {
  if (!pView) return FALSE;
  // The answer is read back from the tab's icon, so it depends on the state last given to
  // SetTabState.
  return m_wndClientArea.GetTabIcon(pView->GetParentFrame()) == 3;
}

void CMainFrame::SetProgressPane(long nProgress, long nProgressMax) {
  if (!m_wndStatusBar.GetSafeHwnd()) return;
  // Only 0, 0 means done. Other values show a bar with the progress held within its range: 150 of
  // 100 is drawn as 100, and -1 of 100 as 0.
  if (nProgress != 0 || nProgressMax != 0) {
    m_wndStatusBar.SetPaneText(kProgressPane, "");
    m_wndStatusBar.EnablePaneProgressBar(kProgressPane, nProgressMax, TRUE);
    long nValue = nProgress < 0 ? 0 : nProgress;
    if (nValue > nProgressMax) nValue = nProgressMax;
    m_wndStatusBar.SetPaneProgress(kProgressPane, nValue);
    return;
  }
  // A total of -1 takes the progress bar off the pane, so that the text can show.
  m_wndStatusBar.EnablePaneProgressBar(kProgressPane, -1);
  const CString strDone = LoadStringResource(IDS_DONE);
  if (m_wndStatusBar.GetPaneText(kProgressPane) != strDone) m_wndStatusBar.SetPaneText(kProgressPane, strDone);
}

BOOL CMainFrame::IsAddressBarFocused() const {
  CWnd* pEdit = m_wndAddressBar.GetSafeHwnd() ? m_wndAddressBar.GetEdit() : nullptr;
  // Compares window handles, so focus elsewhere in the bar does not count.
  return pEdit && ::GetFocus() == pEdit->GetSafeHwnd();
}

BOOL CMainFrame::IsSearchBarFocused() const {
  CWnd* pEdit = m_wndSearchBar.GetSafeHwnd() ? m_wndSearchBar.GetEdit() : nullptr;
  return pEdit && ::GetFocus() == pEdit->GetSafeHwnd();
}

CString CMainFrame::GetSearchBoxText() const {
  // The live box comes first, as it may hold typed text that m_strSearchText has not received; the
  // member serves when the bar has no window.
  if (m_wndSearchBar.GetSafeHwnd()) return m_wndSearchBar.GetKeywordText();
  return m_strSearchText;
}

void CMainFrame::SetSearchBoxText(LPCTSTR lpszText) {
  m_strSearchText = lpszText ? lpszText : "";
  if (m_wndSearchBar.GetSafeHwnd()) m_wndSearchBar.GetKeywordCombo().SetWindowText(m_strSearchText);
}

void CMainFrame::AddSearchHistory(LPCTSTR lpszText) {
  const CString strText = lpszText ? lpszText : "";
  if (strText.IsEmpty() || m_settings.SearchBarHistoryCount <= 0) return;
  // The keyword box's list stays parallel to the queue: entry i is item i.
  CComboBox* pCombo = m_wndSearchBar.GetSafeHwnd() ? &m_wndSearchBar.GetKeywordCombo() : nullptr;
  bool bFound = false;
  for (auto it = m_searchHistory.begin(); it != m_searchHistory.end(); ++it) {
    if (*it == strText) {
      // The item is deleted before the erase, which invalidates the iterator its index is computed
      // from.
      if (pCombo) pCombo->DeleteString(static_cast<UINT>(it - m_searchHistory.begin()));
      m_searchHistory.erase(it);
      bFound = true;
      break;
    }
  }
  if (!bFound) {
    // Leaves one place for the new entry: with a limit of 10 and 10 entries, one is dropped and
    // the push below makes 10 again. A repeated text skips this, since its old entry has already
    // given up its place.
    while (static_cast<int>(m_searchHistory.size()) > m_settings.SearchBarHistoryCount - 1) {
      m_searchHistory.pop_back();
      if (pCombo && pCombo->GetCount() > 0) pCombo->DeleteString(static_cast<UINT>(pCombo->GetCount() - 1));
    }
  }
  m_searchHistory.push_front(strText);
  // Inserted at 0 to match push_front, which keeps item i equal to entry i.
  if (pCombo) pCombo->InsertString(0, strText);
}
