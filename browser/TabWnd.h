#pragma once
// CBCGTabWnd: the row of browser tabs. The tabs themselves (order, active
// tab, each tab's label, state icon, colours, lock and window) live in its
// TabStripModel; the strip draws that model, lays the tabs out along the top
// or bottom of its page area with optional scroll, close and hidden-tabs
// buttons, and turns calls and input into changes of the model. It observes
// the model and relayouts and repaints on each change. The MDI client
// (CTabbedMDIClient) creates it as a child of the main frame and places the
// MDI client on the strip's page area.
//
// The strip never shows, hides, moves or destroys the tab windows beyond
// bringing the active one to the top: the MDI child frames stay under MDI
// control. It owns its model, the picture's records (one CBCGTabInfo per
// tab, a copy of the model's tab with its rectangle) and its tooltip; the
// image list is the client's. Indexes are display positions 0..m_nTabs-1;
// every operation refuses anything else (FALSE, -1 or NULL) and leaves the
// strip unchanged.
//
// Notifications: "BCGM_ONCHANGE_ACTIVE_TAB" (wParam the new active index,
// -1 for none, lParam 0) is sent to the parent after a removal, a choice in
// the hidden-tabs menu and a press on an inactive tab. SetActiveTab itself
// sends nothing. UI thread only.
#include <afxwin.h>
#include <afxcoll.h>

#include "browser/TabStripButton.h"
#include "browser/TabStripModel.h"

class CTabbedMDIClient;

// Registered at start-up; only the first is sent.
extern const UINT BCGM_ONCHANGE_ACTIVE_TAB;
extern const UINT BCGM_ON_HSCROLL;
extern const UINT BCGM_ON_RENAME_TAB;
extern const UINT BCGM_ON_MOVE_TAB;

// One tab as the strip draws it: the model's record copied, and what layout
// computes. The strip owns it; m_pWnd is the MDI child, not owned.
struct CBCGTabInfo {
  CString m_strText;
  int m_iImage = -1;         // into the strip's image list; -1 none
  CRect m_rect;              // strip client coordinates, set by layout
  BOOL m_bVisible = TRUE;
  CWnd* m_pWnd = nullptr;
  BOOL m_bIsListView = FALSE;  // the window's class is "SysListView32"
  int m_nWidth = 0;            // computed by layout
  int m_nSavedState = -1;      // the tab state while icons are off
  UINT m_uiID = 0;             // tooltip tool id
  COLORREF m_clrText = static_cast<COLORREF>(-1);  // -1: leave the DC's colour
  COLORREF m_clrBack = static_cast<COLORREF>(-1);  // -1: no fill
  BOOL m_bLocked = FALSE;  // drawn with the lock image and an engraved label
  int m_nTextWidth = -1;  // the label's width in the strip's font; -1 until measured
  CRect m_rectTool;       // the rectangle the tooltip has for the tab
};

class CBCGTabWnd : public CWnd, private TabStripObserver {
  DECLARE_DYNCREATE(CBCGTabWnd)

 public:
  enum Style { STYLE_3D = 0, STYLE_3D_SCROLLED = 3 };
  enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

  CBCGTabWnd();
  ~CBCGTabWnd() override;

  // A visible child (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN) with an empty
  // title; the style with buttons makes the four buttons.
  using CWnd::Create;
  BOOL Create(int nStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, int nLocation = LOCATION_TOP,
              BOOL bCloseBtn = TRUE);

