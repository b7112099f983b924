#pragma once
// The entries of a message map (see afxmsgmap.h), one per line: what the
// entry matches, the handler's signature, and how the parameters unpack.
//
// Window messages name their handler by the framework's fixed name
// (ON_WM_SIZE calls OnSize). Commands, notifications and ON_MESSAGE take
// the handler as a member pointer: ON_COMMAND(ID_X, &CMyWnd::OnX); a base
// class's handler is allowed (&CWinApp::OnFileNew).
//
// Window pointers a handler receives come from CWnd::FromHandle (a
// temporary wrapper for a window without a framework object, valid until
// the next idle time); menus likewise from CMenu::FromHandle.
#include <afxmsgmap.h>

// --- window messages ------------------------------------------------------------------
#define TW_HWND(v) CWnd::FromHandle(reinterpret_cast<HWND>(v))
#define TW_POINT(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))

#define ON_WM_NCCREATE() AFX_MSG_ENTRY(WM_NCCREATE, BOOL(LPCREATESTRUCT), OnNcCreate, reinterpret_cast<LPCREATESTRUCT>(m.lParam))
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, int(LPCREATESTRUCT), OnCreate, reinterpret_cast<LPCREATESTRUCT>(m.lParam))
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, void(), OnDestroy)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, void(), OnNcDestroy)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, void(), OnClose)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, void(UINT_PTR), OnTimer, static_cast<UINT_PTR>(m.wParam))
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, void(UINT, int, int), OnSize, static_cast<UINT>(m.wParam), LOWORD(m.lParam), HIWORD(m.lParam))
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, void(int, int), OnMove, GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam))
#define ON_WM_ACTIVATE() AFX_MSG_ENTRY(WM_ACTIVATE, void(UINT, CWnd*, BOOL), OnActivate, LOWORD(m.wParam), TW_HWND(m.lParam), HIWORD(m.wParam) != 0)
#define ON_WM_ACTIVATEAPP() AFX_MSG_ENTRY(WM_ACTIVATEAPP, void(BOOL, DWORD), OnActivateApp, static_cast<BOOL>(m.wParam), static_cast<DWORD>(m.lParam))
#define ON_WM_QUERYENDSESSION() AFX_MSG_ENTRY(WM_QUERYENDSESSION, BOOL(), OnQueryEndSession)
#define ON_WM_ENDSESSION() AFX_MSG_ENTRY(WM_ENDSESSION, void(BOOL), OnEndSession, static_cast<BOOL>(m.wParam))
#define ON_WM_COPYDATA() AFX_MSG_ENTRY(WM_COPYDATA, BOOL(CWnd*, COPYDATASTRUCT*), OnCopyData, TW_HWND(m.wParam), reinterpret_cast<COPYDATASTRUCT*>(m.lParam))
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, void(BOOL, UINT), OnShowWindow, static_cast<BOOL>(m.wParam), static_cast<UINT>(m.lParam))
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, void(BOOL), OnEnable, static_cast<BOOL>(m.wParam))
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, void(CWnd*), OnSetFocus, TW_HWND(m.wParam))
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, void(CWnd*), OnKillFocus, TW_HWND(m.wParam))
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, void(), OnPaint)
// Needs the drawing classes (CDC) where the map is written.
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, BOOL(CDC*), OnEraseBkgnd, CDC::FromHandle(reinterpret_cast<HDC>(m.wParam)))
#define ON_WM_CTLCOLOR() AFX_MSG_ENTRY(WM_CTLCOLOR, HBRUSH(CDC*, CWnd*, UINT), OnCtlColor, CDC::FromHandle(reinterpret_cast<HDC>(m.wParam)), TW_HWND(m.lParam), m.nID)
#define ON_WM_WINDOWPOSCHANGING() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGING, void(WINDOWPOS*), OnWindowPosChanging, reinterpret_cast<WINDOWPOS*>(m.lParam))
#define ON_WM_WINDOWPOSCHANGED() AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, void(WINDOWPOS*), OnWindowPosChanged, reinterpret_cast<WINDOWPOS*>(m.lParam))
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, void(MINMAXINFO*), OnGetMinMaxInfo, reinterpret_cast<MINMAXINFO*>(m.lParam))
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, void(UINT, LPARAM), OnSysCommand, static_cast<UINT>(m.wParam), m.lParam)
#define ON_WM_SETTINGCHANGE() AFX_MSG_ENTRY(WM_SETTINGCHANGE, void(UINT, LPCTSTR), OnSettingChange, static_cast<UINT>(m.wParam), reinterpret_cast<LPCTSTR>(m.lParam))
#define ON_WM_INITMENU() AFX_MSG_ENTRY(WM_INITMENU, void(CMenu*), OnInitMenu, CMenu::FromHandle(reinterpret_cast<HMENU>(m.wParam)))
#define ON_WM_INITMENUPOPUP() AFX_MSG_ENTRY(WM_INITMENUPOPUP, void(CMenu*, UINT, BOOL), OnInitMenuPopup, CMenu::FromHandle(reinterpret_cast<HMENU>(m.wParam)), LOWORD(m.lParam), HIWORD(m.lParam) != 0)
// Needs HDROP (shellapi.h) where the map is written.
#define ON_WM_DROPFILES() AFX_MSG_ENTRY(WM_DROPFILES, void(HDROP), OnDropFiles, reinterpret_cast<HDROP>(m.wParam))
#define ON_WM_CONTEXTMENU() AFX_MSG_ENTRY(WM_CONTEXTMENU, void(CWnd*, CPoint), OnContextMenu, TW_HWND(m.wParam), TW_POINT(m.lParam))

// Mouse: flags (MK_...) and the point in client coordinates; the wheel's
// point is on the screen.
#define TW_MOUSE_ENTRY(msg, name) AFX_MSG_ENTRY(msg, void(UINT, CPoint), name, static_cast<UINT>(m.wParam), TW_POINT(m.lParam))
#define ON_WM_MOUSEMOVE() TW_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() TW_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() TW_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() TW_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() TW_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() TW_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() TW_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() TW_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() TW_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEWHEEL() AFX_MSG_ENTRY(WM_MOUSEWHEEL, BOOL(UINT, short, CPoint), OnMouseWheel, LOWORD(m.wParam), static_cast<short>(HIWORD(m.wParam)), TW_POINT(m.lParam))
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY(WM_SETCURSOR, BOOL(CWnd*, UINT, UINT), OnSetCursor, TW_HWND(m.wParam), LOWORD(m.lParam), HIWORD(m.lParam))
#define ON_WM_MOUSEACTIVATE() AFX_MSG_ENTRY(WM_MOUSEACTIVATE, int(CWnd*, UINT, UINT), OnMouseActivate, TW_HWND(m.wParam), LOWORD(m.lParam), HIWORD(m.lParam))
#define ON_WM_CAPTURECHANGED() AFX_MSG_ENTRY(WM_CAPTURECHANGED, void(CWnd*), OnCaptureChanged, TW_HWND(m.lParam))

// Keys: the virtual key or character, the repeat count and the key flags
// (the high word of lParam).
#define TW_KEY_ENTRY(msg, name) AFX_MSG_ENTRY(msg, void(UINT, UINT, UINT), name, static_cast<UINT>(m.wParam), LOWORD(m.lParam), HIWORD(m.lParam))
#define ON_WM_KEYDOWN() TW_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() TW_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() TW_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() TW_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)

// Any message: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, fn) \
  AFX_MSG_ENTRY_EX(message, 0, 0, 0, nullptr, LRESULT(WPARAM, LPARAM), fn, Call, m.wParam, m.lParam)
// A message number registered at run time, held in a UINT variable.
#define ON_REGISTERED_MESSAGE(nMessageVariable, fn) \
  AFX_MSG_ENTRY_EX(0xC000, 0, 0, 0, &(nMessageVariable), LRESULT(WPARAM, LPARAM), fn, Call, m.wParam, m.lParam)

