#pragma once
// CNewScriptDlg: the New Script dialog (157). The caller presets the name
// and the type (0 VBScript, 1 JavaScript; -1 selects no button), runs
// DoModal and reads both after IDOK; Cancel leaves them as they were.
#include <afxwin.h>

class CNewScriptDlg : public CDialog {
 public:
  explicit CNewScriptDlg(CWnd* pParent = nullptr);

  int m_nType = -1;
  CString m_strName;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
