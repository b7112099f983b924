// The Security and Tools menus' privacy commands: Internet Options, the
// Internet zone's cookie switches and privacy levels, the engine switches,
// and the deletion of usage information (also run at exit).
#include <urlmon.h>
#include <wininet.h>

#include "browser/QuillmarView.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "core/UsageData.h"
#include "favorites/FavoriteNode.h"
#include "favorites/SharedData.h"
#include "frame/MainFrame.h"
#include "options/DeleteUsageDlg.h"
#include "res/resource.h"

namespace {

constexpr DWORD kInternetZone = 3;
constexpr int kCustomLevel = 101;  // PRIVACY_TEMPLATE_ADVANCED
constexpr TCHAR kPersonalInfo[] = _T("PersonalInfo");

// The privacy template of each Cookies IE6 item, by command.
int CookieLevelOf(UINT nID) {
  switch (nID) {
    case ID_SEC_COOKIES_BLOCK_ALL: return 0;
    case ID_SEC_COOKIES_HIGH: return 1;
    case ID_SEC_COOKIES_MEDIUM_HIGH: return 2;
    case ID_SEC_COOKIES_MEDIUM: return 3;
    case ID_SEC_COOKIES_LOW: return 4;
    case ID_SEC_COOKIES_ALLOW_ALL: return 5;
    default: return -1;
  }
}

// "wininet.dll"'s privacy functions, looked up for one use; both or
// neither (older systems lack them).
class CPrivacyFunctions {
 public:
  CPrivacyFunctions() {
    m_hModule = LoadLibraryA("wininet.dll");
    if (!m_hModule) return;
    m_pfnGet = reinterpret_cast<PFNPRIVACYGETZONEPREFERENCEW>(GetProcAddress(m_hModule, "PrivacyGetZonePreferenceW"));
    m_pfnSet = reinterpret_cast<PFNPRIVACYSETZONEPREFERENCEW>(GetProcAddress(m_hModule, "PrivacySetZonePreferenceW"));
  }
  ~CPrivacyFunctions() {
    if (m_hModule) FreeLibrary(m_hModule);
  }
  CPrivacyFunctions(const CPrivacyFunctions&) = delete;
  CPrivacyFunctions& operator=(const CPrivacyFunctions&) = delete;

  BOOL IsAvailable() const { return m_pfnGet && m_pfnSet; }
  // The Internet zone's first- and third-party templates; FALSE when
  // either cannot be read.
  BOOL GetTemplates(DWORD& dwFirst, DWORD& dwThird) const {
    return IsAvailable() && m_pfnGet(kInternetZone, PRIVACY_TYPE_FIRST_PARTY, &dwFirst, nullptr, nullptr) == 0 &&
           m_pfnGet(kInternetZone, PRIVACY_TYPE_THIRD_PARTY, &dwThird, nullptr, nullptr) == 0;
  }
  void SetTemplates(DWORD dwLevel) const {
    if (!IsAvailable()) return;
    m_pfnSet(kInternetZone, PRIVACY_TYPE_FIRST_PARTY, dwLevel, nullptr);
    m_pfnSet(kInternetZone, PRIVACY_TYPE_THIRD_PARTY, dwLevel, nullptr);
  }

 private:
  HMODULE m_hModule = nullptr;
  PFNPRIVACYGETZONEPREFERENCEW m_pfnGet = nullptr;
  PFNPRIVACYSETZONEPREFERENCEW m_pfnSet = nullptr;
};

void ToggleZonePolicy(DWORD dwAction) {
  SetZonePolicy(dwAction, IsZonePolicyDisallowed(dwAction) ? URLPOLICY_ALLOW : URLPOLICY_DISALLOW);
}

}  // namespace

// --- Internet Options -----------------------------------------------------------

