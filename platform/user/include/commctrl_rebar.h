#pragma once
// The rebar ("ReBarWindow32"): bands laid out in rows, each band a header
// (gripper and title) followed by a child window that the rebar moves into
// the band. Included by commctrl.h.
//
// Bands. A band is named by its zero-based index in insertion order
// (RB_IDTOINDEX finds it by its wID). RB_INSERTBANDA at -1, or at an index
// past the end, appends. The rebar becomes the parent of a band's child; a
// child leaves the rebar's care (and is hidden) when its band is deleted or
// given another child. A hidden band (RBBS_HIDDEN, RB_SHOWBAND FALSE) takes
// no room and hides its child. REBARBANDINFOA.cbSize must cover at least the
// fields up to wID; fields past cbSize are neither read nor written.
//
// Geometry (client pixels). Unless CCS_NODIVIDER, a 2-pixel divider runs
// along the top. Rows follow from top to bottom; with RBS_BANDBORDERS a
// 2-pixel line separates rows and bands in a row. A band's header is the
// gripper (8 px, when shown) and its title (4 + 7 per character + 4, unless
// RBBS_HIDETITLE), or cxHeader when RBBIM_HEADERSIZE set it. The gripper is
// shown with RBBS_GRIPPERALWAYS, never with RBBS_NOGRIPPER, and otherwise for a
// band without RBBS_FIXEDSIZE while more than one band is visible.
// RBBS_CHILDEDGE puts 2 px round the child. A band's height is its child's
// (cyMinChild; cyChild clamped to cyMinChild..cyMaxChild with
// RBBS_VARIABLEHEIGHT under RBS_VARHEIGHT) plus the edges, at least the 13 px
// of a title, plus 1 px above and below. Without RBS_VARHEIGHT every row is
// as high as the highest band; with it each row as its highest band. The
// child is centred vertically in its band (RBBS_TOPALIGN: at its top).
//
// Rows. A visible band starts a new row when it has RBBS_BREAK, or when its
// minimum width (header + cxMinChild + edges) no longer fits the row. In a
// row each band asks for cx (a RBBS_FIXEDSIZE band: its minimum width, never
// more); when the asks overflow, bands give way from the right down to their
// minimum; room left over goes to the last band of the row that is not of
// fixed size. RB_MAXIMIZEBAND(i, FALSE) takes every other band of the row to
// its minimum; (i, TRUE) makes the band header + cxIdeal wide, taken from or
// given to its neighbours. RB_MINIMIZEBAND gives the band its minimum and
// its width to its left neighbour (or right when it is the first). These
// and the user's drags change the bands' cx.
//
// A band with RBBS_USECHEVRON whose child area is narrower than cxIdeal
// shows a 14-pixel chevron at its right end; clicking it, or RB_PUSHCHEVRON,
// sends RBN_CHEVRONPUSHED with the chevron's rectangle.
//
// Window. When it gets WM_SIZE (a parent forwards its own), the rebar lays
// itself along its parent's client top (CCS_BOTTOM: bottom) at full width and
// as high as its rows; CCS_NOPARENTALIGN keeps the position and width;
// CCS_NORESIZE leaves the window alone. Every change of the rows' total
// height sends RBN_HEIGHTCHANGE; each move of a child, RBN_CHILDSIZE.
// WM_COMMAND and WM_NOTIFY from the children go on to the parent (or the
// window RB_SETPARENT named), unchanged. The rebar answers WM_USER (the
// dialog manager's default-button query) with 0, so Enter in a child edit
// under the dialog manager reaches the parent as WM_COMMAND IDOK.
//
// Mouse: dragging a gripper or title moves the band's left edge within its
// row, or into another row (above the first or below the last: a row of its
// own); a double click there maximises the band, or minimises it when the
// others of its row are already at their minimum. Each ends with
// RBN_LAYOUTCHANGED; a drag is framed by RBN_BEGINDRAG (nonzero refuses it)
// and RBN_ENDDRAG.
//
// Not kept: image lists (iImage is kept as a number), tooltips, palettes,
// vertical rebars (CCS_VERT), the wide (W) messages.
#include <wintypes.h>

#include <user/messages.h>

#define REBARCLASSNAMEA "ReBarWindow32"
#define REBARCLASSNAME REBARCLASSNAMEA

#ifndef CLR_NONE
#define CLR_NONE 0xFFFFFFFFu
#endif
#ifndef CLR_DEFAULT
#define CLR_DEFAULT 0xFF000000u
#endif

