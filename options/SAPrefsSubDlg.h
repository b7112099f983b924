#pragma once
// CSAPrefsSubDlg: the base of every page of the options dialog. A page is a
// child dialog made from its own template when the container first shows
// it, and it lives until its object is destroyed. OnOK and OnCancel only
// end the page's modal state; the window stays with the object.
#include <afxwin.h>

class CSAPrefsSubDlg : public CDialog {
  DECLARE_DYNCREATE(CSAPrefsSubDlg)

 public:
  explicit CSAPrefsSubDlg(UINT nID = 0);
  ~CSAPrefsSubDlg() override;

  UINT GetID() const { return m_id; }

  // Esc is eaten; Enter goes to a focused child multi-line edit that takes
  // it (ES_WANTRETURN) as a character, and everything else, other Enters
  // included, takes the dialog's own way (Enter presses the container's OK).
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  // The page's control nID enabled or not (nothing when it is missing).
  void EnableItem(int nID, BOOL bEnable);
  // The up-down control nID joined to spin (once) and given its range.
  void SetUpSpin(CSpinButtonCtrl& spin, int nID, int nLower, int nUpper);

  UINT m_id;

  DECLARE_MESSAGE_MAP()
};

// The keyboard of every option page, called from each page's
// PreTranslateMessage: Esc closes the container as Cancel does, Ctrl+Tab
// and Ctrl+Shift+Tab ask it for the next and the previous page; the rest
// goes to CSAPrefsSubDlg::PreTranslateMessage.
BOOL OptionPagePreTranslateMessage(CSAPrefsSubDlg* pPage, MSG* pMsg);

// The page family's keys: Esc, Ctrl+Tab and Ctrl+Shift+Tab as every page
// takes them.
#define DECLARE_OPTION_PAGE_KEYS() \
  BOOL PreTranslateMessage(MSG* pMsg) override { return OptionPagePreTranslateMessage(this, pMsg); }
