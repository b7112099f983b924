#include "options/NewScriptDlg.h"

#include "res/resource.h"

CNewScriptDlg::CNewScriptDlg(CWnd* pParent) : CDialog(IDD_NEW_SCRIPT, pParent) {}

void CNewScriptDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_NEW_SCRIPT_VBS, m_nType);
  DDX_Text(pDX, IDC_NEW_SCRIPT_NAME, m_strName);
}
