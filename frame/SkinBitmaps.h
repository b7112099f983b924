#pragma once
// Skinnable pictures: every picture is looked for first as a bitmap file of
// the current skin folder (GetResourcePath) and otherwise taken from a
// built-in bitmap; magenta is the transparent colour of all of them.
#include <afxwin.h>

// The skin file lpszFile of the skin folder, or else bitmap resource
// nResourceID (0: none). The caller owns the result; NULL when neither
// loads.
HBITMAP LoadSkinBitmap(LPCTSTR lpszFile, UINT nResourceID);
// The file of the skin folder only, NULL when it is missing or unreadable.
HBITMAP LoadSkinFile(LPCTSTR lpszFile);

// Cuts nCount images of cx x cy from a strip, left to right, into new
// bitmaps owned by the caller. Images the strip is too narrow for are NULL.
// Returns how many were cut.
int CutImageStrip(HBITMAP hStrip, int cx, int cy, int nCount, HBITMAP* phImages);
