// CQuillmarView: the tab's Security menu commands (the seven switches) and
// its automatic refresh (the period commands and the view's one-second
// countdown).
#include "browser/QuillmarView.h"

#include "browser/TabHost.h"
#include "core/Settings.h"
#include "res/resource.h"

namespace {

struct PeriodChoice {
  UINT nID;
  int nSeconds;  // the period the command sets
  int nUpTo;     // the periods its check mark covers, from the one before
};

// In rising order; the last one also covers every longer period.
constexpr PeriodChoice kPeriods[] = {
    {ID_VIEW_AUTO_REFRESH_NEVER, 0, 0}, {ID_VIEW_AUTO_REFRESH_15, 15, 15},    {ID_VIEW_AUTO_REFRESH_30, 30, 30},
    {ID_VIEW_AUTO_REFRESH_60, 60, 60},  {ID_VIEW_AUTO_REFRESH_120, 120, 120}, {ID_VIEW_AUTO_REFRESH_300, 300, 0},
};

}  // namespace

BOOL* CQuillmarView::SwitchOfCommand(UINT nID) {
  switch (nID) {
    case ID_SEC_TAB_ENABLE_JAVASCRIPT: return &m_bJavaScript;
    case ID_SEC_TAB_ENABLE_JAVA: return &m_bJava;
    case ID_SEC_TAB_ENABLE_ACTIVEX: return &m_bRunActiveX;
    case ID_SEC_TAB_ENABLE_ACTIVEX_DOWNLOAD: return &m_bDownloadActiveX;
    case ID_SEC_TAB_LOAD_IMAGES: return &m_bPicture;
    case ID_SEC_TAB_PLAY_SOUNDS: return &m_bSound;
    case ID_SEC_TAB_PLAY_VIDEOS: return &m_bVideo;
    default: return nullptr;
  }
}

void CQuillmarView::OnSecuritySwitch(UINT nID) {
  BOOL* pSwitch = SwitchOfCommand(nID);
  if (!pSwitch) return;
  *pSwitch = *pSwitch ? FALSE : TRUE;
  ApplySecurity();
}

void CQuillmarView::OnUpdateSecuritySwitch(CCmdUI* pCmdUI) {
  BOOL* pSwitch = SwitchOfCommand(pCmdUI->m_nID);
  pCmdUI->SetCheck(pSwitch && *pSwitch ? 1 : 0);
}

int CQuillmarView::AutoRefreshPeriodOf(UINT nID) {
  for (const PeriodChoice& choice : kPeriods)
    if (choice.nID == nID) return choice.nSeconds;
  return 0;
}

UINT CQuillmarView::AutoRefreshCommandOf(int nSeconds) {
  if (nSeconds <= 0) return ID_VIEW_AUTO_REFRESH_NEVER;
  for (const PeriodChoice& choice : kPeriods)
    if (choice.nUpTo > 0 && nSeconds <= choice.nUpTo) return choice.nID;
  return ID_VIEW_AUTO_REFRESH_300;
}

void CQuillmarView::SetAutoRefresh(int nSeconds) {
  m_nAutoRefresh = nSeconds;
  m_nAutoRefreshCount = 0;
}

void CQuillmarView::OnAutoRefreshPeriod(UINT nID) { SetAutoRefresh(AutoRefreshPeriodOf(nID)); }

void CQuillmarView::OnUpdateAutoRefreshPeriod(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(AutoRefreshCommandOf(m_nAutoRefresh) == pCmdUI->m_nID ? 1 : 0);
}

BOOL CQuillmarView::IsAutoRefreshHeld() const {
  if (!g_pSettings) return FALSE;
  if (g_pSettings->NoAutoRefresh) return TRUE;
  if (g_pSettings->ActiveNoAutoRefresh && IsActiveTab()) return TRUE;
  if (g_pSettings->OfflineNoAutoRefresh)
    if (CTabHost* pHost = GetTabHost(); pHost && pHost->IsOffline(FALSE)) return TRUE;
  return FALSE;
}

void CQuillmarView::OnAutoRefreshTick() {
  if (m_nAutoRefresh <= 0) return;
  // The count goes on while a refresh is held back, so the page refreshes
  // again on its period once it is no longer held.
  if (m_nAutoRefreshCount >= m_nAutoRefresh) {
    if (!IsAutoRefreshHeld() && m_pBrowserApp) Refresh();
    m_nAutoRefreshCount = 0;
  }
  ++m_nAutoRefreshCount;
}
