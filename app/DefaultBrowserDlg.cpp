// The default-browser question of start-up.
#include "app/DefaultBrowserDlg.h"

#include "res/resource.h"

CDefaultBrowserDlg::CDefaultBrowserDlg(CWnd* pParent)
    : CDialog(IDD_DEFAULT_BROWSER, pParent), m_bDoNotShowAgain(FALSE) {}

void CDefaultBrowserDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_NO_MORE_QUERY, m_bDoNotShowAgain);
}

BOOL CDefaultBrowserDlg::OnInitDialog() {
  // The program's icon; shared, so the dialog does not free it.
  if (HICON hIcon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME)))
    ::SendDlgItemMessage(m_hWnd, IDC_DIALOG_ICON, STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0);
  return CDialog::OnInitDialog();
}

void CDefaultBrowserDlg::OnCancel() {
  // "No" keeps the check box too: the caller reads it whatever the answer.
  UpdateData(TRUE);
  CDialog::OnCancel();
}
