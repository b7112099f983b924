#pragma once
// CBCGToolBarImages: a list of equal-sized images cut from bitmap strips
// (left to right), drawn with a transparent colour (magenta unless set).
//
// Toolbars do not own images: they index into the kit's shared lists
// (CBCGToolBar::GetImages() ...), each toolbar from the offset where its
// bitmap was added. Loading the same resource again reuses its images
// (GetResourceOffset). The list owns its pixels; bitmaps handed to it stay
// the caller's.
#include <afxwin.h>

#include <map>
#include <vector>

class CBCGToolBarImages : public CObject {
  DECLARE_DYNAMIC(CBCGToolBarImages)

 public:
  CBCGToolBarImages();
  ~CBCGToolBarImages() override;

  // The size images are cut at (16 x 15 until set). Changing it clears
  // nothing; images already cut keep their size.
  void SetImageSize(SIZE sizeImage);
  CSize GetImageSize() const { return m_sizeImage; }
  void SetTransparentColor(COLORREF clr) { m_clrTransparent = clr; }
  COLORREF GetTransparentColor() const { return m_clrTransparent; }

  // Appends the images of bitmap resource uiResID (bAdd FALSE: replaces
  // the list). FALSE when the resource is missing or narrower than one
  // image; the list is then unchanged.
  BOOL Load(UINT uiResID, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE);
  // Replaces the list with the images of a .bmp file (Windows path).
  BOOL Load(LPCTSTR lpszBmpFileName);
  // The offset at which resource uiResID's images start, or -1.
  int GetResourceOffset(UINT uiResID) const;

  // Appends every whole image of the strip; returns the first new index or
  // -1 when the strip holds none.
  int AddImage(HBITMAP hbmp);
  // Replaces image iImage with the first image of hbmp.
  BOOL UpdateImage(int iImage, HBITMAP hbmp);
  BOOL DeleteImage(int iImage);
  void Clear();

  int GetCount() const { return static_cast<int>(m_images.size()); }
  BOOL IsValid() const { return !m_images.empty(); }

  // Draws image iImage with its top-left at (x, y); transparent pixels are
  // left alone. bDisabled greys the image (each pixel its brightness).
  // FALSE for an index outside the list.
  BOOL Draw(HDC hdc, int x, int y, int iImage, BOOL bHilite = FALSE, BOOL bDisabled = FALSE) const;
  // A pixel of an image (0x00BBGGRR), for callers that compose images.
  COLORREF GetPixel(int iImage, int x, int y) const;

 private:
  CSize m_sizeImage{16, 15};
  COLORREF m_clrTransparent = RGB(255, 0, 255);
  std::vector<std::vector<COLORREF>> m_images;  // each m_sizeImage, rows top first
  std::vector<CSize> m_sizes;                   // the size each image was cut at
  std::map<UINT, int> m_resOffsets;
};
