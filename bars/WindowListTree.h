#pragma once
// The Window List panel: one tree item per tab under the root "Window". In
// parent mode a tab opened from another tab's page nests under it, and an
// item can be dragged under another. Clicks, keys and the context menu
// activate and close tabs or send them page commands. UI thread only.
#include <map>
#include <vector>

#include <afxcmn_tree.h>
#include <afximagelist.h>
#include <afxwin.h>

#include "browser/WindowListSink.h"

class CQuillmarView;

// What the panel asks of the window holding the tabs (the main frame).
class CWindowListHost {
 public:
  virtual int GetTabCount() const = 0;
  // The view of the tab at that strip position; NULL without one.
  virtual CQuillmarView* GetTabView(int nIndex) const = 0;
  virtual CQuillmarView* GetActiveTabView() const = 0;
  // Makes the tab at that strip position the active one.
  virtual void ActivateTab(int nIndex) = 0;
  // Posts WM_CLOSE, or WM_COMMAND nID, to the view's tab (its child frame).
  virtual void CloseTab(CQuillmarView* pView) = 0;
  virtual void SendTabCommand(CQuillmarView* pView, UINT nID) = 0;
  // Tab and Shift+Tab: the explorer bar's next or previous panel.
  virtual void ShowNextPanel(BOOL bForward) = 0;

 protected:
  ~CWindowListHost() = default;
};

class CWindowListTree : public CTreeCtrl, public CWindowListSink {
  DECLARE_DYNAMIC(CWindowListTree)

 public:
  // Timer 2 moves the focus to the page after an activation.
  enum : UINT_PTR { TIMER_FOCUS = 2 };
  // The click actions of the three click settings.
  enum : int { ACTION_NOTHING, ACTION_MENU, ACTION_CLOSE, ACTION_CLOSE_ALL, ACTION_CLOSE_CHILDREN,
               ACTION_ADD_FAVORITES, ACTION_SAVE_AS, ACTION_REFRESH, ACTION_REFRESH_COMPLETELY, ACTION_STOP,
               ACTION_COPY_TITLE, ACTION_COPY_URL, ACTION_NAVIGATION_LOCK, ACTION_COUNT };

  CWindowListTree();
  ~CWindowListTree() override;

  void SetHost(CWindowListHost* pHost) { m_pHost = pHost; }

  // CWindowListSink
  void AddView(CQuillmarView* pView) override;
  void RemoveView(CQuillmarView* pView) override;
  void SetViewTitle(CQuillmarView* pView, LPCTSTR lpszTitle) override;
  void SetViewImage(CQuillmarView* pView, int nImage) override;
  void SelectView(CQuillmarView* pView) override;

  void SetSingleExpand(BOOL bOn);
  void SetCollapseNonActive(BOOL bOn);
  void SetParentMode(BOOL bOn) { m_bParentMode = bOn; }

  HTREEITEM GetWindowRoot() const { return m_hRoot; }
  HTREEITEM FindView(CQuillmarView* pView) const;
  CQuillmarView* GetItemView(HTREEITEM hItem) const;
  // Activates the item's tab, then moves the focus as WindowListFocusPage says.
  void ActivateItem(HTREEITEM hItem);
  // Runs a click action on the item (NULL: nothing happens); a click
  // action first drops a focus change still waiting.
  void RunAction(int nAction, HTREEITEM hItem);
  // The item's descendants' views, depth first.
  void CollectDescendants(HTREEITEM hItem, std::vector<CQuillmarView*>& views) const;
  BOOL IsDragging() const { return m_bDragging; }
  CQuillmarView* GetFocusView() const { return m_pFocusView; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnKeyDownNotify(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  DECLARE_MESSAGE_MAP()

 private:
  // Moves the item with its subtree under hParent after hAfter; the new
  // item, the old one still to be deleted by the caller.
  // The action itself, as the keys and the context menu run it.
  void DoAction(int nAction, HTREEITEM hItem);
  HTREEITEM MoveItem(HTREEITEM hItem, HTREEITEM hParent, HTREEITEM hAfter);
  BOOL IsInSubtree(HTREEITEM hItem, HTREEITEM hTop) const;
  HTREEITEM ItemAtCursor() const;
  void CloseViews(const std::vector<CQuillmarView*>& views);
  void EndDrag();
  int RunContextMenu(HTREEITEM hItem);

  CWindowListHost* m_pHost = nullptr;
  CImageList m_images;
  std::map<CQuillmarView*, HTREEITEM> m_items;
  HTREEITEM m_hRoot = nullptr;
  BOOL m_bParentMode = FALSE;
  BOOL m_bDragging = FALSE;
  BOOL m_bDragCancelled = FALSE;
  HTREEITEM m_hDragItem = nullptr;
  CQuillmarView* m_pFocusView = nullptr;
};
