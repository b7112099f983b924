#include "options/InputBoxDlg.h"

#include "res/resource.h"

CInputBoxDlg::CInputBoxDlg(CWnd* pParent) : CDialog(IDD_INPUT_BOX, pParent) {}

CInputBoxDlg::CInputBoxDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

void CInputBoxDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_INPUT_PROMPT, m_strPrompt);
  DDX_Text(pDX, IDC_INPUT_TEXT, m_strText);
}

BOOL CInputBoxDlg::OnInitDialog() {
  const BOOL bResult = CDialog::OnInitDialog();
  SetWindowText(m_strCaption);
  return bResult;
}
