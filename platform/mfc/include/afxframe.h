#pragma once
// CFrameWnd: a top-level frame with a menu, an accelerator table, a title,
// control bars laid out around one client pane, and the command route of
// the framework: the active view first, then the frame's own map, then the
// application.
//
// Menus: when a popup of the frame's menu opens (WM_INITMENUPOPUP), every
// item runs the update pass on that route. With m_bAutoMenuEnable (the
// default) an item whose command has no handler on the route and no update
// handler that set its state is disabled; items that open a submenu and
// system commands are never disabled that way. A handler may add or remove
// items of the popup during the pass.
//
// Closing (WM_CLOSE, OnClose): the active document may refuse
// (CanCloseFrame). The main window of the application asks the application
// to save its documents (SaveAllModified; FALSE keeps the window), hides
// itself, closes every document and is destroyed; its WM_NCDESTROY posts
// WM_QUIT with 0. Another frame that is the last one showing its document
// closes the document (OnCloseDocument, which destroys the frame); else it
// is simply destroyed. PostNcDestroy deletes the object: frames are made
// with new.
#include <afxwnd.h>
#include <afxres.h>

class CView;
class CDocument;
class CControlBar;

// Frame styles (the low word of the window style).
#define FWS_ADDTOTITLE 0x00008000L   // the title shows the active document's name
#define FWS_PREFIXTITLE 0x00004000L  // "document - title" rather than "title - document"
#define FWS_SNAPTOBARS 0x00002000L

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  static const CRect rectDefault;  // CW_USEDEFAULT position and size

  CFrameWnd() = default;
  ~CFrameWnd() override;

  // Creates the frame from the resources of nIDResource: its title (the
  // first "\n"-separated part of that string), its menu (required) and its
  // accelerator table (optional); then sends WM_INITIALUPDATE to the
  // descendants when no context is given. When LoadFrame or Create fails
  // the object has deleted itself (PostNcDestroy).
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  // lpszMenuName: a menu resource loaded for the frame (NULL: none). It
  // takes the place of CWnd's Create of a child window.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                      DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

  BOOL m_bAutoMenuEnable = TRUE;
  CString m_strTitle;
  HMENU m_hMenuDefault = nullptr;   // the menu the frame was made with (owned)
  HACCEL m_hAccelTable = nullptr;   // loaded resources live with the process

  void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
  CString GetTitle() const { return m_strTitle; }
  // With FWS_ADDTOTITLE: the window text becomes the title, joined with the
  // active document's title when there is one and bAddToTitle is set.
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
  // Done at the next idle time (WM_IDLEUPDATECMDUI).
  void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
  void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0); }
  // Lays the control bars out and gives the client pane (AFX_IDW_PANE_FIRST)
  // the rest of the client area.
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  virtual void ActivateFrame(int nCmdShow = -1);
  virtual CFrameWnd* GetActiveFrame() { return this; }

  // Control bars (afxbar.h). EnableDocking makes the dock bars of the sides
  // in dwDockStyle (CBRS_ALIGN_ bits). DockControlBar docks pBar at the dock
  // bar nDockBarID, or (0) at the side its alignment names, else the first
  // side both allow (top, bottom, left, right); nothing when none does.
  void EnableDocking(DWORD dwDockStyle);
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  // Shows or hides the bar and lays the frame out (now, or at idle time);
  // a floating bar's window is shown or hidden with it.
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  // Floats the bar in a window of its own whose top left corner is at
  // point (screen), aligned as dwStyle's CBRS_ALIGN_ bit says (afxbar.h).
  void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle);
  // The bar with that window id among the frame's descendants, or NULL.
  CControlBar* GetControlBar(UINT nID);
  // The state of the bars the frame lays out (its own children and those of
  // its dock bars, with an id): visibility, dock bar and size, through the
  // application's profile functions in the sections "<profile>-Summary"
  // (Bars=count) and "<profile>-Bar<n>" (BarID, Visible, Docking, CX, CY).
  // Loading matches bars by id, skips what it cannot read or use (unknown
  // ids, sides the bar may not dock at, damaged numbers) and lays out.
  void SaveBarState(LPCTSTR lpszProfileName) const;
  void LoadBarState(LPCTSTR lpszProfileName);
  virtual HACCEL GetDefaultAccelerator();
  BOOL LoadAccelTable(LPCTSTR lpszResourceName);
  // The window that shows the status texts (the status bar), or NULL.
  virtual CWnd* GetMessageBar();
  // The prompt of a command: its string's text before the first "\n".
  virtual void GetMessageString(UINT nID, CString& rMessage) const;

  // The active view, which gets commands and the focus first. The view
  // classes are declared elsewhere: these are compiled where the caller
  // knows them.
  template <class V = CView>
  V* GetActiveView() const {
    return static_cast<V*>(m_pViewActive);
  }
  template <class V = CView>
  void SetActiveView(V* pViewNew, BOOL bNotify = TRUE) {
    SetActiveViewWnd(pViewNew, bNotify);
  }
  // The active view's document, or NULL.
  virtual CDocument* GetActiveDocument();
  // A view of pContext->m_pNewViewClass as the child nID of the frame,
  // joined to pContext->m_pCurrentDoc. NULL when it cannot be made.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  // After the frame is made for pDoc: the view AFX_IDW_PANE_FIRST becomes
  // the active view when there is none (without notices). With
  // bMakeVisible the views get WM_INITIALUPDATE, the frame is activated
  // (ActivateFrame) and the view is told it is active; without, nothing is
  // shown and no initial update is sent. The title is updated either way.
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  // The frame's number among the frames of its document (0: the only one).
  int m_nWindow = 0;

  BOOL IsFrameWnd() const override { return TRUE; }
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
  // The active view's route, then this frame's own map (no application).
  BOOL RouteToViewAndFrame(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
  UINT m_nIdleFlags = 0;
  CWnd* m_pViewActive = nullptr;
  UINT m_nIDLastMessage = 0;  // the string the message bar shows

  // With bNotify the views are told (CView::OnActivateView): the old one
  // losing activation first (no view is active meanwhile), then the new one.
  // Windows that are not views are made active without notices.
  virtual void SetActiveViewWnd(CWnd* pViewNew, BOOL bNotify);
  // Makes the client pane: the context's view (CreateView) when it names a
  // view class. FALSE fails the creation.
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
