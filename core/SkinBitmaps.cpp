// Skinnable pictures: the skin folder's file first, the built-in bitmap else.
#include "core/SkinBitmaps.h"

#include "core/Paths.h"

BOOL SkinBitmapFits(HBITMAP hBitmap, int cx, int cy, int nCount) {
  BITMAP bm = {};
  if (!hBitmap || !GetObject(hBitmap, sizeof bm, &bm)) return FALSE;
  if (cx > 0 && nCount > 0 && bm.bmWidth / cx < nCount) return FALSE;
  return cy <= 0 || bm.bmHeight >= cy;
}

HBITMAP LoadSkinFile(LPCTSTR lpszFile, int cx, int cy, int nCount) {
  const CString strPath = GetResourcePath() + lpszFile;
  HBITMAP hBitmap =
      static_cast<HBITMAP>(LoadImage(NULL, strPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (hBitmap && !SkinBitmapFits(hBitmap, cx, cy, nCount)) {
    DeleteObject(hBitmap);
    return NULL;
  }
  return hBitmap;
}

HBITMAP LoadSkinBitmap(LPCTSTR lpszFile, UINT nResourceID, int cx, int cy, int nCount) {
  if (HBITMAP hBitmap = LoadSkinFile(lpszFile, cx, cy, nCount)) return hBitmap;
  return nResourceID ? LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(nResourceID)) : NULL;
}

HIMAGELIST LoadSkinImageList(LPCTSTR lpszFile, UINT nResourceID, int cx, int cy, int nCount) {
  HIMAGELIST hList = ImageList_Create(cx, cy, ILC_COLOR8 | ILC_MASK, 0, 1);
  if (!hList) return NULL;
  if (HBITMAP hBitmap = LoadSkinBitmap(lpszFile, nResourceID, cx, cy, nCount)) {
    ImageList_AddMasked(hList, hBitmap, SKIN_MASK_COLOR);
    DeleteObject(hBitmap);
  }
  return hList;
}

int CutImageStrip(HBITMAP hStrip, int cx, int cy, int nCount, HBITMAP* phImages) {
  for (int i = 0; i < nCount; ++i) phImages[i] = NULL;
  if (!hStrip) return 0;
  BITMAP bm = {};
  if (!GetObject(hStrip, sizeof bm, &bm)) return 0;
  HDC hScreen = GetDC(NULL);
  HDC hFrom = CreateCompatibleDC(hScreen);
  HDC hTo = CreateCompatibleDC(hScreen);
  HGDIOBJ hOldFrom = SelectObject(hFrom, hStrip);
  int nCut = 0;
  for (int i = 0; i < nCount && (i + 1) * cx <= bm.bmWidth; ++i) {
    HBITMAP hImage = CreateCompatibleBitmap(hScreen, cx, cy);
    if (!hImage) break;
    HGDIOBJ hOldTo = SelectObject(hTo, hImage);
    BitBlt(hTo, 0, 0, cx, cy, hFrom, i * cx, 0, SRCCOPY);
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
