// The making of one tab: document, child frame and view from the one
// document template.
#include "app/QuillmarApp.h"
#include "browser/ChildFrame.h"
#include "browser/QuillmarDoc.h"
#include "browser/QuillmarView.h"
#include "frame/MainFrame.h"

CQuillmarView* CQuillmarApp::CreateNewTab(LPCTSTR /*lpszURL*/, BOOL bActivate, CQuillmarView* pOpener) {
  CMainFrame* pMainFrame = GetMainFrame();
  POSITION pos = GetFirstDocTemplatePosition();
  CDocTemplate* pTemplate = pos ? GetNextDocTemplate(pos) : nullptr;
  if (!pMainFrame || !pTemplate) return nullptr;

  CDocument* pDocument = pTemplate->CreateNewDocument();
  if (!pDocument) return nullptr;
  // A frame that fails half-made must not close the document under us.
  const BOOL bAutoDelete = pDocument->m_bAutoDelete;
  pDocument->m_bAutoDelete = FALSE;
  CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pMainFrame);
  pDocument->m_bAutoDelete = bAutoDelete;
  if (!pFrame) {
    delete pDocument;  // it leaves the template with it
    return nullptr;
  }
  // The frame is made hidden: showing it would activate it.
  pTemplate->InitialUpdateFrame(pFrame, pDocument, FALSE);
  CView* pActive = pFrame->GetActiveView();
  if (!pActive || !pActive->IsKindOf(RUNTIME_CLASS(CQuillmarView))) {
    pFrame->DestroyWindow();  // the document goes with its frame
    return nullptr;
  }
  auto* pView = static_cast<CQuillmarView*>(pActive);
  pView->SetOpener(pOpener);
  for (POSITION v = pDocument->GetFirstViewPosition(); v;) pDocument->GetNextView(v)->OnInitialUpdate();
  pFrame->ShowWindow(SW_SHOWNA);
  pMainFrame->GetTabbedClient().UpdateTabs(bActivate);
  if (bActivate) pMainFrame->OnViewActivated(pView, bActivate);
  return pView;
}
