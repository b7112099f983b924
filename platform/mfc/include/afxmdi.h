#pragma once
// MDI: the "MDIClient" window class with its messages, the default
// procedures of MDI frames and children, and the framework's CMDIFrameWnd
// and CMDIChildWnd.
//
// The MDI client (a child of the frame, made from a CLIENTCREATESTRUCT)
// holds the child windows (WS_EX_MDICHILD, ids from idFirstChild on).
// Exactly one child is active while there are children: WM_MDIACTIVATE is
// sent to the child losing activation and then to the one gaining it
// (wParam: the one losing, lParam: the one gaining), and the gaining one
// gets the focus when the focus was inside the frame. When the active child
// is maximised, the child activated or created next is maximised instead.
// Destroying the active child activates the next one in Z order; the last
// one gets WM_MDIACTIVATE(itself, NULL) and no child is active after.
//
// Menus: WM_MDISETMENU puts the frame menu on the frame and returns the one
// before; the frame calls DrawMenuBar. CMDIFrameWnd shows its own menu while
// no child is active and the active child's shared menu otherwise.
//
// Command route of the MDI frame: the active child frame's route first
// (its active view, that view's document and template, the child frame's
// own map), then the MDI frame's own map, then the application. A command
// sent to a child frame itself goes its view, document, the child and the
// application.
//
// Documents: a child made by a template (LoadFrame with a context) shares
// the template's menu and accelerators, and its view is made from the
// context. While it is active the MDI frame shows the template's menu
// (through the kit frame's menu bar when it has one) and the frame's title
// names the active document; the child's own title is the document's title
// (with ":n" when several frames show the document).
#include <afxframe.h>

// --- the platform's MDI calls --------------------------------------------------------

struct CLIENTCREATESTRUCT {
  HANDLE hWindowMenu;  // the frame's "Window" popup (may be NULL)
  UINT idFirstChild;
};
typedef CLIENTCREATESTRUCT* LPCLIENTCREATESTRUCT;

struct MDICREATESTRUCTA {
  LPCSTR szClass;
  LPCSTR szTitle;
  HANDLE hOwner;
  int x;
  int y;
  int cx;
  int cy;
  DWORD style;
  LPARAM lParam;  // the child's WM_CREATE sees this structure as its creation parameter
};
typedef MDICREATESTRUCTA MDICREATESTRUCT;
typedef MDICREATESTRUCTA* LPMDICREATESTRUCTA;
typedef MDICREATESTRUCTA* LPMDICREATESTRUCT;

#define MDIS_ALLCHILDSTYLES 0x0001
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001
#define MDITILE_SKIPDISABLED 0x0002

// What the frame's procedure leaves to: WM_SIZE lays the client over the
// client area, WM_SETFOCUS gives the focus to the client, a WM_COMMAND of a
// child's id activates that child, anything else goes to DefWindowProc.
LRESULT WINAPI DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
// A child's: WM_CLOSE asks the client to destroy it, system commands
// (maximise, restore, next window) go to the client, WM_SETFOCUS and
// mouse activation activate it, WM_DESTROY lets the client activate the
// next child; anything else goes to DefWindowProc.
LRESULT WINAPI DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Ctrl+F4 (close), Ctrl+F6 / Ctrl+Tab (next), Ctrl+Shift+F6 / Ctrl+Shift+Tab
// (previous) on the active child. TRUE when the key was one of them.
BOOL WINAPI TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg);
HWND WINAPI CreateMDIWindowA(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                             int nHeight, HWND hWndParent, HINSTANCE hInstance, LPARAM lParam);
#define DefFrameProc DefFrameProcA
#define DefMDIChildProc DefMDIChildProcA
#define CreateMDIWindow CreateMDIWindowA

// --- the framework's classes -------------------------------------------------------

class CMDIChildWnd;

// Handler: OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd).
#define ON_WM_MDIACTIVATE()                                                                             \
  AFX_MSG_ENTRY(WM_MDIACTIVATE, void(BOOL, CWnd*, CWnd*), OnMDIActivate,                               \
                reinterpret_cast<HWND>(m.lParam) == static_cast<ThisClass*>(t_)->m_hWnd, TW_HWND(m.lParam), TW_HWND(m.wParam))

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)

 public:
  CMDIFrameWnd() = default;
  ~CMDIFrameWnd() override;

  HWND m_hWndMDIClient = nullptr;  // made by OnCreateClient (CreateClient)

  // Makes the MDI client (id AFX_IDW_PANE_FIRST) with the window popup
  // pWindowMenu (NULL: none). FALSE fails the frame's creation.
  virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
  // The popup of hMenuBar whose items start with a window command, or NULL.
  virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

  void MDIActivate(CWnd* pWndActivate);
  // The active child's object (NULL when none, or when it has no object).
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  void MDIIconArrange();
  void MDIMaximize(CWnd* pWnd);
  void MDINext();
  void MDIPrev();
  void MDIRestore(CWnd* pWnd);
  // Returns the frame menu before (a temporary object).
  CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
  void MDITile();
  void MDITile(int nType);
  void MDICascade();
  void MDICascade(int nType);
  // A new child of class pClass made from resource nResource (menu,
  // accelerators, title); hMenu / hAccel: shared ones to use instead.
  CMDIChildWnd* CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu = nullptr, HACCEL hAccel = nullptr);

  // The active child frame, else the frame itself.
  CFrameWnd* GetActiveFrame() override;
  // Puts hMenuAlt (NULL: the active child's shared menu, else the frame's
  // own menu) on the frame.
  virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
  // The active child's accelerators when it has its own, else the frame's.
  HACCEL GetDefaultAccelerator() override;
  // The active child's document, or NULL.
  CDocument* GetActiveDocument() override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
  afx_msg BOOL OnMDIWindowCmd(UINT nID);
  DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)

 public:
  CMDIChildWnd() = default;
  ~CMDIChildWnd() override;

  // The menu and accelerators shown while this child is active (shared
  // with other children of the same resource; not owned).
  HMENU m_hMenuShared = nullptr;

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
  // A child of pParentWnd's MDI client (NULL: the main window's), made
  // through WM_MDICREATE. FALSE: the object has deleted itself.
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                      CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  // The title, the shared menu and accelerators of nIDResource (loaded once
  // per resource for all children), then Create. pParentWnd: the MDI frame.
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  // The active view's route, then this frame's own map. The route ends
  // here: the MDI frame goes on to its own map and then the application.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CMDIFrameWnd* GetMDIFrame() const;
  void MDIDestroy();
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();

  // Destroys through the client (WM_MDIDESTROY).
  BOOL DestroyWindow() override;
  // Keys go to the MDI frame's accelerators (children have no menu).
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void ActivateFrame(int nCmdShow = -1) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // bActive: this child's menu goes on the frame; else the frame's own
  // (when nothing else is being activated). hMenuAlt: a menu to use instead.
  virtual void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt);
  // The child's text becomes its document's title (":n" added when several
  // frames show it), else its own title; then the MDI frame's title.
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  DECLARE_MESSAGE_MAP()
};
