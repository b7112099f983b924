// Full screen, and the window hiding behind its icon in the notification
// area: the commands, the icon's messages and what full screen remembers.
#include "core/StringResource.h"
#include "core/WindowUtil.h"
#include "frame/MainFrame.h"
#include "res/resource.h"

CRect CMainFrame::FullScreenRect(CSize sizeScreen, CSize sizeBorder) {
  // The borders lie just off the screen on every side.
  const int b = sizeBorder.cx;
  const int c = sizeBorder.cy;
  return CRect(CPoint(-b - 3, -c - 3), CSize(sizeScreen.cx + 2 * b + 5, sizeScreen.cy + 2 * c + 6));
}

BOOL CMainFrame::IsBarShown(CControlBar& bar) { return bar.GetSafeHwnd() && bar.IsVisible(); }

void CMainFrame::ShowBar(CControlBar& bar, BOOL bShow) {
  if (bar.GetSafeHwnd()) ShowControlBar(&bar, bShow, FALSE);
}

void CMainFrame::EnterFullScreen() {
  if (m_bInFullScreen) return;
  GetWindowRect(&m_rectBeforeFullScreen);
  ModifyStyle(WS_CAPTION, 0);
  const CRect rect = FullScreenRect(CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)),
                                    CSize(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)));
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_FRAMECHANGED);

  FullScreenMemory& was = m_fullScreenMemory;
  was.bToolBar = IsBandShown(ID_BAND_STANDARD_TOOLBAR);
  was.bExplorerBar = IsBarShown(m_wndExplorerBar);
  was.bStatusBar = IsBarShown(m_wndStatusBar);
  was.bOutputBar = IsBarShown(m_wndOutputBar);
  was.bAddressBar = IsBandShown(ID_VIEW_ADDRESS_BAR);
  was.bSearchBar = IsBandShown(ID_VIEW_SEARCH_BAR);
  was.bLinkBar = IsBandShown(ID_VIEW_LINK_BAR);
  was.nShowTabBar = m_settings.ShowTabBar;

  ShowBar(m_wndOutputBar, FALSE);
  ShowBar(m_wndExplorerBar, m_settings.FullScreenExolorerBar != 0);
  ShowBar(m_wndStatusBar, m_settings.FullScreenStatusBar != 0);
  m_settings.ShowTabBar = m_settings.FullScreenTabBar;
  ConfigureTabStrip();
  // The menu bar's band stays as it is.
  ShowBand(ID_BAND_STANDARD_TOOLBAR, m_settings.FullScreenToolBar != 0);
  ShowBand(ID_VIEW_ADDRESS_BAR, m_settings.FullScreenAddressBar != 0);
  ShowBand(ID_VIEW_SEARCH_BAR, m_settings.FullScreenSearchBar != 0);
  ShowBand(ID_VIEW_LINK_BAR, m_settings.FullScreenLinksBar != 0);
  RecalcLayout();
  m_bInFullScreen = TRUE;
  m_settings.FullScreen = 1;
}

