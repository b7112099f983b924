#pragma once
// Tooltips ("tooltips_class32"): a top-level popup window that shows the
// text of the tool under the mouse. Included by commctrl.h.
//
// Tools. A tool is named by (hwnd, uId): with TTF_IDISHWND, uId is a window
// (the whole window is the tool); otherwise the tool is rect in hwnd's client
// coordinates. The control copies the text; LPSTR_TEXTCALLBACK asks the
// tool's hwnd for it each time the tip shows (WM_NOTIFY TTN_GETDISPINFOA,
// idFrom uId; the answer in lpszText, szText, or a string id in lpszText
// with hinst set; TTF_DI_SETITEM keeps it). hinst with a MAKEINTRESOURCE
// lpszText at TTM_ADDTOOLA loads that string. TOOLINFOA.cbSize must cover
// at least the fields up to lpszText.
//
// Mouse. The control sees the mouse over a tool through TTM_RELAYEVENT (a
// window passes its mouse messages on) or, with TTF_SUBCLASS, by
// subclassing the tool's window. When the mouse comes to rest on a tool the
// tip shows after the initial delay (TTDT_INITIAL, the double-click time
// unless set) next to the cursor, sends TTN_SHOW and hides after
// TTDT_AUTOPOP (ten times the initial delay) or when the mouse leaves the
// tool (looked at every 100 ms), a button goes down over it, TTM_POP, or
// TTM_ACTIVATE FALSE; hiding sends TTN_POP. The window's text is the text
// shown, so that a reader of the window sees it. An empty text shows
// nothing. Lines break at "\n" and, with TTM_SETMAXTIPWIDTH, between words
// so that a line stays within the width (7 pixels a character plus 4 of
// margins and 2 of border).
//
// Not kept: tracking tips (TTF_TRACK), balloons, fading, TTS_ALWAYSTIP (tips
// show whether or not the window is active), the wide (W) messages.
#include <wintypes.h>

#include <user/messages.h>

#define TOOLTIPS_CLASSA "tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSA

#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40

#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
#define TTF_DI_SETITEM 0x8000

#define LPSTR_TEXTCALLBACKA (reinterpret_cast<LPSTR>(static_cast<INT_PTR>(-1)))
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKA

typedef struct tagTOOLINFOA {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
} TTTOOLINFOA, *LPTTTOOLINFOA, TOOLINFOA, *LPTOOLINFOA;
typedef TOOLINFOA TOOLINFO;
typedef LPTOOLINFOA LPTOOLINFO;
#define TTTOOLINFOA_V1_SIZE (offsetof(TOOLINFOA, lpszText) + sizeof(LPSTR))

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

// Messages. Tools are looked up by the hwnd and uId of the TOOLINFOA given.
#define TTM_ACTIVATE (WM_USER + 1)        // wParam show tips
#define TTM_SETDELAYTIME (WM_USER + 3)    // wParam TTDT_, lParam the time (-1: the default)
#define TTM_ADDTOOLA (WM_USER + 4)        // TRUE / FALSE
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_NEWTOOLRECTA (WM_USER + 6)
#define TTM_RELAYEVENT (WM_USER + 7)      // lParam the MSG of a mouse message
#define TTM_GETTOOLINFOA (WM_USER + 8)
#define TTM_SETTOOLINFOA (WM_USER + 9)
#define TTM_GETTEXTA (WM_USER + 11)       // wParam the buffer's size (0: 80), lParam TOOLINFOA with lpszText
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_GETCURRENTTOOLA (WM_USER + 15)  // TRUE while a tip shows; lParam NULL or filled
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)   // lParam the width (-1: none); returns the previous one
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_POP (WM_USER + 28)
#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOL TTM_DELTOOLA
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTA
#define TTM_GETTOOLINFO TTM_GETTOOLINFOA
#define TTM_SETTOOLINFO TTM_SETTOOLINFOA
#define TTM_GETTEXT TTM_GETTEXTA
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTA
#define TTM_GETCURRENTTOOL TTM_GETCURRENTTOOLA

#define TTN_FIRST (0U - 520U)
#define TTN_GETDISPINFOA (TTN_FIRST - 0)
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
#define TTN_NEEDTEXTA TTN_GETDISPINFOA
#define TTN_GETDISPINFO TTN_GETDISPINFOA
#define TTN_NEEDTEXT TTN_NEEDTEXTA

typedef struct tagNMTTDISPINFOA {
  NMHDR hdr;  // idFrom: the tool's uId
  LPSTR lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;  // the tool's TTF_ flags
  LPARAM lParam;
} NMTTDISPINFOA, *LPNMTTDISPINFOA, TOOLTIPTEXTA, *LPTOOLTIPTEXTA;
typedef NMTTDISPINFOA NMTTDISPINFO;
typedef LPNMTTDISPINFOA LPNMTTDISPINFO;
typedef TOOLTIPTEXTA TOOLTIPTEXT;
typedef LPTOOLTIPTEXTA LPTOOLTIPTEXT;
