#pragma once
// Icons in the notification area of the taskbar.
//
// The area keeps, per process, the icons added with Shell_NotifyIconA, each
// named by its window and id. While an icon is shown, mouse input on it is
// posted to its window as the icon's callback message with wParam = the id
// and lParam = the mouse message (WM_LBUTTONUP, WM_RBUTTONUP, ...). An icon
// whose window is gone is forgotten.
//
// Only the first fields of NOTIFYICONDATAA are read: cbSize must cover at
// least them, and a larger size (a later version of the record) is
// accepted. NIF_STATE, NIF_INFO and the other later flags are not
// supported and are ignored with a FIXME.
#include <wintypes.h>

#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002
#define NIM_SETFOCUS 0x00000003
#define NIM_SETVERSION 0x00000004

#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004
#define NIF_STATE 0x00000008
#define NIF_INFO 0x00000010
#define NIF_GUID 0x00000020

typedef struct _NOTIFYICONDATAA {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;  // with NIF_MESSAGE
  HICON hIcon;            // with NIF_ICON
  CHAR szTip[64];         // with NIF_TIP; cut at its terminator or at 63 bytes
} NOTIFYICONDATAA, *PNOTIFYICONDATAA;

// NIM_ADD: a new icon with the fields that uFlags names (the others empty);
//   FALSE when the window and id already have one, or hWnd is no window.
// NIM_MODIFY: the fields that uFlags names replace the icon's; FALSE when
//   there is no such icon.
// NIM_DELETE: removes the icon; FALSE when there is none.
// Any command: FALSE for a null record or a cbSize smaller than the record
// above. NIM_SETFOCUS and NIM_SETVERSION are not supported (FALSE, FIXME).
BOOL Shell_NotifyIconA(DWORD dwMessage, PNOTIFYICONDATAA lpData);
inline BOOL Shell_NotifyIcon(DWORD m, PNOTIFYICONDATAA d) { return Shell_NotifyIconA(m, d); }
