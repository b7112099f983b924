// CWnd: the wrappers of the platform's window calls, the layout of bars,
// and the base message handlers.
#include <algorithm>
#include <vector>

#include <afxwin.h>
#include <afxpriv.h>

#include "mfc/internal/wnd_state.h"

using tw::mfc::safe_hwnd;

namespace {

// A window's parent in the framework's sense: the owner of a top-level
// window (the one its object names, else the platform's).
HWND parent_or_owner(HWND h) {
  // An object's GetOwner honors an owner set by SetOwner, which the platform does not know of.
  if (CWnd* w = CWnd::FromHandlePermanent(h)) return safe_hwnd(w->GetOwner());
  return (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? ::GetParent(h) : ::GetWindow(h, GW_OWNER);
}

}  // namespace

// --- wrappers ----------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  // Waits for the answer, so pointers to locals may be passed. As with the other wrappers, the
  // handle is not checked here.
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  // Returns before the message is handled, so lParam must not point to a local.
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}
// The result tells whether the window was visible before, not whether the call worked.
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
// The result is nonzero when the window was disabled before.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}
void CWnd::GetWindowText(CString& rString) const {
  const int len = ::GetWindowTextLengthA(m_hWnd);
  // One more than the length leaves room for the final null: a text of 5 needs 6 bytes, and an
  // empty one still gets 1.
  std::vector<char> buf(static_cast<size_t>(len) + 1, '\0');
  ::GetWindowTextA(m_hWnd, buf.data(), len + 1);
  rString = buf.data();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
// Like the other lookups that use FromHandle, this may return a temporary wrapper, good for
// immediate use but not for keeping.
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }
// Changes just the framework's notion of the owner, which GetOwner and GetTopLevelParent follow;
// the platform's owner stays as it was.
void CWnd::SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = safe_hwnd(pOwnerWnd); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, safe_hwnd(pWnd)); }

CWnd* CWnd::GetTopLevelParent() const {
  if (!m_hWnd) return nullptr;
  HWND top = m_hWnd;
  // Climbs through owners as well as parents: from a control in a popup dialog owned by a frame,
  // the climb goes to the dialog and then the frame.
  for (HWND up = parent_or_owner(top); up; up = parent_or_owner(up)) top = up;
  return FromHandle(top);
}

