#pragma once
// The standard "Button" and "Static" controls: styles, messages,
// notifications and dialog codes.
//
// Buttons. A click (left button down and up inside the button, with the
// capture held between) or Space while focused sends the parent
// WM_COMMAND(MAKEWPARAM(id, BN_CLICKED), button). Before that, an auto check
// box toggles (an auto 3-state box cycles unchecked, checked, indeterminate)
// and an auto radio button checks itself and unchecks the other auto radio
// buttons of its group (its siblings from the nearest one with WS_GROUP up to
// the next one with WS_GROUP). BM_CLICK sends the button WM_LBUTTONDOWN and
// WM_LBUTTONUP at (0,0). A disabled button ignores mouse, keys and BM_CLICK.
// BN_DOUBLECLICKED comes for radio and owner-drawn buttons and, with
// BS_NOTIFY, for the others; BN_SETFOCUS / BN_KILLFOCUS only with BS_NOTIFY.
// BM_SETCHECK clamps to what the type holds (BST_INDETERMINATE only for
// 3-state boxes) and is ignored by push buttons and group boxes; checking a
// radio button gives it WS_TABSTOP, unchecking takes it away. BM_SETSTYLE
// changes the type only (BS_TYPEMASK).
//
// Statics. Without SS_NOTIFY a static is transparent to the mouse
// (HTTRANSPARENT); with it, a click sends STN_CLICKED, a double click
// STN_DBLCLK and enabling / disabling STN_ENABLE / STN_DISABLE.
// STM_SETICON (SS_ICON only) and STM_SETIMAGE (the image type of the style)
// return the previous handle; the control does not own the image.
//
// Painting, in the plain classic look. Each paint sends the parent a
// WM_CTLCOLOR* message (wParam the context, lParam the control) and uses the
// colours it sets: push buttons send WM_CTLCOLORBTN and fill with the face
// colour whatever brush comes back; check boxes, radio buttons, group boxes,
// text and image statics send WM_CTLCOLORSTATIC and fill with the returned
// brush. Owner-drawn buttons and statics send the parent WM_DRAWITEM instead.
// A change of check, push or focus state, text, image, style, font or
// enabled state asks for a repaint of the whole control.
#include <wintypes.h>
#include <user/messages.h>

// Button styles (the type is the low four bits).
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_PUSHBOX 0x0000000AL
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_TEXT 0x00000000L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L
#define BS_RIGHTBUTTON BS_LEFTTEXT

// Button messages.
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7

// Check and state bits (BM_GETCHECK, BM_SETCHECK, BM_GETSTATE).
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

// Button notifications (the high word of WM_COMMAND's wParam).
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
#define BN_PUSHED BN_HILITE
#define BN_UNPUSHED BN_UNHILITE
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// Static styles (the type is the low five bits).
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_USERITEM 0x0000000AL
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ENHMETAFILE 0x0000000FL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
#define SS_TYPEMASK 0x0000001FL
#define SS_REALSIZECONTROL 0x00000040L
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_RIGHTJUST 0x00000400L
#define SS_REALSIZEIMAGE 0x00000800L
#define SS_SUNKEN 0x00001000L
#define SS_EDITCONTROL 0x00002000L
#define SS_ENDELLIPSIS 0x00004000L
#define SS_PATHELLIPSIS 0x00008000L
#define SS_WORDELLIPSIS 0x0000C000L
#define SS_ELLIPSISMASK 0x0000C000L

// Static messages.
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173

// Static notifications (SS_NOTIFY).
#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3

// Image types of STM_SETIMAGE / BM_SETIMAGE (the same values as the image
// loader's).
#ifndef IMAGE_BITMAP
#define IMAGE_BITMAP 0
#endif
#ifndef IMAGE_ICON
#define IMAGE_ICON 1
#endif
#ifndef IMAGE_CURSOR
#define IMAGE_CURSOR 2
#endif
#ifndef IMAGE_ENHMETAFILE
#define IMAGE_ENHMETAFILE 3
#endif

