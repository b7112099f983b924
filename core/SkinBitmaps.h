#pragma once
// Skinnable pictures: every picture is looked for first as a bitmap file of
// the current skin folder (GetResourcePath) and otherwise taken from a
// built-in bitmap; magenta is the transparent colour of all of them.
//
// A skin file is expected to hold the images of its built-in bitmap, each
// cx x cy. One that is missing, not a bitmap, damaged, or too small for the
// nCount images its consumer cuts from it (narrower than nCount x cx, or
// lower than cy) is not used: the built-in bitmap is. A larger file is
// used; the images past those asked for, and rows below cy, are ignored.
// cx or cy 0 asks for no size (a picture of any size, such as a band
// background).
#include <afxwin.h>
#include <commctrl.h>

// The magenta every skinnable picture is transparent in.
constexpr COLORREF SKIN_MASK_COLOR = RGB(255, 0, 255);

// The skin file lpszFile of the skin folder as a DIB section, NULL when it
// is missing, unreadable or too small. The caller owns the result.
HBITMAP LoadSkinFile(LPCTSTR lpszFile, int cx = 0, int cy = 0, int nCount = 1);
// The skin file, or else bitmap resource nResourceID (0: none). The caller
// owns the result; NULL when neither loads.
HBITMAP LoadSkinBitmap(LPCTSTR lpszFile, UINT nResourceID, int cx = 0, int cy = 0, int nCount = 1);
// An image list of cx x cy images (8-bit colour with the magenta mask,
// growing by 1) holding the skin file's images, else the built-in
// bitmap's; empty when neither loads, NULL only when no list can be made.
// The caller owns the list.
HIMAGELIST LoadSkinImageList(LPCTSTR lpszFile, UINT nResourceID, int cx, int cy, int nCount = 1);

// Whether a picture holds nCount images of cx x cy (cx or cy 0: any size).
BOOL SkinBitmapFits(HBITMAP hBitmap, int cx, int cy, int nCount);

// Cuts nCount images of cx x cy from a strip, left to right, into new
// bitmaps owned by the caller. Images the strip is too narrow for are NULL.
// Returns how many were cut.
int CutImageStrip(HBITMAP hStrip, int cx, int cy, int nCount, HBITMAP* phImages);
