#include "options/MaskedInputBoxDlg.h"

#include "res/resource.h"

CMaskedInputBoxDlg::CMaskedInputBoxDlg(CWnd* pParent) : CDialog(IDD_MASKED_INPUT_BOX, pParent) {}

void CMaskedInputBoxDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_INPUT_PROMPT, m_strPrompt);
  DDX_Text(pDX, IDC_INPUT_TEXT, m_strText);
}

BOOL CMaskedInputBoxDlg::OnInitDialog() {
  const BOOL bResult = CDialog::OnInitDialog();
  SetWindowText(m_strCaption);
  return bResult;
}
