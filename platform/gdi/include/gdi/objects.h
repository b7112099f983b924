#pragma once
// GDI objects: pens, brushes, fonts, bitmaps and rectangle regions.
//
// Every object lives in the area's table under a 32-bit handle that is never
// 0 and never reused while the process runs. The creator owns the object
// until DeleteObject. Stock objects (GetStockObject, GetSysColorBrush) are
// owned by the layer: DeleteObject on them returns TRUE and does nothing.
// DeleteObject of an object that is selected into a device context fails
// (FALSE) and leaves it usable, so that no context keeps a dead object.
#include <wintypes.h>

typedef HANDLE HGDIOBJ;

// GetObjectType values.
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

// GetStockObject indices.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

#define CLR_INVALID 0xFFFFFFFFu

// Pens. Every style other than PS_NULL draws solid lines (dashes are not
// drawn); a width above 1 draws a square nib of that width.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
typedef struct tagLOGPEN { UINT lopnStyle; POINT lopnWidth; COLORREF lopnColor; } LOGPEN, *LPLOGPEN;
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* lp);

// Brushes. Hatched brushes paint as solid brushes of their colour.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
typedef struct tagLOGBRUSH { UINT lbStyle; COLORREF lbColor; ULONG_PTR lbHatch; } LOGBRUSH, *LPLOGBRUSH;
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);

// Bitmaps. Pixels are kept as 32-bit values; a bitmap made with 1 bit per
// pixel holds only black and white and reports 1 bpp.
typedef struct tagBITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
} BITMAP, *LPBITMAP;

typedef struct tagRGBQUAD { BYTE rgbBlue; BYTE rgbGreen; BYTE rgbRed; BYTE rgbReserved; } RGBQUAD;
typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER, *LPBITMAPINFOHEADER;
typedef struct tagBITMAPINFO { BITMAPINFOHEADER bmiHeader; RGBQUAD bmiColors[1]; } BITMAPINFO, *LPBITMAPINFO;
#pragma pack(push, 2)
typedef struct tagBITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
} BITMAPFILEHEADER;
#pragma pack(pop)
typedef struct tagDIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
} DIBSECTION;
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0

// Width and height must be 1..32767. planes must be 1; bpp 1 or 32 (others
// are refused); bits, when given, are rows of WORD-aligned 1-bpp or 32-bpp data.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bpp, const void* bits);
// A bitmap of the context's format: monochrome when a memory context still
// holds its initial 1x1 bitmap (as on the real platform), 32 bpp otherwise
// (also for a NULL context, which stands for the screen). Pixels start black.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// 32 bpp BI_RGB only (positive height: bottom-up rows; negative: top-down).
// *bits receives the pixel memory, owned by the bitmap until DeleteObject;
// writing it changes the bitmap. section must be NULL.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE section, DWORD offset);

// Rectangle regions (the only kind the layer has); coordinates are device units.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
int GetRgnBox(HRGN rgn, LPRECT rect);
int OffsetRgn(HRGN rgn, int dx, int dy);
BOOL PtInRegion(HRGN rgn, int x, int y);
// RGN_AND and RGN_COPY always; RGN_OR only when the result is a rectangle
// (otherwise ERROR with a FIXME).
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);

// GetObjectA fills BITMAP (or DIBSECTION for a DIB section when size says
// so), LOGPEN, LOGBRUSH or LOGFONTA; with a NULL buffer it returns the size.
int GetObjectA(HGDIOBJ obj, int size, LPVOID buffer);
#define GetObject GetObjectA
DWORD GetObjectType(HGDIOBJ obj);
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ obj);
