#pragma once
// CBCGPopupMenu: a popup the kit shows for a menu-bar item, a drop-down
// toolbar button or a context menu. Create works on its own copy of the
// menu: the frame's OnShowPopupMenu (CBCGMDIFrameWnd) sees the popup first
// and may change that copy (fill placeholders, set the maximum width) or
// refuse it (FALSE; in the kit's customise mode it then shows as it
// stands). The popup is then tracked with TrackPopupMenu and the
// chosen command is posted as WM_COMMAND to the frame. Its rows are the
// kit's menu button height (GetMenuButtonSize), with a column of the menu
// image width plus 6 pixels left of the texts, where the frame's
// OnDrawMenuImage draws each item's image: it gets a button standing for the
// item (its id, its text, and for a submenu id 0 and the submenu as
// GetPopupMenu) and the image's rectangle (the menu image size, centred in
// the cell). The object deletes
// itself when the popup ends, whether Create succeeds or not; the caller
// must not touch it after Create.
#include <afxwin.h>

class CBCGPopupMenu : public CObject {
  DECLARE_DYNAMIC(CBCGPopupMenu)

 public:
  CBCGPopupMenu();
  ~CBCGPopupMenu() override;

  // x, y: screen point of the popup's top-left corner. hMenu stays the
  // caller's. FALSE when there is no menu or the frame refused it.
  virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE);

  // The copy shown (valid inside OnShowPopupMenu).
  HMENU GetHMenu() const { return m_hMenu; }
  CMenu* GetMenu() const { return CMenu::FromHandle(m_hMenu); }
  CWnd* GetParentWnd() const { return m_pWndParent; }
  CPoint GetPosition() const { return m_ptLocation; }
  void SetMaxWidth(int iMaxWidth) { m_iMaxWidth = iMaxWidth; }
  int GetMaxWidth() const { return m_iMaxWidth; }  // 0: no limit
  // The popup currently being shown, or NULL.
  static CBCGPopupMenu* GetActiveMenu() { return s_pActive; }
  // Menu shadows (kept; popups draw none).
  static void EnableMenuShadows(BOOL bEnable = TRUE) { s_bShadows = bEnable; }
  static BOOL AreMenuShadowsEnabled() { return s_bShadows; }

 private:
  HMENU m_hMenu = nullptr;
  CWnd* m_pWndParent = nullptr;
  CPoint m_ptLocation;
  int m_iMaxWidth = 0;
  static CBCGPopupMenu* s_pActive;
  static BOOL s_bShadows;
};
