// CBCGToolBarImages: strips cut into images, drawn through a transparent colour.
#include <bcgtoolbarimages.h>

#include "gdi/internal/objects.h"

// Cuts a bitmap strip into images of the current size and keeps each as rows of COLORREFs, so no
// GDI handle has to outlive a load. Pixels and sizes sit in two parallel vectors under one index,
// which GetPixel, Draw, UpdateImage and DeleteImage check before use. A map remembers the index at
// which each resource's first image landed; Clear empties it together with the images.
IMPLEMENT_DYNAMIC(CBCGToolBarImages, CObject)

namespace {

// The pixels of a bitmap handle, or nullptr.
std::shared_ptr<tw::gdi::Bitmap> pixels_of(HBITMAP hbmp) {
  return tw::gdi::find_as<tw::gdi::Bitmap>(hbmp, OBJ_BITMAP);
}

}  // namespace

CBCGToolBarImages::CBCGToolBarImages() = default;
CBCGToolBarImages::~CBCGToolBarImages() = default;

// A size with a zero or negative side is ignored and the former one stays. Images already held
// keep the size they were cut with.
void CBCGToolBarImages::SetImageSize(SIZE sizeImage) {
  if (sizeImage.cx > 0 && sizeImage.cy > 0) m_sizeImage = sizeImage;
}

BOOL CBCGToolBarImages::Load(UINT uiResID, HINSTANCE, BOOL bAdd) {
  if (bAdd) {
    // Adding a resource that is already held succeeds without a second copy of its images.
    if (auto it = m_resOffsets.find(uiResID); it != m_resOffsets.end()) return TRUE;
  }
  HBITMAP hbmp = LoadBitmapA(nullptr, MAKEINTRESOURCEA(uiResID));
  if (!hbmp) return FALSE;
  auto bm = pixels_of(hbmp);
  const bool fits = bm && bm->width >= m_sizeImage.cx && bm->height >= m_sizeImage.cy;
  if (fits) {
    // The old images go only once the new strip is known to fit, so a failed load leaves them
    // intact. Clear also empties the offsets, so it has to precede the new entry.
    if (!bAdd) Clear();
    m_resOffsets[uiResID] = AddImage(hbmp);
  }
  DeleteObject(hbmp);
  return fits ? TRUE : FALSE;
}

BOOL CBCGToolBarImages::Load(LPCTSTR lpszBmpFileName) {
  HBITMAP hbmp = static_cast<HBITMAP>(LoadImageA(nullptr, lpszBmpFileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!hbmp) return FALSE;
  auto bm = pixels_of(hbmp);
  const bool fits = bm && bm->width >= m_sizeImage.cx && bm->height >= m_sizeImage.cy;
  if (fits) {
    Clear();
    AddImage(hbmp);
  }
  DeleteObject(hbmp);
  return fits ? TRUE : FALSE;
}

int CBCGToolBarImages::GetResourceOffset(UINT uiResID) const {
  auto it = m_resOffsets.find(uiResID);
  return it == m_resOffsets.end() ? -1 : it->second;
}

// Copies the pixels and leaves the handle to the caller. Returns the index of the strip's first
// image, or -1 if not even one fits. A remainder at the right is dropped: 50 pixels at an image
// width of 16 give images at 0, 16 and 32.
int CBCGToolBarImages::AddImage(HBITMAP hbmp) {
  auto bm = pixels_of(hbmp);
  if (!bm || bm->width < m_sizeImage.cx || bm->height < m_sizeImage.cy) return -1;
  const int first = GetCount();
  for (int left = 0; left + m_sizeImage.cx <= bm->width; left += m_sizeImage.cx) {
    std::vector<COLORREF> img;
    img.reserve(static_cast<std::size_t>(m_sizeImage.cx) * m_sizeImage.cy);
    for (int y = 0; y < m_sizeImage.cy; ++y)
      for (int x = 0; x < m_sizeImage.cx; ++x) img.push_back(tw::gdi::to_colorref(bm->at(left + x, y)));
    m_images.push_back(std::move(img));
    m_sizes.push_back(m_sizeImage);
  }
  return first;
}

BOOL CBCGToolBarImages::UpdateImage(int iImage, HBITMAP hbmp) {
  if (iImage < 0 || iImage >= GetCount()) return FALSE;
  // A temporary list cuts the bitmap at the replaced image's own size, which may differ from the
  // current one. Only the first image of the strip is taken.
  CBCGToolBarImages one;
  one.SetImageSize(m_sizes[static_cast<std::size_t>(iImage)]);
  if (one.AddImage(hbmp) < 0) return FALSE;
  m_images[static_cast<std::size_t>(iImage)] = std::move(one.m_images.front());
  return TRUE;
}

BOOL CBCGToolBarImages::DeleteImage(int iImage) {
  if (iImage < 0 || iImage >= GetCount()) return FALSE;
  m_images.erase(m_images.begin() + iImage);
  m_sizes.erase(m_sizes.begin() + iImage);
  // Offsets of resources after the image no longer hold; forget them.
  for (auto it = m_resOffsets.begin(); it != m_resOffsets.end();)
    it = it->second > iImage ? m_resOffsets.erase(it) : std::next(it);
  return TRUE;
}

void CBCGToolBarImages::Clear() {
  m_images.clear();
  m_sizes.clear();
  m_resOffsets.clear();
}

COLORREF CBCGToolBarImages::GetPixel(int iImage, int x, int y) const {
  if (iImage < 0 || iImage >= GetCount()) return CLR_INVALID;
  const CSize size = m_sizes[static_cast<std::size_t>(iImage)];
  if (x < 0 || y < 0 || x >= size.cx || y >= size.cy) return CLR_INVALID;
  return m_images[static_cast<std::size_t>(iImage)][static_cast<std::size_t>(y) * size.cx + x];
}

BOOL CBCGToolBarImages::Draw(HDC hdc, int x, int y, int iImage, BOOL, BOOL bDisabled) const {
  if (iImage < 0 || iImage >= GetCount()) return FALSE;
  const CSize size = m_sizes[static_cast<std::size_t>(iImage)];
  const auto& img = m_images[static_cast<std::size_t>(iImage)];
  for (int py = 0; py < size.cy; ++py)
    for (int px = 0; px < size.cx; ++px) {
      COLORREF c = img[static_cast<std::size_t>(py) * size.cx + px];
      if (c == m_clrTransparent) continue;
      if (bDisabled) {
        // Grey from weights that sum to 100, then squeezed into the light half, 128 to 255:
        // RGB(200, 100, 50) gives v = 124 and a grey of 190.
        const int v = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
        c = RGB(128 + v / 2, 128 + v / 2, 128 + v / 2);
      }
      SetPixel(hdc, x + px, y + py, c);
    }
  return TRUE;
}