// Styles.
#define RBS_TOOLTIPS 0x00000100
#define RBS_VARHEIGHT 0x00000200
#define RBS_BANDBORDERS 0x00000400
#define RBS_FIXEDORDER 0x00000800
#define RBS_REGISTERDROP 0x00001000
#define RBS_AUTOSIZE 0x00002000
#define RBS_VERTICALGRIPPER 0x00004000
#define RBS_DBLCLKTOGGLE 0x00008000

// Band styles.
#define RBBS_BREAK 0x00000001
#define RBBS_FIXEDSIZE 0x00000002
#define RBBS_CHILDEDGE 0x00000004
#define RBBS_HIDDEN 0x00000008
#define RBBS_NOVERT 0x00000010
#define RBBS_FIXEDBMP 0x00000020
#define RBBS_VARIABLEHEIGHT 0x00000040
#define RBBS_GRIPPERALWAYS 0x00000080
#define RBBS_NOGRIPPER 0x00000100
#define RBBS_USECHEVRON 0x00000200
#define RBBS_HIDETITLE 0x00000400
#define RBBS_TOPALIGN 0x00000800

// Band info fields.
#define RBBIM_STYLE 0x00000001
#define RBBIM_COLORS 0x00000002
#define RBBIM_TEXT 0x00000004
#define RBBIM_IMAGE 0x00000008
#define RBBIM_CHILD 0x00000010
#define RBBIM_CHILDSIZE 0x00000020
#define RBBIM_SIZE 0x00000040
#define RBBIM_BACKGROUND 0x00000080
#define RBBIM_ID 0x00000100
#define RBBIM_IDEALSIZE 0x00000200
#define RBBIM_LPARAM 0x00000400
#define RBBIM_HEADERSIZE 0x00000800

// RB_GETBANDINFOA copies the title into lpText, cut to cch - 1 bytes.
// RBBIM_BACKGROUND: the bitmap is the caller's and must outlive the band.
typedef struct tagREBARBANDINFOA {
  UINT cbSize;
  UINT fMask;
  UINT fStyle;
  COLORREF clrFore;
  COLORREF clrBack;
  LPSTR lpText;
  UINT cch;
  int iImage;
  HWND hwndChild;
  UINT cxMinChild;
  UINT cyMinChild;
  UINT cx;
  HBITMAP hbmBack;
  UINT wID;
  UINT cyChild;     // RBBIM_CHILDSIZE, with RBBS_VARIABLEHEIGHT
  UINT cyMaxChild;  //
  UINT cyIntegral;  //
  UINT cxIdeal;     // RBBIM_IDEALSIZE
  LPARAM lParam;    // RBBIM_LPARAM
  UINT cxHeader;    // RBBIM_HEADERSIZE
} REBARBANDINFOA, *LPREBARBANDINFOA;
typedef const REBARBANDINFOA* LPCREBARBANDINFOA;
typedef REBARBANDINFOA REBARBANDINFO;
typedef LPREBARBANDINFOA LPREBARBANDINFO;
// The size of the oldest form, which ends with wID.
#define REBARBANDINFOA_V3_SIZE (offsetof(REBARBANDINFOA, wID) + sizeof(UINT))
#define REBARBANDINFO_V3_SIZE REBARBANDINFOA_V3_SIZE

