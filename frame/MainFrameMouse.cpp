// The mouse-action engine: every mouse message of the UI thread passes
// through the two thread hooks before its window sees it, for the right
// button's gestures, the right double click, the rocker, the middle button's
// action, double-click scrolling, tab switching by the wheel under the
// right button and zoom by Alt and the wheel.
#include <cstdlib>
#include <cstring>

#include "browser/ChildFrame.h"
#include "browser/QuillmarView.h"
#include "browser/TabWnd.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "core/WindowUtil.h"
#include "frame/ClickActionTable.h"
#include "frame/MainFrame.h"
#include "res/resource.h"

namespace {

// In milliseconds of GetTickCount: a press 999 ms after the last one still pairs with it, one at
// 1000 ms does not.
constexpr DWORD kRightDoubleClickTime = 1000;
// Pixels, tested on both axes apart: 9 off in x and in y still counts as the same spot, 10 in
// either does not.
constexpr LONG kRightDoubleClickDistance = 10;
constexpr DWORD kWheelInterval = 200;

// The engine's state: one stroke at a time on the one UI thread.
struct MouseActionState {
  // It keeps its start point after a stroke ends; the next right press is measured against that
  // point.
  CGestureRecorder recorder;
  DWORD dwLastRightPress = 0;  // zero when there was none
  // Set when a right press is held back from the page. Without it, moves and the release pass to
  // their window untouched.
  BOOL bStrokeActive = FALSE;
  // The stroke was spent on another button's action, so its release runs no gesture and gives the
  // page no right click.
  BOOL bRockerUsed = FALSE;
  // Set by the rocker's left press and cleared by the left release, so one press runs the action
  // once.
  BOOL bLeftLatch = FALSE;
  // Set by the wheel handler in the message hook and read at the right release in the mouse hook;
  // the next right press clears it.
  BOOL bWheelUsed = FALSE;
  // Right double clicks this engine posted to a page itself, still to come.
  int nPostedRightDoubleClicks = 0;
  // The two wheel uses have a gate each, so switching tabs does not hold back a zoom.
  CRepeatGate tabWheel{kWheelInterval};
  CRepeatGate zoomWheel{kWheelInterval};
};

MouseActionState g_mouse;
// The hook procedures are static and get no object; they reach the frame through this pointer.
CMainFrame* g_pHookFrame = nullptr;

const CClickActionTable& ClickActions() {
  static const CClickActionTable table;
  return table;
}

// Compared as case-sensitive prefixes, so "Afx:" also takes in names such as "Afx:400000:8".
const char* const kPageClasses[] = {
    "Internet Explorer_Server", "Internet Explorer_TridentCmboBx", "Shell DocObject View", "MDIClient", "ATL:",
    "Afx:", "MacromediaFlashPlayerActiveX", "ImlWinCls", "RavenWndClass", "SysListView32", "DirectUIHWND",
};

BOOL IsPageWindowClass(HWND hWnd) {
  char szClass[257] = {};
  if (!hWnd || !::GetClassNameA(hWnd, szClass, 256)) return FALSE;
  for (const char* pszPrefix : kPageClasses)
    if (std::strncmp(szClass, pszPrefix, std::strlen(pszPrefix)) == 0) return TRUE;
  return FALSE;
}

BOOL IsDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

// Takes a screen point, by value, so the caller's stays in screen coordinates. The WORD casts keep
// a negative coordinate's low 16 bits: -5 travels as 0xFFFB and reads back as -5 when taken as
// signed.
LPARAM ClientPoint(HWND hWnd, POINT pt) {
  ::ScreenToClient(hWnd, &pt);
  return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

// The page window of a view: its third-level child.
HWND PageWindowOf(CWnd* pView) {
  HWND hWnd = pView ? pView->GetSafeHwnd() : NULL;
  // Stops at the first missing level, so a view without three levels of children yields NULL,
  // which callers test for.
  for (int i = 0; i < 3 && hWnd; ++i) hWnd = ::GetWindow(hWnd, GW_CHILD);
  return hWnd;
}

}  // namespace

CString CMainFrame::GetGesturePath() { return GetUserPath() + _T("Gesture.ini"); }

// The flag is set anew at every load, so a later load that succeeds lets SaveGestures write again.
void CMainFrame::LoadGestures() { m_bGesturesUnread = !m_gestures.Load(GetGesturePath()); }

BOOL CMainFrame::SaveGestures() {
  // A file that could not be read keeps what it holds.
  if (m_bGesturesUnread) return FALSE;
  return m_gestures.Save(GetGesturePath());
}

// The callers take zero as no match and otherwise use the low word as the command id.
int CMainFrame::MatchGesture(const CGestureStroke& stroke) const {
  return m_gestures.Match(stroke, m_settings.GestureCompleteCompare ? TRUE : FALSE);
}

void CMainFrame::ShowGestureTrail(const CGestureStroke& stroke) {
  // After a wheel action the release runs no gesture, so there is no trail to promise one.
  if (!m_settings.ShowGestureState || g_mouse.bWheelUsed || stroke.empty()) return;
  CString strText = LoadStringResource(IDS_GESTURE_TRAIL);
  // In the order of the directions' values.
  const CString strDirections[] = {LoadStringResource(IDS_GESTURE_LEFT), LoadStringResource(IDS_GESTURE_UP),
                                   LoadStringResource(IDS_GESTURE_RIGHT), LoadStringResource(IDS_GESTURE_DOWN)};
  // The mask keeps the index inside the four-entry array.
  for (GestureDirection direction : stroke) strText += strDirections[direction & 3];
  if (const int nCommand = MatchGesture(stroke)) {
    CString strName = LoadStringResource(static_cast<UINT>(nCommand & 0xFFFF));
    if (!strName.IsEmpty()) {
      // A command's string may hold two parts split by a newline; the second is shown. "Go
      // back\nBack" adds "(Back)"; a string without a newline is shown whole.
      const int nNewLine = strName.Find('\n');
      if (nNewLine >= 0) strName = strName.Mid(nNewLine + 1);
      strText += "(" + strName + ")";
    }
  }
  if (m_wndStatusBar.GetSafeHwnd() && m_wndStatusBar.IsWindowVisible()) {
    m_wndStatusBar.SetPaneText(0, strText);
    // Painted at once, since a paint message would otherwise wait behind the mouse moves still in
    // the queue.
    m_wndStatusBar.UpdateWindow();
    return;
  }
  SetWindowText(GetFrameTitle() + " - " + strText);
}

// Picks the status bar or the title by the same test as ShowGestureTrail, so the text goes from
// where it was put as long as the bar's visibility has not changed.
void CMainFrame::ClearGestureTrail() {
  if (m_wndStatusBar.GetSafeHwnd() && m_wndStatusBar.IsWindowVisible())
    m_wndStatusBar.SetPaneText(0, "");
  else
    SetWindowText(GetFrameTitle());
}

// A dialog the frame merely owns is not its child, so while one is in front the engine leaves the
// mouse alone.
BOOL CMainFrame::IsForegroundOurs() const {
  HWND hForeground = ::GetForegroundWindow();
  return hForeground && (hForeground == m_hWnd || ::IsChild(m_hWnd, hForeground));
}

BOOL CMainFrame::IsInPageArea(POINT pt) const {
  if (!m_wndClientArea.GetSafeHwnd()) return FALSE;
  RECT rc;
  ::GetWindowRect(m_wndClientArea.GetSafeHwnd(), &rc);
  return ::PtInRect(&rc, pt);
}

// Starts from the view's parent, so windows beside the view in that parent count too, but not the
// parent itself.
BOOL CMainFrame::IsInActiveFrame(HWND hWnd) const {
  CQuillmarView* pView = GetActiveTabView();
  HWND hViewParent = pView && pView->GetSafeHwnd() ? ::GetParent(pView->GetSafeHwnd()) : NULL;
  return hViewParent && hWnd && ::IsChild(hViewParent, hWnd);
}

// Leaves the recorder alone: the right release reads the stroke and its start point after this
// call.
void CMainFrame::EndStroke() {
  m_bGestureShown = FALSE;
  g_mouse.bStrokeActive = FALSE;
  if (::GetCapture()) ::ReleaseCapture();
}

// Takes a screen point. TRUE makes MouseHookProc swallow the message, FALSE lets the window have
// it.
BOOL CMainFrame::HandleMouseMessage(HWND hWnd, UINT message, POINT pt, ULONG_PTR) {
  const CSettings& s = m_settings;
  MouseActionState& m = g_mouse;
  // A page hears double clicks: a second right or middle press soon after
  // the first comes as one. The engine times presses itself, so it takes
  // that press as the press it is; the right double click it posts itself
  // stays one.
  if (message == WM_RBUTTONDBLCLK && m.nPostedRightDoubleClicks > 0)
    --m.nPostedRightDoubleClicks;
  else if (message == WM_RBUTTONDBLCLK)
    message = WM_RBUTTONDOWN;
  else if (message == WM_MBUTTONDBLCLK)
    message = WM_MBUTTONDOWN;
  const BOOL bMiddle = message == WM_MBUTTONDOWN || message == WM_MBUTTONUP;
  // The middle button is left out of this early exit because its own cases test its setting.
  if (!bMiddle && !s.EnableMouseGesture && !s.EnableRightWheel && !s.EnableDblclkScroll && !s.OperatorLButtonDblclk &&
      !s.OperatorRButtonDblclk && !s.OperatorRightLeftClick)
    return FALSE;
  if (!IsForegroundOurs()) return FALSE;
  const CClickActionTable& actions = ClickActions();
  const DWORD dwNow = ::GetTickCount();
  switch (message) {
    case WM_RBUTTONDOWN: {
      m.bWheelUsed = FALSE;
      if (!IsPageWindowClass(hWnd)) return FALSE;
      // Read before Start below replaces it with the new press.
      const POINT ptStart = m.recorder.GetStart();
      // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
      // is 32 ms.
      const BOOL bSoon = m.dwLastRightPress != 0 && dwNow - m.dwLastRightPress < kRightDoubleClickTime;
      const BOOL bNear =
          std::labs(pt.x - ptStart.x) < kRightDoubleClickDistance && std::labs(pt.y - ptStart.y) < kRightDoubleClickDistance;
      if (!(s.OperatorRButtonDblclk && bSoon && bNear) && IsPopupMenuVisible()) return FALSE;
      if (!IsInPageArea(pt)) return FALSE;
      m.bRockerUsed = FALSE;
      if (bSoon) {
        // The pair is used up, so a third quick press does not make another double click with the
        // second. A soon but distant press goes on below and counts as a first press again.
        m.dwLastRightPress = 0;
        if (bNear && s.OperatorRButtonDblclk) {
          // The posted message comes back through the mouse hook, where the count lets it pass as
          // a double click instead of becoming a press. A failed post must not be counted, or a
          // real double click would later be taken for it.
          if (::PostMessageA(hWnd, WM_RBUTTONDBLCLK, 0, ClientPoint(hWnd, pt))) ++m.nPostedRightDoubleClicks;
          actions.Execute(s.OperatorRButtonDblclk, m_hWnd);
          return TRUE;
        }
      }
      // Zero stands for no press, so a tick count of exactly 0 is stored as 1.
      m.dwLastRightPress = dwNow ? dwNow : 1;
      m_bGestureShown = FALSE;
      // The capture taken next keeps moves and the release coming to this window when the pointer
      // leaves it.
      m.bStrokeActive = TRUE;
      ::SetCapture(hWnd);
      m.recorder.Start(pt);
      // The page does not get this press yet; the release replays it if no gesture was drawn.
      return TRUE;
    }
    case WM_MOUSEMOVE: {
      if (!s.EnableMouseGesture || !m.bStrokeActive || m.bRockerUsed) return FALSE;
      if (!IsDown(VK_RBUTTON)) {
        // The release went past the hook: the stroke ends as a release
        // ends it, so the capture and the trail do not outlive it.
        EndStroke();
        ClearGestureTrail();
        return FALSE;
      }
      BOOL bAppended = FALSE;
      m.recorder.Move(pt, s.GestureRecognizedRange, &bAppended);
      // The text is rebuilt when a direction was added, not on every move.
      if (bAppended) ShowGestureTrail(m.recorder.GetStroke());
      if (!m.recorder.GetStroke().empty()) m_bGestureShown = TRUE;
      return FALSE;
    }
    case WM_RBUTTONUP: {
      // With no press held back there is nothing to replay, so the release goes through.
      if (!m.bStrokeActive) return FALSE;
      // Ended before the tests below, so the capture is let go whichever way the release turns
      // out.
      EndStroke();
      // The page did not get the press, so it must not get the release either; no context menu
      // opens after a rocker or wheel action.
      if (m.bRockerUsed || m.bWheelUsed) return TRUE;
      const CGestureStroke& stroke = m.recorder.GetStroke();
      if (s.EnableMouseGesture) {
        ClearGestureTrail();
        // Letting go outside the page area drops the gesture.
        if (!IsInPageArea(pt)) return TRUE;
        if (!stroke.empty()) {
          if (const int nCommand = MatchGesture(stroke))
            ::PostMessageA(m_hWnd, WM_COMMAND, static_cast<WPARAM>(nCommand & 0xFFFF), 0);
          // A drawn stroke is not a click, even if it matched nothing, so the next press must not
          // pair with it.
          m.dwLastRightPress = 0;
          return TRUE;
        }
      }
      // No gesture: the page gets its ordinary right click, the press
      // replayed here and the release as it came.
      ::SendMessageA(hWnd, WM_RBUTTONDOWN, MK_RBUTTON, ClientPoint(hWnd, m.recorder.GetStart()));
      // The press was sent, not posted: it did not come back through the mouse hook as a new
      // stroke, and the page has handled it before this release arrives.
      return FALSE;
    }
    case WM_LBUTTONDOWN: {
      if (!IsPageWindowClass(hWnd) || IsPopupMenuVisible() || !IsInPageArea(pt) || !IsDown(VK_RBUTTON) ||
          m.bLeftLatch || !s.OperatorRightLeftClick)
        return FALSE;
      // Makes the coming right release silent. If the right press was not held back, there is no
      // stroke to mark.
      if (m.bStrokeActive) m.bRockerUsed = TRUE;
      m.bLeftLatch = TRUE;
      m.dwLastRightPress = 0;
      actions.Execute(s.OperatorRightLeftClick, m_hWnd);
      return TRUE;
    }
    // With the right button still down, the next left press can run the rocker again.
    case WM_LBUTTONUP: m.bLeftLatch = FALSE; return FALSE;
    case WM_LBUTTONDBLCLK: {
      CQuillmarView* pView = GetActiveTabView();
      // The width of a vertical scroll bar and its border at the view's right edge, kept out of
      // the double-click actions.
      const int nStrip = ::GetSystemMetrics(SM_CXVSCROLL) + ::GetSystemMetrics(SM_CXBORDER);
      RECT rcView = {};
      if (pView && pView->GetSafeHwnd()) ::GetWindowRect(pView->GetSafeHwnd(), &rcView);
      RECT rcPage = rcView;
      rcPage.right -= nStrip;
      if (s.EnableDblclkScroll && pView && ::PtInRect(&rcPage, pt)) {
        const int r = s.DblclkScrollRange;
        HWND hPage = PageWindowOf(pView);
        if (s.DblclkScrollTopBottom) {
          // With a view from y 100 to 700 and a range of 50, y up to 150 scrolls to the top and y
          // from 650 to the bottom. Between them the double click goes on to its own action below.
          if (rcView.top + r >= pt.y) {
            if (hPage) ::SendMessageA(hPage, WM_VSCROLL, SB_TOP, 0);
            return TRUE;
          }
          if (pt.y >= rcView.bottom - r) {
            if (hPage) ::SendMessageA(hPage, WM_VSCROLL, SB_BOTTOM, 0);
            return TRUE;
          }
        } else if (s.DblclkScrollPageUpDown) {
          // For a view from 100 to 700 the middle is 400: y 400 pages up, 401 pages down. The
          // whole page area scrolls here, so the double-click action is not reached from it.
          const int nMiddle = (rcView.top + rcView.bottom) / 2;
          if (hPage) ::SendMessageA(hPage, WM_VSCROLL, pt.y > nMiddle ? SB_PAGEDOWN : SB_PAGEUP, 0);
          return TRUE;
        }
      }
      if (!IsInPageArea(pt)) return FALSE;
      // A double click on the scroll bar strip belongs to the scroll bar.
      if (pView && pt.x >= rcView.right - nStrip && pt.x < rcView.right) return FALSE;
      if (IsDown(VK_RBUTTON) || !s.OperatorLButtonDblclk) return FALSE;
      if (m.bStrokeActive) m.bRockerUsed = TRUE;
      m.dwLastRightPress = 0;
      actions.Execute(s.OperatorLButtonDblclk, m_hWnd);
      return TRUE;
    }
    case WM_MBUTTONDOWN: {
      if (!IsInPageArea(pt) || !s.OperatorMButtonDown) return FALSE;
      m.dwLastRightPress = 0;
      // The new-window row also runs from the table when a menu is up or the pointer is not over a
      // page window.
      if (s.OperatorMButtonDown != CClickActionTable::kNewWindowRow || IsPopupMenuVisible() ||
          !IsPageWindowClass(hWnd)) {
        actions.Execute(s.OperatorMButtonDown, m_hWnd);
        return TRUE;
      }
      // A left click on the link, then the engine's command that opens the
      // link under the caret in a new window.
      HWND hPage = PageWindowOf(GetActiveTabView());
      if (!hPage) return FALSE;
      const LPARAM lParam = ClientPoint(hPage, pt);
      ::SendMessageA(hPage, WM_LBUTTONDOWN, 0, lParam);
      // Counted before the command, since a changed count afterwards is the sign that a window
      // opened. If it is unchanged, the left click is completed with its release and the page gets
      // the middle press as well.
      const int nViews = GetAllBrowserViews();
      ::SendMessageA(hPage, WM_COMMAND, 2137, 0);
      if (GetAllBrowserViews() != nViews) return TRUE;
      ::SendMessageA(hPage, WM_LBUTTONUP, 0, lParam);
      return FALSE;
    }
    case WM_MBUTTONUP:
      // Swallows the release where the press ran a table action; for the new-window row the
      // release passes.
      return IsInPageArea(pt) && s.OperatorMButtonDown && s.OperatorMButtonDown != CClickActionTable::kNewWindowRow;
    default: return FALSE;
  }
}

BOOL CMainFrame::HandleWheelMessage(const MSG& msg) {
  if (!IsForegroundOurs()) return FALSE;
  MouseActionState& m = g_mouse;
  // The high word is unsigned, so one notch down arrives as 0xFF88 and becomes -120 through the
  // cast.
  const short nDelta = static_cast<short>(HIWORD(msg.wParam));
  const BOOL bInFrame = IsInActiveFrame(msg.hwnd);
  const DWORD dwNow = ::GetTickCount();
  if (m_settings.EnableRightWheel && IsDown(VK_RBUTTON) && bInFrame && nDelta != 0) {
    // A notch that comes too soon switches no tab but is still swallowed, so the page does not
    // scroll under the held button.
    if (m.tabWheel.Pass(dwNow)) {
      m.bWheelUsed = TRUE;
      if (nDelta > 0)
        m_wndClientArea.ActivatePrevTab();
      else
        m_wndClientArea.ActivateNextTab();
    }
    return TRUE;
  }
  if (IsDown(VK_MENU) && bInFrame && nDelta != 0) {
    if (!m.zoomWheel.Pass(dwNow)) return TRUE;
    m.bWheelUsed = TRUE;
    if (CQuillmarView* pView = GetActiveTabView())
      pView->PostMessage(WM_COMMAND, nDelta < 0 ? ID_VIEW_ZOOM_IN : ID_VIEW_ZOOM_OUT, 0);
    return TRUE;
  }
  return FALSE;
}

BOOL CMainFrame::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  // A wheel message that comes back here while one is being handled goes straight to the base
  // class, which ends the loop.
  if (m_bInMouseWheel) return CBCGMDIFrameWnd::OnMouseWheel(nFlags, zDelta, pt);
  m_bInMouseWheel = TRUE;
  // Clears the flag on every return below, whichever path is taken.
  struct Done {
    BOOL& bBusy;
    ~Done() { bBusy = FALSE; }
  } done{m_bInMouseWheel};
  CBCGTabWnd& strip = m_wndClientArea.m_wndTabs;
  if (strip.GetSafeHwnd()) {
    CRect rcRow;
    strip.GetWindowRect(&rcRow);
    // The strip's window can be taller than its row of tabs, so the rectangle is cut to the tabs.
    // With tabs at the bottom, a window from 100 to 600 and a height of 24 leave 576 to 600.
    const int nHeight = strip.GetTabsHeight();
    if (strip.GetLocation() == CBCGTabWnd::LOCATION_TOP)
      rcRow.bottom = rcRow.top + nHeight;
    else
      rcRow.top = rcRow.bottom - nHeight;
    if (nHeight > 0 && rcRow.PtInRect(pt)) {
      // The setting chooses between changing the active tab and scrolling the row; either way the
      // message ends here.
      if (m_settings.TabWheel) {
        if (zDelta < 0) m_wndClientArea.ActivateNextTab();
        else if (zDelta > 0) m_wndClientArea.ActivatePrevTab();
      } else {
        if (zDelta < 0) strip.ScrollTabsRight();
        else if (zDelta > 0) strip.ScrollTabsLeft();
      }
      return 0;
    }
  }
  return CBCGMDIFrameWnd::OnMouseWheel(nFlags, zDelta, pt);
}

