#include "options/OpenURLDlg.h"

#include <afxdlgs.h>

#include "core/AutoComplete.h"
#include "core/StringResource.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(COpenURLDlg, CDialog)
ON_BN_CLICKED(IDC_OPEN_URL_BROWSE, &COpenURLDlg::OnBrowse)
END_MESSAGE_MAP()

COpenURLDlg::COpenURLDlg(CWnd* pParent) : CDialog(IDD_OPEN_URL, pParent) {}

void COpenURLDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The edit's text, not a list entry: a typed beginning of a history
  // entry must not turn into that entry.
  DDX_Text(pDX, IDC_OPEN_URL_TEXT, m_strURL);
}

BOOL COpenURLDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The icon is shared; the dialog does not free it.
  if (HICON hIcon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_OPEN_URL)))
    ::SendDlgItemMessage(m_hWnd, IDC_DIALOG_ICON, STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0);
  HWND hwndCombo = ::GetDlgItem(m_hWnd, IDC_OPEN_URL_TEXT);
  if (m_pHistory) {
    for (const CString& strURL : *m_pHistory)
      ::SendMessageA(hwndCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strURL)));
  }
  if (m_bAutoComplete) {
    if (HWND hwndEdit = ::GetWindow(hwndCombo, GW_CHILD)) ApplyAutoComplete(hwndEdit);
  }
  return TRUE;
}

void COpenURLDlg::OnBrowse() {
  CString strFilter = LoadStringResource(IDS_OPEN_FILE_FILTER);
  CFileDialog dlg(TRUE, _T("html"), nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, strFilter,
                  this);
  if (dlg.DoModal() != IDOK) return;
  UpdateData(TRUE);
  m_strURL = dlg.GetPathName();
  UpdateData(FALSE);
}
