#pragma once
// CFavoritesTree: the Favorites panel of the explorer bar. A tree control
// over both favorites trees (the favorites root first, then the links root)
// that opens bookmarks and edits the model in place: new bookmarks and
// folders, properties, delete, cut, copy and paste, drag and drop.
//
// Each item's data is the CFavoriteNode it shows, and the children of an
// item are, in order, its folder's children: a node's index in its folder
// is the number of its item's previous siblings. Every edit goes to the
// model and to the items together, and the host hears which root changed.
// The owning root is the top-level item above an item: only the host's two
// real roots end that walk, whatever flags a pasted node carries.
//
// While the favorites-editing tool runs, every edit shows "You can't
// execute it while Pennwold is running." and changes nothing; a drag does
// not start and DragOver shows nothing. UI thread only.
#include <afxcmn_ctrls.h>
#include <afxcmn_tree.h>

#include "favorites/FavoriteNode.h"
#include "favorites/SecurityRecord.h"

class CQuillmarView;

// What the panel asks of its owner (the main frame implements it): the
// model, the images, the pages it opens and the dialogs of other folders.
class CFavoritesTreeHost {
 public:
  virtual CFavoriteFolder& GetFavoritesRoot() = 0;
  virtual CFavoriteFolder& GetLinksRoot() = 0;
  // The favorites images: bookmark 0, favorites root 2, links root 3, a
  // folder its icon + 4.
  virtual CImageList* GetFavoritesImages() = 0;
  // A tree changed through the panel: the links root's when bLinks, else
  // the favorites root's.
  virtual void OnFavoritesTreeChanged(BOOL bLinks) = 0;
  // Opens the bookmark in a new tab with its effective settings; NULL when
  // no tab was made.
  virtual CQuillmarView* OpenFavoriteItem(const CFavoriteItem& item, int nActivate) = 0;
  // The tab's view goes to the bookmark with its effective settings.
  virtual void NavigateFavoriteItem(CQuillmarView* pView, const CFavoriteItem& item) = 0;
  virtual CQuillmarView* GetActiveFavoritesView() = 0;
  // The page title and address of a tab's view.
  virtual CString GetViewTitle(CQuillmarView* pView) = 0;
  virtual CString GetViewURL(CQuillmarView* pView) = 0;
  // Before a folder's bookmarks open together (the close-all setting).
  virtual void BeforeOpenFolder() = 0;
  virtual void OpenTranslatedPage(LPCTSTR lpszURL, BOOL bJapaneseToEnglish) = 0;
  virtual void OpenArchivedPage(LPCTSTR lpszURL) = 0;
  // The Favorite Options and Folder Options dialogs on the node's values;
  // TRUE on OK, the node then holding the values chosen.
  virtual BOOL EditFavoriteOptions(CFavoriteItem& item) = 0;
  virtual BOOL EditFolderOptions(CFavoriteFolder& folder, BOOL bRoot) = 0;
  // Tab and Shift+Tab: the explorer bar's next or previous panel.
  virtual void ShowNextPanel(BOOL bForward) = 0;

 protected:
  ~CFavoritesTreeHost() = default;
};

// Where a drop lands: into a folder as its last child, or before or after
// an item.
enum FavoritesDropPlace { FAVORITES_DROP_NONE, FAVORITES_DROP_INTO, FAVORITES_DROP_BEFORE, FAVORITES_DROP_AFTER };

class CFavoritesTree : public CTreeCtrl {
  DECLARE_DYNAMIC(CFavoritesTree)

 public:
  // The timers of the panel window.
  enum : UINT_PTR { TIMER_FOCUS = 1, TIMER_HOVER = 2 };

  CFavoritesTree();
  ~CFavoritesTree() override;

  void SetHost(CFavoritesTreeHost* pHost) { m_pHost = pHost; }
  CFavoritesTreeHost* GetHost() const { return m_pHost; }

  // Deletes all items and shows the host's two roots with everything below
  // them: the favorites root selected and expanded, the links root closed.
  void Fill();

