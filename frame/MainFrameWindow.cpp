// The main frame's commands on the window and on every tab: closing the
// tabs already seen, refreshing and stopping them all, tab mode and the
// classic arrangements, tab switching, showing and hiding the bars, moving
// the keyboard focus, the home and help pages, the clipboard monitor and
// the keyboard's browser keys.
#include <shellapi.h>
#include <wininet.h>

#include "browser/QuillmarView.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "core/WindowUtil.h"
#include "frame/MainFrame.h"
#include "res/resource.h"

// --- closing and the whole set of tabs ---------------------------------------

void CMainFrame::OnWindowCloseAlreadyBrowsed() {
  if (m_settings.AlertCloseRead &&
      MessageBox(LoadStringResource(IDS_ALERT_CLOSE_READ), nullptr, MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  CQuillmarView* pActive = GetActiveTabView();
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  for (CQuillmarView* pView : views) {
    if (pView == pActive || !IsTabSeen(pView)) continue;
    if (m_settings.DoNotCloseNavigateLocked && pView->IsNavigationLocked()) continue;
    if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->PostMessage(WM_CLOSE);
  }
}

void CMainFrame::OnViewRefreshAll() {
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  for (CQuillmarView* pView : views) pView->Refresh();
}

void CMainFrame::OnViewRefreshAllCompletely() {
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  for (CQuillmarView* pView : views) pView->Refresh2(REFRESH_COMPLETELY);
}

void CMainFrame::OnViewStopAll() {
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  for (CQuillmarView* pView : views) pView->Stop();
}

void CMainFrame::OnProgressPaneClick() {
  if (!m_settings._EnableStatusBarRefresh) return;
  if (CQuillmarView* pView = GetActiveTabView()) pView->Refresh();
}

void CMainFrame::OnAllProgressPaneClick() {
  if (m_settings._EnableStatusBarRefresh) OnViewRefreshAll();
}

// --- tab mode, the arrangements and tab switching ----------------------------

void CMainFrame::OnViewTabMode() {
  CWnd* pClient = CWnd::FromHandle(m_hWndMDIClient);
  if (!m_settings.TabMode) {
    // Tabs cover the client whole: its children need not be clipped, and
    // the active one fills it.
    if (pClient) pClient->ModifyStyle(WS_CLIPCHILDREN, 0);
    if (CMDIChildWnd* pChild = MDIGetActive()) MDIMaximize(pChild);
  } else if (pClient) {
    pClient->ModifyStyle(0, WS_CLIPCHILDREN);
  }
  m_settings.TabMode = !m_settings.TabMode;
}

void CMainFrame::OnUpdateViewTabMode(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_settings.TabMode != 0); }

void CMainFrame::OnWindowArrange(UINT nID) {
  switch (nID) {
    case ID_WINDOW_CASCADE: ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); break;
    case ID_WINDOW_ARRANGE: ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); break;
    // The Window menu's Tile Vertically carries 57651, Tile Horizontally 57652.
    case ID_WINDOW_TILE_HORZ: ::SendMessageA(m_hWndMDIClient, WM_MDITILE, MDITILE_VERTICAL, 0); break;
    case ID_WINDOW_TILE_VERT: ::SendMessageA(m_hWndMDIClient, WM_MDITILE, MDITILE_HORIZONTAL, 0); break;
    default: break;
  }
}

void CMainFrame::OnUpdateWindowArrange(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_settings.TabMode); }

void CMainFrame::OnWindowNextWindow() { m_wndClientArea.ActivateNextTab(); }

void CMainFrame::OnWindowPreviousWindow() { m_wndClientArea.ActivatePrevTab(); }

void CMainFrame::OnUpdateWindowSwitch(CCmdUI* pCmdUI) { pCmdUI->Enable(GetTabCount() >= 2); }

// --- the bars ----------------------------------------------------------------

