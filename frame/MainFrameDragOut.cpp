// CMainFrame: a tab dragged out of the window, or onto the throbber, opens
// its page in an external browser; the tab-scroll commands, the Quick
// Options toggles and the status bar's lock and privacy panes.
#include <mshtmhst.h>

#include "browser/OleControlSite.h"
#include "browser/QuillmarView.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "frame/MainFrame.h"
#include "res/resource.h"

namespace {

// The URL in double quotes after a space; a quote inside it is escaped so
// the URL stays one argument.
CString DetachCommandLine(const CString& strURL) {
  CString strQuoted = strURL;
  strQuoted.Replace(_T("\""), _T("%22"));
  return _T(" \"") + strQuoted + _T("\"");
}

}  // namespace

CRect CMainFrame::GetThrobberBandScreenRect() const {
  CRect rect(0, 0, 0, 0);
  if (!m_wndAnimate.GetSafeHwnd() || !m_wndReBar.GetSafeHwnd()) return rect;
  const HWND hReBar = m_wndReBar.GetSafeHwnd();
  const int nBand = static_cast<int>(::SendMessageA(hReBar, RB_IDTOINDEX, IDC_THROBBER, 0));
  if (nBand < 0 || !::SendMessageA(hReBar, RB_GETRECT, nBand, reinterpret_cast<LPARAM>(&rect))) return CRect(0, 0, 0, 0);
  CRect rectReBar;
  ::GetWindowRect(hReBar, &rectReBar);
  rect.OffsetRect(rectReBar.left, rectReBar.top);
  return rect;
}

LRESULT CMainFrame::OnTabDetached(WPARAM wParam, LPARAM lParam) {
  if (!m_settings.DetachTab) return 0;
  const CPoint pt(static_cast<int>(static_cast<LONG>(wParam)), static_cast<int>(static_cast<LONG>(lParam)));
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  if (rectWindow.PtInRect(pt) && !GetThrobberBandScreenRect().PtInRect(pt)) return 0;
  CQuillmarView* pView = GetActiveTabView();
  if (!pView) return 0;
  const BOOL bCtrl = IsCtrlDown();
  const CString strProgram = IsShiftDown() ? m_settings.DetachTabAppWithShift : m_settings.DetachTabApp;
  const CString strCommandLine = DetachCommandLine(pView->GetLocationURL());
  const CString strApplication = strProgram.IsEmpty() ? GetIEPath() : strProgram;
  // The tab goes only once its page is open elsewhere: a program that
  // cannot start keeps it.
  if (!RunProgram(strApplication, strCommandLine, SW_SHOWNORMAL)) {
    AfxMessageBox(LoadStringResource(IDS_ADDRMENU_LAUNCH_FAILED), MB_ICONERROR);
    return 0;
  }
  if (!bCtrl) {
    if (CWnd* pFrame = pView->GetParentFrame()) pFrame->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return 0;
}

void CMainFrame::OnViewTabScrollLeft() { m_wndClientArea.m_wndTabs.ScrollTabsLeft(); }

void CMainFrame::OnViewTabScrollRight() { m_wndClientArea.m_wndTabs.ScrollTabsRight(); }

void CMainFrame::OnUpdateViewTabScroll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_settings.ScrollTab != 0); }

int* CMainFrame::QuickOptionSetting(UINT nID) {
  switch (nID) {
    case ID_TOOLS_ENABLE_URL_FILTER: return &m_settings.IgnoredURL;
    case ID_TOOLS_MAKE_NEW_WINDOW_ACTIVE: return &m_settings.ActiveNewWindow;
    case ID_TOOLS_ENABLE_PAGE_TITLE_FILTER: return &m_settings.IgnoredTitle;
    case ID_TOOLS_ENABLE_SCRIPT_CONTROL: return &m_settings.EnableScript;
    case ID_TOOLS_ENABLE_SCRIPTS_AFTER_LOADED: return &m_settings.EnableOnLoadScript;
    case ID_TOOLS_NO_MAIL_CLIENT: return &m_settings.DoNotMailerMailto;
    case ID_TOOLS_LIMIT_NUMBER_OF_WINDOWS: return &m_settings.SetTabCount;
    case ID_TOOLS_SET_FAVORITES_FOLDER: return &m_settings.SetCopyedFolder;
    case ID_TOOLS_SHOW_EXTENDED_CONTEXT_MENU: return &m_settings.ShowPageMenu;
    default: return nullptr;
  }
}

void CMainFrame::OnQuickOption(UINT nID) {
  int* pSetting = QuickOptionSetting(nID);
  if (!pSetting) return;
  *pSetting = *pSetting ? 0 : 1;
  if (nID == ID_TOOLS_SHOW_EXTENDED_CONTEXT_MENU) {
    DWORD dwFlags = ROleControlSite::GetHostFlags();
    if (*pSetting)
      dwFlags |= DOCHOSTUIFLAG_DISABLE_HELP_MENU;
    else
      dwFlags &= ~static_cast<DWORD>(DOCHOSTUIFLAG_DISABLE_HELP_MENU);
    ROleControlSite::SetHostFlags(dwFlags);
  }
}

void CMainFrame::OnUpdateQuickOption(CCmdUI* pCmdUI) {
  int* pSetting = QuickOptionSetting(pCmdUI->m_nID);
  if (!pSetting) return;
  pCmdUI->SetCheck(*pSetting != 0);
  if (pCmdUI->m_nID == ID_TOOLS_ENABLE_SCRIPTS_AFTER_LOADED) pCmdUI->Enable(m_settings.EnableScript != 0);
}

void CMainFrame::OnUpdateIndicatorSecure(CCmdUI*) {
  CQuillmarView* pView = GetActiveTabView();
  int nIndex = pView ? static_cast<int>(pView->m_nSecureLockIcon) : 0;
  if (nIndex < 0) nIndex = 0;
  if (nIndex > 6) nIndex = 6;
  if (nIndex == m_nSecurePaneShown || !m_wndStatusBar.GetSafeHwnd()) return;
  m_nSecurePaneShown = nIndex;
  m_wndStatusBar.SetPaneIcon(11, m_hSecure[nIndex], RGB(255, 0, 255));
}

void CMainFrame::OnUpdateIndicatorPrivacy(CCmdUI*) {
  CQuillmarView* pView = GetActiveTabView();
  const int nIndex = (pView && pView->m_bPrivacyImpacted) ? 1 : 0;
  if (nIndex == m_nPrivacyPaneShown || !m_wndStatusBar.GetSafeHwnd()) return;
  m_nPrivacyPaneShown = nIndex;
  m_wndStatusBar.SetPaneIcon(10, m_hPrivacy[nIndex], RGB(255, 0, 255));
}

void CMainFrame::OnPrivacyPaneClick() {
  if (CQuillmarView* pView = GetActiveTabView()) pView->ShowPrivacyReport();
}
