#pragma once
// CBCGMDIChildWnd: the kit's MDI child frame, the base of the program's
// tab frames. It keeps the framework's MDI child behaviour (creation from a
// template with its view, the shared menu shown while active, which the
// kit's frame puts on its menu bar) and adds what the kit's tab strips ask
// of a child: the text and the icon of its tab.
#include <afxwin.h>

class CBCGMDIChildWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(CBCGMDIChildWnd)

 public:
  CBCGMDIChildWnd() = default;
  ~CBCGMDIChildWnd() override;

  // The label of the child's tab: its window text.
  virtual CString GetFrameText() const;
  // The icon of the child's tab: its small icon (WM_GETICON), else its
  // window class's small icon; NULL when it has neither.
  virtual HICON GetFrameIcon() const;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  // Activated: the frame's client area hears of it (OnChildActivated).
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  // WM_SETTEXT and WM_SETICON: default processing, then the frame's client
  // area updates its tabs (UpdateTabs TRUE); the default result.
  afx_msg LRESULT OnUpdateTabLabel(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
