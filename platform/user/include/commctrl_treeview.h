#pragma once
// The tree view ("SysTreeView32", WC_TREEVIEW).
//
// Items: TVM_INSERTITEMA puts an item under hParent (TVI_ROOT or NULL: the
// top level) at TVI_FIRST, TVI_LAST, TVI_SORT (before the first sibling
// whose text compares greater, case-blind) or after a sibling; any other
// hInsertAfter that is no child of the parent appends. It returns the new
// item's handle (never 0, never reused while the control lives), NULL for
// a parent that is no item. TVM_DELETEITEM of an item deletes it with
// everything below it, each item getting TVN_DELETEITEMA (the deepest
// first, siblings in order, itemOld with its handle and lParam) while the
// tree still holds it; TVI_ROOT or NULL deletes all.
// When the selection goes with a deleted item it moves to the next
// sibling, else the parent, else the previous sibling (TVN_SELCHANGING /
// TVN_SELCHANGED, action TVC_UNKNOWN); deleting all leaves no selection
// and notifies nothing. Texts are copied; TVM_GETITEMA copies at most
// cchTextMax - 1 bytes and a terminator, never half of a double-byte
// character. Text callbacks (LPSTR_TEXTCALLBACK) and I_IMAGECALLBACK ask
// the parent through TVN_GETDISPINFOA when the text or image is needed;
// TVM_GETITEMA hands the parent the caller's buffer and size, and what comes
// back (written there, or a pointer of the parent's) is cut to that buffer
// and terminated; TVIF_DI_SETITEM in the answer's mask keeps the text.
//
// Expansion: TVM_EXPAND TVE_EXPAND / TVE_COLLAPSE / TVE_TOGGLE returns
// FALSE for an item without children (none and cChildren 0) and for
// collapsing a collapsed item. The first TVM_EXPAND of an item sends
// TVN_ITEMEXPANDINGA (TRUE from the parent refuses) and TVN_ITEMEXPANDEDA
// and sets TVIS_EXPANDEDONCE; later TVM_EXPANDs send nothing, as long as
// that flag stays (TVE_COLLAPSERESET clears it and the children). The
// user's expansions (the button, a double click, the keys) always notify.
// Collapsing an item that holds the selection selects the item
// (TVC_UNKNOWN).
//
// Selection: TVM_SELECTITEM TVGN_CARET sends TVN_SELCHANGINGA (TRUE
// refuses) and TVN_SELCHANGEDA with the action (TVC_UNKNOWN for the
// message, TVC_BYMOUSE, TVC_BYKEYBOARD), expanding collapsed ancestors
// first; selecting the selected item notifies nothing. TVGN_DROPHILITE
// moves TVIS_DROPHILITED to the item (NULL: nowhere); TVGN_FIRSTVISIBLE
// scrolls the item to the top. With TVS_SINGLEEXPAND every change of the
// selection (the message's too) expands the new item and collapses the old
// one and its ancestors that are not the new item's (TVN_SINGLEEXPAND
// first: TVNRET_SKIPOLD / TVNRET_SKIPNEW), Ctrl held keeps the old one.
//
// Layout: rows of TVM_GETITEMHEIGHT pixels (16, or the normal image list's
// height when taller) for every item whose ancestors are all expanded, from
// the first visible one. An item at depth d (0 for the top level) starts at
// x = d * indent (one indent more with TVS_LINESATROOT and buttons or
// lines), indent 19 by default; its state image (TVSIL_STATE) and normal
// image follow, each its image list's width, then its label: the text's
// width plus 2 pixels at each side, the row's height. TVM_GETITEMRECT gives
// that label (wParam TRUE) or the whole row (FALSE); FALSE when the item is
// not in a row. The control sets WS_VSCROLL on itself while its rows do
// not fit its client height (TVS_NOSCROLL: never).
//
// Hit tests (TVM_HITTEST, client point): TVHT_ONITEMBUTTON over the 9-pixel
// box in the indent before an item with children (TVS_HASBUTTONS),
// TVHT_ONITEMINDENT over the rest of the indent, TVHT_ONITEMSTATEICON,
// TVHT_ONITEMICON, TVHT_ONITEMLABEL, TVHT_ONITEMRIGHT right of the label;
// below the last row TVHT_NOWHERE; outside the client area TVHT_ABOVE,
// TVHT_BELOW, TVHT_TOLEFT, TVHT_TORIGHT (combined). Returns the item.
//
// Mouse (its parent hears WM_NOTIFY with the control's id):
// - left button down on a button toggles the item (notified), the second
//   press of a double click too. Elsewhere on
//   an item the control takes the focus and waits: a move of more than
//   SM_CXDRAG / SM_CYDRAG with the button down sends TVN_BEGINDRAGA (itemNew
//   the item, ptDrag the point of the press) unless TVS_DISABLEDRAGDROP, and
//   the press ends; the button up sends NM_CLICK, and unless the parent
//   answers non-zero, a press on the item's icon or label (the whole row
//   with TVS_FULLROWSELECT) selects it (TVC_BYMOUSE). A press outside every
//   item sends NM_CLICK at the button up too.
// - a press on the selected item's label with TVS_EDITLABELS starts editing
//   after the double-click time unless a double click comes first.
// - double click: NM_DBLCLK; unless the parent answers non-zero, on an
//   item's icon or label (or its row with TVS_FULLROWSELECT) the item
//   toggles (notified).
// - right button: TVN_BEGINRDRAGA on a drag as above; at the button up
//   NM_RCLICK, and unless the parent answers non-zero, WM_CONTEXTMENU to the
//   control (the default procedure passes it to the parent).
// - TVS_TRACKSELECT: the item under the mouse is hot, its label underlined
//   in the hot-light colour, until the mouse leaves it or the control.
// - the wheel scrolls 3 rows a notch.
// Keys: TVN_KEYDOWN for every WM_KEYDOWN first; Up, Down, Home, End, Prior,
// Next move the selection (TVC_BYKEYBOARD); Left collapses or goes to the
// parent, Right expands or goes to the first child; Add, Subtract expand
// and collapse; Return sends NM_RETURN; F2 edits the label (TVS_EDITLABELS).
//
// Label editing: TVM_EDITLABELA sends TVN_BEGINLABELEDITA (TRUE refuses:
// NULL) and puts an "Edit" child with the text over the label, all of it
// selected and focused; it returns the edit (TVM_GETEDITCONTROL too). Enter,
// the focus leaving or TVM_ENDEDITLABELNOW FALSE end it with the edit's text,
// Esc or TVM_ENDEDITLABELNOW TRUE with pszText NULL: TVN_ENDLABELEDITA, and
// a non-zero answer with a text makes the text the item's.
//
// Insert mark (TVM_SETINSERTMARK wParam TRUE: after, lParam the item, NULL
// removes it): a 2-pixel line across the item's label area at its top or
// bottom, in TVM_SETINSERTMARKCOLOR's colour (black by default; the message
// returns the previous one).
//
// Tooltips: unless TVS_NOTOOLTIPS, the control makes a tooltip of its own
// at WM_CREATE (TVM_GETTOOLTIPS; TVM_SETTOOLTIPS gives it another) and
// destroys it with itself. It passes its mouse messages on to it and keeps
// one tool over the item under the mouse: over a label that the client area
// cuts, the tip shows the whole text over the label after the initial delay;
// with TVS_INFOTIP the tip of any item asks the parent when it is about to
// show (TVN_GETINFOTIPA, a 1024-byte buffer holding the cut label, or
// empty), and a non-empty answer shows below the cursor. The texts are read
// when the tip shows; another item starts the delay again. The tooltip's
// TTN_GETDISPINFOA, TTN_SHOW and TTN_POP go to the control as WM_NOTIFY, so
// that a window subclassing it sees them first.
//
// Painting: the window colour (TVM_SETBKCOLOR), lines (TVS_HASLINES),
// buttons with + and - (TVS_HASBUTTONS), images (the selected image for the
// selected item), the labels in the window text colour (TVM_SETTEXTCOLOR)
// and the control's font, TVIS_BOLD ones in its bold face (measured in it
// too);
// the selected label (the row with TVS_FULLROWSELECT) and a drop-highlighted
// one in the highlight colours, the selection of an unfocused control in
// the face colour with TVS_SHOWSELALWAYS and not at all without it.
//
// Not yet: check boxes, incremental search by typing, horizontal
// scrolling, custom draw, drag images (TVM_CREATEDRAGIMAGE gives NULL), the
// W messages; each announces itself.
#include <wintypes.h>

