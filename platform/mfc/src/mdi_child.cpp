// CMDIChildWnd: a frame inside the MDI client, made through WM_MDICREATE,
// with the menu it shares with the other children of its resource.
#include <afxwin.h>
#include <afxpriv.h>

#include <map>

#include "mfc/internal/wnd_state.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

namespace {

// Menus and accelerator tables of child resources, loaded once and shared
// by every child of the resource for the life of the process.
struct SharedResources {
  HMENU menu = nullptr;
  HACCEL accel = nullptr;
};
SharedResources& shared_for(UINT nIDResource) {
  static std::map<UINT, SharedResources> table;
  auto [it, fresh] = table.try_emplace(nIDResource);
  if (fresh || !::IsMenu(it->second.menu)) {
    it->second.menu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    it->second.accel = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
  }
  return it->second;
}

}  // namespace

CMDIChildWnd::~CMDIChildWnd() {
  // The shared menu is not the child's: keep the frame's destructor off it.
  if (m_hMenuDefault == m_hMenuShared) m_hMenuDefault = nullptr;
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
  cs.style |= WS_CHILD;
  cs.dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
  return TRUE;
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
  if (!pParentWnd) {
    CWnd* main = AfxGetMainWnd();
    if (main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) pParentWnd = static_cast<CMDIFrameWnd*>(main);
  }
  if (!pParentWnd || !pParentWnd->m_hWndMDIClient) {
    PostNcDestroy();
    return FALSE;
  }
  CREATESTRUCT cs{};
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = dwStyle | WS_CHILD;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = tw::mfc::extent(rect.left, rect.right);
  cs.cy = tw::mfc::extent(rect.top, rect.bottom);
  cs.hwndParent = pParentWnd->m_hWnd;
  cs.hInstance = AfxGetInstanceHandle();
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  m_strTitle = lpszWindowName;
  MDICREATESTRUCTA mcs{cs.lpszClass, cs.lpszName, cs.hInstance, cs.x, cs.y, cs.cx, cs.cy,
                       cs.style & ~static_cast<DWORD>(WS_CHILD), reinterpret_cast<LPARAM>(pContext)};
  // The window joins this object at its first message, as CreateEx does.
  auto& state = tw::mfc::wnd_state();
  CWnd* const was_creating = state.creating;
  state.creating = this;
  state.creating_super = nullptr;
  tw::mfc::register_framework_class(tw::mfc::kFrameOrViewClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
  HWND hwnd = reinterpret_cast<HWND>(
      ::SendMessageA(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  state.creating = was_creating;
  if (!hwnd) {
    if (!m_hWnd) PostNcDestroy();
    return FALSE;
  }
  if (!(dwStyle & WS_VISIBLE)) ShowWindow(SW_HIDE);
  return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  CString full;
  if (full.LoadString(nIDResource)) {
    const int nl = full.Find('\n');
    m_strTitle = nl < 0 ? full : full.Left(nl);
  }
  // A template's child shares the template's menu and accelerators; any
  // other the ones loaded once for its resource.
  auto* doc_template = pContext ? pContext->m_pNewDocTemplate : nullptr;
  if (doc_template && doc_template->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) {
    auto* multi = static_cast<CMultiDocTemplate*>(doc_template);
    m_hMenuShared = multi->m_hMenuShared;
    m_hAccelTable = multi->m_hAccelTable;
  } else {
    SharedResources& shared = shared_for(nIDResource);
    m_hMenuShared = shared.menu;
    m_hAccelTable = shared.accel;
  }
  CMDIFrameWnd* parent = pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
                             ? static_cast<CMDIFrameWnd*>(pParentWnd)
                             : nullptr;
  const CString title = m_strTitle;
  if (!Create(nullptr, title, dwDefaultStyle, rectDefault, parent, pContext)) return FALSE;
  if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The creation parameter of an MDI child is its MDICREATESTRUCT; the
  // frame's creation wants the context it carries.
  CREATESTRUCT cs = *lpCreateStruct;
  if (auto* mcs = static_cast<MDICREATESTRUCTA*>(cs.lpCreateParams))
    cs.lpCreateParams = reinterpret_cast<void*>(mcs->lParam);
  return CFrameWnd::OnCreate(&cs);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return RouteToViewAndFrame(nID, nCode, pExtra, pHandlerInfo);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  HWND client = ::GetParent(m_hWnd);
  CWnd* frame = client ? CWnd::FromHandlePermanent(::GetParent(client)) : nullptr;
  return frame && frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(frame) : nullptr;
}

void CMDIChildWnd::MDIDestroy() { ::SendMessageA(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0); }
void CMDIChildWnd::MDIActivate() {
  ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
void CMDIChildWnd::MDIMaximize() {
  ::SendMessageA(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}
void CMDIChildWnd::MDIRestore() {
  ::SendMessageA(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CMDIChildWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND client = ::GetParent(m_hWnd);
  if (!client || !(GetExStyle() & WS_EX_MDICHILD)) return CFrameWnd::DestroyWindow();
  MDIDestroy();
  return TRUE;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
  // Accelerators are the MDI frame's business (it asks this child's table first).
  return CWnd::PreTranslateMessage(pMsg);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == SW_SHOWMAXIMIZED) {
    ShowWindow(SW_SHOW);
    MDIMaximize();
  } else {
    if (nCmdShow == -1 || !IsWindowVisible()) ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    else if (nCmdShow != SW_HIDE) ShowWindow(nCmdShow);
  }
  if (nCmdShow != SW_HIDE) MDIActivate();
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
  // The active view hears of the child's activation as its own: the one
  // losing it before the menu changes, the one gaining it after.
  CWnd* active = GetActiveView<CWnd>();
  CView* view = active && active->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(active) : nullptr;
  if (!bActivate && view) view->OnActivateView(FALSE, view, view);
  // The frame shows this child's menu while it is active, and its own
  // when the last child goes.
  OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
  CMDIFrameWnd* frame = GetMDIFrame();
  // The last child going leaves the frame's title without a document (the
  // client still names this child as active while it is told).
  if (frame && bActivate) frame->OnUpdateFrameTitle(TRUE);
  if (frame && !bActivate && !pActivateWnd) frame->OnUpdateFrameTitle(FALSE);
  if (bActivate && view) view->OnActivateView(TRUE, view, view);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  CDocument* doc = GetActiveDocument();
  if (bAddToTitle) {
    CString text = doc ? doc->GetTitle() : m_strTitle;
    if (m_nWindow > 0) {
      CString number;
      number.Format(":%d", m_nWindow);
      text += number;
    }
    CString now;
    GetWindowText(now);
    if (now != text) SetWindowText(text);
  }
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameTitle(bAddToTitle);
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) {
  CMDIFrameWnd* frame = GetMDIFrame();
  if (!frame) return;
  if (bActive) {
    frame->OnUpdateFrameMenu(hMenuAlt ? hMenuAlt : (m_hMenuShared ? m_hMenuShared : frame->m_hMenuDefault));
  } else if (!pActivateWnd) {
    frame->OnUpdateFrameMenu(hMenuAlt ? hMenuAlt : frame->m_hMenuDefault);
  }
}
