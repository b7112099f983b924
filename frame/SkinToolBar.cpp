// The standard toolbar's images: the skin's files first, built-in bitmaps
// otherwise.
#include "frame/SkinToolBar.h"

#include <algorithm>

#include "core/SkinBitmaps.h"

IMPLEMENT_DYNAMIC(CSkinToolBar, CBCGToolBar)

namespace {

// How many images of sizeImage the bitmap resource holds.
int ResourceImageCount(UINT nResourceID, CSize sizeImage) {
  HBITMAP hBitmap = ::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(nResourceID));
  BITMAP bm = {};
  const int nCount = hBitmap && GetObject(hBitmap, sizeof bm, &bm) && sizeImage.cx > 0 ? bm.bmWidth / sizeImage.cx : 0;
  if (hBitmap) DeleteObject(hBitmap);
  return nCount;
}

// Whether the file holds nCount images of sizeImage: a set that does not
// is left alone, so that it neither empties the kit's shared images nor
// leaves buttons without one.
BOOL SkinSetFits(const CString& strPath, CSize sizeImage, int nCount) {
  HBITMAP hBitmap = static_cast<HBITMAP>(LoadImage(NULL, strPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  const BOOL bFits = SkinBitmapFits(hBitmap, sizeImage.cx, sizeImage.cy, nCount);
  if (hBitmap) DeleteObject(hBitmap);
  return bFits;
}

}  // namespace

BOOL CSkinToolBar::LoadToolbarResource(UINT nToolBarID, UINT nMainID, UINT nSecondID, UINT nDisabledID,
                                       LPCTSTR lpszSkinFolder, BOOL bLarge) {
  m_nMainID = nMainID;
  m_nSecondID = nSecondID;
  m_nDisabledID = nDisabledID;
  m_strSkinFolder = lpszSkinFolder ? lpszSkinFolder : _T("");
  m_bLarge = bLarge;
  return LoadToolBar(nToolBarID);
}

BOOL CSkinToolBar::LoadBitmap(UINT, UINT, UINT, BOOL bLocked, UINT, UINT) {
  m_bLocked = bLocked;
  return LoadSkinBitmaps();
}

BOOL CSkinToolBar::LoadSkinBitmaps() {
  const CString strBase = m_strSkinFolder + _T("TBar") + (m_bLarge ? _T("L") : _T("S"));
  CBCGToolBarImages* pMain = GetImages();
  CBCGToolBarImages* pSecond = GetColdImages();
  CBCGToolBarImages* pDisabled = GetDisabledImages();
  // The kit has set the lists' image size from the resource. A skin file
  // replaces a list. Built-in bitmaps are added to the lists, except that
  // with the skin's main set they replace theirs too, so the three sets
  // stay parallel from image 0.
  // A skin set holds at least the images of the built-in main set.
  const int nImages = std::max(ResourceImageCount(m_nMainID, pMain->GetImageSize()), 1);
  auto loadSkinSet = [&strBase, nImages](CBCGToolBarImages* pImages, LPCTSTR lpszSuffix) {
    const CString strPath = strBase + lpszSuffix;
    return SkinSetFits(strPath, pImages->GetImageSize(), nImages) && pImages->Load(strPath);
  };
  m_bMainFromSkin = !m_strSkinFolder.IsEmpty() && loadSkinSet(pMain, _T("N.bmp"));
  if (m_bMainFromSkin) {
    m_iImagesOffset = 0;
  } else {
    if (!pMain->Load(m_nMainID, nullptr, TRUE)) return FALSE;
    m_iImagesOffset = pMain->GetResourceOffset(m_nMainID);
  }
  // The other sets follow the skin only when the main one did.
  const BOOL bAdd = !m_bMainFromSkin;
  if (!(m_bMainFromSkin && loadSkinSet(pSecond, _T("H.bmp"))) && !pSecond->Load(m_nSecondID, nullptr, bAdd))
    return FALSE;
  if (m_nDisabledID && !(m_bMainFromSkin && loadSkinSet(pDisabled, _T("D.bmp"))) &&
      !pDisabled->Load(m_nDisabledID, nullptr, bAdd))
    return FALSE;
  // A set that replaced its list starts at 0; one added to it where its
  // resource's images are, which need not be where the main set's are.
  m_iColdImagesOffset = m_bMainFromSkin ? 0 : pSecond->GetResourceOffset(m_nSecondID);
  m_iDisabledImagesOffset = !m_nDisabledID ? -1 : m_bMainFromSkin ? 0 : pDisabled->GetResourceOffset(m_nDisabledID);
  return TRUE;
}
