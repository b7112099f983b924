#pragma once
// Images loaded from files.
#include <gdi/objects.h>

#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x0000
#define LR_LOADFROMFILE 0x0010
#define LR_CREATEDIBSECTION 0x2000
#define LR_DEFAULTSIZE 0x0040

// IMAGE_BITMAP with LR_LOADFROMFILE: name is a Windows path of a .bmp file
// with BI_RGB pixels of 1, 4, 8, 24 or 32 bits (bottom-up or top-down). The
// result is a 32-bpp bitmap (a DIB section with LR_CREATEDIBSECTION),
// scaled to cx x cy when both are given. A file that is missing, truncated
// or malformed gives NULL with ERROR_FILE_NOT_FOUND or ERROR_INVALID_DATA.
// Other image types and resource names are not implemented (FIXME, NULL).
HANDLE LoadImageA(HINSTANCE inst, LPCSTR name, UINT type, int cx, int cy, UINT flags);
#define LoadImage LoadImageA
