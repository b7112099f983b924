#pragma once
// CDeleteUsageDlg: Delete usage information (dialog 236). Seven check boxes
// exchanged with the seven choices; the caller fills them before DoModal and
// reads them after IDOK, with the boxes' labels as the dialog showed them
// (without their '&'), by which a report names the items.
#include <afxwin.h>

class CDeleteUsageDlg : public CDialog {
 public:
  explicit CDeleteUsageDlg(CWnd* pParent = nullptr);

  int m_nAddressBar = 0;
  int m_nSearchBar = 0;
  int m_nClosedURL = 0;
  int m_nTemporary = 0;
  int m_nHistory = 0;
  int m_nCookies = 0;
  int m_nVisitCount = 0;
  // In the order of the choices above.
  enum { kItems = 7 };
  CString m_strLabels[kItems];

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
