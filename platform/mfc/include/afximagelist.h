#pragma once
// CImageList: the framework's object over an image list (commctrl_imagelist.h).
//
// Ownership. Create... and Attach make the object the owner of its list: the
// destructor destroys it; Detach gives it back without destroying it.
// FromHandle returns the object that holds the list, or a temporary object
// that does not own it and goes at the next idle time (never keep it beyond
// the message at hand). Bitmaps and icons passed to Add and Replace stay the
// caller's.
#include <windows.h>

#include <afx.h>

class CBitmap;
class CDC;

class CImageList : public CObject {
  DECLARE_DYNCREATE(CImageList)

 public:
  CImageList() = default;
  ~CImageList() override;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;
  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }

  static CImageList* FromHandle(HIMAGELIST hImageList);  // NULL only for NULL
  static CImageList* FromHandlePermanent(HIMAGELIST hImageList);
  static void DeleteTempMap();
  BOOL Attach(HIMAGELIST hImageList);
  HIMAGELIST Detach();
  BOOL DeleteImageList();

  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  // A masked list from the bitmap resource, images cx wide and as high as
  // the bitmap.
  BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
  BOOL Create(LPCTSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);
  BOOL Create(CImageList* pImageList);  // a copy

  int GetImageCount() const;
  BOOL SetImageCount(UINT uNewCount);
  BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
  COLORREF SetBkColor(COLORREF cr);
  COLORREF GetBkColor() const;

  int Add(CBitmap* pbmImage, CBitmap* pbmMask);
  int Add(CBitmap* pbmImage, COLORREF crMask);
  int Add(HICON hIcon);
  BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
  int Replace(int nImage, HICON hIcon);
  BOOL Remove(int nImage);  // -1: every image
  HICON ExtractIcon(int nImage);  // the caller destroys the icon

  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
};
