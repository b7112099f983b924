// CMDIFrameWnd: the MDI client, the active child, the menu it shows and
// the command route through the active child.
#include <afxwin.h>

// Holds the frame's side of an MDI application: it creates the client window and turns its own
// methods into WM_MDI messages to it. Which child is active is not stored here; MDIGetActive asks
// the client each time, and menu, accelerators, commands, document and title are all chosen from
// the answer. The active child comes first and the frame's own values serve when it has none. The
// client must exist before the methods that send to it can have an effect.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
  ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
  ON_COMMAND_EX_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
END_MESSAGE_MAP()

namespace {

// Ids of the children in the window menu: after the framework's own.
constexpr UINT kFirstMDIChildId = 0xFF00;

}  // namespace

CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
  // The frame's menu is on the window already (m_hMenuDefault is set once
  // the creation returns).
  HMENU popup = GetWindowMenuPopup(::GetMenu(m_hWnd));
  CMenu* menu = popup ? CMenu::FromHandle(popup) : nullptr;
  return CreateClient(lpcs, menu);
}

// The client starts with an empty rectangle and gets its size when the frame is laid out. Child
// ids begin at 0xFF00, which leaves 256 of them within the 16 bits a menu command carries. The
// local structure suffices, as the client copies it during WM_CREATE.
BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu) {
  CLIENTCREATESTRUCT ccs{pWindowMenu ? pWindowMenu->m_hMenu : nullptr, kFirstMDIChildId};
  m_hWndMDIClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDIClient", nullptr,
                                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                      AfxGetInstanceHandle(), &ccs);
  return m_hWndMDIClient != nullptr;
}

// Finds the window menu by its commands rather than its caption. The bar is searched from the
// right, so with File, Edit, Window, Help it tries Help, then returns Window once an item lies
// between ID_WINDOW_NEW and ID_WINDOW_TILE_VERT. Nested popups are not entered: their id reads as
// -1, outside the range.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
  if (!hMenuBar) return nullptr;
  const int count = ::GetMenuItemCount(hMenuBar);
  for (int i = count - 1; i >= 0; --i) {
    HMENU popup = ::GetSubMenu(hMenuBar, i);
    if (!popup) continue;
    const int items = ::GetMenuItemCount(popup);
    for (int j = 0; j < items; ++j) {
      const UINT id = ::GetMenuItemID(popup, j);
      if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_TILE_VERT) return popup;
    }
  }
  return nullptr;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed window keeps its earlier procedure. Otherwise DefFrameProcA gets the client
  // handle, which may still be null early in creation.
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  if (pWndActivate) ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd), 0);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  if (!m_hWndMDIClient) {
    // The flag is written on this path too, so a caller never reads it uninitialised.
    if (pbMaximized) *pbMaximized = FALSE;
    return nullptr;
  }
  HWND child = reinterpret_cast<HWND>(
      ::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
  // The permanent map yields just objects attached to a window. An active child made without one
  // returns null here, though the maximised flag has still been filled in.
  CWnd* wnd = CWnd::FromHandlePermanent(child);
  return wnd && wnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) ? static_cast<CMDIChildWnd*>(wnd) : nullptr;
}

void CMDIFrameWnd::MDIIconArrange() { ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
  if (pWnd) ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}
void CMDIFrameWnd::MDINext() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
// The lParam of 1 asks for the previous child; the zero wParam starts from the active one.
void CMDIFrameWnd::MDIPrev() { ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
  if (pWnd) ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
  HMENU old = reinterpret_cast<HMENU>(::SendMessageA(m_hWndMDIClient, WM_MDISETMENU,
                                                     reinterpret_cast<WPARAM>(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
                                                     reinterpret_cast<LPARAM>(pWindowMenu ? pWindowMenu->m_hMenu : nullptr)));
  // FromHandle may return a temporary wrapper, which is not to be kept beyond the current message.
  return old ? CMenu::FromHandle(old) : nullptr;
}
// Zero is MDITILE_VERTICAL, so two children end up side by side.
void CMDIFrameWnd::MDITile() { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, 0, 0); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(nType), 0); }
void CMDIFrameWnd::MDICascade() { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDICascade(int nType) {
  ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(nType), 0);
}

CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu, HACCEL hAccel) {
  // Checked before the object is made, since the cast below relies on it.
  if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CMDIChildWnd))) return nullptr;
  auto* child = static_cast<CMDIChildWnd*>(pClass->CreateObject());
  if (!child) return nullptr;
  if (!child->LoadFrame(nResource, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, this))
    return nullptr;  // it deleted itself
  // These come after LoadFrame, which fills both members from the resource and would overwrite
  // them. A null argument keeps what was loaded.
  if (hMenu) child->m_hMenuShared = hMenu;
  if (hAccel) child->m_hAccelTable = hAccel;
  // The child was activated during its creation and the frame took the resource's menu then, so a
  // different one has to be put up now.
  if (hMenu && MDIGetActive() == child) OnUpdateFrameMenu(hMenu);
  child->ActivateFrame();
  return child;
}

// Never null: without an active child the frame stands for itself.
CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? static_cast<CFrameWnd*>(child) : this;
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  HMENU menu = hMenuAlt;
  if (!menu) {
    CMDIChildWnd* child = MDIGetActive();
    // A menu passed in wins, then the active child's, then the frame's default.
    menu = child && child->m_hMenuShared ? child->m_hMenuShared : m_hMenuDefault;
  }
  if (!menu || !m_hWndMDIClient) return;
  // The window popup is looked up in the new menu, as the client's previous handle belongs to the
  // bar being replaced.
  HMENU window = GetWindowMenuPopup(menu);
  ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), reinterpret_cast<LPARAM>(window));
  ::DrawMenuBar(m_hWnd);
}

HACCEL CMDIFrameWnd::GetDefaultAccelerator() {
  CMDIChildWnd* child = MDIGetActive();
  // The child's table replaces the frame's and is not merged with it: a key that both should
  // handle must be in both tables.
  if (child && child->m_hAccelTable) return child->m_hAccelTable;
  return m_hAccelTable;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active child's view, document and own map, then this frame, and
  // the application last.
  CMDIChildWnd* child = MDIGetActive();
  // A command handled by the child stops here, so its handlers take precedence over the frame's
  // for the same id.
  if (child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
  CMDIChildWnd* child = MDIGetActive();
  return child ? child->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  // A FALSE argument drops the document even if the client still reports an active child, as it
  // does while the last one is being deactivated.
  CDocument* doc = bAddToTitle ? GetActiveDocument() : nullptr;
  UpdateFrameTitleForDocument(doc ? static_cast<LPCTSTR>(doc->GetTitle()) : nullptr);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  // The MDI keys come before the accelerators, so with an enabled active child Ctrl+F4, Ctrl+F6
  // and Ctrl+Tab do not reach a table that also defines them.
  if (MDIGetActive() && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg)) return TRUE;
  HACCEL accel = GetDefaultAccelerator();
  // The command is sent to this frame even when the table is the child's; OnCmdMsg then passes it
  // to the child.
  return accel && ::TranslateAcceleratorA(m_hWnd, accel, pMsg);
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); }

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID) {
  switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); return TRUE;
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
    // FALSE tells the command routing to look for another handler.
    default: return FALSE;
  }
}
