// The session lists of the main frame: the address and search histories
// ("History.ini"), the previous run's pages ("LastWnd.ini") with Restore
// Previous Session, and timer 5, which saves the favorites after a change
// and the open pages now and then.
#include <afxwait.h>

#include "browser/QuillmarView.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "favorites/SharedData.h"
#include "frame/MainFrame.h"
#include "frame/SessionFiles.h"
#include "res/resource.h"

namespace {

constexpr int kMessagePane = 0;
constexpr char kHistoryFile[] = "History.ini";
constexpr char kLastSessionFile[] = "LastWnd.ini";

// The countdown's value when no favorites change waits to be saved.
constexpr int kCountdownIdle = 99999;
// Ticks from a favorites change to its save, and between two looks at the
// open pages.
constexpr int kCountdownSave = 5;
constexpr int kSessionTicks = 10;

// A limit of 1 or more keeps the first entries; 0 or less keeps them all.
void KeepFirst(std::deque<CString>& queue, int nLimit) {
  if (nLimit >= 1 && static_cast<int>(queue.size()) > nLimit) queue.resize(static_cast<std::size_t>(nLimit));
}

}  // namespace

void CMainFrame::LoadHistory() {
  CIniTable table;
  LoadIniTableFile(GetUserPath() + kHistoryFile, table);
  ReadHistoryTable(table, m_searchHistory, m_urlHistory);
  KeepFirst(m_searchHistory, m_settings.SearchBarHistoryCount);
  KeepFirst(m_urlHistory, m_settings.AddressBarHistoryCount);
  FillSearchHistoryCombo();
  CComboBox& combo = m_wndAddressBar.GetCombo();
  if (!combo.GetSafeHwnd()) return;
  combo.ResetContent();
  if (m_settings.AddressBarHistoryCount < 1) return;
  for (const CString& strURL : m_urlHistory) combo.AddString(strURL);
}

void CMainFrame::SaveHistory() {
  CIniTable table;
  WriteHistoryTable(table, m_searchHistory, m_urlHistory);
  SaveIniTableFile(GetUserPath() + kHistoryFile, table);
}

void CMainFrame::LoadLastSession() {
  CIniTable table;
  LoadIniTableFile(GetUserPath() + kLastSessionFile, table);
  ReadLastSessionTable(table, m_lastSession);
}

void CMainFrame::SaveLastSession() {
  std::vector<CSessionPage> pages;
  const int nTabs = GetTabCount();
  for (int i = 0; i < nTabs; ++i) {
    CQuillmarView* pView = GetTabView(i);
    if (!pView) continue;
    CSessionPage page;
    page.strURL = pView->GetLocationURL();
    if (page.strURL.IsEmpty()) page.strURL = pView->m_strURL;
    page.nSecurity = static_cast<int>(pView->GetSecurityFlags(&page.nAutoRefresh));
    pages.push_back(page);
  }
  CIniTable table;
  WriteLastSessionTable(table, pages);
  SaveIniTableFile(GetUserPath() + kLastSessionFile, table);
}

void CMainFrame::RestoreLastSession(BOOL bSkipStartupPages) {
  m_settings.BatchOpen = 1;
  // Copies: opening a page may run code that changes the lists.
  const std::vector<CSessionPage> pages = m_lastSession;
  CStringArray startup;
  startup.Copy(m_settings.StartupURLList);
  for (const CSessionPage& page : pages) {
    if (bSkipStartupPages) {
      BOOL bStartupPage = FALSE;
      for (INT_PTR k = 0; k < startup.GetSize() && !bStartupPage; ++k) bStartupPage = startup[k] == page.strURL;
      if (bStartupPage) continue;
    }
    const SecurityRecord record = UnpackSessionSecurity(page.nSecurity, page.nAutoRefresh);
    // A page no tab takes is left out; the later ones still open, or they
    // would be lost when the session file is next written.
    OpenNewWindow(page.strURL, FALSE, nullptr, FALSE, nullptr, &record);
  }
  m_settings.BatchOpen = 0;
}

void CMainFrame::OnWindowRestorePreviousSession() { RestoreLastSession(FALSE); }

void CMainFrame::OnUpdateWindowRestorePreviousSession(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_lastSession.empty()); }

void CMainFrame::OnAutoSaveTimer() {
  if (m_settings.FavoriteAutoSave) {
    if (m_nFavoritesSaveCountdown < kCountdownSave) {
      ++m_nFavoritesSaveCountdown;
    } else if (m_nFavoritesSaveCountdown == kCountdownSave) {
      // While the favorites-editing tool runs the file is its to write.
      if (!IsMarkwrightRunning()) {
        const BOOL bPane = m_wndStatusBar.GetSafeHwnd() != nullptr;
        if (bPane) m_wndStatusBar.SetPaneText(kMessagePane, LoadStringResource(IDS_AUTO_SAVE_EXECUTING));
        BOOL bSaved = FALSE;
        {
          CWaitCursor wait;
          bSaved = SaveFavorites();
        }
        // A failed save says so; the countdown still goes idle, so that the
        // exit tries again and asks.
        if (bPane)
          m_wndStatusBar.SetPaneText(kMessagePane,
                                     LoadStringResource(bSaved ? IDS_AUTO_SAVE_FINISHED : IDS_AUTO_SAVE_FAILED));
      }
      m_nFavoritesSaveCountdown = kCountdownIdle + 1;
    }
  }
  if (m_nSessionTicks >= kSessionTicks) {
    if (m_bSessionChanged) SaveLastSession();
    m_bSessionChanged = FALSE;
    m_nSessionTicks = 0;
  }
  ++m_nSessionTicks;
}
