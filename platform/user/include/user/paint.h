#pragma once
// Painting: update regions, WM_PAINT, window device contexts.
//
// Update region. Each window keeps what it still has to paint as the
// rectangle that bounds every part invalidated since it last painted (client
// coordinates): invalidating two corners asks for the rectangle between them
// too, and validating a part in the middle leaves the whole. A window may
// paint more than it must, never less.
//
// WM_PAINT is not queued: GetMessageA / PeekMessageA make it for a visible
// window of the thread with a non-empty update region when no posted message,
// quit request or input is waiting, and before WM_TIMER. Windows are taken
// parents first, so a child paints over its parent. The message stays until
// the window validates (BeginPaint, ValidateRect, the default procedure); a
// window that never does is offered WM_PAINT again and again.
//
// Which windows an invalidation reaches: the window, and its children that
// overlap the part when the window lacks WS_CLIPCHILDREN (RDW_ALLCHILDREN
// always, RDW_NOCHILDREN never). Showing a window, sizing it and moving a
// child invalidate the window whole (frame and background too) and, for a
// child, the part of its parent it left; SWP_NOREDRAW skips that.
//
// Pixels. Each top-level window owns a 32-bpp surface the size of its window
// rectangle; its children draw into it, each clipped to its own client area
// (the window area for GetWindowDC) and to the client areas of its
// ancestors. A context is one rectangle, so overlapping windows are
// approximated: a window with WS_CLIPSIBLINGS (or whose ancestor has it)
// draws nothing where a visible sibling above covers it, as far as what is
// left stays a rectangle (a sibling covering it whole, or a band along one
// side); children are not clipped out of their parent's context, so when a
// window with WS_CLIPCHILDREN paints (BeginPaint), the children it covers are
// invalidated and paint again after it. Otherwise the later painter wins. A
// hidden window's context draws nothing. The screen (GetDC(NULL)) is a
// surface of its own that windows do not show.
#include <user/messages.h>
#include <wintypes.h>

typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;      // the background still needs erasing (WM_ERASEBKGND answered 0)
  RECT rcPaint;     // the update rectangle, client coordinates
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;

// BeginPaint validates the whole update region, sends WM_NCPAINT when the
// frame is due and WM_ERASEBKGND (wParam: the context) when the background
// is, and returns a client context clipped to the update rectangle. EndPaint
// releases it. NULL for a window that is not one.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// Contexts of a window: GetDC the client area, GetWindowDC the whole window
// (origin at its top-left corner). hwnd NULL is the screen. Every context
// must go back through ReleaseDC (1 when it was one of hwnd's, else 0).
#define DCX_WINDOW 0x00000001L
#define DCX_CACHE 0x00000002L
#define DCX_NORESETATTRS 0x00000004L
#define DCX_CLIPCHILDREN 0x00000008L
#define DCX_CLIPSIBLINGS 0x00000010L
#define DCX_PARENTCLIP 0x00000020L
#define DCX_EXCLUDERGN 0x00000040L
#define DCX_INTERSECTRGN 0x00000080L
#define DCX_EXCLUDEUPDATE 0x00000100L
#define DCX_INTERSECTUPDATE 0x00000200L
#define DCX_LOCKWINDOWUPDATE 0x00000400L
#define DCX_VALIDATE 0x00200000L
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
// DCX_WINDOW, DCX_INTERSECTRGN (the region's box, client or window
// coordinates) and DCX_INTERSECTUPDATE are honoured; the cache, clip and
// lock flags are accepted and change nothing; DCX_EXCLUDERGN is announced.
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
int ReleaseDC(HWND hwnd, HDC hdc);
HWND WindowFromDC(HDC hdc);

// rect NULL: the whole client area. erase asks for WM_ERASEBKGND at the next
// BeginPaint (validating never clears a pending erase but ValidateRect(NULL)
// and RDW_NOERASE). hwnd NULL: every top-level window of the thread.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN rgn);
// FALSE when nothing is due; erase sends a due WM_ERASEBKGND now.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase);  // the region type
// Sends WM_PAINT at once when the window has something to paint.
BOOL UpdateWindow(HWND hwnd);

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800
// rect and rgn are client coordinates (both NULL: the whole window).
// RDW_UPDATENOW paints the window, and with the children it reaches, before
// returning; RDW_ERASENOW sends only the due WM_NCPAINT / WM_ERASEBKGND.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags);

// Moves the pixels of the client area (or of scroll) by (dx, dy), within
// clip, and with SW_INVALIDATE invalidates what was uncovered (update
// receives its bounds). SW_SCROLLCHILDREN moves the children too.
#define SW_SCROLLCHILDREN 0x0001
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update_rgn, LPRECT update,
                   UINT flags);
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

// WM_PRINT / WM_PRINTCLIENT lParam. The default procedure draws the frame
// (PRF_NONCLIENT), sends WM_ERASEBKGND (PRF_ERASEBKGND) and WM_PRINTCLIENT
// (PRF_CLIENT), then WM_PRINT to each visible child (PRF_CHILDREN), into the
// context of wParam with the origin moved for each; WM_PRINTCLIENT itself
// does nothing by default.
#define PRF_CHECKVISIBLE 0x00000001L
#define PRF_NONCLIENT 0x00000002L
#define PRF_CLIENT 0x00000004L
#define PRF_ERASEBKGND 0x00000008L
#define PRF_CHILDREN 0x00000010L
#define PRF_OWNED 0x00000020L