BOOL CMainFrame::IsBandShown(UINT nBandID) const {
  if (!m_wndReBar.GetSafeHwnd()) return FALSE;
  CReBarCtrl& rebar = const_cast<CReBar&>(m_wndReBar).GetReBarCtrl();
  const int nBand = rebar.IDToIndex(nBandID);
  if (nBand < 0) return FALSE;
  REBARBANDINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_STYLE;
  if (!rebar.GetBandInfo(static_cast<UINT>(nBand), &info)) return FALSE;
  return (info.fStyle & RBBS_HIDDEN) == 0;
}

void CMainFrame::ShowBand(UINT nBandID, BOOL bShow) {
  if (!m_wndReBar.GetSafeHwnd()) return;
  CReBarCtrl& rebar = m_wndReBar.GetReBarCtrl();
  const int nBand = rebar.IDToIndex(nBandID);
  if (nBand >= 0) rebar.ShowBand(static_cast<UINT>(nBand), bShow);
}

void CMainFrame::OnViewAddressBar() {
  ShowBand(ID_VIEW_ADDRESS_BAR, !IsBandShown(ID_VIEW_ADDRESS_BAR));
  RecalcLayout();
  if (IsBandShown(ID_VIEW_ADDRESS_BAR))
    OnFocusAddressBar();
  else
    PostMessage(WM_COMMAND, ID_FOCUS_VIEW);
}

void CMainFrame::OnUpdateViewAddressBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsBandShown(ID_VIEW_ADDRESS_BAR)); }

void CMainFrame::OnViewLinkBar() {
  ShowBand(ID_VIEW_LINK_BAR, !IsBandShown(ID_VIEW_LINK_BAR));
  RecalcLayout();
}

void CMainFrame::OnUpdateViewLinkBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsBandShown(ID_VIEW_LINK_BAR)); }

void CMainFrame::ConfigureTabStrip() {
  ConfigureTabs(m_settings.ShowTabBar, m_settings.ShowTabIcon, m_settings.TabBottom ? 0 : 1, FALSE,
                m_settings.HideSingleTab);
}

void CMainFrame::OnViewTabBar() {
  m_settings.ShowTabBar = !m_settings.ShowTabBar;
  ConfigureTabStrip();
}

void CMainFrame::OnUpdateViewTabBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_settings.ShowTabBar != 0); }

int* CMainFrame::WindowToggleSetting(UINT nID) {
  switch (nID) {
    case ID_VIEW_ONLY_URL_ON_STATUS_BAR: return &m_settings.ShowURLOnly;
    case ID_VIEW_DISABLE_TITLE_CHANGE: return &m_settings.IgnoreTitleChange;
    default: return nullptr;
  }
}

void CMainFrame::OnWindowToggle(UINT nID) {
  if (int* pSetting = WindowToggleSetting(nID)) *pSetting = !*pSetting;
}

void CMainFrame::OnUpdateWindowToggle(CCmdUI* pCmdUI) {
  const int* pSetting = WindowToggleSetting(pCmdUI->m_nID);
  pCmdUI->SetCheck(pSetting && *pSetting);
}

// --- the keyboard focus ------------------------------------------------------

void CMainFrame::OnFocusView() {
  if (CQuillmarView* pView = GetActiveTabView()) pView->SetFocusToPage();
}

void CMainFrame::OnFocusAddressBar() {
  if (CWnd* pEdit = m_wndAddressBar.GetEdit()) pEdit->SetFocus();
}

void CMainFrame::OnFocusExplorerBar() {
  if (m_wndExplorerBar.GetSafeHwnd()) m_wndExplorerBar.SetFocus();
}

