#pragma once
// CChildFrame: the MDI child frame of one tab. It carries the tab's window
// state (maximized in tab mode) and decides, when the tab closes, whether
// the page is remembered as a closed page.
//
// Made with its document and view by the document template; a tab is
// always closed by posting WM_CLOSE to its frame.
#include <bcgmdichild.h>

class CQuillmarView;

class CChildFrame : public CBCGMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)

 public:
  CChildFrame() = default;
  ~CChildFrame() override = default;

  // TRUE from construction and creation; the URL and title filters clear it
  // just before they close the tab, so that filtered pages are not kept.
  BOOL m_bRecordClosedURL = TRUE;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The tab's view; NULL when the frame has none.
  CQuillmarView* GetQuillmarView() const;
  // The frame's window text, read from the window once after each change:
  // the tabs ask every frame for it whenever any tab changes.
  CString GetFrameText() const override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  mutable CString m_strFrameText;
  mutable BOOL m_bFrameTextRead = FALSE;
};
