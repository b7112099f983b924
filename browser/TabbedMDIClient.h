#pragma once
// CTabbedMDIClient: the main frame's MDI client window object. It
// subclasses the MDI client, owns the tab strip (m_wndTabs, a child of the
// main frame placed round the client) and the image list of tab states, and
// keeps one tab per visible MDI child as children are created, retitled,
// given icons, activated and destroyed. It decides where a new tab goes
// (NewTabPosition, BatchOpen) and whether it becomes active.
//
// Tab states (the tab's image index): 0 navigation-locked, 1 loading,
// 2 loaded and not seen, 3 seen. While icons are off the image is -1 and the
// state is remembered in the tab record instead.
//
// When the strip cannot be created the client works as a plain MDI client:
// every tab operation then does nothing and reports no tab. UI thread only.
#include <afxwin.h>

#include <unordered_map>
#include <bcgcb.h>

#include "browser/TabWnd.h"
#include "core/Messages.h"

class CTabbedMDIClient : public CBCGMainClientAreaWnd {
 public:
  CTabbedMDIClient();
  ~CTabbedMDIClient() override;

  CBCGTabWnd m_wndTabs;
  int m_nTabLocation = 0;  // the strip is above the pages at 1, below at 0
  BOOL m_bShowTabBar = FALSE;
  CImageList m_imlTabIcons;
  BOOL m_bShowTabIcons = TRUE;

  // The strip's configuration; location 1 puts the row on top. Shows the
  // strip's tabs (UpdateTabs) when it is shown, then relayouts the frame.
  void Configure(BOOL bShowTabBar, BOOL bShowIcons, int nLocation, BOOL bHideWhenNoTab,
                 BOOL bHideWhenSingleTab) override;
  // Brings the strip in step with the visible MDI children.
  void UpdateTabs(BOOL bActivateNew) override;
  void OnChildActivated(CWnd* pWnd) override;
  void OnSetPreviewMode(BOOL bPreview) override;

  // Every existing tab's colours; -1 is the automatic colour.
  void SetTabColors(COLORREF clrBack, COLORREF clrText, BOOL bRepaint = TRUE);
  // The active tab's colours are read from the settings when drawing: this
  // only repaints.
  void SetActiveTabColors(COLORREF clrBack, COLORREF clrText, BOOL bRepaint = TRUE);
  // With two tabs or more; wraps round; no notification.
  void ActivateNextTab();
  void ActivatePrevTab();
  // A child frame's tab state; -1 from GetTabIcon when it has no tab.
  void SetTabIcon(CWnd* pWnd, int nState);
  int GetTabIcon(CWnd* pWnd) const;
  // A child frame's tab shows its view's navigation lock; nothing when it
  // has no tab.
  void SetTabLocked(CWnd* pWnd, BOOL bLocked);
  // The ActiveTabClosed choice of the tab's view; 0 for a tab without one.
  int ActiveTabClosedOf(int nIndex) const;
  // The browser view of the tab at a strip index; NULL for a bad index or
  // a tab that shows no browser view.
  class CQuillmarView* GetTabView(int nIndex) const { return TabView(nIndex); }
  // Clicks on a tab, handed to its view's click actions.
  void OnTabRightClick(int nIndex);
  void OnTabDoubleClick(int nIndex);
  void OnTabMiddleClick(int nIndex);

  void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0) override;
  // The pages' keys pass the strip first (Ctrl+PgUp / Ctrl+PgDn).
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void PreSubclassWindow() override;

  LRESULT OnMDICreate(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDISetMenu(WPARAM wParam, LPARAM lParam);
  LRESULT OnMDIRefreshMenu(WPARAM wParam, LPARAM lParam);
  LRESULT OnUpdateTabsMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);

  BOOL HasStrip() const { return m_wndTabs.GetSafeHwnd() != nullptr; }
  // The tab of a window, -1 for none, from a table of the tabs' windows.
  int FindTab(HWND hWnd);
  void LoadTabIcons();
  // Where a new tab goes for this child: its index, -1 for the end, -2
  // for no tab (the child shows no browser view).
  int NewTabIndex(CWnd* pChild) const;
  void RelayoutFrame();
  void RedrawAll(UINT nExtraFlags);
  // The browser view of a tab's window; NULL for any other window.
  static class CQuillmarView* ViewOf(CWnd* pWnd);
  class CQuillmarView* TabView(int nIndex) const;
  DECLARE_MESSAGE_MAP()

  std::unordered_map<HWND, int> m_tabOf;
  unsigned m_nTabTableChange = ~0u;  // the strip's change count the table is of
};
