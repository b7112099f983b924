// CDocument: title, views, closing.
#include <afxwin.h>

#include <vector>

#include "base/internal/fixme.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument() {
  // Views that outlive the document (it was deleted by hand) must not
  // reach back into it.
  POSITION pos = GetFirstViewPosition();
  while (pos) GetNextView(pos)->m_pDocument = nullptr;
  m_viewList.RemoveAll();
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = lpszTitle;
  UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL) {
  m_strPathName = lpszPathName;
  // The title of a document with a path is the file's name.
  CString name = m_strPathName;
  const int slash = name.ReverseFind('\\');
  if (slash >= 0) name = name.Mid(slash + 1);
  SetTitle(name);
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
  return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::AddView(CView* pView) {
  if (!pView || pView->m_pDocument == this) return;
  if (pView->m_pDocument) pView->m_pDocument->RemoveView(pView);
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  if (!pView || pView->m_pDocument != this) return;
  if (POSITION pos = m_viewList.Find(pView)) m_viewList.RemoveAt(pos);
  pView->m_pDocument = nullptr;
  OnChangedViewList();  // may delete the document
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CView* view = GetNextView(pos);
    if (view != pSender) view->OnUpdate(pSender, lHint, pHint);
  }
}

void CDocument::OnChangedViewList() {
  if (m_viewList.IsEmpty() && m_bAutoDelete) {
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

namespace {

// The distinct frames of a document's views, in view order.
std::vector<CFrameWnd*> frames_of(const CDocument& doc) {
  std::vector<CFrameWnd*> frames;
  POSITION pos = doc.GetFirstViewPosition();
  while (pos) {
    CFrameWnd* frame = doc.GetNextView(pos)->GetParentFrame();
    if (!frame) continue;
    bool seen = false;
    for (CFrameWnd* f : frames) seen = seen || f == frame;
    if (!seen) frames.push_back(frame);
  }
  return frames;
}

}  // namespace

void CDocument::UpdateFrameCounts() {
  const std::vector<CFrameWnd*> frames = frames_of(*this);
  int number = frames.size() > 1 ? 1 : 0;
  for (CFrameWnd* frame : frames) {
    frame->m_nWindow = number;
    if (number) ++number;
    frame->OnUpdateFrameTitle(TRUE);
  }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
  POSITION pos = GetFirstViewPosition();
  while (pos) {
    CFrameWnd* frame = GetNextView(pos)->GetParentFrame();
    if (frame && frame != pFrame) return TRUE;  // another frame keeps showing it
  }
  return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  // FIXME: documents are not written to files; the changes are discarded.
  tw::detail::fixme("CDocument::SaveModified (saving a modified document)");
  return TRUE;
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR) {
  tw::detail::fixme("CDocument::OnOpenDocument (reading documents from files)");
  return FALSE;
}

void CDocument::OnCloseDocument() {
  // The frames' ends take the views off the list; meanwhile the document
  // must not close itself again when its last view goes.
  const BOOL auto_delete = m_bAutoDelete;
  m_bAutoDelete = FALSE;
  while (!m_viewList.IsEmpty()) {
    CView* view = static_cast<CView*>(m_viewList.GetHead());
    CFrameWnd* frame = view->GetParentFrame();
    if (frame) {
      PreCloseFrame(frame);
      frame->DestroyWindow();
    } else {
      view->DestroyWindow();
    }
    // A view whose window would not go is let go all the same.
    if (!m_viewList.IsEmpty() && m_viewList.GetHead() == view) RemoveView(view);
  }
  m_bAutoDelete = auto_delete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
