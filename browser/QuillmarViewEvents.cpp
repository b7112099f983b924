// CQuillmarView: the engine's events, turned into the tab's state and into
// calls on the main frame and the window list.
#include <cstring>

#include "browser/ChildFrame.h"
#include "browser/QuillmarDoc.h"
#include "browser/QuillmarView.h"
#include "browser/QuillmarViewInternal.h"
#include "browser/TabHost.h"
#include "browser/WindowListSink.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "core/URLText.h"
#include "res/resource.h"

namespace {

// With ShowURLOnly the status bar shows only texts that carry an address.
BOOL IsStatusTextShown(LPCTSTR lpszText) {
  static const char* const kSchemes[] = {"http://", "ftp://",   "https://", "file://", "news://",
                                         "gopher://", "mailto:", "about:",  "urn:"};
  for (const char* pszScheme : kSchemes)
    if (std::strstr(lpszText, pszScheme)) return TRUE;
  // The string is loaded at the first call that gets this far and kept for the rest of the run.
  static const CString strPageLoaded = LoadStringResource(IDS_PAGE_LOADED);
  // The page-loaded text is shown although it has no address. If the resource gives an empty
  // string, nothing matches it.
  return !strPageLoaded.IsEmpty() && strPageLoaded == lpszText;
}

}  // namespace

void CQuillmarView::OnCommandStateChange(long nCommand, BOOL bEnable) {
  // Only the back and forward commands are tracked; other command numbers leave both flags as they
  // are.
  if (nCommand == CSC_NAVIGATEBACK) m_bCanGoBack = bEnable;
  else if (nCommand == CSC_NAVIGATEFORWARD) m_bCanGoForward = bEnable;
}

void CQuillmarView::OnDownloadBegin() {
  m_bLoading = TRUE;
  SetTabState(TAB_STATE_LOADING);
}

void CQuillmarView::OnDownloadComplete() {}

void CQuillmarView::OnProgressChange(long nProgress, long nProgressMax) {
  // The values are stored before the host is asked for, so they are kept even when the tab has no
  // host.
  m_nProgress = nProgress;
  m_nProgressMax = nProgressMax;
  if (CTabHost* pHost = GetTabHost()) pHost->OnViewProgress(this, nProgress, nProgressMax);
}

void CQuillmarView::OnStatusTextChange(LPCTSTR lpszText) {
  const CString strText = lpszText ? lpszText : "";
  // An empty text passes the filter, so the status bar can still be cleared. A text held back here
  // leaves m_strStatusText at the last one shown.
  if (g_pSettings && g_pSettings->ShowURLOnly && !strText.IsEmpty() && !IsStatusTextShown(strText)) return;
  m_strStatusText = strText;
  if (CTabHost* pHost = GetTabHost()) pHost->OnViewStatusText(this, strText);
}

void CQuillmarView::OnTitleChange(LPCTSTR lpszText) {
  const CString strTitle = lpszText ? lpszText : "";
  // This test comes before the IgnoreTitleChange one, so a later title can still close a tab that
  // keeps its first title.
  if (g_pSettings && g_pSettings->IgnoredTitle && MatchesAnyPattern(g_pSettings->IgnoreTitleList, strTitle)) {
    CloseTab(FALSE);
    return;
  }
  // A page keeps its first title until the next navigation.
  if (g_pSettings && g_pSettings->IgnoreTitleChange && m_bTitleSet) return;
  CQuillmarDoc* pDocument = GetDocument();
  if (!pDocument) return;
  pDocument->SetTitle(strTitle);
  if (CWindowListSink* pList = QuillmarWindowList()) pList->SetViewTitle(this, strTitle);
  // Set only once the document has taken the title. OnBeforeNavigate2Ex clears it when it lets a
  // navigation through.
  m_bTitleSet = TRUE;
}

void CQuillmarView::OnPropertyChange(LPCTSTR) {}

void CQuillmarView::OnNavigateComplete2(LPCTSTR strURL) {
  if (m_bPendingNavigationLock) {
    // The lock waits until a page has been reached, because under a lock OnBeforeNavigate2Ex
    // cancels top-level navigations.
    m_bPendingNavigationLock = FALSE;
    SetNavigationLock(TRUE);
  }
  // The script runs only when the address reached is the one stored with it, letter case aside; a
  // null address compares as an empty one.
  if (!m_strOnLoadScript.IsEmpty() && m_strOnLoadScriptURL.CompareNoCase(strURL ? strURL : "") == 0)
    RunOnLoadScript();
}

void CQuillmarView::OnDocumentComplete(LPCTSTR lpszURL) {
  if (lpszURL && *lpszURL)
    if (CTabHost* pHost = GetTabHost()) pHost->OnViewDocumentComplete(this);
  // The tab's zoom goes into every page it loads.
  if (m_dZoom != 1.0) SetPageZoom(m_pBrowserApp, m_dZoom);
}

void CQuillmarView::OnNewWindow2(LPDISPATCH* ppDisp, BOOL* Cancel) {
  CTabHost* pHost = GetTabHost();
  if (!pHost) {
    // Without a host no tab can take the new window. Left uncancelled and with no object in
    // ppDisp, the browser control would open a window of its own.
    if (Cancel) *Cancel = TRUE;
    return;
  }
  pHost->OnViewNewWindow(this, ppDisp, Cancel);
}

void CQuillmarView::OnQuit() {}

void CQuillmarView::OnVisible(BOOL bVisible) {
  // A background tab must not write its address over that of the active one.
  if (!bVisible || !IsActiveTab()) return;
  if (CTabHost* pHost = GetTabHost()) pHost->SetAddressBarText(m_strURL);
}

void CQuillmarView::OnToolBar(BOOL) {}
void CQuillmarView::OnStatusBar(BOOL) {}
void CQuillmarView::OnFullScreen(BOOL) {}
void CQuillmarView::OnTheaterMode(BOOL) {}

void CQuillmarView::OnSetSecureLockIcon(long nSecureLockIcon) { m_nSecureLockIcon = nSecureLockIcon; }

void CQuillmarView::OnPrivacyImpactedStateChange(BOOL bImpacted) { m_bPrivacyImpacted = bImpacted; }
