#pragma once
// Common controls: the status bar ("msctls_statusbar32") and the progress
// bar ("msctls_progress32"). Both classes exist in every process from the
// first window lookup on; InitCommonControls(Ex) only says yes.
//
// Status bar. The bar lays itself along its parent's client bottom (CCS_TOP:
// top) when it is made and whenever it gets WM_SIZE (a parent forwards its
// own WM_SIZE): full parent width, its own height. Height: the built-in
// font's 13-pixel cell, a 1-pixel pane edge above and below it, and the
// 2-pixel vertical border above and below: 19 pixels, or more with
// SB_SETMINHEIGHT (the minimum counts the cell and edges, not the borders).
// CCS_NORESIZE leaves position and size alone; CCS_NOPARENTALIGN sets only
// the height. Borders (SB_GETBORDERS): 0 horizontal, 2 vertical, 2 between
// parts.
//
// Parts: SB_SETPARTS takes the right edges in client pixels; -1 means "to
// the client's right edge". Part i spans from the previous part's right
// edge plus the gap (the horizontal border for part 0) to its own right
// edge (never left of its left edge), from the vertical border to the
// height minus the vertical border. A new part has an empty text; a part
// that goes takes its text, tip and icon with it.
//
// Texts: SB_SETTEXTA wParam = part index | SBT_ flags (index SB_SIMPLEID is
// the simple-mode pane). SB_GETTEXTA / SB_GETTEXTLENGTHA return
// MAKELONG(length, flags); SB_GETTEXTA copies the whole text and its
// terminator (the buffer must hold it). With SBT_OWNERDRAW the lParam is
// data kept as given and SB_GETTEXTA returns it. WM_SETTEXT sets part 0.
//
// Simple mode (SB_SIMPLE TRUE) shows one pane across the bar; the parts and
// their texts are kept for when it ends. A change of mode sends the parent
// WM_NOTIFY SBN_SIMPLEMODECHANGE. In simple mode SB_GETRECT of any part
// gives the simple pane's rectangle.
//
// Clicks: button-up and double clicks of the left and right buttons send the
// parent WM_NOTIFY with NMMOUSE: NM_CLICK, NM_DBLCLK, NM_RCLICK, NM_RDBLCLK;
// dwItemSpec is the part under the mouse (SB_SIMPLEID in simple mode, -1
// between parts), pt the point in the bar's client coordinates.
//
// Progress bar: range 0..100, position 0, step 10 when made. Positions are
// kept inside the range. PBM_STEPIT past the maximum starts over from the
// minimum (the overshoot carried: 90 + 30 in 0..100 gives 20); a negative
// step below the minimum starts over from the maximum.
//
// Painting: the status bar shows each part with its edge (SBT_POPOUT raised,
// SBT_NOBORDERS none), its icon and its text split at tabs into left,
// centred and right pieces (not with SBT_NOTABPARSING); SBT_OWNERDRAW parts
// send the parent WM_DRAWITEM (itemID the part, itemData the lParam). The
// progress bar fills its sunken well in the highlight colour, in blocks
// unless PBS_SMOOTH. Neither sends WM_CTLCOLOR*.
//
// Not yet: tooltips of parts, the size grip's hit test, the wide
// (W) messages, colours.
#include <wintypes.h>

#include <user/messages.h>
#include <user/window.h>

// --- shared by the common controls ----------------------------------------------
#define CCS_TOP 0x00000001L
#define CCS_NOMOVEY 0x00000002L
#define CCS_BOTTOM 0x00000003L
#define CCS_NORESIZE 0x00000004L
#define CCS_NOPARENTALIGN 0x00000008L
#define CCS_ADJUSTABLE 0x00000020L
#define CCS_NODIVIDER 0x00000040L
#define CCS_VERT 0x00000080L

#define NM_FIRST (0U - 0U)
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)

