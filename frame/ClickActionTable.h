#pragma once
// CClickActionTable: the fixed list of actions that the page's mouse
// actions (left and right double click, middle press, rocker click) are
// bound to. The settings store a row number, so the rows keep their order.
// Each row is a command posted to the main window or one of the special
// actions; Execute never waits for the effect. UI thread only.
#include <afx.h>
#include <windows.h>

class CClickActionTable {
 public:
  // The row that opens the link under the cursor in a new window.
  static constexpr int kNewWindowRow = 25;

  // Counts the rows and reads whether the mouse buttons are swapped.
  CClickActionTable();
  int GetCount() const { return m_nCount; }
  // The row's name; "Unknown Command" outside the rows.
  CString GetName(int nRow) const;
  // Runs the row for the main window (AfxGetMainWnd when NULL); a row
  // outside the list does nothing.
  void Execute(int nRow, HWND hMainWnd = NULL) const;

 private:
  int m_nCount = 0;
  BOOL m_bSwapped = FALSE;
};
