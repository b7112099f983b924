#pragma once
// Icons and cursors: images with a transparency mask (and, for a cursor, a
// hot spot), and bitmaps from the program's resources.
//
// An icon handle is owned by its creator until DestroyIcon, except the
// shared ones: the system icons and cursors (instance NULL with IDI_/IDC_
// ids) and anything loaded with LR_SHARED or by LoadIconA/LoadCursorA,
// which the layer owns: one handle per resource for the whole run, and
// DestroyIcon on it returns TRUE and leaves it usable.
#include <gdi/image.h>

#define LR_SHARED 0x8000
#define LR_LOADTRANSPARENT 0x0020
#define LR_LOADMAP3DCOLORS 0x1000
#define LR_MONOCHROME 0x0001

#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#define IDI_HAND MAKEINTRESOURCEA(32513)
#define IDI_QUESTION MAKEINTRESOURCEA(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCEA(32515)
#define IDI_ASTERISK MAKEINTRESOURCEA(32516)
#define IDI_WINLOGO MAKEINTRESOURCEA(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)

#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_DEFAULTSIZE 0x0008

#ifndef MAKEINTRESOURCEA
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#endif

typedef struct _ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;   // 1 bpp: white where the icon is transparent
  HBITMAP hbmColor;  // 32 bpp: black where the icon is transparent
} ICONINFO, *PICONINFO;

// A bitmap resource (RT_BITMAP) as a new 32-bpp bitmap owned by the caller.
// NULL with ERROR_RESOURCE_NAME_NOT_FOUND when absent, ERROR_INVALID_DATA
// when its bytes are not a bitmap. instance is ignored, except that
// instance NULL asks for the system's bitmaps, which the layer has none of.
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
#define LoadBitmap LoadBitmapA

// An icon or cursor resource (RT_GROUP_ICON / RT_GROUP_CURSOR, the image
// of the system size 32 x 32 or the nearest), or with instance NULL a
// system icon or cursor. Shared: see above. NULL when absent.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
#define LoadIcon LoadIconA
#define LoadCursor LoadCursorA

// Draws the icon at (x, y) scaled to cx x cy (0: its own size, or 32 x 32
// with DI_DEFAULTSIZE): DI_NORMAL paints its opaque pixels, DI_MASK paints
// the mask (black opaque, white transparent), DI_IMAGE every pixel with
// transparent ones black. step and brush are accepted and unused.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH brush, UINT flags);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// DrawState: DST_ICON draws the icon lData at (x, y) in cx x cy (0: its own
// size) as DrawIconEx does, with DSS_NORMAL; the other kinds and states
// announce themselves and draw nothing (FALSE). brush, the callback and
// wData are not used.
typedef BOOL(CALLBACK* DRAWSTATEPROC)(HDC hdc, LPARAM lData, WPARAM wData, int cx, int cy);
#define DST_COMPLEX 0x0000
#define DST_TEXT 0x0001
#define DST_PREFIXTEXT 0x0002
#define DST_ICON 0x0003
#define DST_BITMAP 0x0004
#define DSS_NORMAL 0x0000
#define DSS_UNION 0x0010
#define DSS_DISABLED 0x0020
#define DSS_MONO 0x0080
#define DSS_RIGHT 0x8000
BOOL DrawStateA(HDC hdc, HBRUSH brush, DRAWSTATEPROC proc, LPARAM lData, WPARAM wData, int x, int y, int cx, int cy,
                UINT flags);
#define DrawState DrawStateA
// A new icon owned by the caller with the pixels and hot spot of icon.
HICON CopyIcon(HICON icon);
// Makes new mask and colour bitmaps (the caller deletes both).
BOOL GetIconInfo(HICON icon, PICONINFO info);
// From a colour and a mask bitmap (mask white = transparent; a NULL colour
// is not supported). The bitmaps stay the caller's.
HICON CreateIconIndirect(PICONINFO info);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
