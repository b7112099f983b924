// The application's exit, its idle time, the kit's state hook and the
// about box.
#include <bcgcontextmenu.h>

#include "app/AboutDlg.h"
#include "app/QuillmarApp.h"
#include "core/XMLSettings.h"
#include "res/resource.h"

int CQuillmarApp::ExitInstance() {
  // Only a complete start writes the kit's state, so a start that failed
  // or handed over never overwrites the running instance's file.
  if (!m_bStartupIncomplete) SaveKitSettings();
  // The last file of the exit is written: the folder's entries go to the
  // disk now.
  EndExitSaves();
  BCGCBCleanUp();
  // Each handle is let go only if this process holds it.
  ReleaseSharedData(m_pSharedData, m_hMapping);
  m_pSharedData = nullptr;
  m_hMapping = nullptr;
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
  if (!m_exitSaves) m_exitSaves.emplace();
}

void CQuillmarApp::EndExitSaves() { m_exitSaves.reset(); }

BOOL CQuillmarApp::OnIdle(LONG lCount) {
  // The main frame has no idle focus keeper yet: idle time is the
  // framework's alone.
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