void CMainFrame::OnInternetOptions() {
  if (GetTabCount() > 0) {
    // A tab without its control yet has no document: nothing happens.
    if (CQuillmarView* pView = GetActiveTabView()) pView->ExecWebBrowserCommand(3);
    return;
  }
  // The control panel by its full path in the system folder: a
  // "Control.exe" beside the program or in the current folder is never the
  // one started.
  TCHAR szSystem[MAX_PATH] = {};
  const UINT nLength = GetSystemDirectory(szSystem, MAX_PATH);
  if (nLength == 0 || nLength >= MAX_PATH) return;
  CString strProgram = szSystem;
  if (strProgram.Right(1) != _T("\\")) strProgram += _T("\\");
  strProgram += _T("Control.exe");
  RunProgram(strProgram, _T("\"") + strProgram + _T("\" /INETCPL.CPL"), SW_SHOWNORMAL);
}

// --- cookies ------------------------------------------------------------------------

void CMainFrame::OnEnableCookies() { ToggleZonePolicy(URLACTION_COOKIES); }

void CMainFrame::OnUpdateEnableCookies(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(IsZonePolicyDisallowed(URLACTION_COOKIES) ? 0 : 1);
}

void CMainFrame::OnSessionCookies() { ToggleZonePolicy(URLACTION_COOKIES_SESSION); }

void CMainFrame::OnUpdateSessionCookies(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(IsZonePolicyDisallowed(URLACTION_COOKIES_SESSION) ? 0 : 1);
}

void CMainFrame::OnCookieLevel(UINT nID) {
  const int nLevel = CookieLevelOf(nID);
  if (nLevel < 0) return;
  CPrivacyFunctions privacy;
  privacy.SetTemplates(static_cast<DWORD>(nLevel));
}

void CMainFrame::OnUpdateCookieLevel(CCmdUI* pCmdUI) {
  CPrivacyFunctions privacy;
  DWORD dwFirst = 0, dwThird = 0;
  const BOOL bKnown = privacy.GetTemplates(dwFirst, dwThird);
  if (pCmdUI->m_nID == ID_SEC_COOKIES_CUSTOM) {
    const BOOL bCustom = bKnown && (dwFirst == kCustomLevel || dwThird == kCustomLevel);
    pCmdUI->Enable(bCustom);
    pCmdUI->SetCheck(bCustom ? 1 : 0);
    return;
  }
  const int nLevel = CookieLevelOf(pCmdUI->m_nID);
  pCmdUI->SetCheck(bKnown && dwFirst == dwThird && dwFirst == static_cast<DWORD>(nLevel) ? 1 : 0);
}

// --- engine switches ----------------------------------------------------------------

int* CMainFrame::EngineSwitchSetting(UINT nID) {
  switch (nID) {
    case ID_SEC_CLOSE_ERROR_DIALOGS: return &m_settings.IgnoreDialog;
    case ID_SEC_NO_CACHE: return &m_settings.IgnoreCache;
    case ID_SEC_SILENT_MODE: return &m_settings.SuperSilentMode;
    default: return nullptr;
  }
}

void CMainFrame::OnEngineSwitch(UINT nID) {
  int* pSetting = EngineSwitchSetting(nID);
  if (!pSetting) return;
  *pSetting = *pSetting ? 0 : 1;
  // The active page fetches with or without the cache from now on.
  if (nID == ID_SEC_NO_CACHE)
    if (CQuillmarView* pView = GetActiveTabView()) pView->ApplySecurity();
}

void CMainFrame::OnUpdateEngineSwitch(CCmdUI* pCmdUI) {
  const int* pSetting = EngineSwitchSetting(pCmdUI->m_nID);
  pCmdUI->SetCheck(pSetting && *pSetting ? 1 : 0);
}

// --- Delete Usage Information -----------------------------------------------------

