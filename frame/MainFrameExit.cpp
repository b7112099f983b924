// The main frame's exit: the questions, the saves, and the end of the DDE
// service, the timers and the hooks.
#include <afxdisp.h>

#include "browser/OleControlSite.h"
#include "core/HandOver.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/StringResource.h"
#include "core/WindowUtil.h"
#include "favorites/FavoritesFile.h"
#include "favorites/SharedData.h"
#include "frame/MainFrame.h"
#include "frame/MainFrameOwner.h"
#include "res/resource.h"

void CMainFrame::OnClose() {
  // A close that comes while a modal loop runs over the frame (a DDE exit
  // or a posted close served by a dialog's loop) would destroy the frame
  // under that loop's caller: it waits until the loop has ended.
  if (IsInModalLoop()) {
    m_bCloseWaiting = TRUE;
    return;
  }
  m_bCloseWaiting = FALSE;
  CMainFrameOwner* pOwner = GetMainFrameOwner();
  // Hidden while automation clients held objects, the frame asked and
  // saved everything then; it ends once the last object has gone.
  if (m_bHiddenForClients) {
    if (!AfxOleCanExitApp()) return;
    m_bHiddenForClients = FALSE;
    AfxOleSetUserCtrl(TRUE);
    CBCGMDIFrameWnd::OnClose();
    return;
  }
  // Until the questions have passed, No leaves every list, setting and
  // window as it was.
  if (!ConfirmClose()) return;
  if (!SaveFavoritesForExit()) return;
  // The settings, the lists, the kit's docking state and, at the
  // application's exit, the kit's layout are one run of saves.
  if (pOwner) pOwner->BeginExitSaves();
  SaveStateForExit();
  if (!AfxOleCanExitApp()) {
    // Clients of the automation object still hold objects: the window
    // hides and its pages close, and the program stays until the last
    // object goes (that release closes the frame again).
    HideForClients();
    if (pOwner) pOwner->EndExitSaves();
    return;
  }
  // The kit records its state, then the window goes and the program ends.
  // The frame object is gone with its window.
  const HWND hWnd = m_hWnd;
  CBCGMDIFrameWnd::OnClose();
  if (pOwner && ::IsWindow(hWnd)) pOwner->EndExitSaves();
}

void CMainFrame::HideForClients() {
  m_bHiddenForClients = TRUE;
  AfxOleSetUserCtrl(FALSE);
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return;
  pApp->HideApplication();
  pApp->CloseAllDocuments(FALSE);
}

BOOL CMainFrame::IsInModalLoop() const {
  // Dialogs and message boxes disable the frame they belong to for the
  // length of their loop.
  return !IsWindowEnabled() || m_nMenuLoops > 0;
}

void CMainFrame::RunWaitingClose() {
  if (!m_bCloseWaiting || IsInModalLoop()) return;
  m_bCloseWaiting = FALSE;
  PostMessage(WM_CLOSE);
}

void CMainFrame::OnEnable(BOOL bEnable) {
  Default();
  if (bEnable) RunWaitingClose();
}

LRESULT CMainFrame::OnEnterMenuLoop(WPARAM, LPARAM) {
  ++m_nMenuLoops;
  return Default();
}

LRESULT CMainFrame::OnExitMenuLoop(WPARAM, LPARAM) {
  if (m_nMenuLoops > 0) --m_nMenuLoops;
  const LRESULT r = Default();
  RunWaitingClose();
  return r;
}

void CMainFrame::OnEndSession(BOOL bEnding) {
  // The system may end the process as soon as this returns: everything is
  // saved now, without questions, the kit's layout and docking state too
  // (the kit frame's close and the application's exit never come). A
  // session end that was cancelled changes nothing.
  if (bEnding) {
    CSaveFileGroup saves;
    // The favorites as at a close, without its question: a failure leaves
    // the old file.
    if (!IsMarkwrightRunning()) SaveFavorites();
    SaveStateForExit();
    if (CMainFrameOwner* pOwner = GetMainFrameOwner()) pOwner->SaveKitStateForSessionEnd(this);
    // No destructor runs after a session end: the History panel's work
    // file goes now, as at an exit.
    m_wndExplorerBar.GetHistoryTree().DeleteWorkFile();
  }
  CBCGMDIFrameWnd::OnEndSession(bEnding);
}

void CMainFrame::SaveStateForExit() {
  // The lists and the settings reach the disk as one run of saves.
  CSaveFileGroup saves;
  // The open pages become closed pages and the lists the settings ask to
  // clear are emptied, once: a second run only writes again.
  if (!m_bExitListsDone) {
    RecordOpenPagesForExit();
    ClearListsForExit();
    ClearEngineDataForExit();
    m_bExitListsDone = TRUE;
  }
  FreeTrayIconRecord();
  // The next start shows the panel shown now.
  if (m_wndExplorerBar.GetSafeHwnd()) m_settings.ExplorerPage = m_wndExplorerBar.GetActivePanel();
  // The next start's tabs open maximised when the active one is now.
  if (CMDIChildWnd* pChild = MDIGetActive()) m_settings.MaxChild = (pChild->GetStyle() & WS_MAXIMIZE) ? 1 : 0;
  LeaveFullScreenForExit();
  CloseCompanionPrograms(m_programs);
  CloseMarkwright();
  SaveListFiles();
  m_dropTargetAddress.Revoke();
  m_dropTargetSearch.Revoke();
  m_dropTargetTabs.Revoke();
  RemoveHooks();
}

