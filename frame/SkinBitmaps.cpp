// Skinnable pictures: the skin folder's file first, the built-in bitmap else.
#include "frame/SkinBitmaps.h"

#include "core/Paths.h"

HBITMAP LoadSkinFile(LPCTSTR lpszFile) {
  const CString strPath = GetResourcePath() + lpszFile;
  // Sizes of 0 without LR_DEFAULTSIZE keep the picture's own width and height.
  return static_cast<HBITMAP>(LoadImage(NULL, strPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

HBITMAP LoadSkinBitmap(LPCTSTR lpszFile, UINT nResourceID) {
  if (HBITMAP hBitmap = LoadSkinFile(lpszFile)) return hBitmap;
  return nResourceID ? LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(nResourceID)) : NULL;
}

int CutImageStrip(HBITMAP hStrip, int cx, int cy, int nCount, HBITMAP* phImages) {
  // Cleared first, so every early exit leaves NULL in the places not filled.
  for (int i = 0; i < nCount; ++i) phImages[i] = NULL;
  if (!hStrip) return 0;
  BITMAP bm = {};
  if (!GetObject(hStrip, sizeof bm, &bm)) return 0;
  HDC hScreen = GetDC(NULL);
  HDC hFrom = CreateCompatibleDC(hScreen);
  HDC hTo = CreateCompatibleDC(hScreen);
  HGDIOBJ hOldFrom = SelectObject(hFrom, hStrip);
  int nCut = 0;
  // Only whole images are cut: a strip 70 wide with cx 16 gives four, since a fifth would need 80.
  for (int i = 0; i < nCount && (i + 1) * cx <= bm.bmWidth; ++i) {
    // Made for the screen, because a new memory DC holds a monochrome bitmap and would give
    // monochrome images.
    HBITMAP hImage = CreateCompatibleBitmap(hScreen, cx, cy);
    if (!hImage) break;
    HGDIOBJ hOldTo = SelectObject(hTo, hImage);
    BitBlt(hTo, 0, 0, cx, cy, hFrom, i * cx, 0, SRCCOPY);
    // The image must leave the DC before the caller can select it into another.
    SelectObject(hTo, hOldTo);
    phImages[i] = hImage;
    ++nCut;
  }
  SelectObject(hFrom, hOldFrom);
  DeleteDC(hTo);
  DeleteDC(hFrom);
  ReleaseDC(NULL, hScreen);
  return nCut;
}
