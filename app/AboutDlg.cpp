// The about box.
#include "app/AboutDlg.h"

#include "core/StringResource.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The program's icon; shared, so the dialog does not free it.
  if (HICON hIcon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME)))
    ::SendDlgItemMessage(m_hWnd, IDC_DIALOG_ICON, STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0);
  ::SetDlgItemText(m_hWnd, IDC_VERSION_TEXT, LoadStringResource(IDS_VERSION_TEXT));
  m_strURL = LoadStringResource(IDS_PRODUCT_URL);
  ::SetDlgItemText(m_hWnd, IDC_PRODUCT_LINK, m_strURL);
  if (m_wndLink.SubclassDlgItem(IDC_PRODUCT_LINK, this)) m_wndLink.SetURL(m_strURL);
  return TRUE;
}
