#pragma once
// CMainMenuBar: the main frame's menu bar, which fills its whole row.
// Docked horizontally it is as wide as its holder (the band of the rebar
// that holds it, or else its owner's client area) plus half its side
// insets, and as high as its buttons plus its top and bottom insets;
// docked vertically, as high as the holder plus half its top and bottom
// insets. The floating width query (LM_HORZ with LM_MRUWIDTH) and a
// floating bar keep the kit's own layout.
#include <bcgmenubar.h>

class CMainMenuBar : public CBCGMenuBar {
  DECLARE_DYNAMIC(CMainMenuBar)

 public:
  CMainMenuBar() = default;
  ~CMainMenuBar() override = default;

  CSize CalcLayout(DWORD dwMode, int nLength = -1) override;

 protected:
  // The rectangle the bar fills, in client coordinates of its parent.
  CRect GetHolderRect() const;
};
