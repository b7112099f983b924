#pragma once
// The explorer bar: the docking side bar with five panels behind a row of
// tabs (0 Favorites, 1 Window Snapshot, 2 Window List, 3 Closed URL, 4
// History).
#include <afxwin.h>
#include <bcgsizingbar.h>
#include <bcgtabwnd.h>

#include "bars/ClosedURLList.h"
#include "bars/FavoritesTree.h"
#include "bars/HistoryTree.h"
#include "bars/SnapshotList.h"
#include "bars/WindowListTree.h"

// The base of the program's side bars: a sizing edge of 4 pixels, painted
// as the look settings say (PanelBar.cpp).
class CPanelBar : public CBCGSizingControlBar {
  DECLARE_DYNAMIC(CPanelBar)

 public:
  CPanelBar() { m_cxEdge = 4; }

 protected:
  // The kit's caption; each sizing edge in the face colour, with 3-D lines
  // round it only when HideAroundLine is not 0.
  void DrawFrame(CDC* pDC) override;
};

class CExplorerBar;

// The panel tabs. Over the kit's painting (ExplorerTabPaint.cpp) the frame
// round the page area is one pixel in the shadow colour when the Office XP
// style and VisualStudioDotNET are both on, else highlight top-left and
// dark shadow bottom-right; in the XP look each tab is drawn as the browser
// tabs are (without lock marks or bold labels).
class CExplorerTabWnd : public CBCGOriginalTabWnd {
 public:
  CExplorerBar* m_pBar = nullptr;

 protected:
  afx_msg void OnPaint();
  void PaintPanelLook(CDC* pDC);
  // The favorites panel's tooltip text for the item under the cursor.
  afx_msg BOOL OnNeedText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()
};

class CExplorerBar : public CPanelBar {
  DECLARE_DYNAMIC(CExplorerBar)

 public:
  enum : UINT { ID_TABS = 10, ID_FAVORITES = 11, ID_CLOSED_URL = 12, ID_WINDOW_LIST = 13, ID_SNAPSHOTS = 14,
                ID_HISTORY = 15 };
  enum : int { PANEL_COUNT = 5 };

  // The host the favorites panel asks; set before Create.
  void SetFavoritesHost(CFavoritesTreeHost* pHost) { m_wndFavorites.SetHost(pHost); }
  // The host the Window Snapshot and Closed URL panels ask; set before Create.
  void SetListPanelHost(CListPanelHost* pHost) {
    m_wndSnapshots.SetHost(pHost);
    m_wndClosedURLs.SetHost(pHost);
  }

  // The host the Window List panel asks; set before Create.
  void SetWindowListHost(CWindowListHost* pHost) { m_wndWindowList.SetHost(pHost); }

  int GetActivePanel() const { return m_wndTabs.GetActiveTab(); }
  void ShowPanel(int nIndex);
  void NextPanel() { ShowPanel((GetActivePanel() + 1) % PANEL_COUNT); }
  void PrevPanel() { ShowPanel((GetActivePanel() + PANEL_COUNT - 1) % PANEL_COUNT); }
  void SetTabsAtBottom(BOOL bBottom);
  void ShowPlusMarks(BOOL bOn);
  void SetFullRowSelect(BOOL bOn);

  CFavoritesTree& GetFavoritesTree() { return m_wndFavorites; }
  CSnapshotList& GetSnapshotList() { return m_wndSnapshots; }
  CClosedURLList& GetClosedURLList() { return m_wndClosedURLs; }
  CWindowListTree& GetWindowList() { return m_wndWindowList; }
  CHistoryTree& GetHistoryTree() { return m_wndHistory; }
  CExplorerTabWnd& GetTabWnd() { return m_wndTabs; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  DECLARE_MESSAGE_MAP()

 private:
  CExplorerTabWnd m_wndTabs;
  // The tabs' images from the skin's "Explorer.bmp".
  CImageList m_imagesTabs;
  CFavoritesTree m_wndFavorites;
  CSnapshotList m_wndSnapshots;
  CClosedURLList m_wndClosedURLs;
  CWindowListTree m_wndWindowList;
  CHistoryTree m_wndHistory;
};