  // --- tabs --------------------------------------------------------------
  // Appends when nIndex is negative or past the end. The only tab becomes
  // active. Returns the index the tab took, -1 when pWnd is NULL.
  int InsertTab(CWnd* pWnd, LPCTSTR lpszLabel, int nIndex = -1, int iImage = -1);
  int AddTab(CWnd* pWnd, LPCTSTR lpszLabel, int iImage = -1) { return InsertTab(pWnd, lpszLabel, -1, iImage); }
  // Picks the next active tab by the removed tab's ActiveTabClosed choice
  // (asked of the owner client; without one, the window after the removed
  // one in the Z order), then notifies the parent.
  BOOL RemoveTab(int nIndex);
  BOOL RemoveTab(int nIndex, CloseNeighbour policy);
  // Moves a tab; the active tab stays the same tab. No notification.
  BOOL MoveTab(int nFrom, int nTo);
  void RemoveAllTabs();
  // Activates, shows and raises the window and scrolls its tab into view;
  // no notification.
  BOOL SetActiveTab(int nIndex);
  int GetActiveTab() const { return m_nActiveTab; }
  // Scrolls the row (with scroll buttons) so that the tab is in view.
  void EnsureVisible(int nIndex);
  int GetTabsNum() const { return m_nTabs; }
  // Counts the tabs inserted, removed and moved: a caller's table of the
  // tabs' windows is current while the count stays.
  unsigned GetTabsChange() const { return m_nTabsChange; }
  CWnd* GetTabWindow(int nIndex) const;
  CWnd* GetActiveWnd() const { return GetTabWindow(m_nActiveTab); }
  int FindTabByWindow(HWND hWnd) const;
  int TabFromPoint(CPoint point) const;
  int CountVisibleTabs() const;
  BOOL GetTabRect(int nIndex, CRect& rect) const;
  BOOL GetTabLabel(int nIndex, CString& strLabel) const;
  CString GetTabLabel(int nIndex) const;
  // An empty label is refused.
  BOOL SetTabLabel(int nIndex, LPCTSTR lpszLabel);
  int GetTabImage(int nIndex) const;
  BOOL SetTabImage(int nIndex, int iImage);
  BOOL SetTabTextColor(int nIndex, COLORREF clr);
  BOOL SetTabBkColor(int nIndex, COLORREF clr);
  COLORREF GetTabTextColor(int nIndex) const;
  COLORREF GetTabBkColor(int nIndex) const;
  int GetTabSavedState(int nIndex) const;
  BOOL SetTabSavedState(int nIndex, int nState);
  // The tab's page holds its navigation lock; a change repaints the tab.
  BOOL IsTabLocked(int nIndex) const;
  BOOL SetTabLocked(int nIndex, BOOL bLocked);
  const CBCGTabInfo* GetTabInfo(int nIndex) const;
  // The tabs as data. Change them through the strip's functions, which also
  // move the windows and the focus.
  const TabStripModel& GetModel() const { return m_model; }
  // Told of every change of the model after the strip has drawn it.
  void AddModelObserver(TabStripObserver* pObserver) { m_model.AddObserver(pObserver); }
  void RemoveModelObserver(TabStripObserver* pObserver) { m_model.RemoveObserver(pObserver); }

  // --- configuration -----------------------------------------------------
  // Not owned. Icon size from image 0; the row height follows.
  void SetImageList(HIMAGELIST hImageList);
  HIMAGELIST GetImageList() const { return m_hImageList; }
  CSize GetImageSize() const { return m_sizeImage; }
  // The tabs' font made bold; NULL when it cannot be made.
  CFont* GetBoldTabFont() const;
  void SetLocation(int nLocation);
  int GetLocation() const { return m_bLocationTop ? LOCATION_TOP : LOCATION_BOTTOM; }
  void HideSingleTab(BOOL bHide = TRUE);
  void HideNoTabs(BOOL bHide = TRUE);
  void SetBorderMargin(int nMargin);
  int GetBorderMargin() const { return m_nMargin; }
  void SetFlatFrame(BOOL bFlat = TRUE, BOOL bRepaint = TRUE);
  void SetNoErase(BOOL bNoErase = TRUE) { m_bNoErase = bNoErase; }
  void SetOwnerClient(CTabbedMDIClient* pClient) { m_pClient = pClient; }
  CTabbedMDIClient* GetOwnerClient() const { return m_pClient; }
  // The strip leaves the tab windows alone: kept for the client's call.
  void AutoDestroyWindow(BOOL bAuto = TRUE) { m_bAutoDestroyWindow = bAuto; }

  // --- layout ------------------------------------------------------------
  void RecalcLayout();
  // The row height as configured (0 while hidden by HideSingleTab /
  // HideNoTabs) and as it would be.
  int GetTabsHeight() const;
  int GetRowHeight() const { return m_nTabAreaHeight; }
  const CRect& GetTabArea() const { return m_rectTabArea; }
  const CRect& GetPageArea() const { return m_rectPageArea; }
  int GetScrollOffset() const { return m_nScrollOffset; }
  int GetMaxScrollOffset() const { return m_nMaxScrollOffset; }
  int GetTotalWidth() const { return m_nTotalWidth; }

  // Three clicks of the scroll buttons; FALSE without buttons.
  BOOL ScrollTabsLeft();
  BOOL ScrollTabsRight();
  // The hidden-tabs menu as it would be shown (the caller destroys it);
  // NULL when it would have no items. Columns break every nColumnLength
  // entries; without it, as many as the screen's height holds.
  HMENU BuildHiddenTabsMenu() const;
  HMENU BuildHiddenTabsMenu(int nColumnLength) const;
  // A label as the hidden-tabs menu shows it: 25 bytes or more are cut to
  // 25 whole characters' bytes (24 when a double-byte character would be
  // split) and "..." follows.
  static CString MakeMenuLabel(const CString& strLabel);
  // The entries per menu column for a screen of nScreenHeight and menu
  // rows of nItemHeight; at least 1.
  static int MenuColumnLength(int nScreenHeight, int nItemHeight);