#include <user/messages.h>

#ifndef SB_LINEUP
// WM_VSCROLL / WM_HSCROLL codes (LOWORD of wParam).
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8
#endif

#define WC_TREEVIEWA "SysTreeView32"
#define WC_TREEVIEW WC_TREEVIEWA

struct _TREEITEM;
typedef struct _TREEITEM* HTREEITEM;

// Styles.
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_RTLREADING 0x0040
#define TVS_NOTOOLTIPS 0x0080
#define TVS_CHECKBOXES 0x0100
#define TVS_TRACKSELECT 0x0200
#define TVS_SINGLEEXPAND 0x0400
#define TVS_INFOTIP 0x0800
#define TVS_FULLROWSELECT 0x1000
#define TVS_NOSCROLL 0x2000
#define TVS_NONEVENHEIGHT 0x4000
#define TVS_NOHSCROLL 0x8000

// Item fields.
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIF_INTEGRAL 0x0080
#define TVIF_DI_SETITEM 0x1000

#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040
#define TVIS_EXPANDPARTIAL 0x0080
#define TVIS_OVERLAYMASK 0x0F00
#define TVIS_STATEIMAGEMASK 0xF000
#define TVIS_USERMASK 0xF000

#define I_CHILDRENCALLBACK (-1)
#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)

