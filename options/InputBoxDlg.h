#pragma once
// CInputBoxDlg: the text prompt (dialog 196). The caller sets the caption,
// the prompt above the edit and the edit's first text, runs DoModal and
// reads m_strText after IDOK; Cancel leaves the members as they were.
#include <afxwin.h>

class CInputBoxDlg : public CDialog {
 public:
  explicit CInputBoxDlg(CWnd* pParent = nullptr);

  CString m_strText;
  CString m_strPrompt;
  CString m_strCaption;

 protected:
  // For prompts of the same members on another template.
  CInputBoxDlg(UINT nIDTemplate, CWnd* pParent);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