void CMainFrame::ExitFullScreen() {
  if (!m_bInFullScreen) return;
  ModifyStyle(0, WS_CAPTION);
  const CRect& rect = m_rectBeforeFullScreen;
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_FRAMECHANGED);
  RedrawWindow();
  RecalcLayout();

  // What is shown now is what the next full screen shows. A band the frame
  // does not have keeps its setting.
  CReBarCtrl* pRebar = m_wndReBar.GetSafeHwnd() ? &m_wndReBar.GetReBarCtrl() : nullptr;
  auto store = [&](UINT nBandID, int& nSetting) {
    if (pRebar && pRebar->IDToIndex(nBandID) >= 0) nSetting = IsBandShown(nBandID) ? 1 : 0;
  };
  store(ID_BAND_STANDARD_TOOLBAR, m_settings.FullScreenToolBar);
  store(ID_VIEW_ADDRESS_BAR, m_settings.FullScreenAddressBar);
  store(ID_VIEW_SEARCH_BAR, m_settings.FullScreenSearchBar);
  store(ID_VIEW_LINK_BAR, m_settings.FullScreenLinksBar);

  const FullScreenMemory& was = m_fullScreenMemory;
  ShowBand(ID_BAND_STANDARD_TOOLBAR, was.bToolBar);
  ShowBand(ID_VIEW_ADDRESS_BAR, was.bAddressBar);
  ShowBand(ID_VIEW_SEARCH_BAR, was.bSearchBar);
  ShowBand(ID_VIEW_LINK_BAR, was.bLinkBar);

  if (m_wndExplorerBar.GetSafeHwnd()) m_settings.FullScreenExolorerBar = IsBarShown(m_wndExplorerBar) ? 1 : 0;
  if (m_wndStatusBar.GetSafeHwnd()) m_settings.FullScreenStatusBar = IsBarShown(m_wndStatusBar) ? 1 : 0;
  m_settings.FullScreenTabBar = m_settings.ShowTabBar;

  ShowBar(m_wndExplorerBar, was.bExplorerBar);
  ShowBar(m_wndStatusBar, was.bStatusBar);
  ShowBar(m_wndOutputBar, was.bOutputBar);
  m_settings.ShowTabBar = was.nShowTabBar;
  ConfigureTabStrip();
  RecalcLayout();
  m_bInFullScreen = FALSE;
  m_settings.FullScreen = 0;
}

void CMainFrame::LeaveFullScreenForExit() {
  if (!m_bInFullScreen) return;
  ExitFullScreen();
  // The next start is in full screen again.
  m_settings.FullScreen = 1;
}

void CMainFrame::OnViewFullScreen() {
  if (m_bInFullScreen)
    ExitFullScreen();
  else
    EnterFullScreen();
}

void CMainFrame::OnUpdateViewFullScreen(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_settings.FullScreen != 0); }

// --- the notification area ---------------------------------------------------

void CMainFrame::OnViewMinimizeSystemTray() {
  // Whatever UseTaskTray says; without a record the window only hides.
  if (m_pTrayIcon) m_pTrayIcon->Add();
  ShowWindow(SW_MINIMIZE);
  ShowWindow(SW_HIDE);
}

LRESULT CMainFrame::OnTrayNotify(WPARAM wParam, LPARAM lParam) {
  if (wParam != CTrayIconRecord::kIconID) return 0;
  switch (static_cast<UINT>(lParam)) {
    case WM_LBUTTONUP: PostMessage(WM_RESTORE_FROM_TRAY); return 1;
    case WM_RBUTTONUP: {
      CMenu menu;
      if (!menu.LoadMenu(IDR_TRAY_MENU)) return 1;
      CMenu* pPopup = menu.GetSubMenu(0);
      if (!pPopup) return 1;
      CPoint point;
      GetCursorPos(&point);
      SetForegroundWindow();
      // The choice is not run as a command: any choice brings the window
      // back, and Exit then closes it.
      const UINT nChoice = static_cast<UINT>(::TrackPopupMenu(pPopup->GetSafeHmenu(), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                              point.x, point.y, 0, m_hWnd, nullptr));
      if (nChoice == 0) return 1;
      SendMessage(WM_RESTORE_FROM_TRAY);
      if (nChoice == ID_APP_EXIT) PostMessage(WM_CLOSE);
      return 1;
    }
    default: return 0;
  }
}

// --- the page menu -------------------------------------------------------------

LRESULT CMainFrame::OnShowPageMenu(WPARAM, LPARAM) {
  if (IsPopupMenuVisible()) return 0;
  UINT nResource = 0;
  const HMENU hMenu =
      g_pContextMenuManager ? g_pContextMenuManager->GetMenuByName(LoadStringResource(IDS_PAGE_MENU), &nResource)
                            : nullptr;
  if (!hMenu) {
    MessageBeep(0xFFFFFFFF);
    return 0;
  }
  CPoint point;
  GetCursorPos(&point);
  // The chosen item comes to the frame as a command.
  g_pContextMenuManager->ShowPopupMenu(nResource, point.x, point.y, this);
  return 0;
}
