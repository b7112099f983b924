#pragma once
// Drawing primitives, blits and the classic system colours.
#include <gdi/dc.h>

// System colours of the classic "Windows Standard" scheme, fixed:
// COLOR_BTNFACE/3DFACE, MENU, SCROLLBAR, ACTIVEBORDER, INACTIVEBORDER 0xC0C0C0;
// BTNSHADOW/3DSHADOW, GRAYTEXT, APPWORKSPACE, INACTIVECAPTION 0x808080;
// BTNHIGHLIGHT/3DHILIGHT, WINDOW, CAPTIONTEXT, HIGHLIGHTTEXT 0xFFFFFF;
// 3DLIGHT 0xDFDFDF; 3DDKSHADOW, WINDOWFRAME, WINDOWTEXT, MENUTEXT, BTNTEXT,
// INFOTEXT 0x000000; HIGHLIGHT, ACTIVECAPTION, MENUHILIGHT navy RGB(0,0,128);
// BACKGROUND RGB(0,128,128); INFOBK RGB(255,255,225); HOTLIGHT RGB(0,0,255);
// INACTIVECAPTIONTEXT 0xC0C0C0; gradient captions RGB(16,132,208) and
// RGB(181,181,181); MENUBAR 0xC0C0C0. Values here are COLORREFs (RGB()).
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30
// 0 for an index the layer does not know.
DWORD GetSysColor(int index);
// A stock brush of that colour (never deleted); NULL for an unknown index.
HBRUSH GetSysColorBrush(int index);

// Pixels. SetPixel returns the colour set, CLR_INVALID outside the clip;
// GetPixel returns CLR_INVALID outside the bitmap or clip.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);

// Lines with the selected pen; LineTo does not draw its end point.
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);

// Shapes: outline with the pen, inside with the brush. A rectangle's outline
// covers left..right-1 and top..bottom-1; with the null pen the filled
// area is one pixel smaller to the right and bottom, as on the real platform.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
#define ALTERNATE 1
#define WINDING 2
int SetPolyFillMode(HDC hdc, int mode);
// Filled by the even-odd rule whatever the mode (WINDING is recorded only).
BOOL Polygon(HDC hdc, const POINT* points, int count);

// A brush argument may also be a system colour index + 1 ((HBRUSH)(COLOR_x + 1)).
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rect);
// XORs a dotted frame (every other pixel), as the focus rectangle does.
BOOL DrawFocusRect(HDC hdc, const RECT* rect);

// Classic three-dimensional edges.
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define BDR_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define BDR_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000
// Outer ring: raised = 3DLIGHT top-left, 3DDKSHADOW bottom-right; sunken =
// 3DSHADOW / 3DHILIGHT. Inner ring: raised = 3DHILIGHT / 3DSHADOW; sunken =
// 3DDKSHADOW / 3DLIGHT. Bottom and right lines own the corners they share
// with the top and left ones. BF_FLAT draws 3DSHADOW (and BF_MONO black)
// rings; BF_MIDDLE fills the rest with 3DFACE; BF_ADJUST shrinks *rect.
BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags);

// Raster operations (ternary codes of pattern, source and destination; any
// code is evaluated, these are the named ones).
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u
// The pattern is the selected brush (a null brush is black). A monochrome
// source blitted to colour turns black into the text colour and white into
// the background colour; a colour source blitted to monochrome turns the
// source context's background colour white and all else black.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
// Nearest-pixel scaling; negative sizes mirror.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth,
                int sheight, DWORD rop);
#define COLORONCOLOR 3
#define HALFTONE 4
int SetStretchBltMode(HDC hdc, int mode);  // recorded; scaling is always nearest-pixel
// Copies (and scales) every source pixel whose colour is not transparent.
BOOL GdiTransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth,
                       int sheight, UINT transparent);
#define TransparentBlt GdiTransparentBlt
