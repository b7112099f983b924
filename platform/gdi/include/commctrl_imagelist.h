#pragma once
// Image lists: a row of images of one size, each with an optional mask.
//
// Ownership. An image list belongs to its creator until ImageList_Destroy.
// Adding an image copies the caller's pixels: the caller keeps (and deletes)
// the bitmaps and icons it passed. ImageList_AddMasked is the one call that
// changes the caller's bitmap: every pixel of the mask colour turns black.
//
// Masks. A list made with ILC_MASK keeps a mask per image (white where the
// image is transparent). ImageList_Add with a NULL mask makes every pixel
// opaque; a mask bitmap counts a pixel as transparent when it is white (or,
// for a colour bitmap, brighter than middle grey). Without ILC_MASK every
// image is opaque and drawing copies it whole.
//
// Drawing. A transparent pixel keeps the destination, combined with the
// image's pixel (destination AND mask, then OR image): an image whose
// transparent pixels are black (what ImageList_AddMasked makes) leaves the
// background untouched. ILD_NORMAL fills transparent pixels with the list's
// background colour unless it is CLR_NONE; ILD_TRANSPARENT never does.
// ILD_MASK draws the mask (black opaque, white transparent); ILD_IMAGE draws
// every pixel of the image. ILD_BLEND25 / ILD_BLEND50 mix the foreground
// colour (CLR_DEFAULT: the highlight colour, CLR_NONE: no mix) into the
// opaque pixels by a quarter / a half.
//
// Growth. The list holds room for cInitial images (at least 1) and, when
// full, grows by cGrow rounded up to a multiple of 4 (at least 4). The
// images sit in one row of the bitmaps ImageList_GetImageInfo shows:
// image i at x = i * cx. Those bitmaps stay the list's: never delete them.
//
// Colour depths (ILC_COLOR4 ... ILC_COLOR32) are recorded; every list keeps
// 32-bit pixels.
#include <wintypes.h>

struct _IMAGELIST;
typedef struct _IMAGELIST* HIMAGELIST;

#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILC_PALETTE 0x00000800

#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020
#define ILD_BLEND25 0x00000002
#define ILD_BLEND50 0x00000004
#define ILD_OVERLAYMASK 0x00000F00
#define ILD_FOCUS ILD_BLEND25
#define ILD_SELECTED ILD_BLEND50
#define ILD_BLEND ILD_BLEND50

#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u
#define CLR_HILIGHT CLR_DEFAULT

// ImageList_LoadImageA flags are the LoadImageA ones (LR_LOADFROMFILE...).
typedef struct _IMAGEINFO {
  HBITMAP hbmImage;  // the list's image bitmap (all images in one row)
  HBITMAP hbmMask;   // its mask bitmap, NULL without ILC_MASK
  int Unused1;
  int Unused2;
  RECT rcImage;      // the image's place in both bitmaps
} IMAGEINFO, *LPIMAGEINFO;

// NULL when cx or cy is not positive.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL ImageList_Destroy(HIMAGELIST himl);
// A new list with the same images, masks, size, flags and background.
HIMAGELIST ImageList_Duplicate(HIMAGELIST himl);

// Adds the images of a bitmap as wide as a whole number of images (a
// remainder narrower than one image is dropped); the index of the first
// new image, -1 on failure (no image added).
int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
// Image i from the first image of the bitmap; FALSE for an index out of range.
BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask);
// i = -1 appends. The icon is scaled to the list's size. The index, or -1.
int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
#define ImageList_AddIcon(himl, hicon) ImageList_ReplaceIcon(himl, -1, hicon)
// A new icon (the caller destroys it) of image i; flags: ILD_NORMAL.
HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags);
#define ImageList_ExtractIcon(hi, himl, i) ImageList_GetIcon(himl, i, 0)
// i = -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST himl, int i);
#define ImageList_RemoveAll(himl) ImageList_Remove(himl, -1)

int ImageList_GetImageCount(HIMAGELIST himl);
// Fewer images drops the last ones; more adds black, opaque ones.
BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount);
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
// A new size removes every image.
BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy);
BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo);
// The previous colour.
COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk);
COLORREF ImageList_GetBkColor(HIMAGELIST himl);

// (dx, dy) of 0 draw the whole image, otherwise that much of its top-left
// part. rgbBk CLR_DEFAULT is the list's background colour.
BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle);

// A list from a bitmap (IMAGE_BITMAP; a resource, or a file with
// LR_LOADFROMFILE) cut into images cx wide (0: as wide as the bitmap is
// high), as high as the bitmap; crMask CLR_NONE makes a list without mask,
// any other colour a masked list made with ImageList_AddMasked. NULL when
// the bitmap does not load. Other image types are not implemented.
HIMAGELIST ImageList_LoadImageA(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow, COLORREF crMask, UINT uType,
                                UINT uFlags);
#define ImageList_LoadImage ImageList_LoadImageA
#define ImageList_LoadBitmap(hi, lpbmp, cx, cGrow, crMask) \
  ImageList_LoadImageA(hi, lpbmp, cx, cGrow, crMask, 0 /* IMAGE_BITMAP */, 0)
