// CBCGMDIFrameWnd: the kit's main frame over the framework's MDI frame.
#include <bcgcb.h>

#include <vector>


// Runs the main frame around the framework's MDI frame: it subclasses the MDI client, moves the
// window menu into a menu bar, routes user tool commands, and saves and restores bars and
// placement. OnCreate makes the first frame the application's main window, on which LoadFrame and
// OnClose then depend when they have the workspace load or record its state. While a menu bar is
// set, menu changes reach it through one process-wide hook and not through the window.
IMPLEMENT_DYNAMIC(CBCGMainClientAreaWnd, CWnd)
IMPLEMENT_DYNCREATE(CBCGMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CBCGMDIFrameWnd, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

CBCGMDIFrameWnd::MenuBarHook g_pfnMenuBarHook = nullptr;

// A null or empty profile name means the kit's own settings root. "MainFrame" is appended without
// a separator, so the root has to bring its own.
CString frame_key(LPCTSTR lpszProfileName) {
  CString root = lpszProfileName && *lpszProfileName ? CString(lpszProfileName) : GetKitSettingsRoot(nullptr, nullptr);
  return root + "MainFrame";
}

}  // namespace

CBCGMDIFrameWnd::~CBCGMDIFrameWnd() {
  // The frame owns the user toolbars in this list.
  for (CBCGToolBar* bar : m_UserToolbars) delete bar;
}

// Only stores the hook. A menu bar set earlier hears nothing until the frame's menu next changes.
void CBCGMDIFrameWnd::SetMenuBarHook(MenuBarHook pfnHook) { g_pfnMenuBarHook = pfnHook; }

BOOL CBCGMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  if (!CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
  CBCGWorkspace* workspace = CBCGWorkspace::GetInstance();
  CWinApp* app = AfxGetApp();
  // OnCreate has already run inside the base call, so the main window is known here. A second
  // frame beside the main one does not load the state again.
  if (workspace && (!app || !app->m_pMainWnd || app->m_pMainWnd == this)) workspace->LoadState(nullptr, this);
  return TRUE;
}

int CBCGMDIFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CWinApp* app = AfxGetApp();
  // The kit's state is loaded for the main window: it becomes it now.
  if (app && !app->m_pMainWnd) app->m_pMainWnd = this;
  return 0;
}

void CBCGMainClientAreaWnd::OnChildActivated(CWnd*) {}
void CBCGMainClientAreaWnd::UpdateTabs(BOOL) {}
void CBCGMainClientAreaWnd::Configure(BOOL, BOOL, int, BOOL, BOOL) {}
void CBCGMainClientAreaWnd::OnSetPreviewMode(BOOL) {}

CBCGMainClientAreaWnd& CBCGMDIFrameWnd::GetMainClientArea() { return m_wndClientArea; }

BOOL CBCGMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu) {
  if (!CMDIFrameWnd::CreateClient(lpCreateStruct, pWindowMenu)) return FALSE;
  // The MDI client window exists only after the base call. A failed subclassing is returned and so
  // fails the creation of the client.
  return GetMainClientArea().SubclassWindow(m_hWndMDIClient);
}

void CBCGMDIFrameWnd::ConfigureTabs(BOOL bShowTabBar, BOOL bShowIcons, int nLocation, BOOL bHideWhenNoTab,
                                    BOOL bHideWhenSingleTab) {
  GetMainClientArea().Configure(bShowTabBar, bShowIcons, nLocation, bHideWhenNoTab, bHideWhenSingleTab);
}

void CBCGMDIFrameWnd::OnSetPreviewMode(BOOL bPreview) { GetMainClientArea().OnSetPreviewMode(bPreview); }

// TRUE lets the popup appear; on FALSE CBCGPopupMenu::Create gives up, except in customise mode.
BOOL CBCGMDIFrameWnd::OnShowPopupMenu(CBCGPopupMenu*) { return TRUE; }

BOOL CBCGMDIFrameWnd::OnDrawMenuImage(CDC*, const CBCGToolbarButton*, const CRect&) { return FALSE; }

