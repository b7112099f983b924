#pragma once
// CBCGMDIFrameWnd: the kit's MDI main frame. Over the framework's MDI frame
// it adds the kit's client-area window, the menu bar that stands in for the
// frame's menu, the keyboard manager's accelerators, the loading of the
// kit's saved state once the window exists and its saving when the window
// closes.
//
// Menu bar: CBCGMenuBar::Create registers the bar with its frame
// (SetMenuBar). From then on the menu the framework would put on the frame
// (the frame's own while no child is active, the active child's shared menu
// otherwise) goes to the menu bar instead, and the frame keeps no menu of
// its own: OnChangeMenuBarMenu tells the bar.
//
// Close: OnClose records the kit's state through the workspace
// (CBCGWorkspace::OnClosingMainFrame) while every bar still exists, then
// runs the framework's close, which destroys the window.
#include <afxwin.h>

#include <vector>

class CBCGPopupMenu;
class CBCGToolbarButton;
class CBCGMenuBar;
class CBCGToolBar;

// The kit's window over the MDI client: subclasses it once the frame has
// made it. A program that shows its children as tabs derives from it; the
// frame and its children reach the tabs through these hooks, which do
// nothing here.
class CBCGMainClientAreaWnd : public CWnd {
  DECLARE_DYNAMIC(CBCGMainClientAreaWnd)

 public:
  CBCGMainClientAreaWnd() = default;
  ~CBCGMainClientAreaWnd() override = default;

  // An MDI child of this client became the active one.
  virtual void OnChildActivated(CWnd* pWnd);
  // A child was made, retitled or given another icon.
  virtual void UpdateTabs(BOOL bActivateNew);
  // The frame's ConfigureTabs.
  virtual void Configure(BOOL bShowTabBar, BOOL bShowIcons, int nLocation, BOOL bHideWhenNoTab,
                         BOOL bHideWhenSingleTab);
  // The frame enters (TRUE) or leaves print preview.
  virtual void OnSetPreviewMode(BOOL bPreview);
};

class CBCGMDIFrameWnd : public CMDIFrameWnd {
  DECLARE_DYNCREATE(CBCGMDIFrameWnd)

 public:
  CBCGMDIFrameWnd() = default;
  ~CBCGMDIFrameWnd() override;

  CBCGMainClientAreaWnd m_wndClientArea;

  // The framework's LoadFrame, then the workspace loads the kit's state
  // for this frame (when the frame is the application's main window).
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  // The client-area object over the MDI client: the frame subclasses the
  // MDI client through it in CreateClient. A derived frame that brings its
  // own client object returns it here.
  virtual CBCGMainClientAreaWnd& GetMainClientArea();

  // The tab strip of the client area: forwarded to its Configure.
  virtual void ConfigureTabs(BOOL bShowTabBar, BOOL bShowIcons, int nLocation, BOOL bHideWhenNoTab,
                             BOOL bHideWhenSingleTab);

  // Hooks of the kit's menus: a popup menu about to open (FALSE: do not
  // open it), and an image drawn beside a menu item (TRUE: drawn).
  virtual BOOL OnShowPopupMenu(CBCGPopupMenu* pMenuPopup);
  virtual BOOL OnDrawMenuImage(CDC* pDC, const CBCGToolbarButton* pMenuButton, const CRect& rectImage);

  // Print preview starts (TRUE) or ends: the client area is told.
  virtual void OnSetPreviewMode(BOOL bPreview);

  // The menu bar registers itself (NULL: it goes); the frame then keeps no
  // menu of its own. The hook is how the frame tells the bar its menu
  // changed: the menu bar's code installs it once.
  void SetMenuBar(CBCGMenuBar* pMenuBar);
  using MenuBarHook = void (*)(CBCGMenuBar* pMenuBar, HMENU hMenu, BOOL bDefault);
  static void SetMenuBarHook(MenuBarHook pfnHook);
  CBCGMenuBar* GetMenuBar() const { return m_pMenuBar; }
  // The menu the bar shows now (the frame's own or the active child's).
  HMENU GetMenuBarMenu() const { return m_hMenuBarMenu; }
  HMENU GetDefaultMenu() const { return m_hMenuDefault; }

  // The control ids the user's own toolbars take, first to last (the
  // customisation creates them in that range). FALSE for an empty or
  // reversed range; the range is kept as given otherwise.
  BOOL InitUserToolbars(LPCTSTR lpszRegEntry, UINT uiUserToolbarFirst, UINT uiUserToolbarLast);
  UINT GetFirstUserToolbarId() const { return m_uiUserToolbarFirst; }
  UINT GetLastUserToolbarId() const { return m_uiUserToolbarLast; }
  // The user's own toolbars. A new one takes the first free id of the
  // range (its index is the id less the first), the name as its window
  // text, and shows at the frame's top; NULL when the range is not set or
  // full. The frame owns them; their names, visibility and buttons go into
  // the kit's saved state with the bars (SaveBarsState) and come back from
  // it (LoadBarsState).
  CBCGToolBar* CreateUserToolbar(LPCTSTR lpszName);
  BOOL DeleteUserToolbar(CBCGToolBar* pToolBar);
  // NULL when no user toolbar has that index.
  CBCGToolBar* GetUserToolbarByIndex(int iIndex) const;
  int GetUserToolbarCount() const { return static_cast<int>(m_UserToolbars.size()); }
  // A menu's items uiViewUserToolbarCmdFirst + i become the names of the
  // user toolbars of index i; those without a toolbar are removed. FALSE
  // without a menu.
  BOOL SetupToolbarMenu(CMenu& menu, UINT uiViewUserToolbarCmdFirst, UINT uiViewUserToolbarCmdLast);
  // The kit's window manager, modal.
  void ShowWindowsDialog();

  void OnUpdateFrameMenu(HMENU hMenuAlt) override;
  // The keyboard manager's table (it replaced the frame's) is the frame's
  // table; an active child's own table comes first.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The user tools' commands are the kit's: one with a tool is enabled and
  // runs it (CBCGUserTool::Invoke), one without is disabled. Every other
  // command takes the framework's route.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // Bars' state: every sizing bar's in the store below lpszProfileName
  // (size, visibility, docked side), then the framework's SaveBarState /
  // LoadBarState with the workspace's section name (GetRegistryBase) as the
  // profile name, which goes to the application's profile file.
  virtual BOOL LoadBarsState(LPCTSTR lpszProfileName);
  virtual BOOL SaveBarsState(LPCTSTR lpszProfileName);
  // The window placement (normal rectangle, maximised).
  BOOL LoadFramePlacement(LPCTSTR lpszProfileName);
  BOOL SaveFramePlacement(LPCTSTR lpszProfileName);

 protected:
  // Tells the menu bar its menu changed (bDefault: the frame's own).
  virtual void OnChangeMenuBarMenu(HMENU hMenu, BOOL bDefault);
  BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

  CBCGMenuBar* m_pMenuBar = nullptr;
  UINT m_uiUserToolbarFirst = 0;
  UINT m_uiUserToolbarLast = 0;
  HMENU m_hMenuBarMenu = nullptr;
  // Owned, in the order of their ids.
  std::vector<CBCGToolBar*> m_UserToolbars;
  BOOL LoadUserToolbars(LPCTSTR lpszProfileName);
  CBCGToolBar* MakeUserToolbar(UINT id, LPCTSTR lpszName);
  BOOL SaveUserToolbars(LPCTSTR lpszProfileName);
};