BOOL CMainFrame::ConfirmClose() {
  if (m_settings.AlertQuit &&
      MessageBox(LoadStringResource(IDS_ALERT_QUIT), nullptr, MB_YESNO | MB_ICONWARNING) == IDNO)
    return FALSE;
  if (m_settings.bAlertQuitDownloading && IsDownloadDialogOpen() &&
      MessageBox(LoadStringResource(IDS_ALERT_QUIT_DOWNLOADING), nullptr, MB_YESNO | MB_ICONWARNING) == IDNO)
    return FALSE;
  return TRUE;
}

namespace {

struct DownloadSearch {
  CString strTitle;     // a dialog titled exactly so
  CString strComplete;  // or whose title holds this
  BOOL bFound = FALSE;
};

BOOL CALLBACK FindDownloadDialog(HWND hWnd, LPARAM lParam) {
  auto* pSearch = reinterpret_cast<DownloadSearch*>(lParam);
  if (!IsOwnProcessWindow(hWnd) || !IsWindowClass(hWnd, _T("#32770"))) return TRUE;
  const CString strText = GetWindowTextString(hWnd);
  if (strText == pSearch->strTitle || (!pSearch->strComplete.IsEmpty() && strText.Find(pSearch->strComplete) >= 0)) {
    pSearch->bFound = TRUE;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL CMainFrame::IsDownloadDialogOpen() {
  DownloadSearch search;
  search.strTitle = LoadStringResource(IDS_DOWNLOAD_TITLE);
  search.strComplete = LoadStringResource(IDS_DOWNLOAD_COMPLETE);
  EnumWindows(&FindDownloadDialog, reinterpret_cast<LPARAM>(&search));
  return search.bFound;
}

BOOL CMainFrame::SaveFavoritesForExit() {
  // While the favorites-editing tool runs, the file is its to write.
  if (IsMarkwrightRunning()) return TRUE;
  if (SaveFavorites()) return TRUE;
  CString strText;
  strText.Format(LoadStringResource(IDS_FAVORITES_SAVE_FAILED_EXIT),
                 static_cast<LPCTSTR>(GetFavoritesFilePath(m_settings.FavoriteFile)));
  return MessageBox(strText, nullptr, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void CMainFrame::FreeTrayIconRecord() {
  // The record removes its icon when it is shown. Nothing may use it after
  // this (WM_ACTIVATE comes while the window goes away).
  delete m_pTrayIcon;
  m_pTrayIcon = nullptr;
}

void CMainFrame::CloseMarkwright() {
  if (!m_settings.ShutdownPennwold || !IsMarkwrightRunning()) return;
  CMainFrameOwner* pOwner = GetMainFrameOwner();
  SharedData* pShared = pOwner ? pOwner->GetSharedBlock() : nullptr;
  if (!pShared) return;
  SetSharedMainWindow(pShared, NULL);
  if (HWND hEditor = pShared->GetEditorWindow()) ::PostMessageA(hEditor, WM_CLOSE, 0, 0);
}

void CMainFrame::SaveListFiles() {
  // The lists in their order, the settings last.
  SaveHistory();
  SaveLastSession();
  SaveGestures();
  SaveClosedPages();
  SaveProxies();
  SaveSecurityGroups();
  SaveSearchEngines();
  SaveSnapshots();
  m_settings.Save();
}

void CMainFrame::RemoveHooks() {
  // The message hook first, then the mouse hook.
  if (s_hMessageHook) UnhookWindowsHookEx(s_hMessageHook);
  s_hMessageHook = nullptr;
  if (s_hMouseHook) UnhookWindowsHookEx(s_hMouseHook);
  s_hMouseHook = nullptr;
}

void CMainFrame::OnDestroy() {
  // The selection-source file of the page commands.
  DeleteFile(GetUserPath() + _T("_SelSrc.txt"));
  StopDdeService();
  // Script errors are kept again until an output bar takes them.
  ROleControlSite::SetOutputLineSink(nullptr);
  RemoveProp(TARNWICK_WINDOW_PROPERTY);
  // Timer 2, when armed, ends with the window.
  KillTimer(TIMER_EXPLORER_BAR);
  KillTimer(TIMER_AUTOSAVE);
  KillTimer(TIMER_CLIPBOARD);
  KillTimer(TIMER_PROGRESS);
  KillTimer(TIMER_THROBBER);
  // A frame destroyed without closing (a failed start, the end of a
  // session) lets go of its record and its hooks here.
  FreeTrayIconRecord();
  RemoveHooks();
  CBCGMDIFrameWnd::OnDestroy();
}
