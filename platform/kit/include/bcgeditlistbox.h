#pragma once
// CEditListBox: the kit's list of names with its own buttons above it: New
// (key Insert), Delete (key Delete), Move Item Up (Alt+Up) and Move Item
// Down (Alt+Down), and in-place editing of a name (F2, a double click; a
// new item starts editing at once). Enter or leaving the edit keeps the
// text, Esc drops it.
//
// A dialog places it over a static control of its template with
// CreateOnPlaceHolder: the box takes the static's place, rectangle, id and
// text (shown as the box's caption) and the static goes.
//
// The hooks a derived class answers, in the order the kit calls them:
//   New:    the empty item is added at the end and selected
//           (OnSelectionChanged), then edited; an edit that ends with a text
//           that is not empty names it and calls OnAfterAddItem(index); an
//           empty text or Esc removes the item again and selects the one
//           before it (OnSelectionChanged).
//   Rename: an edit of an existing item that ends with another text that is
//           not empty sets it and calls OnAfterRenameItem(index).
//   Delete: OnBeforeRemoveItem(index) of the selected item; on TRUE it goes
//           and the item now at its place (or the last one) is selected
//           (OnSelectionChanged, also when none is left).
//   Up:     the selected item changes places with the one above it, stays
//           selected (OnSelectionChanged), then OnAfterMoveItemUp(new index);
//           Down the same with OnAfterMoveItemDown. Nothing at either end.
//   OnSelectionChanged also follows every change of the selection made by
//   a click, a key or SelectItem.
// Programmatic AddItem, RemoveItem and SetItemText call no hook.
#include <afxwin.h>

#include <vector>

#define BGCEDITLISTBOX_BTN_NEW 0x0001
#define BGCEDITLISTBOX_BTN_DELETE 0x0002
#define BGCEDITLISTBOX_BTN_UP 0x0004
#define BGCEDITLISTBOX_BTN_DOWN 0x0008

class CEditListBox;

// The box's inner list: passes the box's keys to it.
class CEditListBoxList : public CListBox {
 public:
  CEditListBox* m_pOwner = nullptr;

 protected:
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()
};

// The in-place edit: takes every key, so that Enter and Esc end it rather
// than the dialog.
class CEditListBoxEdit : public CEdit {
 public:
  CEditListBox* m_pOwner = nullptr;

 protected:
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class CEditListBox : public CWnd {
 public:
  CEditListBox();
  ~CEditListBox() override;

  // Takes the place of the parent's control nID (a static): FALSE when there
  // is no such control or the box could not be made.
  BOOL CreateOnPlaceHolder(CWnd* pParent, UINT nID);
  using CWnd::Create;
  BOOL Create(LPCTSTR lpszCaption, const RECT& rect, CWnd* pParent, UINT nID);
  // Shows the buttons of the mask (BGCEDITLISTBOX_BTN_...), in the order
  // New, Delete, Up, Down.
  BOOL SetStandardButtons(UINT uiBtns = BGCEDITLISTBOX_BTN_NEW | BGCEDITLISTBOX_BTN_DELETE |
                                        BGCEDITLISTBOX_BTN_UP | BGCEDITLISTBOX_BTN_DOWN);
  UINT GetStandardButtons() const { return m_uiButtons; }

  // At iIndex (-1: the end); the index it got, -1 on failure.
  int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1);
  BOOL RemoveItem(int iIndex);
  void RemoveAllItems();
  int GetCount() const;
  CString GetItemText(int iIndex) const;
  DWORD_PTR GetItemData(int iIndex) const;
  void SetItemText(int iIndex, const CString& strText);
  void SetItemData(int iIndex, DWORD_PTR dwData);
  // The selected item, -1 for none.
  int GetSelItem() const;
  // Selects the item (-1: none); OnSelectionChanged when it changed.
  BOOL SelectItem(int iItem);
  // Starts editing the item's name in place; FALSE for an index outside.
  BOOL EditItem(int iIndex);
  // The item being edited, -1 when none; the edit window while it lasts.
  int GetEditedItem() const { return m_nEditItem; }
  CEdit* GetEditWindow() { return m_nEditItem >= 0 ? &m_wndEdit : nullptr; }
  BOOL IsNewItemEdited() const { return m_bEditNew; }
  // The inner list and the button of one BGCEDITLISTBOX_BTN_ bit (NULL
  // while not shown).
  CListBox& GetListWindow() { return m_wndList; }
  CWnd* GetButton(UINT uiBtn);
  CString GetCaption() const { return m_strCaption; }

  // What the buttons and keys do; also for a caller's own commands.
  void OnNew();
  void OnDelete();
  void OnMoveUp();
  void OnMoveDown();

  // The tooltip of a button (BGCEDITLISTBOX_BTN_...).
  static CString GetButtonTip(UINT uiBtn);

 protected:
  virtual void OnAfterAddItem(int /*iItem*/) {}
  virtual void OnAfterRenameItem(int /*iItem*/) {}
  virtual BOOL OnBeforeRemoveItem(int /*iItem*/) { return TRUE; }
  virtual void OnAfterMoveItemUp(int /*iItem*/) {}
  virtual void OnAfterMoveItemDown(int /*iItem*/) {}
  virtual void OnSelectionChanged() {}

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnListSelChange();
  afx_msg void OnListDblClk();
  afx_msg void OnButton(UINT nID);
  DECLARE_MESSAGE_MAP()

 private:
  friend class CEditListBoxList;
  friend class CEditListBoxEdit;

  void Layout();
  // Ends the edit: bKeep takes its text; the hooks as told above.
  void EndEdit(BOOL bKeep);
  // A key of the inner list; TRUE when the box took it.
  BOOL OnListKey(UINT nChar, BOOL bAlt);
  // Reads the list's selection; OnSelectionChanged when it differs from the
  // one last seen, or always with bForce.
  void NotifySelection(BOOL bForce);

  CString m_strCaption;
  UINT m_uiButtons = 0;
  CEditListBoxList m_wndList;
  CButton m_wndButtons[4];
  // One edit for the box's life, shown while an item is edited: the edit
  // ends inside the edit's own key and focus handlers, where the window
  // must live on.
  CEditListBoxEdit m_wndEdit;
  int m_nEditItem = -1;
  BOOL m_bEditNew = FALSE;
  BOOL m_bEnding = FALSE;
  int m_nLastSel = -1;
};
