// CDocTemplate and CMultiDocTemplate: making documents with their frames
// and views, and the list of a template's documents.
#include <afxwin.h>

#include <vector>

#include "base/internal/fixme.h"

// Builds a document together with its frame and view from three runtime classes, and keeps track
// of which documents belong to which template. CDocManager::OnFileNew leads to OpenDocumentFile,
// which creates the document, then the frame, then sets the title, calls OnNewDocument and finally
// lets the frame do its first update. Membership is held twice, in the template's m_docList and in
// the document's m_pDocTemplate, and AddDocument and RemoveDocument change both. CDocManager owns
// the templates and passes the save and close requests on to each of them.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
  // Loads only while the string is empty, so a repeated call keeps what is there.
  if (m_strDocStrings.IsEmpty()) m_strDocStrings.LoadString(m_nIDResource);
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
  if (pDoc) pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  // A document that has since moved to another template keeps its new link.
  if (pDoc && pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

// Skips `index` line ends, then takes the text up to the next one. For "A\nB\nC" and index 1,
// start becomes 2 and end 3, which gives "B". The last part needs no closing line end. A part that
// is present but empty returns TRUE with an empty string; a missing part returns FALSE.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
  // windowTitle\ndocName\nfileNewName\n...: the part at `index`.
  rString.Empty();
  int start = 0;
  for (int i = 0; i < static_cast<int>(index); ++i) {
    const int nl = m_strDocStrings.Find('\n', start);
    if (nl < 0) return FALSE;
    start = nl + 1;
  }
  const int end = m_strDocStrings.Find('\n', start);
  rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
  return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument() {
  // CreateObject gives a plain CObject, so the class is checked first; the static_cast below is
  // valid only for a CDocument.
  if (!m_pDocClass || !m_pDocClass->IsDerivedFrom(RUNTIME_CLASS(CDocument))) return nullptr;
  auto* doc = static_cast<CDocument*>(m_pDocClass->CreateObject());
  if (!doc) return nullptr;
  AddDocument(doc);
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  if (!m_pFrameClass || !m_pFrameClass->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd))) return nullptr;
  // The context lives on the stack and serves only while LoadFrame runs. It reaches the new view
  // as its creation parameter, and CView::OnCreate uses m_pCurrentDoc to join the document's
  // views.
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  auto* frame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
  if (!frame) return nullptr;
  // Not visible yet: InitialUpdateFrame shows it, or the caller does.
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
    return nullptr;  // it deleted itself
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  if (pFrame) pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Stops at the first document that refuses; those before it have already been asked and may be
// saved. A template without documents returns TRUE.
BOOL CDocTemplate::SaveAllModified() {
  POSITION pos = GetFirstDocPosition();
  while (pos)
    if (!GetNextDoc(pos)->SaveModified()) return FALSE;
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  // Closing one document may close others: take the list first and close
  // only those still listed.
  std::vector<CDocument*> docs;
  POSITION pos = GetFirstDocPosition();
  while (pos) docs.push_back(GetNextDoc(pos));
  for (CDocument* doc : docs) {
    bool listed = false;
    // Compares addresses only, since `doc` may already be deleted; it is used as an object only
    // after it was found in the list.
    for (POSITION p = GetFirstDocPosition(); p && !listed;) listed = GetNextDoc(p) == doc;
    if (listed) doc->OnCloseDocument();
  }
}

// --- CMultiDocTemplate ---------------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
  m_hMenuShared = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
  m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
}

CMultiDocTemplate::~CMultiDocTemplate() {
  // Each document leaves the list and loses its link to this template before it may be deleted.
  // One that still has a view is left alive, without a template.
  while (!m_docList.IsEmpty()) {
    auto* doc = static_cast<CDocument*>(m_docList.RemoveHead());
    CDocTemplate::RemoveDocument(doc);
    if (!doc->GetFirstViewPosition()) delete doc;
  }
  if (m_hMenuShared && ::IsMenu(m_hMenuShared)) ::DestroyMenu(m_hMenuShared);
}

void CMultiDocTemplate::LoadTemplate() { CDocTemplate::LoadTemplate(); }

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
  return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
  // A document is listed once, however often it is added.
  if (!pDoc || m_docList.Find(pDoc)) return;
  // The old template must let go first: its RemoveDocument clears m_pDocTemplate only while that
  // still points to it.
  if (pDoc->GetDocTemplate()) pDoc->GetDocTemplate()->RemoveDocument(pDoc);
  m_docList.AddTail(pDoc);
  CDocTemplate::AddDocument(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
  if (POSITION pos = m_docList.Find(pDoc)) m_docList.RemoveAt(pos);
  CDocTemplate::RemoveDocument(pDoc);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString name;
  if (!GetDocString(name, docName) || name.IsEmpty()) name = "Untitled";
  CString title;
  // The number is one above the count of documents made so far: with the count at 2 and the name
  // "Doc" the title is "Doc3".
  title.Format("%s%u", static_cast<LPCTSTR>(name), m_nUntitledCount + 1);
  pDocument->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  if (lpszPathName) {
    tw::detail::fixme("CMultiDocTemplate::OpenDocumentFile (documents from files)");
    return nullptr;
  }
  CDocument* doc = CreateNewDocument();
  if (!doc) return nullptr;
  // The frame does not close the document while it is being made.
  const BOOL auto_delete = doc->m_bAutoDelete;
  doc->m_bAutoDelete = FALSE;
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  doc->m_bAutoDelete = auto_delete;
  if (!frame) {
    // With auto-delete off, losing its views did not delete the document, so it still has to be
    // deleted here.
    delete doc;
    return nullptr;
  }
  SetDefaultTitle(doc);
  if (!doc->OnNewDocument()) {
    frame->DestroyWindow();  // the document goes with its last view
    return nullptr;
  }
  // Counted only after OnNewDocument has succeeded, so a failed attempt leaves its number to the
  // next document.
  ++m_nUntitledCount;
  InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}

// --- the application's templates -----------------------------------------------------------

CDocManager::~CDocManager() {
  while (!m_templateList.IsEmpty()) delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
  // The destructor deletes each listed template, so one listed twice would be deleted twice. Once
  // added, a template must be on the heap and belongs to the manager.
  if (!pTemplate || m_templateList.Find(pTemplate)) return;
  pTemplate->LoadTemplate();
  m_templateList.AddTail(pTemplate);
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const {
  return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

BOOL CDocManager::SaveAllModified() {
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos)
    if (!GetNextDocTemplate(pos)->SaveAllModified()) return FALSE;
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

CDocument* CDocManager::OnFileNew() {
  if (m_templateList.IsEmpty()) return nullptr;
  if (m_templateList.GetCount() > 1) {
    tw::detail::fixme("CDocManager::OnFileNew (choosing among several templates)");
    return nullptr;
  }
  // A null path asks for a new, empty document.
  return static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

INT_PTR CDocManager::GetDocumentCount() const {
  INT_PTR count = 0;
  POSITION pos = GetFirstDocTemplatePosition();
  while (pos) {
    CDocTemplate* t = GetNextDocTemplate(pos);
    for (POSITION p = t->GetFirstDocPosition(); p; t->GetNextDoc(p)) ++count;
  }
  return count;
}
