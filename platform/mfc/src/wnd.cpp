// CWnd: creation, destruction, and the way a message travels through the
// object (WindowProc, the map, commands, notifications and reflection).
#include <afxwin.h>
#include <afxpriv.h>

#include "mfc/src/occ_hooks.h"
#include "mfc/src/wnd_reflect.h"
#include "mfc/internal/wnd_state.h"

// Joins a C++ object to a platform window and carries messages between them. CreateEx leaves the
// object in the thread's state, the window procedure attaches it at the first creation message,
// and from then on messages come in through WindowProc. OnWndMsg splits them into commands,
// notifications and map entries, and what nobody takes goes on to DefWindowProc. At the end
// OnNcDestroy lets the platform finish, detaches the handle and calls PostNcDestroy, after which
// the object may no longer exist.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These hold ordering values rather than real windows; they are meant for the pWndInsertAfter
// argument of SetWindowPos.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

using tw::mfc::wnd_state;

namespace {

// The range of the framework's own messages (afxpriv.h).
constexpr UINT kFirstPrivateMessage = 0x0360;
// Both ends belong to the range; DefWindowProc answers these messages with 0.
constexpr UINT kLastPrivateMessage = 0x037F;

// Visits a child before its own descendants. With only_perm a child without an object gets no
// message, yet the search still goes down through it.
void send_to_descendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL only_perm) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!only_perm) {
      ::SendMessageA(child, message, wParam, lParam);
    } else if (CWnd* w = CWnd::FromHandlePermanent(child)) {
      // Straight to the object, as if sent.
      tw::mfc::call_wnd_proc(w, child, message, wParam, lParam);
    }
    // The handler may have destroyed the child, so the handle is tested before going below it.
    if (deep && ::IsWindow(child)) send_to_descendants(child, message, wParam, lParam, deep, only_perm);
  }
}

}  // namespace

// CWnd maps just the end of a window. Its other base handlers run when a derived class maps the
// message or calls them.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::~CWnd() {
  // A temporary object is not in the permanent map, so deleting it leaves the window alone. For a
  // permanent one, virtual calls made from here reach CWnd's PostNcDestroy, which is empty, so the
  // object is not deleted twice.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    // The window cannot outlive its object: destroy it (its messages now
    // reach only what is left of the object, CWnd's part).
    ::DestroyWindow(m_hWnd);
    if (m_hWnd) Detach();
  }
  tw::mfc::occ_release(this);
}

// --- creation --------------------------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    tw::mfc::register_framework_class(tw::mfc::kWndClass, CS_DBLCLKS);
    cs.lpszClass = tw::mfc::kWndClass;
  }
  // An override that returns FALSE stops the creation, and CreateEx then calls PostNcDestroy.
  return TRUE;
}

// SubclassWindow calls this when the handle is attached but the window procedure has not yet been
// exchanged.
void CWnd::PreSubclassWindow() {}

// Runs last, with the handle already gone. Classes whose objects live on the heap may delete
// themselves here, as CView does.
void CWnd::PostNcDestroy() {}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
  // For a child window the platform reads the menu argument as the control id, hence the cast of
  // nID.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                  tw::mfc::extent(rect.left, rect.right), tw::mfc::extent(rect.top, rect.bottom),
                  tw::mfc::safe_hwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

// WS_CHILD is not added here; without it in dwStyle the platform takes nID's slot for a menu
// handle.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  tw::mfc::extent(rect.left, rect.right), tw::mfc::extent(rect.top, rect.bottom),
                  tw::mfc::safe_hwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  // An object that already has a window is left as it is: this failure does not call
  // PostNcDestroy, unlike the later ones.
  if (m_hWnd) return FALSE;
  CREATESTRUCT cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  // cs may be changed by the override, so everything below reads cs and not the arguments. After
  // PostNcDestroy a self-deleting object is gone, and the caller must not touch it.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  tw::mfc::WndState& st = wnd_state();
  // A window of a class of the platform starts in the framework's
  // procedure too, with the class's own as the object's default.
  WNDPROC platform_proc = nullptr;
  if (!tw::mfc::is_framework_class(cs.lpszClass)) platform_proc = tw::mfc::hook_class_for_creation(cs.lpszClass);
  // The outer values are kept so that a creation begun inside another one puts back what it found.
  CWnd* const outer = st.creating;
  WNDPROC const outer_super = st.creating_super;
  st.creating = this;
  st.creating_super = platform_proc;
  HWND hwnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  tw::mfc::unhook_class();  // when creation failed before the window's first message
  // Whether the window's messages reached the object (and so, on failure,
  // its WM_NCDESTROY and PostNcDestroy: the object may be gone).
  const bool reached = st.creating != this;
  st.creating = outer;
  st.creating_super = outer_super;
  if (!hwnd) {
    if (!reached) PostNcDestroy();
    return FALSE;
  }
  return TRUE;
}

// The handle and the kind of object are read before the call, because a permanent object may
// delete itself during it; afterwards only locals are used for such an object.
BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND h = m_hWnd;
  const bool permanent = FromHandlePermanent(h) == this;
  const BOOL result = ::DestroyWindow(h);
  // A permanent object was detached at WM_NCDESTROY (and may be gone).
  if (!permanent) Detach();
  return result;
}

