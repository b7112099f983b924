#pragma once
// CAboutDlg: the about box (dialog 100, "Version Information"). It shows
// string 138 in control 1169 and the product's web address (string 112) in
// control 1200.
//
// Control 1200 is a plain static that keeps the address as its text until
// the hyperlink control of the bars (which opens it when clicked) takes
// its place; GetURL says what it holds either way.
#include <afxwin.h>

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(CWnd* pParent = nullptr);

  // The address given to control 1200 at initialisation.
  const CString& GetURL() const { return m_strURL; }

 protected:
  BOOL OnInitDialog() override;

 private:
  CString m_strURL;
};
