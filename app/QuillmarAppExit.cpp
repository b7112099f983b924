// The application's exit, its idle time, the kit's state hook and the
// about box.
#include <afxdisp.h>
#include <bcgcontextmenu.h>

#include "app/AboutDlg.h"
#include "app/QuillmarApp.h"
#include "frame/MainFrame.h"
#include "core/XMLSettings.h"
#include "res/resource.h"

int CQuillmarApp::ExitInstance() {
  // No other program reaches the automation classes of an ending run.
  COleObjectFactory::RevokeAll();
  // Only a complete start writes the kit's state, so a start that failed
  // or handed over never overwrites the running instance's file.
  if (!m_bStartupIncomplete) SaveKitSettings();
  // The last file of the exit is written; while the files reach the disk
  // the kit and the shared block are let go. Each handle is let go only if
  // this process holds it.
  BCGCBCleanUp();
  ReleaseSharedData(m_pSharedData, m_hMapping);
  m_pSharedData = nullptr;
  m_hMapping = nullptr;
  // Every file is in place and the folder's entries on the disk before the
  // mutex goes: a new start reads what this exit saved.
  EndExitSaves();
  if (m_hMutex) {
    ReleaseMutex(m_hMutex);
    CloseHandle(m_hMutex);
    m_hMutex = nullptr;
  }
  const int nCode = CWinApp::ExitInstance();
  return m_nExitCode ? m_nExitCode : nCode;
}

void CQuillmarApp::SaveKitStateForSessionEnd(CBCGMDIFrameWnd* pFrame) {
  OnClosingMainFrame(pFrame);
  if (!m_bStartupIncomplete) SaveKitSettings();
}

void CQuillmarApp::BeginExitSaves() {
  // Nothing reads the exit's files back before the run ends: their flushes
  // overlap.
  if (!m_exitSaves) m_exitSaves.emplace(TRUE);
}

void CQuillmarApp::EndExitSaves() {
  if (!m_exitSaves) return;
  // A file whose flush or move failed kept its old content; its save had
  // answered TRUE, so the user hears of it now.
  CString strFailed;
  if (!m_exitSaves->Finish(&strFailed)) {
    const DWORD dwError = GetLastError();
    CFileException e(CFileException::OsErrorToException(static_cast<LONG>(dwError)), static_cast<LONG>(dwError),
                     strFailed);
    e.ReportError();
  }
  m_exitSaves.reset();
}

BOOL CQuillmarApp::OnIdle(LONG lCount) {
  // Once each time the queue runs dry, the frame keeps the focus where
  // typing belongs.
  if (lCount == 0)
    if (CMainFrame* pFrame = GetMainFrame(); pFrame && pFrame->GetSafeHwnd()) pFrame->CheckFocusOnIdle();
  return CWinApp::OnIdle(lCount);
}

void CQuillmarApp::PreLoadState() {
  CBCGContextMenuManager* pManager = GetContextMenuManager();
  if (!pManager) return;
  pManager->AddMenu(IDS_TAB_MENU, IDR_TAB_MENU);
  pManager->AddMenu(IDS_PAGE_MENU, IDR_PAGE_MENU);
}

void CQuillmarApp::OnAppAbout() {
  CAboutDlg dlg;
  dlg.DoModal();
}
