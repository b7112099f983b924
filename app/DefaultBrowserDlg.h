#pragma once
// CDefaultBrowserDlg: the question of start-up whether the browser should
// become the default browser (dialog 228): "Yes" is IDOK, "No" IDCANCEL.
// The check box "Do not show this dialog again" is read back on both
// answers (and when the dialog is closed with its close box or Esc).
#include <afxwin.h>

class CDefaultBrowserDlg : public CDialog {
 public:
  explicit CDefaultBrowserDlg(CWnd* pParent = nullptr);

  BOOL m_bDoNotShowAgain;  // check box 1044, 0 at construction

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
};
