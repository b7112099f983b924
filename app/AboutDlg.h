#pragma once
// CAboutDlg: the about box (dialog 100, "Version Information"). It shows
// string 138 in control 1169 and the product's web address (string 112) in
// control 1200, a hyperlink: a click opens it in a new tab and closes the
// box.
#include <afxwin.h>

#include "bars/LinkStatic.h"

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(CWnd* pParent = nullptr);

  // The address given to control 1200 at initialisation.
  const CString& GetURL() const { return m_strURL; }

 protected:
  BOOL OnInitDialog() override;

 private:
  CString m_strURL;
  CLinkStatic m_wndLink;
};
