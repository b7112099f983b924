#pragma once
// Visual managers: the look of the kit's bars and menus. One manager is
// current (GetInstance); SetDefaultManager replaces it with a new object of
// the given class (derived from CBCGVisualManager, DECLARE_DYNCREATE), which
// the kit owns. The colours follow the system colours; OnUpdateSystemColors
// takes them again. Bars read the colours when they paint.
#include <afxwin.h>

class CBCGVisualManager : public CObject {
  DECLARE_DYNCREATE(CBCGVisualManager)

 public:
  CBCGVisualManager();
  ~CBCGVisualManager() override;

  // FALSE (and the current manager stays) for a class that is not a
  // visual manager.
  static BOOL SetDefaultManager(CRuntimeClass* pRTI);
  // The current manager; the classic one is made on first use.
  static CBCGVisualManager* GetInstance();
  static void DestroyInstance();

  // The look of the 2000 (flat) generation of the classic look.
  void SetLook2000(BOOL bLook2000 = TRUE) { m_bLook2000 = bLook2000; }
  BOOL IsLook2000() const { return m_bLook2000; }
  virtual BOOL IsOfficeXPStyle() const { return FALSE; }

  virtual void OnUpdateSystemColors();
  // Colours of the bars and menus.
  virtual COLORREF GetBarFaceColor() const { return m_clrBarFace; }
  virtual COLORREF GetBarShadowColor() const { return m_clrBarShadow; }
  virtual COLORREF GetBarHighlightColor() const { return m_clrBarHilite; }
  virtual COLORREF GetGripperColor() const { return m_clrGripper; }
  virtual COLORREF GetMenuBackColor() const { return m_clrMenuBack; }
  virtual COLORREF GetMenuBorderColor() const { return m_clrMenuBorder; }
  virtual COLORREF GetHighlightedButtonColor() const { return m_clrHighlight; }
  virtual COLORREF GetTextColor(BOOL bDisabled = FALSE) const { return bDisabled ? m_clrGrayText : m_clrText; }

 protected:
  BOOL m_bLook2000 = FALSE;
  COLORREF m_clrBarFace = 0;
  COLORREF m_clrBarShadow = 0;
  COLORREF m_clrBarHilite = 0;
  COLORREF m_clrGripper = 0;
  COLORREF m_clrMenuBack = 0;
  COLORREF m_clrMenuBorder = 0;
  COLORREF m_clrHighlight = 0;
  COLORREF m_clrText = 0;
  COLORREF m_clrGrayText = 0;
};

// The Office XP look: light bars, white menus with a tinted image margin, a
// tinted highlight with a dark border.
class CBCGVisualManagerXP : public CBCGVisualManager {
  DECLARE_DYNCREATE(CBCGVisualManagerXP)

 public:
  CBCGVisualManagerXP();
  BOOL IsOfficeXPStyle() const override { return TRUE; }
  void OnUpdateSystemColors() override;
  COLORREF GetMenuImageMarginColor() const { return m_clrMenuImageMargin; }

 protected:
  COLORREF m_clrMenuImageMargin = 0;
};

// p percent of a in a mix with b, channel by channel.
COLORREF BCGMixColors(COLORREF a, COLORREF b, int percentA);
