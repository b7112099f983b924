#pragma once
// CBCGMenuBar: a toolbar that shows a menu's top-level items as text
// buttons. An item with a popup is a drop-down button that opens it through
// the kit's popup menu (the frame's OnShowPopupMenu sees it first); an item
// without one posts its command as any toolbar button does.
//
// Create registers the bar with a kit frame (CBCGMDIFrameWnd::SetMenuBar):
// from then on the frame hands the bar the menu it would show (its own, or
// the active child's) and the bar rebuilds its buttons (CreateFromMenu).
// The bar does not own the menus it shows.
#include <bcgtoolbar.h>

#ifndef AFX_IDW_MENUBAR
#define AFX_IDW_MENUBAR 0xE806
#endif

class CBCGMenuBar : public CBCGToolBar {
  DECLARE_SERIAL(CBCGMenuBar)

 public:
  CBCGMenuBar();
  ~CBCGMenuBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_MENUBAR) override;
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                UINT nID = AFX_IDW_MENUBAR) override;

  // Shows hMenu's top-level items; bDefaultMenu: it is the frame's own.
  virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
  HMENU GetMenu() const { return m_hMenu; }
  HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
  // The popup of a top-level item, or NULL.
  HMENU GetMenuItemPopup(int iItem) const;
  // Opens the popup of the item whose text has the mnemonic (after "&"),
  // FALSE when none has it.
  BOOL OpenMnemonic(char chKey);
  // The keys of a frame's message before it is dispatched: Alt+letter
  // (WM_SYSCHAR) opens the item with that mnemonic, F10 (WM_SYSKEYDOWN)
  // opens the first item. TRUE when the bar took the message. The kit frame
  // asks its menu bar from PreTranslateMessage.
  BOOL TranslateFrameMessage(const MSG* pMsg);

  // The font of menu texts (kept; the bar measures and draws its items in
  // the context's own font).
  static void SetMenuFont(LPLOGFONTA lpLogFont, BOOL bHorz = TRUE);
  static const LOGFONTA& GetMenuFont() { return s_lfMenu; }

 protected:
  CSize GetButtonExtent(const CBCGToolbarButton& button, BOOL bHorz) const override;

 private:
  HMENU m_hMenu = nullptr;
  HMENU m_hDefaultMenu = nullptr;
  static LOGFONTA s_lfMenu;
};