void CMainFrame::OnDeleteUsageInformation() {
  static const LPCTSTR kChoiceKeys[CDeleteUsageDlg::kItems] = {
      _T("AddressBar"), _T("SearchBar"), _T("ClosedURL"), _T("Temporary"),
      _T("History"),    _T("Cookies"),   _T("VisitCount")};
  CWinApp* pApp = AfxGetApp();
  CDeleteUsageDlg dlg(this);
  int* choices[CDeleteUsageDlg::kItems] = {&dlg.m_nAddressBar, &dlg.m_nSearchBar, &dlg.m_nClosedURL,
                                           &dlg.m_nTemporary,  &dlg.m_nHistory,   &dlg.m_nCookies,
                                           &dlg.m_nVisitCount};
  for (int i = 0; i < CDeleteUsageDlg::kItems; ++i)
    *choices[i] = pApp ? pApp->GetProfileInt(kPersonalInfo, kChoiceKeys[i], 0) : 0;
  if (dlg.DoModal() != IDOK) return;
  for (int i = 0; i < CDeleteUsageDlg::kItems; ++i)
    if (pApp) pApp->WriteProfileInt(kPersonalInfo, kChoiceKeys[i], *choices[i]);

  // The items not fully deleted, by their labels; an item that reports
  // itself (the URL history, the visit counts) only spoils the beep.
  CString strIncomplete;
  BOOL bComplete = TRUE;
  auto failed = [&](int nItem) {
    bComplete = FALSE;
    if (nItem < 0) return;
    if (!strIncomplete.IsEmpty()) strIncomplete += _T("\n");
    strIncomplete += dlg.m_strLabels[nItem];
  };
  // The histories' files are written at once: deleted is deleted on disk
  // too, whatever becomes of the program afterwards.
  if (dlg.m_nAddressBar) {
    m_urlHistory.clear();
    if (m_wndAddressBar.GetCombo().GetSafeHwnd()) m_wndAddressBar.GetCombo().ResetContent();
  }
  if (dlg.m_nSearchBar) {
    m_searchHistory.clear();
    FillSearchHistoryCombo();
  }
  if (dlg.m_nAddressBar || dlg.m_nSearchBar) SaveHistory();
  if (dlg.m_nClosedURL) {
    ClearClosedPages();
    SaveClosedPages();
  }
  if (dlg.m_nTemporary) {
    CWaitCursor wait;
    if (!DeleteCacheEntries()) failed(3);
  }
  if (dlg.m_nHistory) {
    CWaitCursor wait;
    if (!ClearIEHistoryOrReport()) failed(-1);
  }
  if (dlg.m_nCookies) {
    CWaitCursor wait;
    if (!DeleteCookieEntries()) failed(5);
  }
  if (dlg.m_nVisitCount) {
    // The favorites are the editing tool's while it runs: a reset here
    // would be lost when it writes them.
    if (IsMarkwrightRunning()) {
      MessageBox(LoadStringResource(IDS_FAVORITES_PENNWOLD_RUNNING), nullptr, MB_OK | MB_ICONWARNING);
      failed(-1);
    } else {
      CWaitCursor wait;
      ResetVisitCounts(m_favoritesRoot);
      ResetVisitCounts(m_linksRoot);
      SetFavoritesChanged();
    }
  }
  if (!strIncomplete.IsEmpty()) {
    CString strText;
    strText.Format(LoadStringResource(IDS_DELETE_USAGE_INCOMPLETE), static_cast<LPCTSTR>(strIncomplete));
    MessageBox(strText, nullptr, MB_OK | MB_ICONERROR);
  }
  if (bComplete) MessageBeep(1);
}

BOOL CMainFrame::ClearIEHistoryOrReport() {
  if (ClearIEHistory()) return TRUE;
  MessageBox(LoadStringResource(IDS_CLEAR_IE_HISTORY_FAILED), nullptr, MB_OK | MB_ICONERROR);
  return FALSE;
}

void CMainFrame::ClearEngineDataForExit() {
  if (m_settings.TerminateInternetTemporary) {
    CWaitCursor wait;
    DeleteCacheEntries();
  }
  if (m_settings.TerminateInternetHistory) {
    CWaitCursor wait;
    ClearIEHistoryOrReport();
  }
  if (m_settings.TerminateCookie) {
    CWaitCursor wait;
    DeleteCookieEntries();
  }
}