void CMainFrame::CheckFocusOnIdle() {
  if (!m_settings._ForceFocus) return;
  CMDIChildWnd* pChild = MDIGetActive();
  if (!pChild) return;
  auto classIs = [](HWND hWnd, const char* lpszClass) {
    char szClass[64] = {};
    return hWnd && ::GetClassNameA(hWnd, szClass, sizeof szClass) > 0 && lstrcmpA(szClass, lpszClass) == 0;
  };
  // The engine's hidden window took the foreground: the frame takes it back.
  const HWND hForeground = ::GetForegroundWindow();
  if (hForeground && IsOwnProcessWindow(hForeground) && classIs(hForeground, "Internet Explorer_Hidden"))
    SetForegroundWindow();
  if (::GetForegroundWindow() != m_hWnd || IsIconic()) return;
  const HWND hFocus = ::GetFocus();
  auto inside = [hFocus](HWND hWnd) { return hWnd && hFocus && (hFocus == hWnd || ::IsChild(hWnd, hFocus)); };
  if (hFocus && hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus)) return;
  // The bars keep the focus they have.
  if (inside(m_wndToolBar.GetSafeHwnd()) || inside(m_wndAddressBar.GetSafeHwnd()) ||
      inside(m_wndExplorerBar.GetSafeHwnd()) || inside(m_wndOutputBar.GetSafeHwnd()))
    return;
  CQuillmarView* pView = GetActiveTabView();
  if (!hFocus || hFocus == m_hWnd || inside(pChild->m_hWnd)) {
    // Inside the page, or on a control of the tab: it stays there.
    if (hFocus && hFocus != m_hWnd && !(pView && hFocus == pView->m_hWnd) && !classIs(hFocus, "Shell DocObject View"))
      return;
    SendMessage(WM_COMMAND, ID_FOCUS_VIEW);
    return;
  }
  // Another tab's page holds the focus: the active tab takes it.
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  for (CQuillmarView* pOther : views) {
    if (pOther == pView || !inside(pOther->GetSafeHwnd())) continue;
    if (pView) pView->SetFocus();
    return;
  }
}

// --- pages, help and the clipboard ------------------------------------------

void CMainFrame::OnViewHomePage() {
  CQuillmarView* pView = OpenNewWindow("about:blank", m_settings.ActiveNewWindow != 0);
  if (!pView) return;
  if (m_settings.UserHomepage)
    pView->NavigateURL(m_settings.Homepage, 0, nullptr, nullptr, TRUE);
  else
    pView->GoHome();
}

void CMainFrame::OnHelpOnlineHelp() { OpenNewWindow(LoadStringResource(IDS_ONLINE_HELP_URL), m_settings.ActiveNewWindow != 0); }

void CMainFrame::OnHelpFAQ() { OpenNewWindow(LoadStringResource(IDS_FAQ_URL), m_settings.ActiveNewWindow != 0); }

void CMainFrame::OnHelpLocalHelp() {
  const CString strChm = GetAppPath() + _T("help.chm");
  if (FileExists(strChm)) {
    ShellExecuteA(m_hWnd, "open", strChm, nullptr, nullptr, SW_SHOWNORMAL);
    return;
  }
  const CString strHtml = GetAppPath() + _T("help.html");
  if (FileExists(strHtml)) {
    OpenNewWindow(strHtml, m_settings.ActiveNewWindow != 0);
    return;
  }
  MessageBox(LoadStringResource(IDS_NO_LOCAL_HELP), nullptr, MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::OnFileWorkOffline() {
  INTERNET_CONNECTED_INFO info = {};
  if (IsOffline(TRUE)) {
    info.dwConnectedState = INTERNET_STATE_CONNECTED;
    info.dwFlags = 0;
  } else {
    info.dwConnectedState = INTERNET_STATE_DISCONNECTED_BY_USER;
    info.dwFlags = ISO_FORCE_DISCONNECTED;
    // Offline, the engine's dialogs are watched.
    SetTimer(TIMER_ENGINE_DIALOGS, 500, nullptr);
  }
  InternetSetOption(nullptr, INTERNET_OPTION_CONNECTED_STATE, &info, sizeof info);
  m_bOffline = IsOffline(TRUE);
}

void CMainFrame::OnUpdateFileWorkOffline(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bOffline); }

void CMainFrame::OnToolsMonitorClipboard() {
  m_settings.CheckClipboard = !m_settings.CheckClipboard;
  if (!m_settings.CheckClipboard) return;
  // Only text copied from now on opens pages.
  m_strLastClipboard.Empty();
  if (!::OpenClipboard(m_hWnd)) return;
  if (HANDLE hData = ::GetClipboardData(CF_TEXT)) {
    if (const char* pText = static_cast<const char*>(::GlobalLock(hData))) {
      m_strLastClipboard = CString(pText, static_cast<int>(strnlen(pText, ::GlobalSize(hData))));
      ::GlobalUnlock(hData);
    }
  }
  ::CloseClipboard();
}

void CMainFrame::OnUpdateToolsMonitorClipboard(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_settings.CheckClipboard != 0); }

