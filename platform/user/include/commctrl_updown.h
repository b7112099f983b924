#pragma once
// The up-down control ("msctls_updown32"), included by commctrl.h.
//
// Two arrow buttons that step a position through a range. The range is
// (lower, upper); the up (or right, UDS_HORZ) arrow steps toward upper,
// also when upper is below lower; the default range is 100 down to 0 as on
// the platform. Past an end the position stays there, or wraps to the other
// end with UDS_WRAP. Before every change by the user (a click on an arrow,
// an arrow key in the buddy with UDS_ARROWKEYS) the parent gets
// UDN_DELTAPOS (NMUPDOWN: the position and the step); a non-zero answer
// cancels it. After a change the parent gets WM_VSCROLL (WM_HSCROLL with
// UDS_HORZ) with SB_THUMBPOSITION and the new position, then SB_ENDSCROLL.
//
// The buddy: UDS_AUTOBUDDY takes the window before the control in the
// parent's child order at creation; UDM_SETBUDDY names another. With
// UDS_ALIGNRIGHT / UDS_ALIGNLEFT the control moves onto the buddy's right /
// left edge, as high as the buddy, and the buddy narrows by the control's
// width. With UDS_SETBUDDYINT each position is written into the buddy as
// decimal text (thousands separated by "," unless UDS_NOTHOUSANDS), and
// the position is read back from the buddy's text before a step and on
// UDM_GETPOS: text that is no number in the range leaves the position as
// it was and UDM_GETPOS reports the error.
//
// Messages: UDM_SETRANGE (lParam MAKELPARAM(upper, lower), 16-bit),
// UDM_GETRANGE (MAKELONG(upper, lower)), UDM_SETRANGE32 (wParam lower,
// lParam upper), UDM_GETRANGE32 (wParam int* lower, lParam int* upper),
// UDM_SETPOS (lParam's low word, 16-bit; returns the previous position),
// UDM_GETPOS (MAKELONG(position, error)), UDM_SETPOS32 (lParam),
// UDM_GETPOS32 (lParam BOOL* error or NULL), UDM_SETBUDDY (wParam the
// window; returns the previous one), UDM_GETBUDDY, UDM_SETBASE (10 or 16;
// returns the previous base, 0 for another value), UDM_GETBASE. A position
// set by message is clamped to the range and sends no notification.
//
// Inventory: the messages above, clicks on the arrows (one step each, no
// auto-repeat while the button is held), the arrow keys of the buddy.
// UDM_SETACCEL / UDM_GETACCEL, UDS_HOTTRACK: not done.
#include <wintypes.h>

#define UPDOWN_CLASSA "msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSA

#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDS_HOTTRACK 0x0100

#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)

#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)

#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)

typedef struct _NM_UPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
} NMUPDOWN, *LPNMUPDOWN;
typedef NMUPDOWN NM_UPDOWN;
