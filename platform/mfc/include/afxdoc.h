#pragma once
// Documents and document templates.
//
// A document (CDocument) holds the data that one or more views show. It
// keeps the list of its views; a view joins it when the view is created
// with a context that names the document (CCreateContext::m_pCurrentDoc)
// and leaves it when the view is destroyed. A document with m_bAutoDelete
// (the default) closes itself (OnCloseDocument) when its last view goes,
// and is then deleted.
//
// A template (CDocTemplate) makes documents and their frames and views of
// three runtime classes and owns the resources they share: the menu and
// accelerators of its resource id, shown by the MDI frame while one of its
// frames is active. The application owns its templates (AddDocTemplate);
// a template lists the documents it made, and a document leaves that list
// when it is deleted.
//
// The command route reaches a document after its view and before the view's
// frame (CView::OnCmdMsg); the document passes what it does not handle to
// its template.
//
// Documents are not read from or written to files: OnOpenDocument and
// saving a modified document announce themselves as gaps.
#include <afxframe.h>
#include <afxcoll.h>

class CView;
class CDocTemplate;

// What a frame needs to make its view for a document (LoadFrame,
// OnCreateClient, CreateView). The pointers are not owned.
struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;  // the view to make (NULL: none)
  CDocument* m_pCurrentDoc = nullptr;        // the document the new view joins
  CDocTemplate* m_pNewDocTemplate = nullptr; // the template whose menu the frame shares
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;      // the frame the new one is made beside
};

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  // Sets the title and updates the title of every frame that shows the
  // document.
  virtual void SetTitle(LPCTSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  // The views, in the order they joined.
  virtual POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
  virtual CView* GetNextView(POSITION& rPosition) const;
  // A view joins or leaves; the document is told (OnChangedViewList).
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  // OnUpdate of every view except pSender (may be NULL), in view order.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
  // After a view joined or left: with no view left and m_bAutoDelete, the
  // document closes (and is deleted); else the frames' titles are updated.
  virtual void OnChangedViewList();
  // Numbers the frames that show the document (":1", ":2" when there are
  // several) and updates their titles.
  virtual void UpdateFrameCounts();

  // Whether pFrame may close: TRUE when another frame shows the document,
  // else SaveModified.
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  // Called before a frame that shows the document is destroyed.
  virtual void PreCloseFrame(CFrameWnd* pFrame);
  // TRUE when the document may be discarded. Documents are never saved to
  // files: an unmodified one is discarded at once; a modified one is
  // discarded too, after announcing the gap.
  virtual BOOL SaveModified();

  // A new, empty document: DeleteContents, not modified. FALSE fails the
  // creation.
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  // Destroys every frame that shows the document (PreCloseFrame first),
  // then DeleteContents; with m_bAutoDelete the document is deleted: the
  // caller must not use it afterwards.
  virtual void OnCloseDocument();
  virtual void DeleteContents();

  // The document's own map, then its template's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  BOOL m_bAutoDelete = TRUE;

 protected:
  CDocument() = default;

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;  // set by the template that lists it
  CPtrList m_viewList;                     // CView*, not owned
  BOOL m_bModified = FALSE;

  friend class CDocTemplate;
};

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)

 public:
  // The "\n"-separated parts of the string nIDResource.
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

  ~CDocTemplate() override;

  // Loads the string of the resource id (and, in derived templates, the
  // shared menu and accelerators). Called once by AddDocTemplate.
  virtual void LoadTemplate();

  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
  // The template lists the document and becomes its template.
  virtual void AddDocument(CDocument* pDoc);
  // The document leaves the list (it is not deleted).
  virtual void RemoveDocument(CDocument* pDoc);
  virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;

  // A new document of the document class, listed by the template; NULL when
  // the class cannot be made.
  virtual CDocument* CreateNewDocument();
  // A new frame of the frame class, loaded from the resource id with a
  // view of the view class joined to pDoc; pOther is the frame it is made
  // beside (may be NULL). The frame is not made visible. NULL on failure
  // (the frame has deleted itself).
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  // The frame's InitialUpdateFrame.
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

  virtual BOOL SaveAllModified();
  // OnCloseDocument of every listed document.
  virtual void CloseAllDocuments(BOOL bEndSession);
  // lpszPathName NULL: a new untitled document in a new frame (NULL when
  // any step fails; what was made is undone). A path: documents are not
  // read from files (NULL, announced).
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;

 protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
};

// Any number of documents, each in its own MDI child frame, sharing the
// template's menu and accelerators (loaded from the resource id; owned by
// the template).
class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)

 public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                    CRuntimeClass* pViewClass);
  // Documents still listed that no view shows are deleted; others are only
  // unlisted.
  ~CMultiDocTemplate() override;

  void LoadTemplate() override;
  POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
  CDocument* GetNextDoc(POSITION& rPos) const override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  // The document name of the resource string (else "Untitled") followed by
  // the number of the new untitled document: "Page1", "Page2"...
  void SetDefaultTitle(CDocument* pDocument) override;

  HMENU m_hMenuShared = nullptr;
  HACCEL m_hAccelTable = nullptr;

 protected:
  CPtrList m_docList;  // CDocument*, not owned
  UINT m_nUntitledCount = 0;
};

// The application's templates (CWinApp::AddDocTemplate), owned and deleted
// with the application.
class CDocManager {
 public:
  CDocManager() = default;
  ~CDocManager();
  CDocManager(const CDocManager&) = delete;
  CDocManager& operator=(const CDocManager&) = delete;

  void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);
  // With one template its new document; with none or several, NULL (the
  // choice of a template is not offered; announced).
  CDocument* OnFileNew();
  INT_PTR GetDocumentCount() const;

 private:
  CPtrList m_templateList;
};
