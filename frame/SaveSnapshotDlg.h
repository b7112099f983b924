#pragma once
// CSaveSnapshotDlg: Save Window Snapshot's dialog (191). The caller gives
// the proposed name and one title per page; every line starts checked.
// After IDOK m_strName is the edited name and m_checked says, line by line,
// whether the page was kept.
#include <vector>

#include <afxwin.h>

class CSaveSnapshotDlg : public CDialog {
 public:
  explicit CSaveSnapshotDlg(CWnd* pParent = nullptr);

  CString m_strName;
  std::vector<CString> m_titles;
  std::vector<BOOL> m_checked;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelectAll();
  afx_msg void OnReset();
  DECLARE_MESSAGE_MAP()

 private:
  void CheckAll(int nCheck);
  CCheckListBox m_wndPages;
};
