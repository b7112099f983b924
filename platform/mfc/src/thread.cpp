// CWinThread: the message loop, pre-translation and idle processing.
#include <afxwin.h>
#include <afxpriv.h>

#include "mfc/internal/wnd_state.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {
constexpr UINT kSystemTimer = 0x0118;  // the system's caret blink timer
}

BOOL CWinThread::InitInstance() { return FALSE; }

CWnd* CWinThread::GetMainWnd() {
  if (m_pActiveWnd) return m_pActiveWnd;
  if (m_pMainWnd) return m_pMainWnd;
  return CWnd::GetActiveWindow();
}

int CWinThread::Run() {
  bool idle = true;
  LONG count = 0;
  for (;;) {
    while (idle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
      if (!OnIdle(count++)) idle = false;
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = true;
        count = 0;
      }
    } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::PumpMessage() {
  if (!::GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessageA(&m_msgCur);
  }
  return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg->hwnd) return FALSE;
  CWnd* main = AfxGetMainWnd();
  HWND main_hwnd = tw::mfc::safe_hwnd(main);
  if (CWnd::WalkPreTranslateTree(main_hwnd, pMsg)) return TRUE;
  // A window outside the main window (a modeless box) still gets the main
  // window's accelerators.
  if (main && main_hwnd && CWnd::FromHandle(pMsg->hwnd)->GetTopLevelParent() != main)
    return main->PreTranslateMessage(pMsg);
  return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    if (pMsg->message == m_nMsgLast && pMsg->pt.x == m_ptCursorLast.x && pMsg->pt.y == m_ptCursorLast.y)
      return FALSE;
    m_ptCursorLast = pMsg->pt;
    m_nMsgLast = pMsg->message;
    return TRUE;
  }
  return pMsg->message != WM_PAINT && pMsg->message != kSystemTimer;
}

BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWnd* main = m_pMainWnd;
    if (main && main->m_hWnd && main->IsWindowVisible()) {
      tw::mfc::call_wnd_proc(main, main->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
      main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
  }
  // Temporary objects handed out while a window procedure of the framework
  // runs (a modal loop's idle time) may still be in use there.
  if (lCount >= 0 && tw::mfc::wnd_state().depth == 0) {
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    CImageList::DeleteTempMap();
  }
  return lCount < 0;
}

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }
