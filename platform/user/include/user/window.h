#pragma once
// Window classes and windows: creation and destruction, the window tree and
// Z order, styles and window data, text, properties, enumeration, position
// and size, visibility, enabling, focus and activation, system metrics.
//
// Handles are 32-bit values, never 0, unique across the processes of one
// desktop. A window belongs to the thread that created it; its procedure is
// called only on that thread.
//
// Other processes. The top-level windows of every process on the desktop
// make one Z order (a process's windows together, the process that made,
// activated or raised a window last on top, WS_EX_TOPMOST windows above
// all). GetWindow from the desktop or a top-level window, EnumWindows,
// FindWindowA/FindWindowExA, IsWindow, GetClassNameA, GetWindowTextA,
// GetWindowTextLengthA, GetPropA, EnumPropsExA, IsWindowVisible, IsIconic,
// IsZoomed and GetWindowThreadProcessId answer for another process's
// top-level window from the desktop's window table, as that process last
// published it (it does when such a window is made, destroyed, shown,
// renamed or given properties, and whenever it looks at its queue).
// FindWindowExA(HWND_MESSAGE, ...) finds message-only windows of every
// process. ShowWindow and SetForegroundWindow on another process's window
// are done by that process when it next pumps; ShowWindow then returns the
// visibility the table shows. Children of another process's windows are
// not reachable; the windows of a process that ended vanish.
//
// Geometry. The screen is 1024 x 768. A window's rectangle is kept in its
// parent's client coordinates (screen coordinates for top-level windows). No
// WM_NCCALCSIZE is sent; the client area is the window rectangle less a
// non-client frame computed by one rule (see AdjustWindowRectEx): the border
// (WS_THICKFRAME 4 px, else WS_DLGFRAME or WS_EX_DLGMODALFRAME 3 px, else
// WS_BORDER 1 px), WS_EX_CLIENTEDGE 2 px, WS_EX_STATICEDGE 1 px, a caption of
// 19 px (15 px with WS_EX_TOOLWINDOW) when WS_CAPTION is set, 16 px for each
// scroll bar. A minimized window sits at (-32000, -32000), 160 x 24, with an
// empty client area; a maximized top-level window covers the screen; a
// maximized child covers its parent's client area. WM_GETMINMAXINFO is not
// sent.
#include <user/messages.h>
#include <user/styles.h>
#include <wintypes.h>

// Window classes. A class is found by its name, case-blind; the module handle
// is kept but not part of the name (one module per process).
typedef struct tagWNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
} WNDCLASSA, WNDCLASS, *LPWNDCLASSA, *LPWNDCLASS;

typedef struct tagWNDCLASSEXA {
  UINT cbSize;  // sizeof(WNDCLASSEXA)
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
} WNDCLASSEXA, WNDCLASSEX, *LPWNDCLASSEXA, *LPWNDCLASSEX;

// 0 with ERROR_CLASS_ALREADY_EXISTS when the name is taken.
ATOM RegisterClassA(const WNDCLASSA* wc);
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
// Fails with ERROR_CLASS_HAS_WINDOWS while windows of the class exist.
BOOL UnregisterClassA(LPCSTR name, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR name, LPWNDCLASSA wc);
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR name, LPWNDCLASSEXA wc);
int GetClassNameA(HWND hwnd, LPSTR buffer, int size);
ULONG_PTR GetClassLongPtrA(HWND hwnd, int index);
ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value);
DWORD GetClassLongA(HWND hwnd, int index);

// Creation sends, in order: WM_NCCREATE (FALSE ends creation: WM_NCDESTROY,
// NULL), WM_CREATE (-1 destroys the window: WM_DESTROY, WM_NCDESTROY, NULL),
// WM_SIZE, WM_MOVE, then WM_PARENTNOTIFY(WM_CREATE) to each ancestor of a
// child window without WS_EX_NOPARENTNOTIFY, then, for WS_VISIBLE, what
// ShowWindow(SW_SHOW) sends (SW_SHOWMAXIMIZED / SW_SHOWMINIMIZED for
// WS_MAXIMIZE / WS_MINIMIZE). The window is invisible until that last step.
// A new top-level window enters its Z order at the top, a child window at the
// bottom of its siblings (so the first child created is GW_CHILD). For a
// window without WS_CHILD, parent names the owner (its top-level ancestor).
// CW_USEDEFAULT: position (0, 0); size 768 x 576 for an overlapped window, 0
// otherwise.
HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu_or_id, HINSTANCE instance, LPVOID param);
inline HWND CreateWindowA(LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width, int height,
                          HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowExA(0, class_name, window_name, style, x, y, width, height, parent, menu, instance, param);
}
// Destruction: the windows it owns are destroyed first; then
// WM_PARENTNOTIFY(WM_DESTROY) to the ancestors, the window is hidden
// (activation and focus move on), WM_DESTROY goes to the window and then to
// its descendants (parent before children, siblings in Z order), and
// WM_NCDESTROY to the descendants and then the window (children before
// parent). Its timers, properties and posted messages go with it.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowUnicode(HWND hwnd);

// The tree. Top-level windows are children of the desktop window; the parent
// of a top-level window (GetParent) is its owner when it has WS_POPUP.
HWND GetDesktopWindow();
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND new_parent);
HWND GetAncestor(HWND hwnd, UINT flags);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND GetLastActivePopup(HWND hwnd);
inline HWND GetNextWindow(HWND hwnd, UINT relation) { return GetWindow(hwnd, relation); }

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
// GWLP_WNDPROC returns the previous procedure; the new one sees every later
// message (CallWindowProcA passes on to the previous one). GWL_STYLE and
// GWL_EXSTYLE send WM_STYLECHANGING and WM_STYLECHANGED.
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongA(HWND hwnd, int index);
LONG SetWindowLongA(HWND hwnd, int index, LONG value);
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Text, through WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH. GetWindowTextA
// never splits a double-byte character and always terminates the buffer.
BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
int GetWindowTextA(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLengthA(HWND hwnd);

// Properties: names are case-blind; MAKEINTATOM names are allowed.
BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data);
HANDLE GetPropA(HWND hwnd, LPCSTR name);
HANDLE RemovePropA(HWND hwnd, LPCSTR name);
typedef BOOL(CALLBACK* PROPENUMPROCEXA)(HWND, LPSTR, HANDLE, ULONG_PTR);
// Most recently set first; returns the last callback result, -1 when none.
int EnumPropsExA(HWND hwnd, PROPENUMPROCEXA proc, LPARAM lParam);

// Enumeration, in Z order (top first). Child enumeration is depth first: a
// child, then its descendants, then its next sibling.
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
BOOL EnumThreadWindows(DWORD thread_id, WNDENUMPROC proc, LPARAM lParam);
// Class and title compare case-blind; NULL matches any.
HWND FindWindowA(LPCSTR class_name, LPCSTR window_name);
HWND FindWindowExA(HWND parent, HWND child_after, LPCSTR class_name, LPCSTR window_name);
DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD process_id);

// Visibility and state. ShowWindow returns whether the window was visible.
// Showing a hidden window sends WM_SHOWWINDOW(TRUE), then
// WM_WINDOWPOSCHANGING / WM_WINDOWPOSCHANGED (DefWindowProc turns the latter
// into WM_MOVE and WM_SIZE when they changed); hiding sends
// WM_SHOWWINDOW(FALSE) first. An activating command on a top-level window
// activates it afterwards (see SetActiveWindow); hiding or minimizing the
// active window activates the next visible top-level window of the thread,
// or none.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
// Disabling takes the focus away from the window and its children (focus
// NULL); WM_ENABLE follows a change. Returns whether it was disabled.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

typedef struct tagWINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
} WINDOWPLACEMENT, *PWINDOWPLACEMENT, *LPWINDOWPLACEMENT;
#define WPF_SETMINPOSITION 0x0001
#define WPF_RESTORETOMAXIMIZED 0x0002

// Position and size. WM_WINDOWPOSCHANGING may change the WINDOWPOS it is
// given; without SWP_NOACTIVATE a top-level window is activated afterwards.
BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND hwnd);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, LPRECT rect);  // (0, 0, width, height)
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
// NULL stands for the screen. Returns MAKELONG(dx, dy) of the shift.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// The deepest visible, enabled window under a screen point (WM_NCHITTEST
// HTTRANSPARENT passes to the windows below).
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT client_point);
HWND ChildWindowFromPointEx(HWND parent, POINT client_point, UINT flags);

// Focus and activation, per thread. SetFocus sends WM_KILLFOCUS to the old
// focus and WM_SETFOCUS to the new one (GetFocus already answers the new one
// during both); it activates the new focus's top-level window first, and
// fails for a disabled or minimized window.
//
// SetActiveWindow(new) brings new to the top of the Z order, then sends
// WM_NCACTIVATE(FALSE) and WM_ACTIVATE(WA_INACTIVE) to the old active window,
// WM_ACTIVATEAPP(TRUE) to every top-level window of the thread when the
// application was not active, then WM_NCACTIVATE(TRUE) and WM_ACTIVATE to
// new. DefWindowProc's WM_ACTIVATE sets the focus to the window; when the
// focus is still outside new afterwards it moves to new. Activating nothing
// takes the focus away and sends WM_ACTIVATEAPP(FALSE).
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();

// Rectangles.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT dst, const RECT* src);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);

// System metrics (SM_*): fixed values of a 1024 x 768 screen with the classic
// look. Unknown indexes announce a FIXME and answer 0.
int GetSystemMetrics(int index);
