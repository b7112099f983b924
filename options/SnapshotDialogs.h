#pragma once
// The dialogs that edit a saved window snapshot: Edit Window Snapshot (254)
// with its name and its pages' addresses, and Edit URL (274) for one page's
// address, switches and refresh period. The caller fills the members, runs
// DoModal and reads them after IDOK; Cancel changes nothing.
#include <afxwin.h>

#include "favorites/WindowSnapshot.h"

// One page of a snapshot. The switches are the page's SecurityFlags bits
// 0-7; bit 8 stands for a refresh choice other than "Never".
class CEditURLDlg : public CDialog {
 public:
  explicit CEditURLDlg(CWnd* pParent = nullptr);

  // The refresh choices "Never", "15 secs", "30 secs", "1 min", "2 mins",
  // "5 mins" and their seconds 0, 15, 30, 60, 120, 300; seconds are
  // rounded up to the next choice, and above 120 give "5 mins".
  static int RefreshIndexFromSeconds(int nSeconds);
  static int SecondsOfRefreshIndex(int nIndex);

  // The fields from a page (the refresh choice "Never" without bit 8,
  // whatever seconds it holds) and a page from the fields.
  void FromPage(const CSessionPage& page);
  CSessionPage ToPage() const;

  int m_bJavaScript = 0;
  int m_bJava = 0;
  int m_bActiveX = 0;
  int m_bDownloadActiveX = 0;
  int m_bSounds = 0;
  int m_bImages = 0;
  int m_bVideos = 0;
  int m_bNavigationLock = 0;
  int m_nRefresh = -1;  // the index of the refresh choice
  CString m_strURL;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CEditSnapshotDlg : public CDialog {
 public:
  explicit CEditSnapshotDlg(CWnd* pParent = nullptr);

  // The snapshot being edited; after IDOK its name is the edited one.
  CWindowSnapshot m_snapshot;
  CString m_strName;

  // The address a page added here starts with.
  static const char kNewPageURL[];

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnAdd();
  afx_msg void OnEdit();
  afx_msg void OnDelete();
  afx_msg void OnUp();
  afx_msg void OnDown();
  DECLARE_MESSAGE_MAP()

 private:
  // The selected line when it names a page, else -1.
  int SelectedPage() const;
  void SetLine(int nIndex, const CString& strURL);

  CListBox m_wndPages;
};
