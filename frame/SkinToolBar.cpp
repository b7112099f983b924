// The standard toolbar's images: the skin's files first, built-in bitmaps
// otherwise.
#include "frame/SkinToolBar.h"

IMPLEMENT_DYNAMIC(CSkinToolBar, CBCGToolBar)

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
  m_bMainFromSkin = !m_strSkinFolder.IsEmpty() && pMain->Load(strBase + _T("N.bmp"));
  if (m_bMainFromSkin) {
    m_iImagesOffset = 0;
  } else {
    if (!pMain->Load(m_nMainID, nullptr, TRUE)) return FALSE;
    m_iImagesOffset = pMain->GetResourceOffset(m_nMainID);
  }
  // The other sets follow the skin only when the main one did.
  const BOOL bAdd = !m_bMainFromSkin;
  if (!(m_bMainFromSkin && pSecond->Load(strBase + _T("H.bmp"))) && !pSecond->Load(m_nSecondID, nullptr, bAdd))
    return FALSE;
  if (m_nDisabledID && !(m_bMainFromSkin && pDisabled->Load(strBase + _T("D.bmp"))) &&
      !pDisabled->Load(m_nDisabledID, nullptr, bAdd))
    return FALSE;
  // A set that replaced its list starts at 0; one added to it where its
  // resource's images are, which need not be where the main set's are.
  m_iColdImagesOffset = m_bMainFromSkin ? 0 : pSecond->GetResourceOffset(m_nSecondID);
  m_iDisabledImagesOffset = !m_nDisabledID ? -1 : m_bMainFromSkin ? 0 : pDisabled->GetResourceOffset(m_nDisabledID);
  return TRUE;
}
