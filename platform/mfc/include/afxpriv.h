#pragma once
// The framework's own window messages (numbers of its private range), used
// between its windows: frames, views, bars and the application loop.
#include <wintypes.h>
#define WM_SIZEPARENT 0x0361        // a bar takes its share of the frame (lParam: AFX_SIZEPARENTPARAMS*)
#define WM_SETMESSAGESTRING 0x0362  // wParam: string id, or lParam: text; the frame's message pane shows it
#define WM_IDLEUPDATECMDUI 0x0363   // idle time: bars run their update pass (wParam: TRUE to disable without handler)
#define WM_INITIALUPDATE 0x0364     // sent to a new frame's descendants once it is made
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368      // a child asks its frame to lay out again
#define WM_SIZECHILD 0x0369
#define WM_KICKIDLE 0x036A          // posted by modal loops to run idle processing
#define WM_QUERYCENTERWND 0x036B
#define WM_DISABLEMODAL 0x036C
#define WM_FLOATSTATUS 0x036D
#define WM_ACTIVATETOPLEVEL 0x036E

// WM_SIZEPARENT: each bar takes its part from `rect` (and moves itself with
// AfxRepositionWindow); sizeTotal sums what the bars took.
struct AFX_SIZEPARENTPARAMS {
  HANDLE hDWP;  // always NULL: windows move at once
  RECT rect;
  SIZE sizeTotal;
  BOOL bStretch;
};
// Moves the window to the rectangle (its parent's client coordinates)
// unless it is there already.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);
