#pragma once
// CWindowCommandHost: the dialogs that some window commands open and that
// live above the frame (the open-location dialog, the bug-report dialog) or
// that the kit does not show yet (its keyboard-map dialog). Whoever provides them hands the frame
// an implementation through CMainFrame::SetWindowCommandHost; without one
// those commands do nothing. UI thread only.
#include <afxwin.h>

class CWindowCommandHost {
 public:
  // The open-location dialog, modal over pParent, starting with an empty
  // text: TRUE and the entered text on OK, FALSE on Cancel.
  virtual BOOL RunOpenLocationDialog(CWnd* pParent, CString& strText) = 0;
  // The modal bug-report dialog over pParent.
  virtual void RunBugReportDialog(CWnd* pParent) = 0;
  // The kit's modal keyboard-map dialog for pFrame.
  virtual void RunKeyboardMapDialog(CFrameWnd* pFrame) = 0;

 protected:
  ~CWindowCommandHost() = default;
};
