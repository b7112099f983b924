#pragma once
// The History panel of the explorer bar: the system's history folder
// (CSIDL_HISTORY) as a tree of its date groups, their site folders and the
// visited pages, read through the shell's namespace. A folder is read each
// time it expands and dropped when it collapses; a click on a page hands it
// to the shell's default action. Nothing of the history is changed here.
// UI thread only.
#include <afxcmn_tree.h>
#include <afximagelist.h>
#include <afxwin.h>
#include <shlobj.h>

class CExplorerBar;

class CHistoryTree : public CTreeCtrl {
  DECLARE_DYNAMIC(CHistoryTree)

 public:
  // Images of the image list.
  enum : int { IMAGE_TOP_FOLDER = 0, IMAGE_FOLDER = 1, IMAGE_PAGE = 2 };

  // Makes "Working.html" in the user folder (an existing file is left as
  // it is) and keeps its item list.
  CHistoryTree();
  // Deletes "Working.html" when this panel made it.
  ~CHistoryTree() override;

  // Deletes "Working.html" now when this panel made it (the session ends
  // and no destructor will run).
  void DeleteWorkFile();

  // The bar whose panels Tab and Shift+Tab switch; set before Create.
  void SetExplorerBar(CExplorerBar* pBar) { m_pBar = pBar; }

  // Re-reads the top level of the history folder.
  void Refill();

  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Item lists: each entry begins with its 16-bit size, a size of zero ends
  // the list. The size counts the entries without the terminator; NULL has
  // size 0.
  static UINT GetIDListSize(LPCITEMIDLIST pidl);
  // A copy from the shell allocator (terminator included); NULL for NULL or
  // when memory runs out.
  static LPITEMIDLIST CopyIDList(LPCITEMIDLIST pidl);
  // Both absent, or both present with the same size and the same bytes.
  static BOOL IsSameIDList(LPCITEMIDLIST pidl1, LPCITEMIDLIST pidl2);
  // pidlParent's entries followed by pidlChild's, from the shell allocator.
  static LPITEMIDLIST AppendIDList(LPCITEMIDLIST pidlParent, LPCITEMIDLIST pidlChild);

  BOOL IsBusy() const { return m_bBusy; }
  BOOL CreatedWorkFile() const { return m_bCreatedWorkFile; }
  // The absolute item list of an item (NULL for none).
  LPCITEMIDLIST GetItemIDList(HTREEITEM hItem) const {
    return hItem ? reinterpret_cast<LPCITEMIDLIST>(GetItemData(hItem)) : nullptr;
  }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnAnswerNothing(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  // Adds the children of the folder of hParent (NULL: the history folder)
  // under it.
  void Fill(HTREEITEM hParent);
  // Deletes the children of hParent (TVI_ROOT: every item) with their item
  // lists.
  void DeleteChildren(HTREEITEM hParent);
  // Collapses a folder and drops its children, so that its next expansion
  // reads it again.
  void CollapseFolder(HTREEITEM hItem);
  void HideHorizontalScrollBar();
  CString GetWorkFilePath() const;

  CImageList m_images;
  CExplorerBar* m_pBar = nullptr;
  BOOL m_bBusy = FALSE;
  BOOL m_bCreatedWorkFile = FALSE;
  LPITEMIDLIST m_pidlRoot = nullptr;
  LPITEMIDLIST m_pidlWorkFile = nullptr;
};