// --- commands (menus, accelerators, buttons) -------------------------------------------
#define ON_COMMAND(id, fn) AFX_MSG_ENTRY_EX(WM_COMMAND, CN_COMMAND, id, id, nullptr, void(), fn, Command)
// The handler returns FALSE to let the command go on along the route.
#define ON_COMMAND_EX(id, fn) AFX_MSG_ENTRY_EX(WM_COMMAND, CN_COMMAND, id, id, nullptr, BOOL(UINT), fn, Command, m.nID)
#define ON_COMMAND_RANGE(id, idLast, fn) \
  AFX_MSG_ENTRY_EX(WM_COMMAND, CN_COMMAND, id, idLast, nullptr, void(UINT), fn, Command, m.nID)
#define ON_COMMAND_EX_RANGE(id, idLast, fn) \
  AFX_MSG_ENTRY_EX(WM_COMMAND, CN_COMMAND, id, idLast, nullptr, BOOL(UINT), fn, Command, m.nID)
// The update pass: the handler sets the state through the CCmdUI (its m_nID
// names the command within a range).
#define ON_UPDATE_COMMAND_UI(id, fn) \
  AFX_MSG_ENTRY_EX(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, nullptr, void(CCmdUI*), fn, Update, m)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn) \
  AFX_MSG_ENTRY_EX(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, nullptr, void(CCmdUI*), fn, Update, m)

// --- control notifications (WM_COMMAND from a child control) -------------------------
#define ON_CONTROL(code, id, fn) AFX_MSG_ENTRY_EX(WM_COMMAND, code, id, id, nullptr, void(), fn, Command)
#define ON_CONTROL_RANGE(code, id, idLast, fn) \
  AFX_MSG_ENTRY_EX(WM_COMMAND, code, id, idLast, nullptr, void(UINT), fn, Command, m.nID)
// In the control's own map: the notification its parent reflected back.
#define ON_CONTROL_REFLECT(code, fn) \
  AFX_MSG_ENTRY_EX(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, nullptr, void(), fn, Command)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_BN_CLICKED_REFLECT(fn) ON_CONTROL_REFLECT(BN_CLICKED, fn)
#define ON_CBN_SELCHANGE_REFLECT(fn) ON_CONTROL_REFLECT(CBN_SELCHANGE, fn)

// --- WM_NOTIFY -----------------------------------------------------------------------
// The id is the sending control's (GetDlgCtrlID of NMHDR::hwndFrom).
#define ON_NOTIFY(code, id, fn)                                                          \
  AFX_MSG_ENTRY_EX(WM_NOTIFY, code, id, id, nullptr, void(NMHDR*, LRESULT*), fn, Command, \
                   static_cast<AFX_NOTIFY*>(m.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(m.pExtra)->pResult)
#define ON_NOTIFY_RANGE(code, id, idLast, fn)                                                   \
  AFX_MSG_ENTRY_EX(WM_NOTIFY, code, id, idLast, nullptr, void(UINT, NMHDR*, LRESULT*), fn, Command, m.nID, \
                   static_cast<AFX_NOTIFY*>(m.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(m.pExtra)->pResult)
// The handler returns FALSE to let the notification go on along the route.
#define ON_NOTIFY_EX(code, id, fn)                                                                \
  AFX_MSG_ENTRY_EX(WM_NOTIFY, code, id, id, nullptr, BOOL(UINT, NMHDR*, LRESULT*), fn, Command, m.nID, \
                   static_cast<AFX_NOTIFY*>(m.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(m.pExtra)->pResult)
#define ON_NOTIFY_EX_RANGE(code, id, idLast, fn)                                                      \
  AFX_MSG_ENTRY_EX(WM_NOTIFY, code, id, idLast, nullptr, BOOL(UINT, NMHDR*, LRESULT*), fn, Command, m.nID, \
                   static_cast<AFX_NOTIFY*>(m.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(m.pExtra)->pResult)
// In the control's own map: the notification its parent reflected back;
// handled notifications do not reach the parent's map.
#define ON_NOTIFY_REFLECT(code, fn)                                                                       \
  AFX_MSG_ENTRY_EX(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, nullptr, void(NMHDR*, LRESULT*), fn, Command, \
                   static_cast<AFX_NOTIFY*>(m.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(m.pExtra)->pResult)