  // The button a command of the strip's buttons targets; NULL without.
  CTabStripButton* GetButton(CTabStripButton::Kind kind);
  BOOL HasScrollButtons() const { return m_bScrollButtons; }

  // The strip's drawing of one tab, in the look of the kit's visual
  // manager; a locked tab shows the lock image (image 0) while icons are on.
  virtual void DrawTab(CDC* pDC, CBCGTabInfo* pTab, BOOL bActive);

  // --- input -------------------------------------------------------------
  // Ctrl+PgUp / Ctrl+PgDn select the previous / next tab, round the ends;
  // the tooltip sees the mouse. The MDI client hands the keys of the pages
  // here. TRUE: the message is consumed.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The left button went down on the active tab and has not come up; the
  // right button came up during it, so the rest of the drag sends nothing.
  BOOL IsDragging() const { return m_bDragging; }
  BOOL IsDragCancelled() const { return m_bDragCancelled; }
  // The strip is sending WM_TAB_DRAG_OVER or WM_TAB_DROP now: their pointers
  // are its own. A receiver takes them only then.
  BOOL IsReportingDrag() const { return m_nReporting > 0; }

  BOOL m_bScrollButtons = FALSE;
  BOOL m_bCloseButton = TRUE;
  BOOL m_bLocationTop = TRUE;
  BOOL m_bHideSingleTab = FALSE;
  BOOL m_bHideNoTabs = FALSE;
  // The model's count and active index, kept by the strip as it follows
  // the model; read only.
  int m_nTabs = 0;
  int m_nActiveTab = -1;
  int m_nTabAreaHeight = 0;
  int m_nScrollOffset = 0;

 protected:
  void PlaceTabs(CDC* pDC);
  // PlaceTabs with a context of the strip in the tabs' font.
  void PlaceTabsMeasured();
  void ClampScrollOffset();
  void PlaceButtons();
  void OnScrollButton(int nDelta);
  void OnCloseButton();
  void OnMenuButton();
  void MeasureRowHeight();
  void NotifyActiveChanged(int nIndex);
  // The tab under the point when the point also lies in the tab area; -1.
  int ClickedTab(CPoint point) const;
  // The window the strip's gestures are reported to: the application's
  // main window, else the strip's top-level parent.
  CWnd* ReportWindow() const;
  // A press or double click on no tab, low enough in the strip, goes to the
  // parent in its client coordinates.
  void PassToParent(UINT message, UINT nFlags, CPoint point);
  // Sends a drag report to the main window, marked as the strip's own.
  LRESULT Report(UINT message, CPoint* pScreen, CWnd* pDragged);
  // The drag turns into a cancelled one: the main window is told, once,
  // with the point and no window.
  void CancelDrag(CPoint screen);
  // Shows and raises the tab's window, scrolls the tab into view and
  // repaints; with bMoveFocus the focus goes to the window.
  void ShowActiveWindow(int nIndex, BOOL bMoveFocus);
  void OnTabStripChanged(const TabStripModel& model, const TabStripChange& change) override;
  // The picture's record of a tab made again from the model.
  void CopyFromModel(int nIndex);
  void DeleteRecords();
  int Records() const { return static_cast<int>(m_arTabs.GetSize()); }
  CFont* GetTabFont() const;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg LRESULT OnCancelMode(WPARAM, LPARAM);
  // The strip's buttons are drawn in the look in use: fill, border, glyph.
  afx_msg LRESULT OnDrawButton(WPARAM, LPARAM lParam);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  DECLARE_MESSAGE_MAP()

  TabStripModel m_model;
  CArray<CBCGTabInfo*, CBCGTabInfo*> m_arTabs;  // the model's tabs, in its order
  unsigned m_nTabsChange = 0;
  CTabbedMDIClient* m_pClient = nullptr;
  CRect m_rectTabArea;
  CRect m_rectPageArea;
  int m_nMaxScrollOffset = 0;
  int m_nTotalWidth = 0;
  int m_nMargin = 0;
  BOOL m_bFlatFrame = FALSE;
  BOOL m_bNoErase = FALSE;
  BOOL m_bAutoDestroyWindow = FALSE;
  HIMAGELIST m_hImageList = nullptr;
  CSize m_sizeImage{0, 0};
  CToolTipCtrl m_wndToolTip;
  CTabStripButton m_btnScrollLeft;
  CTabStripButton m_btnScrollRight;
  CTabStripButton m_btnClose;
  CTabStripButton m_btnMenu;
  BOOL m_bDragging = FALSE;
  BOOL m_bDragCancelled = FALSE;
  int m_nReporting = 0;
  int m_nRowHeight = 0;  // as it would be when shown
  CFont m_fontTab;       // the kit's menu font
  mutable CFont m_fontTabBold;
};
