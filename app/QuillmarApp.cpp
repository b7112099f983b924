// The application object: its message map and what other parts ask of it.
#include "app/QuillmarApp.h"
#include "browser/QuillmarView.h"
#include "frame/MainFrame.h"
#include "res/resource.h"

// Supplies the run-time class that GetQuillmarApp checks with IsKindOf before it casts.
IMPLEMENT_DYNAMIC(CQuillmarApp, CWinApp)

BEGIN_MESSAGE_MAP(CQuillmarApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, &CQuillmarApp::OnAppAbout)
  ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
  ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CQuillmarApp::CQuillmarApp() : CBCGWorkspace(TRUE) {}

CQuillmarApp::~CQuillmarApp() = default;

CMainFrame* CQuillmarApp::GetMainFrame() const {
  // m_pMainWnd is a plain CWnd pointer, so the class check must precede the static_cast.
  if (!m_pMainWnd || !m_pMainWnd->IsKindOf(RUNTIME_CLASS(CMainFrame))) return nullptr;
  return static_cast<CMainFrame*>(m_pMainWnd);
}

CQuillmarApp* GetQuillmarApp() {
  CWinApp* pApp = AfxGetApp();
  if (!pApp || !pApp->IsKindOf(RUNTIME_CLASS(CQuillmarApp))) return nullptr;
  return static_cast<CQuillmarApp*>(pApp);
}

SharedData* GetSharedData() {
  CQuillmarApp* pApp = GetQuillmarApp();
  // Ask again rather than keep the pointer: ExitInstance releases the block and nulls the member.
  return pApp ? pApp->m_pSharedData : nullptr;
}

CString GetActivePageURL() {
  // Tested first, so the active view is sought only while a main window is set. A user tool's
  // "{URL}" is expanded with the empty result otherwise.
  if (!AfxGetApp() || !AfxGetApp()->m_pMainWnd) return CString();
  CQuillmarView* pView = GetActiveBrowserView();
  if (!pView || !pView->m_pBrowserApp) return CString();
  return pView->GetLocationURL();
}