// Starts above this window, so a frame never finds itself. Windows without a permanent object are
// passed over, since nothing tells whether they are frames.
CFrameWnd* CWnd::GetParentFrame() const {
  if (!m_hWnd) return nullptr;
  for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h)) {
    CWnd* w = FromHandlePermanent(h);
    if (w && w->IsFrameWnd()) return static_cast<CFrameWnd*>(w);
  }
  return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
  if (!m_hWnd) return nullptr;
  // A frame counts as its own start here, so one with no frame above it returns itself.
  CFrameWnd* frame = IsFrameWnd() ? const_cast<CFrameWnd*>(static_cast<const CFrameWnd*>(this)) : GetParentFrame();
  while (frame)
    if (CFrameWnd* up = frame->GetParentFrame())
      frame = up;
    else
      break;
  return frame;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
  // Direct children first, then each child's descendants.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (::GetDlgCtrlID(child) != nID) continue;
    if (!bOnlyPerm) return FromHandle(child);
    // A window with the right id but no permanent object does not end the search.
    if (CWnd* w = FromHandlePermanent(child)) return w;
  }
  // FromHandle lets the search pass through windows that have no permanent object, even with
  // bOnlyPerm. One child's whole subtree is searched before its next sibling's.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (CWnd* found = FromHandle(child)->GetDescendantWindow(nID, bOnlyPerm)) return found;
  return nullptr;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  // With no lpfnTimer the ticks arrive as WM_TIMER; setting an id already in use on this window
  // replaces that timer.
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
// The platform wants a size, not edges: left 10 and right 110 give a width of 100.
void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, safe_hwnd(pWndInsertAfter), x, y, cx, cy, nFlags);
}
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
// A RECT is laid out as two points, so one call maps both corners.
void CWnd::ClientToScreen(LPRECT r) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(r), 2); }
void CWnd::ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
void CWnd::ScreenToClient(LPRECT r) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(r), 2); }
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* p) const { return ::GetWindowPlacement(m_hWnd, p); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* p) { return ::SetWindowPlacement(m_hWnd, p); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
// Returns the window that had the focus before, or null when there was none.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
// Sees just the calling thread's focus; it gives null while another thread's window has it.
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
CWnd* CWnd::FindWindow(LPCTSTR cls, LPCTSTR name) { return FromHandle(::FindWindowA(cls, name)); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
// The window stores the handle but does not own the data, so remove the property and free the data
// before the window goes.
BOOL CWnd::SetProp(LPCTSTR name, HANDLE data) { return ::SetPropA(m_hWnd, name, data); }
HANDLE CWnd::GetProp(LPCTSTR name) const { return ::GetPropA(m_hWnd, name); }
HANDLE CWnd::RemoveProp(LPCTSTR name) { return ::RemovePropA(m_hWnd, name); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }

namespace {
BOOL modify(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  const DWORD old_style = static_cast<DWORD>(::GetWindowLongA(hWnd, index));
  // Bits are removed first and then added, so a bit in both masks ends up set: 5 with 4 removed
  // and 2 added gives 3.
  const DWORD new_style = (old_style & ~dwRemove) | dwAdd;
  // FALSE here means that nothing had to change.
  if (old_style == new_style) return FALSE;
  ::SetWindowLongA(hWnd, index, static_cast<LONG>(new_style));
  // The platform caches frame data, so a style that alters the border needs SWP_FRAMECHANGED in
  // nFlags to show. With 0 just the style bits are changed.
  if (nFlags)
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return modify(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return modify(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return modify(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return modify(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}
void CWnd::DragAcceptFiles(BOOL bAccept) {
  // One mask is zero in either case, so the call purely sets or purely clears the style.
  ModifyStyleEx(bAccept ? 0 : WS_EX_ACCEPTFILES, bAccept ? WS_EX_ACCEPTFILES : 0);
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
// A null menu takes the bar away. The menu that was replaced is not destroyed and remains the
// caller's to free.
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }
// Needed after the items of the bar change, since the platform does not redraw it by itself.
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  return ::MessageBoxA(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

// A child is centered in its parent's client area and ignores pAlternateOwner. Other windows are
// centered on the alternate owner, else the real owner, else the primary screen, and kept within
// that screen.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  const bool child = (GetStyle() & WS_CHILD) != 0;
  RECT area;    // what the window is kept inside, in its parent's coordinates
  RECT center;  // what it is centered on, in the same coordinates
  HWND parent = ::GetParent(m_hWnd);
  if (child && parent) {
    ::GetClientRect(parent, &area);
    center = area;
  } else {
    ::SetRect(&area, 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    HWND owner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    // A hidden or minimized owner has no useful place on the screen, so the screen itself is used.
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner))
      ::GetWindowRect(owner, &center);
    else
      center = area;
  }
  // These are screen coordinates even for a child, which does no harm because just the size is
  // used.
  RECT mine;
  ::GetWindowRect(m_hWnd, &mine);
  const int w = mine.right - mine.left;
  const int h = mine.bottom - mine.top;
  // With a center area from 0 to 800 and a width of 300, x is 400 - 150 = 250.
  int x = (center.left + center.right) / 2 - w / 2;
  int y = (center.top + center.bottom) / 2 - h / 2;
  // The lower bound is applied last, so a window too big for the area keeps its left edge in view:
  // width 1000 in 0 to 800 gives min -200, then 0.
  x = std::max<int>(area.left, std::min<int>(x, area.right - w));
  y = std::max<int>(area.top, std::min<int>(y, area.bottom - h));
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- layout of bars --------------------------------------------------------------------------

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
  AFX_SIZEPARENTPARAMS layout{};
  layout.bStretch = bStretch;
  if (lpRectClient)
    layout.rect = *lpRectClient;
  else
    ::GetClientRect(m_hWnd, &layout.rect);
  // reposNoPosLeftOver is a flag added to the mode, so it is taken off before the mode is
  // compared.
  const UINT mode = nFlags & ~static_cast<UINT>(reposNoPosLeftOver);
  HWND left_over = nullptr;
  // Bars are asked in z-order and share one layout, so what an earlier bar takes is no longer
  // there for a later one.
  for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    // The left-over id is tested first, so that pane is never asked as a bar even when its id lies
    // within the range.
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
    if (id == nIDLeftOver)
      left_over = child;
    else if (id >= nIDFirst && id <= nIDLast && FromHandlePermanent(child))
      ::SendMessageA(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
  }
  if (mode == reposQuery) {
    if (!lpRectParam) return;
    // Stretched, the answer is the rectangle that remains; otherwise it is the total size of the
    // bars, placed at 0, 0.
    if (bStretch)
      *lpRectParam = layout.rect;
    else
      ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
    return;
  }
  if (nIDLeftOver == 0 || !left_over) return;
  // The four members are insets, not coordinates: insets of 2 turn 0, 30, 400, 300 into 2, 32,
  // 398, 298.
  if (mode == reposExtra && lpRectParam) {
    layout.rect.left += lpRectParam->left;
    layout.rect.top += lpRectParam->top;
    layout.rect.right -= lpRectParam->right;
    layout.rect.bottom -= lpRectParam->bottom;
  }
  if (!(nFlags & reposNoPosLeftOver)) {
    // The call is virtual, so a pane can adjust its own rectangle. CWnd's version grows it by the
    // borders, which makes the client area, not the outer edge, fit the space left.
    FromHandle(left_over)->CalcWindowRect(&layout.rect);
    AfxRepositionWindow(&layout, left_over, &layout.rect);
  }
}

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect) {
  // Positions are in the parent's client coordinates; only a change moves.
  RECT now;
  ::GetWindowRect(hWnd, &now);
  ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&now), 2);
  // Leaving here spares an unmoved window the position messages and any repainting they bring.
  if (::EqualRect(&now, lpRect)) return;
  ::SetWindowPos(hWnd, nullptr, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                 SWP_NOACTIVATE | SWP_NOZORDER);
}

// --- base handlers ----------------------------------------------------------------------------

BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return static_cast<BOOL>(Default()); }
// Like the handlers around it, this ignores its arguments and passes on the current message.
// Returning -1 from an override makes the creation fail.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
// The platform's default for WM_CLOSE destroys the window; an override that returns without
// calling this keeps it open.
void CWnd::OnClose() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnEndSession(BOOL) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
// An override must make a CPaintDC or call this; otherwise the area stays invalid and WM_PAINT
// keeps coming.
void CWnd::OnPaint() { Default(); }
// The default erases with the class brush, and a class registered without one is not erased.
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
// The structure is passed by pointer, so changes an override makes in it do reach the platform,
// unlike changes to plain arguments.
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
// The platform's default sends WM_SIZE and WM_MOVE from here, so an override that skips this also
// stops OnSize and OnMove.
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
// The default hands the wheel on to the parent, which is how a child that does not scroll lets its
// parent do so.
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
// The default asks the parent window first; CView::OnMouseActivate relies on that answer before it
// activates itself.
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
// The default acts on Alt combinations such as Alt+F4, so an override should pass on the keys it
// does not use.
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
