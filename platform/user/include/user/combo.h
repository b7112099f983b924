#pragma once
// The "ComboBox" control.
//
// CBS_SIMPLE and CBS_DROPDOWN combo boxes have an "Edit" control as their
// first child (id 1001) that holds the text; a CBS_DROPDOWNLIST box shows
// the current item's text and has no edit. The list keeps the list box's
// data model (user/listbox.h: CBS_SORT, CBS_HASSTRINGS, item values, prefix
// and exact search); CB_ERR is -1. WM_SETTEXT / WM_GETTEXT of the box are
// the edit's text (a drop-down list: the current item's). CB_SETCURSEL and
// CB_SELECTSTRING put the item's text into the edit; CB_LIMITTEXT limits
// the edit (TRUE for a drop-down list, which has none).
//
// Notifications to the parent (WM_COMMAND, the box's id and handle):
// typing in the edit sends CBN_EDITUPDATE then CBN_EDITCHANGE (WM_SETTEXT
// sends neither); a drop-down
// that opens sends CBN_DROPDOWN and one that closes CBN_CLOSEUP (also for
// CB_SHOWDROPDOWN); a choice by the user (Up / Down keys, or an item
// chosen in the open list) sends CBN_SELCHANGE, and an open list closed by
// a choice sends CBN_SELENDOK before CBN_CLOSEUP; closing it by Esc sends
// CBN_SELENDCANCEL. The box sends CBN_SETFOCUS / CBN_KILLFOCUS when the
// focus enters or leaves it (its edit included). CB_ messages send no
// notifications. The open list is not a window of its own here.
//
// Painting: the field (20 px high) in a sunken edge at the top, with the
// drop button at its right unless CBS_SIMPLE. A drop-down list draws the
// current item's text there (highlighted while focused; an owner-drawn box
// asks its parent with WM_DRAWITEM and ODS_COMBOBOXEDIT); the edit of the
// other kinds sits inside the edge and paints itself, and the box passes
// its WM_CTLCOLOR* on to its own parent. The list shows below the field
// while dropped (always for CBS_SIMPLE), inside the box's own rectangle:
// a box made only as tall as its field shows no list.
#include <user/listbox.h>
#include <user/messages.h>
#include <wintypes.h>

#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158

#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
