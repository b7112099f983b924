#pragma once
// The options dialog's pages for the explorer panels, favorites, windows,
// tabs, start and exit. Each page holds one member per option, named as its
// setting; the Options command fills them before the dialog runs and reads
// them back after OK. Two buttons reach past the page: the favorites file
// chooser keeps the chosen folder in the settings at once, and the tab page
// looks at the stored XP look before it warns about tab colours.
#include <afxwin.h>
#include <bcgcolorbutton.h>

#include "options/SAPrefsSubDlg.h"

// Posted by the tab page to itself when a colour button is clicked, so the
// warning shows after the palette has opened.
#define WM_TAB_COLOR_WARNING (WM_APP + 444)

class CQVExplorerFavoritesDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVExplorerFavoritesDlg)

 public:
  CQVExplorerFavoritesDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_DblClkOpenAllItem = 0;
  int m_EditDragAndDrop = 0;
  int m_FavoriteFocusPage = 0;
  int m_SingleExpand = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CQVExplorerSnapshotDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVExplorerSnapshotDlg)

 public:
  CQVExplorerSnapshotDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_CloseBeforeOpenSnapshot = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CQVExplorerWindowListDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVExplorerWindowListDlg)

 public:
  CQVExplorerWindowListDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_WindowParentMode = 0;
  int m_WindowListFocusPage = 0;
  int m_WindowListSingleExpand = 0;
  int m_WindowListLButtonDblClk = -1;
  int m_WindowListMButtonDown = -1;
  int m_WindowListRButtonDown = -1;
  int m_WindowCollapaseNonActive = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSingleExpand();
  DECLARE_MESSAGE_MAP()
};

class CQVExplorerClosedURLDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVExplorerClosedURLDlg)

 public:
  CQVExplorerClosedURLDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_MaxClosedURL = 0;
  int m_RemoveOpenClosedURL = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  CSpinButtonCtrl m_spin;
};

class CQVFavoriteDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVFavoriteDlg)

 public:
  CQVFavoriteDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_FavoriteAlwaysTop = 0;
  int m_FavoriteAutoSave = 0;
  int m_FavoriteNewWindow = 0;
  int m_SetFavoriteLength = 0;
  int m_SortFavorite = 0;
  int m_SortType = -1;
  CString m_FavoriteFile;
  int m_FavoriteLength = 0;
  int m_SortPreferred = -1;
  int m_SetCopyedFolder = 0;
  int m_OpenThisFolder = 0;
  int m_FixedFolderSort = 0;
  int m_CloseBeforeOpenFolder = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnSortPreferredChanged();
  afx_msg void OnSetCopyedFolder();
  afx_msg void OnDefaultFile();
  afx_msg void OnBrowseFile();
  void EnableFolderOptions();
  // The file name field takes the name, the other fields keep what they show.
  void SetFavoriteFile(LPCTSTR lpszFile);
  CSpinButtonCtrl m_spin;
  DECLARE_MESSAGE_MAP()
};

class CQVWindowDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVWindowDlg)

 public:
  CQVWindowDlg();
  DECLARE_OPTION_PAGE_KEYS()

  // The three-state boxes: 0 no, 1 yes, 2 as m_ActiveNewWindow.
  int m_ActiveBlankWindow = 0;
  int m_ActiveNewWindow = 0;
  int m_BlankNewWindow = 0;
  int m_DoNotNewWindowLocked = 0;
  int m_TabCount = 0;
  int m_SetTabCount = 0;
  int m_ActiveTabClosed = -1;
  int m_NewTabPosition = -1;
  int m_ActiveClosedURL = 0;
  int m_ActiveFavorites = 0;
  int m_ActiveLinksBar = 0;
  int m_ActiveAddressBar = 0;
  int m_ActiveSearchBar = 0;
  int m_ActiveDDE = 0;
  int m_ActiveParameter = 0;
  int m_ActiveTarnwick = 0;
  int m_DoNotCloseNavigateLocked = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  CSpinButtonCtrl m_spin;
};

class CQVTabDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVTabDlg)

 public:
  CQVTabDlg();
  DECLARE_OPTION_PAGE_KEYS()
  // Takes the four colours from their buttons, then ends as every page.
  void OnOK() override;

  int m_HideSingleTab = 0;
  int m_LimitTabWidth = 0;
  int m_ShowTabIcon = 0;
  int m_TabBottom = 0;
  int m_TabWheel = 0;
  int m_TabLeftDoubleClick = -1;
  int m_TabRightClick = -1;
  int m_TabWheelClick = -1;
  int m_TabWidth = 0;
  int m_ScrollTab = 0;
  // The colours as COLORREF; -1 is the automatic entry.
  int m_ActiveTabColor = -1;
  int m_ActiveTabString = -1;
  int m_DeactiveTabColor = -1;
  int m_DeactiveTabString = -1;
  // Whether the XP look's warning has shown in this run of the dialog.
  BOOL m_bWarned = FALSE;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnLimitTabWidth();
  afx_msg void OnColorClicked();
  afx_msg LRESULT OnTabColorWarning(WPARAM wParam, LPARAM lParam);
  CSpinButtonCtrl m_spin;
  CBCGColorButton m_btnActiveTabColor;
  CBCGColorButton m_btnActiveTabString;
  CBCGColorButton m_btnDeactiveTabColor;
  CBCGColorButton m_btnDeactiveTabString;
  DECLARE_MESSAGE_MAP()
};

class CQVDetachDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVDetachDlg)

 public:
  CQVDetachDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_DetachTab = 0;
  CString m_DetachTabApp;
  CString m_DetachTabAppWithShift;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnBrowseApp();
  afx_msg void OnBrowseAppWithShift();
  void BrowseInto(CString& strField);
  DECLARE_MESSAGE_MAP()
};

class CQVBootDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVBootDlg)

 public:
  CQVBootDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_IgnoreParameterGived = 0;
  int m_RestoreLog = 0;
  int m_IgnoreBootByControlKey = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CQVTerminateDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVTerminateDlg)

 public:
  CQVTerminateDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_TerminateAddressBar = 0;
  int m_TerminateClosedURL = 0;
  int m_TerminateCookie = 0;
  int m_TerminateInternetHistory = 0;
  int m_TerminateInternetTemporary = 0;
  int m_TerminateSearchBar = 0;
  int m_ShutdownPennwold = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
