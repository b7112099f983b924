#include "frame/SaveSnapshotDlg.h"

#include "res/resource.h"

BEGIN_MESSAGE_MAP(CSaveSnapshotDlg, CDialog)
ON_BN_CLICKED(IDC_SNAPSHOT_SELECT_ALL, &CSaveSnapshotDlg::OnSelectAll)
ON_BN_CLICKED(IDC_SNAPSHOT_RESET, &CSaveSnapshotDlg::OnReset)
END_MESSAGE_MAP()

CSaveSnapshotDlg::CSaveSnapshotDlg(CWnd* pParent) : CDialog(IDD_SAVE_SNAPSHOT, pParent) {}

void CSaveSnapshotDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SNAPSHOT_PAGES, m_wndPages);
  DDX_Text(pDX, IDC_SNAPSHOT_NAME, m_strName);
}

BOOL CSaveSnapshotDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_wndPages.SetCheckStyle(BS_AUTOCHECKBOX);
  for (const CString& strTitle : m_titles) {
    const int nLine = m_wndPages.AddString(strTitle);
    if (nLine >= 0) m_wndPages.SetCheck(nLine, 1);
  }
  return TRUE;
}

void CSaveSnapshotDlg::CheckAll(int nCheck) {
  for (int i = 0; i < m_wndPages.GetCount(); ++i) m_wndPages.SetCheck(i, nCheck);
}

void CSaveSnapshotDlg::OnSelectAll() { CheckAll(1); }

void CSaveSnapshotDlg::OnReset() { CheckAll(0); }

void CSaveSnapshotDlg::OnOK() {
  m_checked.clear();
  for (int i = 0; i < m_wndPages.GetCount(); ++i) m_checked.push_back(m_wndPages.GetCheck(i) == 1);
  CDialog::OnOK();
}
