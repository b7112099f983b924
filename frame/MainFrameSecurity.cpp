// The main frame's side of the tabs' security: the security groups and
// their commands, the status bar's security panes (what they show, a click,
// the right-click popup), the default switches of new tabs and the frame's
// auto-refresh settings.
#include <iterator>

#include "browser/QuillmarView.h"
#include "core/Messages.h"
#include "core/Paths.h"
#include "frame/MainFrame.h"
#include "res/resource.h"

namespace {

constexpr COLORREF kPaneMaskColor = RGB(255, 0, 255);
// The groups a pane's popup offers at most.
constexpr int kMaxPopupGroups = 158;

struct SecurityPane {
  UINT nID;
  int nPane;      // index in the status bar
  int nImage;     // "on" image; the "off" one is 10 further
  UINT nCommand;  // the tab command a click posts
};

// The order of the panes' state cache too.
constexpr SecurityPane kSecurityPanes[] = {
    {ID_INDICATOR_JAVASCRIPT, 3, 1, ID_SEC_TAB_ENABLE_JAVASCRIPT},
    {ID_INDICATOR_JAVA, 4, 2, ID_SEC_TAB_ENABLE_JAVA},
    {ID_INDICATOR_ACTIVEX, 5, 3, ID_SEC_TAB_ENABLE_ACTIVEX},
    {ID_INDICATOR_ACTIVEX_DOWNLOAD, 6, 4, ID_SEC_TAB_ENABLE_ACTIVEX_DOWNLOAD},
    {ID_INDICATOR_IMAGES, 7, 5, ID_SEC_TAB_LOAD_IMAGES},
    {ID_INDICATOR_SOUNDS, 8, 6, ID_SEC_TAB_PLAY_SOUNDS},
    {ID_INDICATOR_VIDEOS, 9, 7, ID_SEC_TAB_PLAY_VIDEOS},
};
constexpr int kOfflinePane = 1;
constexpr int kOfflineCache = 7;

int SecurityPaneOf(UINT nID) {
  for (int i = 0; i < static_cast<int>(std::size(kSecurityPanes)); ++i)
    if (kSecurityPanes[i].nID == nID) return i;
  return -1;
}

}  // namespace

// --- the groups ------------------------------------------------------------------------

CString CMainFrame::GetSecurityGroupPath() { return GetUserPath() + "SecGroup.ini"; }

void CMainFrame::LoadSecurityGroups() { m_bSecurityGroupsUnread = !m_securityGroups.Load(GetSecurityGroupPath()); }

BOOL CMainFrame::SaveSecurityGroups() {
  // A file that could not be read keeps what it holds.
  if (m_bSecurityGroupsUnread) return FALSE;
  return m_securityGroups.Save(GetSecurityGroupPath());
}

void CMainFrame::SetSecurityGroups(const CSecurityGroupList& groups) {
  m_securityGroups = groups;
  m_bSecurityGroupsUnread = FALSE;
}

BOOL CMainFrame::ApplySecurityGroup(int nGroup) {
  if (nGroup < 0 || nGroup >= static_cast<int>(m_securityGroups.size())) return FALSE;
  CQuillmarView* pView = GetActiveTabView();
  if (!pView) return FALSE;
  const CSecurityGroup& group = m_securityGroups[static_cast<std::size_t>(nGroup)];
  // The view takes Sound before Picture.
  pView->SetSecurity(group.JavaScript != 0, group.Java != 0, group.RunActiveX != 0, group.DownloadActiveX != 0,
                     group.Sound != 0, group.Picture != 0, group.Video != 0);
  pView->ApplySecurity();
  return TRUE;
}

void CMainFrame::OnSecurityGroup(UINT nID) { ApplySecurityGroup(static_cast<int>(nID) - SECURITY_GROUP_FIRST_ID); }

HMENU CMainFrame::BuildSecurityGroupPopup() const {
  if (m_securityGroups.empty()) return nullptr;
  HMENU hMenu = CreatePopupMenu();
  if (!hMenu) return nullptr;
  const int nGroups = static_cast<int>(m_securityGroups.size());
  for (int i = 0; i < nGroups && i < kMaxPopupGroups; ++i)
    AppendMenuA(hMenu, MF_STRING, static_cast<UINT_PTR>(SECURITY_GROUP_FIRST_ID + i),
                MakeMenuEntryLabel(i, m_securityGroups[static_cast<std::size_t>(i)].Name));
  return hMenu;
}

