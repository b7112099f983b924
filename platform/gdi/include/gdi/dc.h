#pragma once
// Device contexts. A memory context draws into the bitmap selected into it;
// it starts with a 1x1 monochrome stock bitmap, the black pen, the white
// brush and the system font, black text on a white opaque background.
// Coordinates are logical: device = logical - window origin + viewport origin.
#include <gdi/objects.h>

// hdc may be NULL (the screen) or another memory context.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);

// Selects a pen, brush, font or bitmap and returns the one it replaces; NULL
// when either handle is wrong or a bitmap is already selected into another
// context. Selecting a region sets the clip and returns the region type.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

// SaveDC returns the new depth (1, 2, ...); RestoreDC takes a depth or a
// negative count back from the top (-1: the last save).
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);

#define TRANSPARENT 1
#define OPAQUE 2
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
COLORREF SetDCPenColor(HDC hdc, COLORREF color);

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT org);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT org);

// Clipping to one rectangle, kept in device units. The clip starts empty of
// limits (the whole bitmap). Return values are region types.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
// A copy of the region becomes the clip; NULL removes the clip.
int SelectClipRgn(HDC hdc, HRGN rgn);
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode);  // RGN_COPY, RGN_AND
int GetClipBox(HDC hdc, LPRECT rect);  // logical units

#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90
// 96 dots per inch, 32 bits per pixel, the selected bitmap's size (or a
// 1024x768 screen for a screen-compatible context without one).
int GetDeviceCaps(HDC hdc, int index);
