/*
 * Moves seven check boxes to and from the dialog's members and, on the way out, keeps each box's
 * label so that the caller can still name the items when the window is gone.
 */
#include "options/DeleteUsageDlg.h"

#include "res/resource.h"

CDeleteUsageDlg::CDeleteUsageDlg(CWnd* pParent) : CDialog(IDD_DELETE_USAGE, pParent) {}

void CDeleteUsageDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_DELETE_ADDRESS_BAR, m_nAddressBar);
  DDX_Check(pDX, IDC_DELETE_SEARCH_BAR, m_nSearchBar);
  DDX_Check(pDX, IDC_DELETE_CLOSED_URL, m_nClosedURL);
  DDX_Check(pDX, IDC_DELETE_TEMPORARY, m_nTemporary);
  DDX_Check(pDX, IDC_DELETE_HISTORY, m_nHistory);
  DDX_Check(pDX, IDC_DELETE_COOKIES, m_nCookies);
  DDX_Check(pDX, IDC_DELETE_VISIT_COUNT, m_nVisitCount);
  // Labels are read only on saving, while the controls still exist: "&Cookies" is kept as
  // "Cookies".
  if (!pDX->m_bSaveAndValidate) return;
  static const int kIds[kItems] = {IDC_DELETE_ADDRESS_BAR, IDC_DELETE_SEARCH_BAR, IDC_DELETE_CLOSED_URL,
                                   IDC_DELETE_TEMPORARY,   IDC_DELETE_HISTORY,       IDC_DELETE_COOKIES,
                                   IDC_DELETE_VISIT_COUNT};
  for (int i = 0; i < kItems; ++i) {
    if (CWnd* pBox = GetDlgItem(kIds[i])) pBox->GetWindowText(m_strLabels[i]);
    m_strLabels[i].Remove(_T('&'));
  }
}