typedef struct tagTVITEMA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
} TVITEMA, *LPTVITEMA;
typedef TVITEMA TVITEM;
typedef LPTVITEMA LPTVITEM;
typedef TVITEMA TV_ITEM;

typedef struct tagTVITEMEXA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
  int iIntegral;
} TVITEMEXA, *LPTVITEMEXA;
typedef TVITEMEXA TVITEMEX;

#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD)))

typedef struct tagTVINSERTSTRUCTA {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  union {
    TVITEMEXA itemex;
    TVITEMA item;
  };
} TVINSERTSTRUCTA, *LPTVINSERTSTRUCTA;
typedef TVINSERTSTRUCTA TVINSERTSTRUCT;
typedef LPTVINSERTSTRUCTA LPTVINSERTSTRUCT;
typedef TVINSERTSTRUCTA TV_INSERTSTRUCT;

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003
#define TVE_EXPANDPARTIAL 0x4000
#define TVE_COLLAPSERESET 0x8000

#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

typedef struct tagTVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
} TVHITTESTINFO, *LPTVHITTESTINFO;
typedef TVHITTESTINFO TV_HITTESTINFO;

typedef int(CALLBACK* PFNTVCOMPARE)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
typedef struct tagTVSORTCB {
  HTREEITEM hParent;
  PFNTVCOMPARE lpfnCompare;
  LPARAM lParam;
} TVSORTCB, *LPTVSORTCB;

// Messages.
#define TV_FIRST 0x1100
#define TVM_INSERTITEMA (TV_FIRST + 0)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEMA (TV_FIRST + 12)
#define TVM_SETITEMA (TV_FIRST + 13)
#define TVM_EDITLABELA (TV_FIRST + 14)
#define TVM_GETEDITCONTROL (TV_FIRST + 15)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_CREATEDRAGIMAGE (TV_FIRST + 18)
#define TVM_SORTCHILDREN (TV_FIRST + 19)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SORTCHILDRENCB (TV_FIRST + 21)
#define TVM_ENDEDITLABELNOW (TV_FIRST + 22)
#define TVM_SETTOOLTIPS (TV_FIRST + 24)
#define TVM_GETTOOLTIPS (TV_FIRST + 25)
#define TVM_SETINSERTMARK (TV_FIRST + 26)
#define TVM_SETITEMHEIGHT (TV_FIRST + 27)
#define TVM_GETITEMHEIGHT (TV_FIRST + 28)
#define TVM_SETBKCOLOR (TV_FIRST + 29)
#define TVM_SETTEXTCOLOR (TV_FIRST + 30)
#define TVM_GETBKCOLOR (TV_FIRST + 31)
#define TVM_GETTEXTCOLOR (TV_FIRST + 32)
#define TVM_SETINSERTMARKCOLOR (TV_FIRST + 37)
#define TVM_GETINSERTMARKCOLOR (TV_FIRST + 38)
#define TVM_GETITEMSTATE (TV_FIRST + 39)
#define TVM_SETLINECOLOR (TV_FIRST + 40)
#define TVM_GETLINECOLOR (TV_FIRST + 41)
#define TVM_INSERTITEM TVM_INSERTITEMA
#define TVM_GETITEM TVM_GETITEMA
#define TVM_SETITEM TVM_SETITEMA
#define TVM_EDITLABEL TVM_EDITLABELA