void CMainFrame::InstallHooks() {
  // The mouse hook first, then the message hook; both on this thread. The
  // engine starts afresh with them.
  g_mouse = MouseActionState{};
  g_pHookFrame = this;
  // A hook already in place is kept, so a second call renews the state and the frame pointer
  // without hooking twice.
  if (!s_hMouseHook) s_hMouseHook = SetWindowsHookExA(WH_MOUSE, &CMainFrame::MouseHookProc, NULL, GetCurrentThreadId());
  if (!s_hMessageHook)
    s_hMessageHook = SetWindowsHookExA(WH_GETMESSAGE, &CMainFrame::GetMessageHookProc, NULL, GetCurrentThreadId());
}

LRESULT CALLBACK CMainFrame::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  CMainFrame* pFrame = g_pHookFrame;
  // With HC_NOREMOVE the message stays in the queue and comes again, so acting on it would run the
  // action twice. The wheel is left to the message hook, as MOUSEHOOKSTRUCT carries no wheel
  // delta.
  if (nCode >= 0 && nCode != HC_NOREMOVE && wParam != WM_MOUSEWHEEL && !IsPopupMenuVisible() && pFrame &&
      pFrame->GetSafeHwnd() && pFrame->IsWindowVisible()) {
    const auto* pInfo = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    if (pFrame->HandleMouseMessage(pInfo->hwnd, static_cast<UINT>(wParam), pInfo->pt, pInfo->dwExtraInfo)) return 1;
  }
  return CallNextHookEx(s_hMouseHook, nCode, wParam, lParam);
}

LRESULT CALLBACK CMainFrame::GetMessageHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  CMainFrame* pFrame = g_pHookFrame;
  if (nCode >= 0 && pFrame && pFrame->GetSafeHwnd()) {
    auto* pMsg = reinterpret_cast<MSG*>(lParam);
    // A peek that leaves the message queued is skipped, so a notch is handled once, when it is
    // removed.
    if (pMsg->message == WM_MOUSEWHEEL && wParam == PM_REMOVE && pFrame->HandleWheelMessage(*pMsg)) {
      // This kind of hook cannot discard a message, so it is turned into one that does nothing
      // when dispatched.
      pMsg->message = WM_NULL;
      return 0;
    }
  }
  return CallNextHookEx(s_hMessageHook, nCode, wParam, lParam);
}
