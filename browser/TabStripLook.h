#pragma once
// The strip's drawing in the kit's two looks: the tab row's background, one
// tab, and the fill and border of the strip's buttons. The look in use
// follows the kit's current visual manager (the XP look with the Office XP
// style). Colours are the system's as the kit caches them; the XP look
// adds a bar background, a light background and a border colour, tints of
// the system colours.
#include <afxwin.h>

class CBCGTabWnd;
struct CBCGTabInfo;
class CTabStripButton;

class CTabStripLook {
 public:
  virtual ~CTabStripLook() = default;

  // The look of the kit's current visual manager.
  static CTabStripLook& Current();

  virtual BOOL IsXP() const { return FALSE; }
  // The tab row's background.
  virtual void OnEraseBrowserTabArea(CDC* pDC, const CRect& rectRow, const CBCGTabWnd& strip) const;
  // One tab (nTab its index) in its rectangle; the image to draw is given (the lock for a
  // locked tab while icons are shown), -1 for none.
  virtual void OnDrawBrowserTab(CDC* pDC, const CBCGTabInfo& tab, int nTab, int iImage, BOOL bActive,
                                const CBCGTabWnd& strip) const;
  // A strip button: the fill, then the border, which moves the content
  // rectangle as the button's state asks.
  virtual void OnFillTabButton(CDC* pDC, const CRect& rect, BOOL bPressed, BOOL bHot) const;
  virtual void OnDrawTabButtonBorder(CDC* pDC, CRect& rect, BOOL bPressed, BOOL bHot) const;

  static COLORREF Face() { return ::GetSysColor(COLOR_BTNFACE); }
  static COLORREF Shadow() { return ::GetSysColor(COLOR_BTNSHADOW); }
  static COLORREF DarkShadow() { return ::GetSysColor(COLOR_3DDKSHADOW); }
  static COLORREF Highlight() { return ::GetSysColor(COLOR_BTNHIGHLIGHT); }
  static COLORREF Text() { return ::GetSysColor(COLOR_BTNTEXT); }
  // The XP look's tints.
  static COLORREF XPBarBackground();
  static COLORREF XPLightBackground();
  static COLORREF XPBorder();

 protected:
  // The icon and the label from the label's left edge; the label engraved
  // for a locked tab.
  void DrawIconAndLabel(CDC* pDC, const CBCGTabInfo& tab, const CRect& rect, int iImage, int nIconDown,
                        const CBCGTabWnd& strip) const;
};

class CTabStripLookXP : public CTabStripLook {
 public:
  // The lines of one tab in the XP look, shared with the panel tabs: the
  // separator at its right edge (bSeparator: the tab is not just left of
  // the active one) and, for the active tab, its face-coloured fill, its
  // edges and the inner line along the edge away from the pages. bTop: the
  // row is above the pages. bFlat: every line in the shadow colour and the
  // inner line in face (the Office XP style with VisualStudioDotNET).
  static void DrawTabLines(CDC* pDC, const CRect& rect, BOOL bActive, BOOL bSeparator, BOOL bTop, BOOL bFlat);

  BOOL IsXP() const override { return TRUE; }
  void OnEraseBrowserTabArea(CDC* pDC, const CRect& rectRow, const CBCGTabWnd& strip) const override;
  void OnDrawBrowserTab(CDC* pDC, const CBCGTabInfo& tab, int nTab, int iImage, BOOL bActive,
                        const CBCGTabWnd& strip) const override;
  void OnFillTabButton(CDC* pDC, const CRect& rect, BOOL bPressed, BOOL bHot) const override;
  void OnDrawTabButtonBorder(CDC* pDC, CRect& rect, BOOL bPressed, BOOL bHot) const override;
};