void CBCGMDIFrameWnd::SetMenuBar(CBCGMenuBar* pMenuBar) {
  m_pMenuBar = pMenuBar;
  if (!pMenuBar) {
    // The frame shows its menu itself again.
    if (m_hWnd && m_hMenuBarMenu) ::SetMenu(m_hWnd, m_hMenuBarMenu);
    return;
  }
  HMENU now = m_hWnd ? ::GetMenu(m_hWnd) : nullptr;
  // A frame whose window shows no menu at this point falls back to its default menu.
  m_hMenuBarMenu = now ? now : m_hMenuDefault;
  if (m_hWnd && now) {
    ::SetMenu(m_hWnd, nullptr);
    // The frame forgets the menu it was made with only as its window menu:
    // it still owns it (m_hMenuDefault).
    if (!m_hMenuDefault) m_hMenuDefault = now;
  }
  // Told last, because m_hMenuDefault may have been filled in just above and decides the second
  // argument.
  OnChangeMenuBarMenu(m_hMenuBarMenu, m_hMenuBarMenu == m_hMenuDefault);
}

// Without a menu bar the framework swaps the window's menu. With one, the window stays without a
// menu and only the bar is told. The alternative menu wins, then the active child's shared menu,
// then the default.
void CBCGMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  if (!m_pMenuBar) {
    CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
    return;
  }
  HMENU menu = hMenuAlt;
  if (!menu) {
    CMDIChildWnd* child = MDIGetActive();
    menu = child && child->m_hMenuShared ? child->m_hMenuShared : m_hMenuDefault;
  }
  // The same menu again is not announced, so the bar is not rebuilt for nothing.
  if (!menu || menu == m_hMenuBarMenu) return;
  m_hMenuBarMenu = menu;
  OnChangeMenuBarMenu(menu, menu == m_hMenuDefault);
}

void CBCGMDIFrameWnd::OnChangeMenuBarMenu(HMENU hMenu, BOOL bDefault) {
  if (g_pfnMenuBarHook && m_pMenuBar) g_pfnMenuBarHook(m_pMenuBar, hMenu, bDefault);
}

// Accepts a range of one command (first equal to last), but not one starting at 0 or running
// backwards; a refused range leaves the former one in place.
BOOL CBCGMDIFrameWnd::InitUserToolbars(LPCTSTR, UINT uiUserToolbarFirst, UINT uiUserToolbarLast) {
  if (uiUserToolbarFirst == 0 || uiUserToolbarLast < uiUserToolbarFirst) return FALSE;
  m_uiUserToolbarFirst = uiUserToolbarFirst;
  m_uiUserToolbarLast = uiUserToolbarLast;
  return TRUE;
}

BOOL CBCGMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // With pHandlerInfo set the framework only asks who would handle the command, so nothing may run
  // and the base class answers.
  if (g_pUserToolsManager && g_pUserToolsManager->IsUserToolCmd(nID) && !pHandlerInfo) {
    if (nCode == CN_COMMAND) {
      g_pUserToolsManager->InvokeTool(nID);
      return TRUE;
    }
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
      // Answered here because the framework would otherwise grey a command for which it finds no
      // handler.
      static_cast<CCmdUI*>(pExtra)->Enable(g_pUserToolsManager->FindTool(nID) != nullptr);
      return TRUE;
    }
  }
  return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Accelerators first; then Alt+letter and F10 open the menu bar's popups.
BOOL CBCGMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CMDIFrameWnd::PreTranslateMessage(pMsg)) return TRUE;
  return m_pMenuBar != NULL && m_pMenuBar->TranslateFrameMessage(pMsg);
}

// The framework's part of the bars' state goes to the application's profile
// under the workspace's section name; the sizing bars keep theirs in the
// store below lpszProfileName.
namespace {

CString bars_profile_name() {
  CBCGWorkspace* workspace = CBCGWorkspace::GetInstance();
  return workspace ? CString(workspace->GetRegistryBase()) : CString("BCGWorkspace");
}

void collect_sizing_bars(HWND parent, CFrameWnd* frame, std::vector<CBCGSizingControlBar*>& out) {
  for (HWND child = ::GetTopWindow(parent); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CWnd* wnd = CWnd::FromHandlePermanent(child);
    if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CBCGSizingControlBar))) {
      // A bar that belongs to another frame is left to that frame, even if its window is found
      // here.
      auto* bar = static_cast<CBCGSizingControlBar*>(wnd);
      if (bar->GetDockingFrame() == frame) out.push_back(bar);
      continue;
    }
    // Sizing bars sit in the frame or in its dock bars.
    if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CDockBar))) collect_sizing_bars(child, frame, out);
  }
}

}  // namespace

