#pragma once
// CView: a child window of a frame that shows a document.
//
// A view is made with new and created by its frame (CFrameWnd::CreateView,
// from the CCreateContext of the frame's creation); at WM_CREATE it joins
// the context's document. Its window's end deletes the object
// (PostNcDestroy), and the object's end takes it off the document's list.
//
// Life: WM_INITIALUPDATE (sent by the frame's initial update, or by whoever
// makes the frame) calls OnInitialUpdate, whose default is OnUpdate, whose
// default invalidates the view. WM_PAINT calls OnDraw with a paint DC.
//
// Activation: the frame tells its views when the active view changes
// (OnActivateView: the view losing activation first, then the one gaining
// it); an MDI child frame tells its active view when the child itself is
// activated or deactivated. A mouse click in a view makes it the frame's
// active view.
//
// Commands: the view's own map, then its document (and the document's
// template); the frame comes after.
#include <afxdoc.h>

class CDC;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }

  virtual void OnInitialUpdate();
  // bActivate: this view gains activation (pActivateView is this view),
  // else it loses it. Gaining, the view takes the focus when its top-level
  // window is active.
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
  // The frame is about to be shown or activated (nState WA_INACTIVE at the
  // initial update).
  virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  CView() = default;

  // pSender: the view that changed the document (NULL: the document).
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnPrepareDC(CDC* pDC);
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CDocument* m_pDocument = nullptr;  // not owned

  friend class CDocument;
};

// The style of a view made by CFrameWnd::CreateView.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)
