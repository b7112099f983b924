// CFrameWnd with views and documents: making the view, the active view and
// its notices, the initial update, the title and closing.
#include <afxwin.h>
#include <afxpriv.h>

namespace {

CView* as_view(CWnd* wnd) {
  return wnd && wnd->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(wnd) : nullptr;
}

}  // namespace

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  CRuntimeClass* cls = pContext ? pContext->m_pNewViewClass : nullptr;
  if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CWnd))) return nullptr;
  auto* view = static_cast<CWnd*>(cls->CreateObject());
  if (!view) return nullptr;
  // A view that fails to be made deletes itself when its window goes; one
  // that never got a window is deleted here.
  if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext)) {
    if (!as_view(view)) delete view;
    return nullptr;
  }
  return view;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
  return TRUE;
}

void CFrameWnd::SetActiveViewWnd(CWnd* pViewNew, BOOL bNotify) {
  CWnd* old = m_pViewActive;
  if (pViewNew == old) return;
  // No view is active while the old one hears it lost activation.
  m_pViewActive = nullptr;
  if (bNotify)
    if (CView* v = as_view(old)) v->OnActivateView(FALSE, as_view(pViewNew), v);
  m_pViewActive = pViewNew;
  if (bNotify)
    if (CView* v = as_view(pViewNew)) v->OnActivateView(TRUE, v, as_view(old));
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* view = as_view(m_pViewActive);
  return view ? view->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  CView* view = nullptr;
  if (!m_pViewActive) {
    view = as_view(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    if (view) SetActiveView(view, FALSE);
  }
  if (bMakeVisible) {
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (view) view->OnActivateFrame(WA_INACTIVE, this);
    int show = -1;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) show = app->m_nCmdShow;
    ActivateFrame(show);
    if (view) view->OnActivateView(TRUE, view, view);
  }
  if (pDoc) pDoc->UpdateFrameCounts();
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  CDocument* doc = GetActiveDocument();
  if (bAddToTitle && doc)
    UpdateFrameTitleForDocument(doc->GetTitle());
  else
    UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::OnClose() {
  CDocument* doc = GetActiveDocument();
  if (doc && !doc->CanCloseFrame(this)) return;
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    if (!doc && !app->SaveAllModified()) return;
    app->HideApplication();
    app->CloseAllDocuments(FALSE);
    doc = nullptr;  // gone with the others
    // Closing the documents may have taken the main window with it.
    if (!app->m_pMainWnd) {
      AfxPostQuitMessage(0);
      return;
    }
  }
  // The last frame of its document closes the document, which destroys
  // the frame.
  if (doc && doc->m_bAutoDelete) {
    bool other_frame = false;
    POSITION pos = doc->GetFirstViewPosition();
    while (pos && !other_frame) other_frame = doc->GetNextView(pos)->GetParentFrame() != this;
    if (!other_frame) {
      doc->OnCloseDocument();
      return;
    }
    doc->PreCloseFrame(this);
  }
  // The main window's WM_NCDESTROY posts WM_QUIT.
  DestroyWindow();
}