LRESULT CMainFrame::OnAppCommand(WPARAM, LPARAM lParam) {
  CQuillmarView* pView = GetActiveTabView();
  if (!pView) return FALSE;
  switch (GET_APPCOMMAND_LPARAM(lParam)) {
    case APPCOMMAND_BROWSER_BACKWARD: pView->PostMessage(WM_COMMAND, ID_VIEW_BACK); return TRUE;
    case APPCOMMAND_BROWSER_FORWARD: pView->PostMessage(WM_COMMAND, ID_VIEW_FORWARD); return TRUE;
    default: return FALSE;
  }
}

// --- the search bar, and what the window command host opens ------------------

void CMainFrame::OnViewSearchBar() {
  ShowBand(ID_VIEW_SEARCH_BAR, !IsBandShown(ID_VIEW_SEARCH_BAR));
  RecalcLayout();
  if (IsBandShown(ID_VIEW_SEARCH_BAR))
    OnFocusSearchBar();
  else
    PostMessage(WM_COMMAND, ID_FOCUS_VIEW);
}

void CMainFrame::OnUpdateViewSearchBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsBandShown(ID_VIEW_SEARCH_BAR)); }

void CMainFrame::OnFocusSearchBar() {
  if (CWnd* pEdit = m_wndSearchBar.GetSafeHwnd() ? m_wndSearchBar.GetEdit() : nullptr) pEdit->SetFocus();
}

void CMainFrame::OnFocusSearchEngine() {
  if (m_wndSearchBar.GetSafeHwnd() && m_wndSearchBar.GetEngineCombo().GetSafeHwnd())
    m_wndSearchBar.GetEngineCombo().SetFocus();
}

void CMainFrame::OnEditFindSearchBarString() {
  if (m_wndSearchBar.GetSafeHwnd()) DoSearchBarAction(2, m_wndSearchBar.GetEdit(), FALSE, FALSE);
}

void CMainFrame::OnEditHighlightSearchBarString() {
  if (m_wndSearchBar.GetSafeHwnd()) DoSearchBarAction(1, m_wndSearchBar.GetEdit(), FALSE, FALSE);
}

void CMainFrame::OnFileOpenLocation() {
  if (!m_pWindowCommandHost) return;
  CString strText;
  if (!m_pWindowCommandHost->RunOpenLocationDialog(this, strText)) return;
  OpenNewWindow(strText, m_settings.ActiveNewWindow != 0);
}

void CMainFrame::OnHelpBugReport() {
  if (m_pWindowCommandHost) m_pWindowCommandHost->RunBugReportDialog(this);
}

void CMainFrame::OnHelpKeyboardShortcuts() {
  if (m_pWindowCommandHost) m_pWindowCommandHost->RunKeyboardMapDialog(this);
}

void CMainFrame::OnViewOutputBar() {
  if (!m_wndOutputBar.GetSafeHwnd()) return;
  ShowControlBar(&m_wndOutputBar, !m_wndOutputBar.IsVisible(), FALSE);
  RecalcLayout();
}

void CMainFrame::OnUpdateViewOutputBar(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_wndOutputBar.GetSafeHwnd() && m_wndOutputBar.IsVisible());
}
