#pragma once
// COutputBar: the output docking bar, a list of text lines that scripts
// fill through the automation object and that the engine host fills with
// the pages' script errors. A double-click on a line runs the script the
// bar was last given (SetScriptName) again with the line's index.
#include <afxwin.h>

#include "bars/ExplorerBar.h"

class COutputBar;

// The bar's list box; it keeps its bar to find the script to run.
class COutputListBox : public CListBox {
 public:
  COutputBar* m_pBar = nullptr;

 protected:
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class COutputBar : public CPanelBar {
  DECLARE_DYNAMIC(COutputBar)

 public:
  enum : UINT { ID_LIST = 1 };

  // The lines. AddString drops one trailing line feed and appends;
  // InsertString appends for a negative index. Both select the new line.
  // Out-of-range indexes change nothing; GetString gives "" for them.
  // GetCount counts the lines (the bar has no items of its own).
  int GetCount() const override;
  void ResetContent();
  int InsertString(int nIndex, LPCTSTR lpszText);
  int AddString(LPCTSTR lpszText);
  CString GetString(int nIndex) const;
  int GetCurSel() const;
  void SetCurSel(int nIndex);
  void DeleteString(int nIndex);

  // The script (a name in the scripts folder) a double-click runs; empty
  // at start: a double-click then does nothing.
  void SetScriptName(LPCTSTR lpszName) { m_strScriptName = lpszName ? lpszName : ""; }
  const CString& GetScriptName() const { return m_strScriptName; }

  COutputListBox& GetListBox() { return m_wndList; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  friend class COutputListBox;
  // The command line a double-click on the selected line runs; "" when
  // none is run (no script name, or a name that is refused).
  CString GetDoubleClickCommand() const;
  void RunScriptForSelection();

  CString m_strScriptName;
  COutputListBox m_wndList;
  CFont m_font;
};