  // The edits. Each refuses with string 186 while the tool runs (NULL / 0).
  // hItem 0 means the first root; a bookmark's item stands for its folder.
  CFavoriteNode* AddNode(const CFavoriteNode& node, HTREEITEM hItem);
  CFavoriteNode* InsertNode(const CFavoriteNode& node, BOOL bAtRoot);
  CFavoriteNode* InsertAt(const CFavoriteNode& node, HTREEITEM hParent, HTREEITEM hInsertAfter);
  // The node now in place (a clone when it moved to another folder); NULL
  // when the move is impossible (a folder into itself or below itself).
  CFavoriteNode* MoveNode(HTREEITEM hDrag, HTREEITEM hNewParent, HTREEITEM hInsertAfter);
  // With AlertRemoveFavorite on asks first. A root is never deleted.
  BOOL DeleteItem(HTREEITEM hItem);
  // nMode 0 the active tab, 1 a new tab, 2 as FavoriteNewWindow says
  // (inverted with Shift). A folder opens all its bookmarks.
  void OpenItem(HTREEITEM hItem, int nMode);
  // The item showing the node, or NULL.
  HTREEITEM FindNodeItem(const CFavoriteNode* pNode) const;
  BOOL GetEffectiveSettings(HTREEITEM hItem, SecurityRecord& record) const;
  // The tooltip of the item under the client point; empty off a label.
  CString GetToolTipText(CPoint ptClient) const;
  CString GetItemTipText(HTREEITEM hItem) const;
  // The panel's own tooltip: one tool, for the label of the item under the
  // mouse, whose text its parent (the explorer bar's tab window) gives.
  CToolTipCtrl& GetToolTip() { return m_wndToolTip; }
  // Screen points. DragOver answers FALSE while the tool runs; Drop TRUE
  // when something was dropped (pOutside: a node from outside the panel).
  BOOL DragOver(CPoint ptScreen);
  BOOL Drop(CPoint ptScreen, const CFavoriteNode* pOutside = nullptr);
  void ClearDropMarks();
  void SetSingleExpand(BOOL bOn);
  void UpdateItem(HTREEITEM hItem);
  // The context menu's commands on an item.
  void RunCommand(UINT nID, HTREEITEM hItem);

  CFavoriteNode* GetItemNode(HTREEITEM hItem) const;
  // The root item an item belongs to.
  HTREEITEM GetOwnerRoot(HTREEITEM hItem) const;
  BOOL IsRootItem(HTREEITEM hItem) const { return hItem && !GetParentItem(hItem); }
  // Where a drop at the client point lands, and on which item.
  FavoritesDropPlace GetDropPlace(CPoint ptClient, HTREEITEM* phItem) const;
  BOOL IsDragging() const { return m_bDragging; }
  // Starts an internal drag of the item as the begin-drag notification does.
  BOOL BeginDrag(HTREEITEM hItem);

  // A message of string 186 in an error box when the tool runs.
  static BOOL RefuseWhileEditorRuns();

 protected:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  // The folder an item stands for: its own folder, or a bookmark's parent.
  HTREEITEM FolderItemOf(HTREEITEM hItem) const;
  CFavoriteFolder* FolderOf(HTREEITEM hItem) const;
  int IndexOf(HTREEITEM hItem) const;
  int ImageOf(const CFavoriteNode& node) const;
  // Adds items for the node and everything below it.
  HTREEITEM InsertSubtree(CFavoriteNode* pNode, HTREEITEM hParent, HTREEITEM hInsertAfter);
  // The item that a child at index nIndex of the folder item follows.
  HTREEITEM InsertAfterFor(HTREEITEM hFolder, int nIndex) const;
  void ReportChange(HTREEITEM hItem);
  BOOL IsLinksRootItem(HTREEITEM hRoot) const;
  BOOL ClickOpen(CPoint point);
  BOOL IsOnLabel(HTREEITEM hItem, CPoint point, int nWiden) const;
  void ShowContextMenu(CPoint point);
  void Copy(HTREEITEM hItem);
  void Cut(HTREEITEM hItem);
  void Paste(HTREEITEM hItem);
  void EndDrag();
  // The tooltip's tool follows the label under the client point: a new
  // item replaces the tool (and takes the previous tip away), off a label
  // there is none.
  void UpdateTipTool(CPoint ptClient);

  CFavoritesTreeHost* m_pHost = nullptr;
  CToolTipCtrl m_wndToolTip;
  // The item the tooltip's tool stands for.
  HTREEITEM m_hTipItem = nullptr;
  // The text the panel answers itself when its parent gives none.
  CString m_strTip;
  UINT m_nClipboardFormat = 0;
  HTREEITEM m_hDragItem = nullptr;
  BOOL m_bDragging = FALSE;
  BOOL m_bHoverExpand = FALSE;
  HTREEITEM m_hHoverItem = nullptr;
  int m_nHoverTicks = 0;
  CQuillmarView* m_pPendingFocus = nullptr;
};