// WM_NOTIFY lParam of mouse notifications.
typedef struct tagNMMOUSE {
  NMHDR hdr;
  DWORD_PTR dwItemSpec;
  DWORD_PTR dwItemData;
  POINT pt;
  LPARAM dwHitInfo;
} NMMOUSE, *LPNMMOUSE;

#define ICC_BAR_CLASSES 0x00000004
#define ICC_PROGRESS_CLASS 0x00000020
typedef struct tagINITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;

void InitCommonControls();
// TRUE; FALSE with ERROR_INVALID_PARAMETER for a null or wrongly sized record.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc);

// --- status bar -------------------------------------------------------------------
#define STATUSCLASSNAMEA "msctls_statusbar32"
#define STATUSCLASSNAME STATUSCLASSNAMEA

#define SB_SETTEXTA (WM_USER + 1)
#define SB_GETTEXTA (WM_USER + 2)
#define SB_GETTEXTLENGTHA (WM_USER + 3)
#define SB_SETPARTS (WM_USER + 4)
#define SB_GETPARTS (WM_USER + 6)
#define SB_GETBORDERS (WM_USER + 7)
#define SB_SETMINHEIGHT (WM_USER + 8)
#define SB_SIMPLE (WM_USER + 9)
#define SB_GETRECT (WM_USER + 10)
#define SB_ISSIMPLE (WM_USER + 14)
#define SB_SETICON (WM_USER + 15)
#define SB_SETTIPTEXTA (WM_USER + 16)
#define SB_GETTIPTEXTA (WM_USER + 18)
#define SB_GETICON (WM_USER + 20)
#define SB_SETTEXT SB_SETTEXTA
#define SB_GETTEXT SB_GETTEXTA
#define SB_GETTEXTLENGTH SB_GETTEXTLENGTHA
#define SB_SETTIPTEXT SB_SETTIPTEXTA
#define SB_GETTIPTEXT SB_GETTIPTEXTA

#define SB_SIMPLEID 0x00ff

// SB_SETTEXTA wParam flags, returned in HIWORD of SB_GETTEXTA.
#define SBT_NOBORDERS 0x0100
#define SBT_POPOUT 0x0200
#define SBT_RTLREADING 0x0400
#define SBT_NOTABPARSING 0x0800
#define SBT_OWNERDRAW 0x1000

// Styles.
#define SBARS_SIZEGRIP 0x0100
#define SBARS_TOOLTIPS 0x0800
#define SBT_TOOLTIPS 0x0800

#define SBN_FIRST (0U - 880U)
#define SBN_SIMPLEMODECHANGE (SBN_FIRST - 0)

// A visible status bar child with the text in part 0, laid along the parent.
HWND CreateStatusWindowA(LONG style, LPCSTR text, HWND parent, UINT id);
inline HWND CreateStatusWindow(LONG style, LPCSTR text, HWND parent, UINT id) {
  return CreateStatusWindowA(style, text, parent, id);
}

// --- progress bar -----------------------------------------------------------------
#define PROGRESS_CLASSA "msctls_progress32"
#define PROGRESS_CLASS PROGRESS_CLASSA

#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04
#define PBS_MARQUEE 0x08

// PBM_SETRANGE: lParam MAKELPARAM(min, max), 16-bit; returns the previous
// range as MAKELONG(min, max). PBM_SETRANGE32: wParam min, lParam max, same
// result. PBM_GETRANGE: wParam TRUE gives the minimum, FALSE the maximum;
// lParam a PBRANGE to fill or NULL. PBM_SETPOS, PBM_DELTAPOS, PBM_STEPIT
// return the previous position, PBM_SETSTEP the previous step.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)

typedef struct {
  int iLow;
  int iHigh;
} PBRANGE, *PPBRANGE;

#include <commctrl_rebar.h>
#include <commctrl_animate.h>
#include <commctrl_tooltip.h>
#include <commctrl_treeview.h>
#include <commctrl_comboex.h>
#include <commctrl_updown.h>
#include <commctrl_listview.h>
#include <commctrl_imagelist.h>