// The framework's LoadBarState looks bars up by their identifiers, so it comes last, after the
// user toolbars are loaded. Failures of single bars are not reported: the result is TRUE.
BOOL CBCGMDIFrameWnd::LoadBarsState(LPCTSTR lpszProfileName) {
  std::vector<CBCGSizingControlBar*> bars;
  collect_sizing_bars(m_hWnd, this, bars);
  // A bar with nothing saved keeps its defaults.
  for (CBCGSizingControlBar* bar : bars) bar->LoadState(lpszProfileName);
  LoadUserToolbars(lpszProfileName);
  LoadBarState(bars_profile_name());
  return TRUE;
}

BOOL CBCGMDIFrameWnd::SaveBarsState(LPCTSTR lpszProfileName) {
  std::vector<CBCGSizingControlBar*> bars;
  collect_sizing_bars(m_hWnd, this, bars);
  BOOL ok = TRUE;
  // &= does not short-circuit, so the remaining bars are still saved after one has failed.
  for (CBCGSizingControlBar* bar : bars) ok &= bar->SaveState(lpszProfileName);
  ok &= SaveUserToolbars(lpszProfileName);
  SaveBarState(bars_profile_name());
  return ok;
}

// Stores the normal rectangle even for a maximised frame, with the maximised state beside it, so
// that a later restore has a size to go back to.
BOOL CBCGMDIFrameWnd::SaveFramePlacement(LPCTSTR lpszProfileName) {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (!GetWindowPlacement(&wp)) return FALSE;
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  const int maximized = (wp.showCmd == SW_SHOWMAXIMIZED || IsZoomed()) ? 1 : 0;
  return reg.CreateKey(frame_key(lpszProfileName)) && reg.Write("WindowRect", wp.rcNormalPosition) &&
         reg.Write("Maximized", maximized);
}

// Having nothing saved is no failure: the default placement stays and the result is TRUE.
BOOL CBCGMDIFrameWnd::LoadFramePlacement(LPCTSTR lpszProfileName) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, TRUE);
  RECT rect{};
  if (!reg.Open(frame_key(lpszProfileName)) || !reg.Read("WindowRect", rect)) return TRUE;
  // A damaged or empty rectangle keeps the default placement.
  if (rect.right - rect.left < 16 || rect.bottom - rect.top < 16) return TRUE;
  int maximized = 0;
  reg.Read("Maximized", maximized);
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  GetWindowPlacement(&wp);
  wp.rcNormalPosition = rect;
  // SetWindowPlacement also applies the show command, so a frame that is still hidden must be told
  // to stay hidden.
  wp.showCmd = IsWindowVisible() ? SW_SHOWNORMAL : SW_HIDE;
  SetWindowPlacement(&wp);
  // The application shows the window with its show command: a window
  // closed maximised comes back maximised.
  CWinApp* app = AfxGetApp();
  // Only a plain start is turned into a maximised one; a start asked to be minimised, for example,
  // keeps its own show command.
  if (app && maximized && (app->m_nCmdShow == SW_SHOWNORMAL || app->m_nCmdShow == SW_SHOWDEFAULT))
    app->m_nCmdShow = SW_SHOWMAXIMIZED;
  return TRUE;
}

void CBCGMDIFrameWnd::OnClose() {
  // The kit's state is recorded while every bar still exists.
  CBCGWorkspace* workspace = CBCGWorkspace::GetInstance();
  CWinApp* app = AfxGetApp();
  // Closing a frame that is not the main window records nothing.
  if (workspace && app && app->m_pMainWnd == this) workspace->OnClosingMainFrame(this);
  CMDIFrameWnd::OnClose();
}