LRESULT CMainFrame::OnSecurityPanePopup(WPARAM wParam, LPARAM lParam) {
  // The point is a pointer into this process: it is taken only from the
  // frame's own status bar, which sends it on this thread. A send from
  // another process, or a post of the message, is ignored.
  if (InSendMessage()) return 0;
  if (!m_wndStatusBar.GetSafeHwnd() || lParam == 0 ||
      reinterpret_cast<const POINT*>(lParam) != m_wndStatusBar.GetMenuPoint())
    return 0;
  if (SecurityPaneOf(static_cast<UINT>(wParam)) < 0) return 1;
  HMENU hMenu = BuildSecurityGroupPopup();
  if (!hMenu) return 1;
  const POINT pt = *m_wndStatusBar.GetMenuPoint();
  TrackPopupMenu(hMenu, TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
  DestroyMenu(hMenu);
  return 1;
}

// --- the panes -------------------------------------------------------------------------

BOOL CMainFrame::SetStatusPaneIcon(int nPane, int& nCache, int nState) {
  nState = nState ? 1 : 0;
  if (nState == nCache) return FALSE;
  int nImage = 0;
  for (const SecurityPane& pane : kSecurityPanes)
    if (pane.nPane == nPane) nImage = pane.nImage;
  HBITMAP hImage = nState ? m_hStatusEnabled[nImage] : m_hStatusDisabled[nImage];
  if (m_wndStatusBar.GetSafeHwnd()) m_wndStatusBar.SetPaneIcon(nPane, hImage, kPaneMaskColor, TRUE);
  nCache = nState;
  return TRUE;
}

void CMainFrame::OnUpdateSecurityPane(CCmdUI* pCmdUI) {
  const int i = SecurityPaneOf(pCmdUI->m_nID);
  if (i < 0) return;
  // With no active tab every switch shows off.
  BOOL bJavaScript = FALSE, bJava = FALSE, bRunActiveX = FALSE, bDownloadActiveX = FALSE, bSound = FALSE,
       bPicture = FALSE, bVideo = FALSE;
  if (CQuillmarView* pView = GetActiveTabView())
    pView->GetSecurity(&bJavaScript, &bJava, &bRunActiveX, &bDownloadActiveX, &bSound, &bPicture, &bVideo);
  // In the panes' order.
  const BOOL b[] = {bJavaScript, bJava, bRunActiveX, bDownloadActiveX, bPicture, bSound, bVideo};
  SetStatusPaneIcon(kSecurityPanes[i].nPane, m_nPaneStates[i], b[i]);
}

void CMainFrame::OnUpdateOfflinePane(CCmdUI*) {
  SetStatusPaneIcon(kOfflinePane, m_nPaneStates[kOfflineCache], !m_bOffline);
}

void CMainFrame::OnSecurityPaneClick(UINT nID) {
  const int i = SecurityPaneOf(nID);
  if (i < 0 || !GetActiveTabView()) return;
  PostMessage(WM_COMMAND, kSecurityPanes[i].nCommand);
}

void CMainFrame::OnOfflinePaneClick() { PostMessage(WM_COMMAND, ID_FILE_WORK_OFFLINE); }

// --- the default switches and the frame's settings ---------------------------------------

int* CMainFrame::DefaultSecuritySetting(UINT nID) {
  switch (nID) {
    case ID_SEC_DEFAULT_ENABLE_JAVASCRIPT: return &m_settings.JavaScriptEnabled;
    case ID_SEC_DEFAULT_ENABLE_JAVA: return &m_settings.JavaEnabled;
    case ID_SEC_DEFAULT_ENABLE_ACTIVEX: return &m_settings.RunActiveXEnabled;
    case ID_SEC_DEFAULT_ENABLE_ACTIVEX_DOWNLOAD: return &m_settings.DownloadActiveXEnabled;
    case ID_SEC_DEFAULT_LOAD_IMAGES: return &m_settings.PictureEnabled;
    case ID_SEC_DEFAULT_PLAY_SOUNDS: return &m_settings.SoundEnabled;
    case ID_SEC_DEFAULT_PLAY_VIDEOS: return &m_settings.VideoEnabled;
    case ID_SEC_SUCCESSION_OF_SECURITY: return &m_settings.SecurityApplyNewWindow;
    case ID_VIEW_STOP_ALL_AUTO_REFRESH: return &m_settings.NoAutoRefresh;
    case ID_VIEW_NO_AUTO_REFRESH_ACTIVE: return &m_settings.ActiveNoAutoRefresh;
    case ID_VIEW_NO_AUTO_REFRESH_OFFLINE: return &m_settings.OfflineNoAutoRefresh;
    default: return nullptr;
  }
}

void CMainFrame::OnSecuritySetting(UINT nID) {
  if (int* pSetting = DefaultSecuritySetting(nID)) *pSetting = *pSetting ? 0 : 1;
}

void CMainFrame::OnUpdateSecuritySetting(CCmdUI* pCmdUI) {
  const int* pSetting = DefaultSecuritySetting(pCmdUI->m_nID);
  pCmdUI->SetCheck(pSetting && *pSetting ? 1 : 0);
}
