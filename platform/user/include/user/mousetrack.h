#pragma once
// TrackMouseEvent: a window asks to hear when the mouse leaves it.
//
// TME_LEAVE: WM_MOUSELEAVE is posted to the window once, when mouse input
// is next taken with the cursor outside the window's client area (over
// another window, a child of it, its non-client area, or no window), or at
// once when the cursor is already outside. One window per thread is
// tracked; asking for another window replaces the request. TME_CANCEL with
// TME_LEAVE ends the request for that window; TME_QUERY fills the structure
// with the current request. Hover tracking (TME_HOVER) and non-client
// tracking (TME_NONCLIENT) are not provided (FIXME).
#include <wintypes.h>

#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_NONCLIENT 0x00000010
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

typedef struct tagTRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
} TRACKMOUSEEVENT, *LPTRACKMOUSEEVENT;

// FALSE for a bad size or a window that does not exist.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
inline BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) { return TrackMouseEvent(lpEventTrack); }
