#pragma once
// The dialogs that edit one favorite: Favorite Options (268) for a
// bookmark, Folder Options (202) for a folder, New folder (218) for a name.
// The caller fills the members, runs DoModal and reads them after IDOK.
//
// The nine individual settings are the same in both option dialogs: eight
// check boxes and the refresh list ("Never" ... "5 mins", index 0-5 as the
// record's seconds 0, 15, 30, 60, 120, 300). They are enabled only while the
// individual-settings box is checked, but keep their values either way.
#include <afxwin.h>

#include <deque>

#include <afxcmn_tree.h>

#include "favorites/FavoriteNode.h"
#include "favorites/SecurityRecord.h"

class CFavoritesTree;

// The nine settings controls of a dialog and the values behind them.
struct CFavoriteSettingsValues {
  int nJavaScript = 0;
  int nJava = 0;
  int nRunActiveX = 0;
  int nDownloadActiveX = 0;
  int nPicture = 0;
  int nSound = 0;
  int nVideo = 0;
  int nNavigationLock = 0;
  int nRefresh = -1;  // index of the refresh list, -1: none chosen

  void FromRecord(const SecurityRecord& record);
  void ToRecord(SecurityRecord& record) const;
  void Exchange(CDataExchange* pDX);
  static void FillRefreshList(CWnd* pDialog);
  static void Enable(CWnd* pDialog, BOOL bEnable);
};

class CFavoriteOptionsDlg : public CDialog {
 public:
  explicit CFavoriteOptionsDlg(CWnd* pParent = nullptr);

  // From and to a bookmark: name, URL, comment, visits, the switch and
  // the settings.
  void FromItem(const CFavoriteItem& item);
  void ToItem(CFavoriteItem& item) const;

  CString m_strName;
  CString m_strURL;
  CString m_strComment;
  int m_nVisitCount = 0;
  int m_bIndividual = 0;
  CFavoriteSettingsValues m_settings;
  // What the "..." button's open-location dialog offers: the address
  // history (newest first; NULL: none) and the system's auto-completion.
  const std::deque<CString>* m_pURLHistory = nullptr;
  BOOL m_bAutoComplete = FALSE;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnIndividual();
  afx_msg void OnReset();
  afx_msg void OnBrowse();
  DECLARE_MESSAGE_MAP()
};

class CFolderOptionsDlg : public CDialog {
 public:
  explicit CFolderOptionsDlg(CWnd* pParent = nullptr);

  void FromFolder(const CFavoriteFolder& folder);
  void ToFolder(CFavoriteFolder& folder) const;

  CString m_strName;
  CString m_strComment;
  int m_nIcon = -1;  // 0 Default, 1-8 the colours
  int m_bIndividual = 0;
  CFavoriteSettingsValues m_settings;
  // A root: its name and icon cannot change.
  BOOL m_bRoot = FALSE;
  // The favorites images for the icon list (item i shows image i + 4).
  CImageList* m_pImages = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnIndividual();
  DECLARE_MESSAGE_MAP()
};

class CNewFolderDlg : public CDialog {
 public:
  explicit CNewFolderDlg(CWnd* pParent = nullptr);
  CString m_strName;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// The folder tree of Add to Favorites and Add All: the favorites root and
// the links root with their folders (no bookmarks), the initial folder
// selected. OK needs a selected folder; New Folder... adds a folder at once,
// through the favorites panel, under the selected one.
class CFavoriteFolderChooser {
 public:
  CFavoritesTree* m_pPanel = nullptr;
  CFavoriteFolder* m_pInitial = nullptr;
  // The chosen folder after OK; NULL until chosen.
  CFavoriteFolder* m_pResult = nullptr;
  BOOL m_bSingleExpand = FALSE;

  void Open(CWnd* pDialog);
  void Close();
  // FALSE when no folder is selected.
  BOOL Choose();
  void NewFolder(CWnd* pDialog);

 private:
  HTREEITEM Insert(CFavoriteFolder* pFolder, int nImage, HTREEITEM hParent);
  CTreeCtrl m_tree;
};

class CAddFavoriteDlg : public CDialog {
 public:
  explicit CAddFavoriteDlg(CWnd* pParent = nullptr);

  CString m_strTitle;
  CString m_strURL;
  CString m_strComment;
  int m_bIndividual = 0;
  CFavoriteSettingsValues m_settings;
  CFavoriteFolderChooser m_folders;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnNewFolder();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

class CAddAllDlg : public CDialog {
 public:
  explicit CAddAllDlg(CWnd* pParent = nullptr);
  CFavoriteFolderChooser m_folders;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnNewFolder();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};
