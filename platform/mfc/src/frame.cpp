// CFrameWnd: creation from resources, layout, title, message bar, destruction.
// Views, documents and closing: view_frame.cpp.
#include <afxwin.h>
#include <afxpriv.h>

#include "mfc/internal/wnd_state.h"

// Builds a frame window from the resources of one id and keeps its layout, title and message bar
// current. LoadFrame calls Create, and while the window is being made OnCreate builds the client
// and does the first layout. Later layout and title work can be left as bits in m_nIdleFlags,
// which the idle message carries out and clears. The object deletes itself once its window is
// gone, so frames must be allocated with new.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_INITMENUPOPUP()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
  ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
END_MESSAGE_MAP()

namespace {

// The part of a resource string before its first "\n".
CString first_part(const CString& s) {
  const int nl = s.Find('\n');
  return nl < 0 ? s : s.Left(nl);
}

}  // namespace

CFrameWnd::~CFrameWnd() {
  // The frame owns this menu. A derived class that puts a shared menu here must clear the field
  // first, as CMDIChildWnd's destructor does.
  if (m_hMenuDefault) ::DestroyMenu(m_hMenuDefault);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    tw::mfc::register_framework_class(tw::mfc::kFrameOrViewClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    cs.lpszClass = tw::mfc::kFrameOrViewClass;
  }
  // Asking for the document's name in the title also puts it in front: "Doc - App" rather than
  // "App - Doc".
  if (cs.style & FWS_ADDTOTITLE) cs.style |= FWS_PREFIXTITLE;
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  HMENU menu = nullptr;
  if (lpszMenuName) {
    menu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
    if (!menu) {
      // No window exists yet whose end would delete the object, so it is done here. After this
      // FALSE the caller must not touch the frame.
      PostNcDestroy();
      return FALSE;
    }
  }
  m_strTitle = lpszWindowName;
  if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                tw::mfc::extent(rect.left, rect.right), tw::mfc::extent(rect.top, rect.bottom),
                tw::mfc::safe_hwnd(pParentWnd), menu, pContext)) {
    // The menu was never attached to a lasting window; m_hMenuDefault is set only on success, so
    // the destructor does not own it yet.
    if (menu) ::DestroyMenu(menu);
    return FALSE;
  }
  m_hMenuDefault = menu;
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  CString full;
  // "Editor\nDoc" gives the title "Editor"; without such a string m_strTitle stays as it was.
  if (full.LoadString(nIDResource)) m_strTitle = first_part(full);
  // Create assigns m_strTitle from its argument, so it is given a separate string.
  const CString title = m_strTitle;
  if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0, pContext))
    return FALSE;
  LoadAccelTable(MAKEINTRESOURCE(nIDResource));
  // With a context, the initial update is left to whoever supplied it.
  if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName) {
  // A table already loaded is kept, and a second call reports FALSE.
  if (m_hAccelTable) return FALSE;
  m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), lpszResourceName);
  return m_hAccelTable != nullptr;
}

HACCEL CFrameWnd::GetDefaultAccelerator() { return m_hAccelTable; }

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The creation parameter must be a CCreateContext or null; CMDIChildWnd unwraps its own before
  // coming here. Returning -1 abandons the window.
  if (!OnCreateClient(lpCreateStruct, static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams))) return -1;
  // The message bar starts with the idle prompt.
  PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
  RecalcLayout();
  return 0;
}

void CFrameWnd::PostNcDestroy() { delete this; }

// --- layout and activation ---------------------------------------------------------------

void CFrameWnd::RecalcLayout(BOOL) {
  // Cleared first, so the next idle pass does not repeat a layout done now.
  m_nIdleFlags &= ~static_cast<UINT>(idleLayout | idleNotify);
  // The bars take their edges and the pane with this id gets the space left over.
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  if (m_pViewActive && m_pViewActive->m_hWnd)
    m_pViewActive->SetFocus();
  else
    CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  // -1 means show as needed: a hidden frame is shown, a minimised one restored, and any other
  // keeps -1 and skips ShowWindow.
  if (nCmdShow == -1) {
    if (!IsWindowVisible())
      nCmdShow = SW_SHOWNORMAL;
    else if (IsIconic())
      nCmdShow = SW_RESTORE;
  }
  if (nCmdShow != -1) ShowWindow(nCmdShow);
  if (nCmdShow != SW_HIDE && !(GetStyle() & WS_CHILD)) BringWindowToTop();
}

// --- title and message bar ---------------------------------------------------------------

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName) {
  CString text;
  if (GetStyle() & FWS_PREFIXTITLE) {
    if (lpszDocName) text = CString(lpszDocName) + " - ";
    text += m_strTitle;
  } else {
    text = m_strTitle;
    if (lpszDocName) text += CString(" - ") + lpszDocName;
  }
  // An unchanged title is not set again.
  CString now;
  GetWindowText(now);
  if (now != text) SetWindowText(text);
}

// Null when the frame has no status bar; OnSetMessageString then only records the id.
CWnd* CFrameWnd::GetMessageBar() { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
  CString full;
  rMessage = full.LoadString(nID) ? first_part(full) : CString();
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  const UINT last = m_nIDLastMessage;
  if (CWnd* bar = GetMessageBar()) {
    CString text;
    // Text in lParam wins over the string id in wParam; with both zero the bar is emptied.
    if (lParam)
      text = reinterpret_cast<LPCTSTR>(lParam);
    else if (wParam)
      GetMessageString(static_cast<UINT>(wParam), text);
    bar->SetWindowText(text);
  }
  m_nIDLastMessage = static_cast<UINT>(wParam);
  return last;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  if (m_nIdleFlags & idleTitle) OnUpdateFrameTitle(TRUE);
  // The argument is worked out before RecalcLayout clears the same bits.
  if (m_nIdleFlags & idleLayout) RecalcLayout((m_nIdleFlags & idleNotify) != 0);
  m_nIdleFlags = 0;
  return 0;
}

// --- closing ----------------------------------------------------------------------------------

void CFrameWnd::OnDestroy() {
  // The menu the frame was made with goes back on, so that a document's
  // menu shown at the end is not taken for the frame's.
  if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault) ::SetMenu(m_hWnd, m_hMenuDefault);
  CWnd::OnDestroy();
}