// Notifications (WM_NOTIFY to the parent).
#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGINGA (TVN_FIRST - 1)
#define TVN_SELCHANGEDA (TVN_FIRST - 2)
#define TVN_GETDISPINFOA (TVN_FIRST - 3)
#define TVN_SETDISPINFOA (TVN_FIRST - 4)
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5)
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6)
#define TVN_BEGINDRAGA (TVN_FIRST - 7)
#define TVN_BEGINRDRAGA (TVN_FIRST - 8)
#define TVN_DELETEITEMA (TVN_FIRST - 9)
#define TVN_BEGINLABELEDITA (TVN_FIRST - 10)
#define TVN_ENDLABELEDITA (TVN_FIRST - 11)
#define TVN_KEYDOWN (TVN_FIRST - 12)
#define TVN_GETINFOTIPA (TVN_FIRST - 13)
#define TVN_SINGLEEXPAND (TVN_FIRST - 15)
#define TVN_SELCHANGING TVN_SELCHANGINGA
#define TVN_SELCHANGED TVN_SELCHANGEDA
#define TVN_GETDISPINFO TVN_GETDISPINFOA
#define TVN_SETDISPINFO TVN_SETDISPINFOA
#define TVN_ITEMEXPANDING TVN_ITEMEXPANDINGA
#define TVN_ITEMEXPANDED TVN_ITEMEXPANDEDA
#define TVN_BEGINDRAG TVN_BEGINDRAGA
#define TVN_BEGINRDRAG TVN_BEGINRDRAGA
#define TVN_DELETEITEM TVN_DELETEITEMA
#define TVN_BEGINLABELEDIT TVN_BEGINLABELEDITA
#define TVN_ENDLABELEDIT TVN_ENDLABELEDITA
#define TVN_GETINFOTIP TVN_GETINFOTIPA

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

#define TVNRET_DEFAULT 0
#define TVNRET_SKIPOLD 1
#define TVNRET_SKIPNEW 2

typedef struct tagNMTREEVIEWA {
  NMHDR hdr;
  UINT action;
  TVITEMA itemOld;
  TVITEMA itemNew;
  POINT ptDrag;
} NMTREEVIEWA, *LPNMTREEVIEWA;
typedef NMTREEVIEWA NMTREEVIEW;
typedef LPNMTREEVIEWA LPNMTREEVIEW;
typedef NMTREEVIEWA NM_TREEVIEW;

typedef struct tagTVDISPINFOA {
  NMHDR hdr;
  TVITEMA item;
} NMTVDISPINFOA, *LPNMTVDISPINFOA;
typedef NMTVDISPINFOA NMTVDISPINFO;
typedef LPNMTVDISPINFOA LPNMTVDISPINFO;
typedef NMTVDISPINFOA TV_DISPINFO;

typedef struct tagTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
} NMTVKEYDOWN, *LPNMTVKEYDOWN;
typedef NMTVKEYDOWN TV_KEYDOWN;

typedef struct tagNMTVGETINFOTIPA {
  NMHDR hdr;
  LPSTR pszText;
  int cchTextMax;
  HTREEITEM hItem;
  LPARAM lParam;
} NMTVGETINFOTIPA, *LPNMTVGETINFOTIPA;
typedef NMTVGETINFOTIPA NMTVGETINFOTIP;
