#pragma once
// The options dialog's pages for the general settings, the look and the
// bars. Each page holds one member per option, named as its setting; the
// Options command fills them before the dialog runs and reads them back
// after OK. A page only moves values between its members and its controls,
// keeps some controls enabled as others say, and fills fields from a few
// buttons; it never writes the settings.
#include <afxwin.h>

#include "options/SAPrefsSubDlg.h"

class CQVGenericDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVGenericDlg)

 public:
  CQVGenericDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_LinkTarget = 0;
  int m_QueryDefaultBrowser = 0;
  // Whether the program is the default browser: asked and applied by the
  // Options command, not a setting.
  int m_bDefaultBrowser = 0;
  int m_UseFlatScrollBar = 0;
  CString m_Homepage;
  int m_UserHomepage = 0;
  int m_ShowURLOnly = 0;
  int m_IgnoreTitleChange = 0;
  CString m_UserAgent;
  int m_ShowProxy = 0;
  int m__StatusBarSingleToggle = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnUseCurrent();
  afx_msg void OnUseBlank();
  afx_msg void OnUserAgentEdited();
  void ShowUserAgentWarning();
  DECLARE_MESSAGE_MAP()
};

class CQVGeneric2Dlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVGeneric2Dlg)

 public:
  CQVGeneric2Dlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_AcceptImageDrop = 0;
  int m_AcceptPageDrop = 0;
  int m_EnableExtendedMenuInTextArea = 0;
  int m_ShowPageMenu = 0;
  int m_EnableExtendedMenuInLink = 0;
  int m_ClipboardIgnoreNewLine = 0;
  int m_LargeToolBar = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnPageMenu();
  void EnableMenuOptions();
  DECLARE_MESSAGE_MAP()
};

class CQVDesignDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVDesignDlg)

 public:
  CQVDesignDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m__CompactMenu = 0;
  int m__OfficeXPStyle = 0;
  // The "Frame client area" box: set when HideAroundLine is 0.
  int m_bFrameClientArea = 0;
  int m__OfficeXPGrip = 0;
  int m__ShowMenuIcon = 0;
  int m_VisualStudioDotNET = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnOfficeXPStyle();
  DECLARE_MESSAGE_MAP()
};

class CQVMouseOperatorDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVMouseOperatorDlg)

 public:
  CQVMouseOperatorDlg();
  DECLARE_OPTION_PAGE_KEYS()
  void OnOK() override { CSAPrefsSubDlg::OnOK(); }

  // The names of the click actions the four combos offer, in order;
  // handed in by the Options command.
  CStringArray m_clickActionNames;
  int m_OperatorLButtonDblclk = -1;
  int m_OperatorMButtonDown = -1;
  int m_OperatorRButtonDblclk = -1;
  int m_OperatorRightLeftClick = -1;
  int m_EnableDblclkScroll = 0;
  int m_EnableRightWheel = 0;
  int m_DblclkScrollPageUpDown = 0;
  int m_DblclkScrollTopBottom = 0;
  int m_DblclkScrollRange = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  CSpinButtonCtrl m_spin;
};

class CQVAddressBarDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVAddressBarDlg)

 public:
  CQVAddressBarDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_UseAutoComplete = 0;
  int m_UseFileDialogAutoComplete = 0;
  int m_AddressBarHistoryCount = 0;
  int m_AddressBarNewWindow = 0;
  int m_ExAddressMenu = 0;
  int m_OpenComboSelected = 0;
  // The wheel box: set when _IgnoreWheel is 0.
  int m_bWheel = 0;
  int m_EnableJWord = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  CSpinButtonCtrl m_spin;
};

class CQVSearchBarDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVSearchBarDlg)

 public:
  CQVSearchBarDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_SearchBarHistoryCount = 0;
  int m_SearchBarNewWindow = 0;
  CString m_HilightStyle;
  int m_RememberSearchEngine = 0;
  int m_EnableSearchEngineShortcut = 0;
  int m_OpenKeywordSelected = 0;
  int m_OpenSearchEngineSelected = 0;
  int m__ParseSearchEngineRequest = 0;
  int m_ShowSearchEngineIcon = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  CSpinButtonCtrl m_spin;
};

class CQVLinkBarDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVLinkBarDlg)

 public:
  CQVLinkBarDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_ShowLinkBarIcon = 0;
  int m_LinksBarNewWindow = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CQVExplorerBarDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVExplorerBarDlg)

 public:
  CQVExplorerBarDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_ExplorerBarBottomTab = 0;
  int m_ExplorerBarShowCaption = 0;
  int m_ExplorerBarAutoShow = 0;
  int m_ExplorerBarShowPlusMark = 0;
  int m_ExplorerBarFullRowSelect = 0;
  int m__ExplorerBarAutoVisibleBottom = 0;
  int m__ExplorerBarAutoVisibleLeft = 0;
  int m__ExplorerBarAutoVisibleTop = 0;
  int m__ExplorerBarAutoVisibleRight = 0;
  int m__ExplorerBarAutoVisibleTime = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