// Grows a client rectangle in place to the window rectangle that the current styles need, counting
// no menu. Type 0 leaves the client edge out.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
  DWORD ex = GetExStyle();
  if (nAdjustType == 0) ex &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
  ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, ex);
}

// --- the end of a window ------------------------------------------------------------------

void tw::mfc::WndAccess::release_from_thread(CWnd* w) {
  if (CWinThread* thread = AfxGetThread()) {
    // The loss of the thread's main window ends its message loop. The pointer is cleared so that
    // it does not dangle, and CFrameWnd::OnClose tests it to learn whether the main window has
    // gone.
    if (thread->m_pMainWnd == w) {
      AfxPostQuitMessage(0);
      thread->m_pMainWnd = nullptr;
    }
    if (thread->m_pActiveWnd == w) thread->m_pActiveWnd = nullptr;
  }
}

void tw::mfc::WndAccess::finish_nc_destroy(CWnd* w) {
  // The original procedure is put back while m_hWnd still names the window, so this must come
  // before Detach.
  if (w->m_pfnSuper) {
    ::SetWindowLongPtrA(w->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(w->m_pfnSuper));
    w->m_pfnSuper = nullptr;
  }
  tw::mfc::occ_release(w);
  w->Detach();
  w->PostNcDestroy();  // last: it may delete the object
}

// Default needs the handle and m_pfnSuper, so it runs before both are cleared. An override should
// call this last, since the object may be deleted on return.
void CWnd::OnNcDestroy() {
  tw::mfc::WndAccess::release_from_thread(this);
  Default();
  tw::mfc::WndAccess::finish_nc_destroy(this);
}

// --- messages --------------------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The framework's own messages mean nothing to the platform's procedures.
  if (message >= kFirstPrivateMessage && message <= kLastPrivateMessage) return 0;
  // A subclassed or platform-class window continues in its own procedure, which gives a control
  // its normal behavior.
  if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Sends on the message as it arrived. A handler that changes its own copies of the arguments does
// not change what the platform sees.
LRESULT CWnd::Default() {
  const MSG& m = wnd_state().current;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

// Points at the thread's one slot, which holds other values while a nested message runs; copy it
// to keep it.
const MSG* CWnd::GetCurrentMessage() { return &wnd_state().current; }

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  // A handled command reports 1 as its result.
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    result = 1;
  } else if (message == WM_NOTIFY) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || !header->hwndFrom || !OnNotify(wParam, lParam, &result)) return FALSE;
  } else {
    // This call gets pResult itself, so a message taken there returns at once, without the copy at
    // the end.
    if (tw::mfc::reflect_to_control(this, message, wParam, lParam, pResult)) return TRUE;
    tw::mfc::MsgCall call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    UINT lookup = message;
    // The seven color messages share one map entry, and the offset tells which kind asked:
    // WM_CTLCOLORSTATIC, 0x0138, less 0x0132 gives 6, CTLCOLOR_STATIC.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
      lookup = WM_CTLCOLOR;
      call.nID = message - WM_CTLCOLORMSGBOX;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(lookup);
    if (!e) return FALSE;
    result = e->pfn(this, call);
  }
  if (pResult) *pResult = result;
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  if (!control) {
    if (nID == 0) return FALSE;
    // A menu item or accelerator whose command became disabled does nothing.
    tw::mfc::ProbeCmdUI probe;
    probe.m_nID = nID;
    OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    if (!probe.m_bEnabled) return TRUE;
    nCode = CN_COMMAND;
  } else {
    CWnd* child = FromHandlePermanent(control);
    if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
    if (tw::mfc::wnd_state().lockout_notify == m_hWnd) return TRUE;
    if (nID == 0) return FALSE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
  HWND control = header->hwndFrom;
  const UINT nID = static_cast<WORD>(::GetDlgCtrlID(control));
  CWnd* child = FromHandlePermanent(control);
  if (child && child != this && child->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
  if (tw::mfc::wnd_state().lockout_notify == m_hWnd) return FALSE;
  AFX_NOTIFY notify{pResult, header};
  return OnCmdMsg(nID, MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The control's own map, without the route (a control's OnCmdMsg may
  // pass commands on to others).
  if (message == WM_COMMAND) {
    if (!CCmdTarget::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr))
      return FALSE;
    // OnCommand passes no result pointer, so it has to be tested.
    if (pResult) *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    AFX_NOTIFY notify{pResult, header};
    return CCmdTarget::OnCmdMsg(0, MAKELONG(header->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
  }
  return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg) { return FALSE; }

BOOL CWnd::PreTranslateInput(LPMSG lpMsg) {
  const UINT m = lpMsg ? lpMsg->message : 0;
  const bool input = (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST);
  if (!input || !m_hWnd) return FALSE;
  // IsDialogMessage dispatches what it takes, so TRUE means the message must not be dispatched
  // again.
  return ::IsDialogMessageA(m_hWnd, lpMsg);
}

// Asks the target first and then its parents; the first object to return TRUE ends the walk.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
    if (CWnd* w = FromHandlePermanent(h); w && w->PreTranslateMessage(pMsg)) return TRUE;
    // Tested after the call, so hWndStop itself is asked too.
    if (h == hWndStop) break;
  }
  return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  send_to_descendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}
