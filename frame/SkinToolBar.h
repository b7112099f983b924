#pragma once
// CSkinToolBar: the kit's toolbar whose images come from the current skin
// when it has them. LoadToolbarResource loads a toolbar resource (its image
// size: button size = image size + 6 each way) with three image sets:
//
//   main      skin file "TBar" + L|S + "N.bmp" (it replaces the kit's
//             shared images, and this toolbar's first image is image 0 of
//             the file), else the main bitmap resource added to the shared
//             images (the first image is where that resource starts);
//   second    "TBar" + L|S + "H.bmp" only when the main set came from the
//             skin, else (or when that fails) the second bitmap resource;
//   disabled  "TBar" + L|S + "D.bmp" likewise, else the disabled resource;
//             no disabled set at all when nDisabledID is 0 (the kit then
//             greys the main images).
//
// A skin file serves only when it holds at least the images of the built-in
// main set at the resource's image size; otherwise the built-in bitmap is
// taken as if the file were missing.
//
// A set that loads from neither file nor resource fails the load, leaving
// the buttons as they were; otherwise the buttons are built from the
// resource's ids, each taking the next image (separators none).
#include <bcgtoolbar.h>

class CSkinToolBar : public CBCGToolBar {
  DECLARE_DYNAMIC(CSkinToolBar)

 public:
  CSkinToolBar() = default;
  ~CSkinToolBar() override = default;

  // lpszSkinFolder ends in a backslash (empty: built-in images only);
  // bLarge picks the "L" files, else the "S" files.
  BOOL LoadToolbarResource(UINT nToolBarID, UINT nMainID, UINT nSecondID, UINT nDisabledID, LPCTSTR lpszSkinFolder,
                           BOOL bLarge);
  // Where each set came from in the last load: TRUE for the skin file.
  BOOL IsMainFromSkin() const { return m_bMainFromSkin; }

 protected:
  // The kit asks for the bitmaps while it loads the resource.
  BOOL LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL bLocked, UINT uiDisabledResID,
                  UINT uiMenuDisabledResID) override;
  BOOL LoadSkinBitmaps();

 private:
  UINT m_nMainID = 0;
  UINT m_nSecondID = 0;
  UINT m_nDisabledID = 0;
  CString m_strSkinFolder;
  BOOL m_bLarge = FALSE;
  BOOL m_bMainFromSkin = FALSE;
};
