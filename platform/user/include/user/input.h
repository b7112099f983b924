#pragma once
// Keyboard and mouse input: synthesized input, its routing, mouse capture,
// the cursor position and double clicks.
//
// SendInput puts each event in the input queue of the thread it is meant for
// and updates the key state (GetAsyncKeyState, GetKeyState) at once. The
// thread routes an event when its loop takes it:
//  - a key goes to the thread's focus window; with no focus, to the active
//    window as WM_SYSKEYDOWN / WM_SYSKEYUP; with neither it is dropped. A key
//    pressed while Alt is down (and Ctrl is not), Alt itself and F10 give
//    WM_SYSKEY* messages.
//  - a mouse event goes to the capture window when there is one (client
//    coordinates, even outside it). Otherwise to the deepest visible window
//    under the point whose WM_NCHITTEST answer is not HTTRANSPARENT; a
//    disabled child passes the point to its parent, and a disabled top-level
//    window drops it. WM_SETCURSOR goes to that window first; a button press
//    on a window of an inactive top-level window sends WM_MOUSEACTIVATE and
//    activates it unless told not to. Outside the client area the messages
//    are the WM_NC* ones, with screen coordinates and the hit-test code.
//  - the wheel goes to the focus window (else the active window); the default
//    window procedure passes it on to the parent.
//  - a second press of the same button on the same window, less than
//    GetDoubleClickTime() after the first and within SM_CXDOUBLECLK x
//    SM_CYDOUBLECLK of it, is a double click (WM_LBUTTONDBLCLK ...) when the
//    window's class has CS_DBLCLKS; the next press starts over.
// Relative mouse moves are taken one to one (no acceleration); the cursor
// stays on the screen. Moves are not coalesced.
#include <user/keystate.h>
#include <user/messages.h>
#include <wintypes.h>

#ifndef VK_PACKET
#define VK_PACKET 0xE7
#endif

#define INPUT_MOUSE 0
#define INPUT_KEYBOARD 1
#define INPUT_HARDWARE 2

#define MOUSEEVENTF_MOVE 0x0001
#define MOUSEEVENTF_LEFTDOWN 0x0002
#define MOUSEEVENTF_LEFTUP 0x0004
#define MOUSEEVENTF_RIGHTDOWN 0x0008
#define MOUSEEVENTF_RIGHTUP 0x0010
#define MOUSEEVENTF_MIDDLEDOWN 0x0020
#define MOUSEEVENTF_MIDDLEUP 0x0040
#define MOUSEEVENTF_XDOWN 0x0080
#define MOUSEEVENTF_XUP 0x0100
#define MOUSEEVENTF_WHEEL 0x0800
#define MOUSEEVENTF_HWHEEL 0x1000
#define MOUSEEVENTF_MOVE_NOCOALESCE 0x2000
#define MOUSEEVENTF_VIRTUALDESK 0x4000
// dx, dy are 0..65535 across the screen.
#define MOUSEEVENTF_ABSOLUTE 0x8000

#define KEYEVENTF_EXTENDEDKEY 0x0001
#define KEYEVENTF_KEYUP 0x0002
// wScan is a UTF-16 unit; the message carries VK_PACKET.
#define KEYEVENTF_UNICODE 0x0004
#define KEYEVENTF_SCANCODE 0x0008

typedef struct tagMOUSEINPUT {
  LONG dx;
  LONG dy;
  DWORD mouseData;  // wheel delta (signed), or XBUTTON1 / XBUTTON2
  DWORD dwFlags;
  DWORD time;  // 0: now
  ULONG_PTR dwExtraInfo;
} MOUSEINPUT, *PMOUSEINPUT, *LPMOUSEINPUT;

typedef struct tagKEYBDINPUT {
  WORD wVk;
  WORD wScan;
  DWORD dwFlags;
  DWORD time;  // 0: now
  ULONG_PTR dwExtraInfo;
} KEYBDINPUT, *PKEYBDINPUT, *LPKEYBDINPUT;

typedef struct tagHARDWAREINPUT {
  DWORD uMsg;
  WORD wParamL;
  WORD wParamH;
} HARDWAREINPUT, *PHARDWAREINPUT, *LPHARDWAREINPUT;

typedef struct tagINPUT {
  DWORD type;
  union {
    MOUSEINPUT mi;
    KEYBDINPUT ki;
    HARDWAREINPUT hi;
  };
} INPUT, *PINPUT, *LPINPUT;

// Returns the number of events queued; 0 with ERROR_INVALID_PARAMETER when
// size is not sizeof(INPUT).
UINT SendInput(UINT count, LPINPUT inputs, int size);
void keybd_event(BYTE vk, BYTE scan, DWORD flags, ULONG_PTR extra);
void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra);

// US English layout. MAPVK_VK_TO_CHAR gives the unshifted character.
#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1
#define MAPVK_VK_TO_CHAR 2
UINT MapVirtualKeyA(UINT code, UINT map_type);
// Low byte: the key; high byte: 1 Shift, 2 Ctrl, 4 Alt. -1 when no key types
// the character.
SHORT VkKeyScanA(CHAR ch);

// Capture, per thread. The window losing the capture gets WM_CAPTURECHANGED
// (lParam: the new capture window or NULL).
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

BOOL GetCursorPos(LPPOINT point);
// Moves the cursor (clamped to the screen) and queues the mouse move.
BOOL SetCursorPos(int x, int y);

UINT GetDoubleClickTime();  // 500 ms unless set
BOOL SetDoubleClickTime(UINT ms);  // 0: back to 500
