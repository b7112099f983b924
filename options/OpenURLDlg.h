#pragma once
// COpenURLDlg: File > Open (dialog 193). The user types an address or a
// local path, picks one from the address history in the combo's list or a
// file with Browse; the caller runs it modally and, on IDOK, reads
// m_strURL. The caller gives the address history (newest first; NULL:
// none) and whether the system's auto-completion is offered; the history
// must stay alive while the dialog runs.
#include <afxwin.h>

#include <deque>

class COpenURLDlg : public CDialog {
 public:
  explicit COpenURLDlg(CWnd* pParent = nullptr);

  // The location text, exchanged with the combo's edit box.
  CString m_strURL;
  const std::deque<CString>* m_pHistory = nullptr;
  BOOL m_bAutoComplete = FALSE;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnBrowse();
  DECLARE_MESSAGE_MAP()
};
