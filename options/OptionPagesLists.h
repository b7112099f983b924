#pragma once
// The options dialog's pages that edit lists: the start-up URLs, the page
// title filter, the URL filter (lists of strings), the search engines and
// the security groups (lists of records, the fields of the selected record
// below the list). Each list is the kit's edit-list box on control 1119.
// The pages work on copies the Options command hands in and takes back
// after OK; they never reach the settings or the main frame.
#include <afxwin.h>

#include <vector>

#include <bcgeditlistbox.h>

#include "browser/SearchEngine.h"
#include "browser/SecurityGroup.h"
#include "options/SAPrefsSubDlg.h"

// The base of the three pages of plain strings: the list shows the strings
// in order and OK takes back every item's text in list order, as typed.
class CQVStringListDlg : public CSAPrefsSubDlg {
  DECLARE_DYNAMIC(CQVStringListDlg)

 public:
  CEditListBox m_wndList;

 protected:
  explicit CQVStringListDlg(UINT nID) : CSAPrefsSubDlg(nID) {}
  // The page's strings.
  virtual std::vector<CString>& Strings() = 0;
  BOOL OnInitDialog() override;
  void OnOK() override;
};

class CQVStartupURLDlg : public CQVStringListDlg {
  DECLARE_DYNCREATE(CQVStartupURLDlg)

 public:
  CQVStartupURLDlg();
  DECLARE_OPTION_PAGE_KEYS()

  std::vector<CString> m_StartupURLList;
  int m_StartupURL = 0;

 protected:
  std::vector<CString>& Strings() override { return m_StartupURLList; }
  void DoDataExchange(CDataExchange* pDX) override;
};

class CQVIgnoreTitleDlg : public CQVStringListDlg {
  DECLARE_DYNCREATE(CQVIgnoreTitleDlg)

 public:
  CQVIgnoreTitleDlg();
  DECLARE_OPTION_PAGE_KEYS()

  std::vector<CString> m_IgnoreTitleList;
  int m_IgnoredTitle = 0;

 protected:
  std::vector<CString>& Strings() override { return m_IgnoreTitleList; }
  void DoDataExchange(CDataExchange* pDX) override;
};

class CQVIgnoreURLDlg : public CQVStringListDlg {
  DECLARE_DYNCREATE(CQVIgnoreURLDlg)

 public:
  CQVIgnoreURLDlg();
  DECLARE_OPTION_PAGE_KEYS()

  std::vector<CString> m_IgnoreURLList;
  int m_IgnoredURL = 0;
  int m_IgnoredURLCloseAdded = 0;
  int m_IgnoredURLNewWindow = 0;

 protected:
  std::vector<CString>& Strings() override { return m_IgnoreURLList; }
  void DoDataExchange(CDataExchange* pDX) override;
};

// --- Search Engine -------------------------------------------------------------------

class CQVSearchEngineDlg;

class CSearchEngineListBox : public CEditListBox {
 public:
  CQVSearchEngineDlg* m_pDlg = nullptr;

 protected:
  void OnAfterAddItem(int iItem) override;
  void OnAfterRenameItem(int iItem) override;
  BOOL OnBeforeRemoveItem(int iItem) override;
  void OnAfterMoveItemUp(int iItem) override;
  void OnAfterMoveItemDown(int iItem) override;
  void OnSelectionChanged() override;
};

class CQVSearchEngineDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVSearchEngineDlg)

 public:
  CQVSearchEngineDlg();
  DECLARE_OPTION_PAGE_KEYS()

  CSearchEngineList m_searchEngines;
  // The record the fields show: an index into m_searchEngines (-1 none),
  // since adding a record may move the vector's storage.
  int m_nCurrent = -1;
  CSearchEngineListBox m_wndList;
  CString m_strPrefix;
  CString m_strSuffix;
  int m_nLock = 0;
  int m_nEncoding = -1;
  int m_nShortcut = -1;

  // Enables the fields by the selection and the prefix.
  void UpdateControls();

  // The list box's hooks, keeping the records in the list's order.
  void OnListAfterAdd(int iItem);
  void OnListAfterRename(int iItem);
  void OnListBeforeRemove(int iItem);
  void OnListSwap(int iItem, int iOther);
  void OnListSelectionChanged();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnFieldChanged();
  DECLARE_MESSAGE_MAP()
};

// --- Security Group ------------------------------------------------------------------

class CQVSecurityGroupDlg;

class CSecurityGroupListBox : public CEditListBox {
 public:
  CQVSecurityGroupDlg* m_pDlg = nullptr;

 protected:
  void OnAfterAddItem(int iItem) override;
  void OnAfterRenameItem(int iItem) override;
  BOOL OnBeforeRemoveItem(int iItem) override;
  void OnAfterMoveItemUp(int iItem) override;
  void OnAfterMoveItemDown(int iItem) override;
  void OnSelectionChanged() override;
};

class CQVSecurityGroupDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVSecurityGroupDlg)

 public:
  CQVSecurityGroupDlg();
  DECLARE_OPTION_PAGE_KEYS()

  CSecurityGroupList m_securityGroups;
  // The record the boxes show, an index into m_securityGroups (-1 none).
  int m_nCurrent = -1;
  CSecurityGroupListBox m_wndList;
  int m_JavaScript = 0;
  int m_Java = 0;
  int m_RunActiveX = 0;
  int m_DownloadActiveX = 0;
  int m_Picture = 0;
  int m_Sound = 0;
  int m_Video = 0;

  void OnListAfterAdd(int iItem);
  void OnListAfterRename(int iItem);
  void OnListBeforeRemove(int iItem);
  void OnListSwap(int iItem, int iOther);
  void OnListSelectionChanged();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnCheckChanged();
  // The seven boxes are enabled while a row is selected.
  void EnableChecks();
  DECLARE_MESSAGE_MAP()
};
