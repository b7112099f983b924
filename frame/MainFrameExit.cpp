// The main frame's exit: the questions, the saves, and the end of the DDE
// service, the timers and the hooks.
#include "core/Paths.h"
#include "core/QuillmarApp.h"
#include "core/SaveFile.h"
#include "core/StringResource.h"
#include "core/WindowUtil.h"
#include "frame/MainFrame.h"
#include "res/resource.h"

void CMainFrame::OnClose() {
  // Until the questions have passed, No leaves every list, setting and
  // window as it was.
  if (!ConfirmClose()) return;          // 1
  if (!SaveFavoritesForExit()) return;  // 2
  SaveStateForExit();                   // 3-11
  CBCGMDIFrameWnd::OnClose();  // 12: the kit records its state, then the window goes and the program ends
}

void CMainFrame::OnEndSession(BOOL bEnding) {
  // The system may end the process as soon as this returns: everything is
  // saved now, without questions, the kit's layout and docking state too
  // (the kit frame's close and the application's exit never come). A
  // session end that was cancelled changes nothing.
  if (bEnding) {
    SaveStateForExit();
    if (CQuillmarApp* pApp = GetQuillmarApp()) pApp->SaveKitStateForSessionEnd(this);
  }
  CBCGMDIFrameWnd::OnEndSession(bEnding);
}

void CMainFrame::SaveStateForExit() {
  // The lists and the settings reach the disk as one run of saves.
  CSaveFileGroup saves;
  // 3: the open pages become closed pages (RestoreLog off,
  // TerminateAddClosedURL on) with the closed-page lists.
  // 4: the clear-on-exit options (address and search history, closed
  // pages, cache, history, cookies) come with those lists and privacy.
  FreeTrayIconRecord();  // 5
  // 6: MaxChild and ExplorerPage are remembered, and full screen is left
  // with FullScreen kept on, with the tabs, the explorer bar and full screen.
  CloseCompanionPrograms(m_programs);  // 7
  CloseMarkwright();                   // 8
  SaveListFiles();                     // 9
  m_dropTargetAddress.Revoke();  // 10; the search edit's comes with it
  RemoveHooks();                 // 11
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
  // CMainFrame::SaveFavorites, and the question when it fails, come with
  // the favorites file.
  return TRUE;
}

void CMainFrame::FreeTrayIconRecord() {
  // The record removes its icon when it is shown. Nothing may use it after
  // this (WM_ACTIVATE comes while the window goes away).
  delete m_pTrayIcon;
  m_pTrayIcon = nullptr;
}

void CMainFrame::CloseMarkwright() {
  if (!m_settings.ShutdownPennwold || !IsMarkwrightRunning()) return;
  SharedData* pShared = GetSharedData();
  if (!pShared) return;
  SetSharedMainWindow(pShared, NULL);
  if (HWND hEditor = pShared->GetEditorWindow()) ::PostMessageA(hEditor, WM_CLOSE, 0, 0);
}

void CMainFrame::SaveListFiles() {
  // "History.ini", "LastWnd.ini", "Gesture.ini", "CloseURL.ini",
  // "Proxy.ini", "SecGroup.ini", "Search.ini" and "Snapshot.ini" are written
  // here, in this order, by their parts; the settings come last.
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

void CMainFrame::StopDdeService() {
  if (!m_dwDdeInstance) return;
  if (m_hszDdeService) {
    DdeNameService(m_dwDdeInstance, m_hszDdeService, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(m_dwDdeInstance, m_hszDdeService);
    m_hszDdeService = nullptr;
  }
  DdeUninitialize(m_dwDdeInstance);
  m_dwDdeInstance = 0;
}