// Messages. Results: TRUE / FALSE unless said.
#define RB_INSERTBANDA (WM_USER + 1)    // wParam index (-1: append), lParam LPREBARBANDINFOA
#define RB_DELETEBAND (WM_USER + 2)     // wParam index
#define RB_SETBANDINFOA (WM_USER + 6)   // wParam index, lParam LPREBARBANDINFOA
#define RB_SETPARENT (WM_USER + 7)      // wParam HWND; returns the previous one
#define RB_HITTEST (WM_USER + 8)        // lParam LPRBHITTESTINFO; returns the band or -1
#define RB_GETRECT (WM_USER + 9)        // wParam index, lParam RECT* (client coordinates)
#define RB_GETBANDCOUNT (WM_USER + 12)  // the number of bands, hidden ones included
#define RB_GETROWCOUNT (WM_USER + 13)   // the number of rows of visible bands
#define RB_GETROWHEIGHT (WM_USER + 14)  // wParam index: the height of its row (0 when hidden)
#define RB_IDTOINDEX (WM_USER + 16)     // wParam wID: the first band with it, or -1
#define RB_SETBKCOLOR (WM_USER + 19)    // lParam COLORREF; returns the previous one
#define RB_GETBKCOLOR (WM_USER + 20)
#define RB_SETTEXTCOLOR (WM_USER + 21)
#define RB_GETTEXTCOLOR (WM_USER + 22)
#define RB_SIZETORECT (WM_USER + 23)    // lParam RECT* (parent's client): takes its size; TRUE when rows changed
#define RB_GETBARHEIGHT (WM_USER + 27)  // the height the rows need
#define RB_GETBANDINFOA (WM_USER + 29)  // wParam index, lParam LPREBARBANDINFOA (fMask says what)
#define RB_MINIMIZEBAND (WM_USER + 30)  // wParam index
#define RB_MAXIMIZEBAND (WM_USER + 31)  // wParam index, lParam TRUE: to its ideal width
#define RB_GETBANDBORDERS (WM_USER + 34)  // wParam index, lParam RECT*: header and edges round the child
#define RB_SHOWBAND (WM_USER + 35)      // wParam index, lParam show
#define RB_MOVEBAND (WM_USER + 39)      // wParam from, lParam to
#define RB_PUSHCHEVRON (WM_USER + 43)   // wParam index, lParam passed as lParamNM
#define RB_INSERTBAND RB_INSERTBANDA
#define RB_SETBANDINFO RB_SETBANDINFOA
#define RB_GETBANDINFO RB_GETBANDINFOA

typedef struct _RB_HITTESTINFO {
  POINT pt;  // client coordinates
  UINT flags;
  int iBand;
} RBHITTESTINFO, *LPRBHITTESTINFO;
#define RBHT_NOWHERE 0x0001
#define RBHT_CAPTION 0x0002
#define RBHT_CLIENT 0x0003
#define RBHT_GRABBER 0x0004
#define RBHT_CHEVRON 0x0008

// Notifications, sent as WM_NOTIFY to the parent (idFrom: the rebar's id).
#define RBN_FIRST (0U - 831U)
#define RBN_HEIGHTCHANGE (RBN_FIRST - 0)    // NMHDR
#define RBN_LAYOUTCHANGED (RBN_FIRST - 2)   // NMHDR
#define RBN_AUTOSIZE (RBN_FIRST - 3)        // NMRBAUTOSIZE, with RBS_AUTOSIZE after a WM_SIZE
#define RBN_BEGINDRAG (RBN_FIRST - 4)       // NMREBAR
#define RBN_ENDDRAG (RBN_FIRST - 5)         // NMREBAR
#define RBN_DELETINGBAND (RBN_FIRST - 6)    // NMREBAR
#define RBN_DELETEDBAND (RBN_FIRST - 7)     // NMREBAR
#define RBN_CHILDSIZE (RBN_FIRST - 8)       // NMREBARCHILDSIZE
#define RBN_CHEVRONPUSHED (RBN_FIRST - 10)  // NMREBARCHEVRON

#define RBNM_ID 0x00000001
#define RBNM_STYLE 0x00000002
#define RBNM_LPARAM 0x00000004
typedef struct tagNMREBAR {
  NMHDR hdr;
  DWORD dwMask;  // RBNM_: which of the fields below are set
  UINT uBand;
  UINT fStyle;
  UINT wID;
  LPARAM lParam;
} NMREBAR, *LPNMREBAR;

typedef struct tagNMREBARCHILDSIZE {
  NMHDR hdr;
  UINT uBand;
  UINT wID;
  RECT rcChild;  // the child's new rectangle (the handler may change it)
  RECT rcBand;
} NMREBARCHILDSIZE, *LPNMREBARCHILDSIZE;

typedef struct tagNMREBARCHEVRON {
  NMHDR hdr;
  UINT uBand;
  UINT wID;
  LPARAM lParam;  // the band's lParam
  RECT rc;        // the chevron, client coordinates
  LPARAM lParamNM;  // RB_PUSHCHEVRON's lParam; 0 for a click
} NMREBARCHEVRON, *LPNMREBARCHEVRON;

typedef struct tagNMRBAUTOSIZE {
  NMHDR hdr;
  BOOL fChanged;  // the rows changed
  RECT rcTarget;  // the client rectangle the rebar was given
  RECT rcActual;  // what the rows take
} NMRBAUTOSIZE, *LPNMRBAUTOSIZE;
