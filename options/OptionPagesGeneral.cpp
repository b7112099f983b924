#include "options/OptionPagesGeneral.h"

#include "browser/QuillmarView.h"
#include "browser/TabHost.h"
#include "options/UserAgentFile.h"
#include "res/resource.h"

// --- General 1 ---------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVGenericDlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVGenericDlg, CSAPrefsSubDlg)
  ON_BN_CLICKED(1069, &CQVGenericDlg::OnUseCurrent)
  ON_BN_CLICKED(1070, &CQVGenericDlg::OnUseBlank)
  ON_CBN_EDITCHANGE(1058, &CQVGenericDlg::OnUserAgentEdited)
END_MESSAGE_MAP()

CQVGenericDlg::CQVGenericDlg() : CSAPrefsSubDlg(IDD_OPTIONS_GENERAL) {}

void CQVGenericDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1063, m_LinkTarget);
  DDX_Check(pDX, 1062, m_QueryDefaultBrowser);
  DDX_Check(pDX, 1060, m_bDefaultBrowser);
  DDX_Check(pDX, 1065, m_UseFlatScrollBar);
  DDX_Text(pDX, 1068, m_Homepage);
  DDX_Check(pDX, 1067, m_UserHomepage);
  DDX_Check(pDX, 1081, m_ShowURLOnly);
  DDX_Check(pDX, 1085, m_IgnoreTitleChange);
  // An agent of the list is selected only when it is the text itself, so
  // filling in the home page never swaps the user agent for one that merely
  // begins with it.
  DDX_CBStringExact(pDX, 1058, m_UserAgent);
  DDX_Check(pDX, 1064, m_ShowProxy);
  DDX_Check(pDX, 1205, m__StatusBarSingleToggle);
}

BOOL CQVGenericDlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  if (CWnd* pCombo = GetDlgItem(1058)) {
    const CStringArray& agents = GetUserAgentList();
    for (int i = 0; i < agents.GetSize(); ++i) pCombo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LPCTSTR(agents[i])));
  }
  UpdateData(TRUE);
  ShowUserAgentWarning();
  return TRUE;
}

void CQVGenericDlg::ShowUserAgentWarning() {
  if (CWnd* pText = GetDlgItem(1206)) pText->ShowWindow(m_UserAgent.IsEmpty() ? SW_HIDE : SW_SHOW);
}

void CQVGenericDlg::OnUseCurrent() {
  CQuillmarView* pView = GetActiveBrowserView();
  if (!pView) return;
  if (!UpdateData(TRUE)) return;
  m_Homepage = pView->GetLocationURL();
  UpdateData(FALSE);
}

void CQVGenericDlg::OnUseBlank() {
  if (!UpdateData(TRUE)) return;
  m_Homepage = "about:blank";
  UpdateData(FALSE);
}

void CQVGenericDlg::OnUserAgentEdited() {
  if (!UpdateData(TRUE)) return;
  ShowUserAgentWarning();
}

// --- General 2 ---------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVGeneric2Dlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVGeneric2Dlg, CSAPrefsSubDlg)
  ON_BN_CLICKED(1082, &CQVGeneric2Dlg::OnPageMenu)
END_MESSAGE_MAP()

CQVGeneric2Dlg::CQVGeneric2Dlg() : CSAPrefsSubDlg(IDD_OPTIONS_GENERAL2) {}

void CQVGeneric2Dlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1203, m_AcceptImageDrop);
  DDX_Check(pDX, 1066, m_AcceptPageDrop);
  DDX_Check(pDX, 1204, m_EnableExtendedMenuInTextArea);
  DDX_Check(pDX, 1082, m_ShowPageMenu);
  DDX_Check(pDX, 1205, m_EnableExtendedMenuInLink);
  DDX_Check(pDX, 1206, m_ClipboardIgnoreNewLine);
  DDX_Check(pDX, 1183, m_LargeToolBar);
}

void CQVGeneric2Dlg::EnableMenuOptions() {
  for (int nID : {1204, 1205}) EnableItem(nID, m_ShowPageMenu != 0);
}

BOOL CQVGeneric2Dlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  EnableMenuOptions();
  return TRUE;
}

void CQVGeneric2Dlg::OnPageMenu() {
  if (!UpdateData(TRUE)) return;
  if (m_ShowPageMenu) AfxMessageBox(IDS_EXTENDED_MENU_NOTE, MB_ICONWARNING);
  EnableMenuOptions();
}

// --- Appearance --------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVDesignDlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVDesignDlg, CSAPrefsSubDlg)
  ON_BN_CLICKED(1044, &CQVDesignDlg::OnOfficeXPStyle)
END_MESSAGE_MAP()

CQVDesignDlg::CQVDesignDlg() : CSAPrefsSubDlg(IDD_OPTIONS_DESIGN) {}

void CQVDesignDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1046, m__CompactMenu);
  DDX_Check(pDX, 1044, m__OfficeXPStyle);
  DDX_Check(pDX, 1045, m_bFrameClientArea);
  DDX_Check(pDX, 1047, m__OfficeXPGrip);
  DDX_Check(pDX, 1048, m__ShowMenuIcon);
  DDX_Check(pDX, 1049, m_VisualStudioDotNET);
}

BOOL CQVDesignDlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  EnableItem(1047, m__OfficeXPStyle != 0);
  return TRUE;
}

void CQVDesignDlg::OnOfficeXPStyle() {
  if (!UpdateData(TRUE)) return;
  EnableItem(1047, m__OfficeXPStyle != 0);
}

// --- Mouse Operation ---------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVMouseOperatorDlg, CSAPrefsSubDlg)

CQVMouseOperatorDlg::CQVMouseOperatorDlg() : CSAPrefsSubDlg(IDD_OPTIONS_MOUSE) {}

void CQVMouseOperatorDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_CBIndex(pDX, 1195, m_OperatorLButtonDblclk);
  DDX_CBIndex(pDX, 1198, m_OperatorMButtonDown);
  DDX_CBIndex(pDX, 1196, m_OperatorRButtonDblclk);
  DDX_CBIndex(pDX, 1197, m_OperatorRightLeftClick);
  DDX_Check(pDX, 1044, m_EnableDblclkScroll);
  DDX_Check(pDX, 1045, m_EnableRightWheel);
  DDX_Check(pDX, 1046, m_DblclkScrollPageUpDown);
  DDX_Check(pDX, 1047, m_DblclkScrollTopBottom);
  DDX_Text(pDX, 1050, m_DblclkScrollRange);
  DDV_MinMaxInt(pDX, m_DblclkScrollRange, 1, 1024);
}

BOOL CQVMouseOperatorDlg::OnInitDialog() {
  for (int nID : {1195, 1198, 1196, 1197})
    if (CWnd* pCombo = GetDlgItem(nID))
      for (int i = 0; i < m_clickActionNames.GetSize(); ++i)
        pCombo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LPCTSTR(m_clickActionNames[i])));
  SetUpSpin(m_spin, 1057, 1, 1024);
  // The combos hold their items now: the framework's exchange selects them.
  return CSAPrefsSubDlg::OnInitDialog();
}

// --- Address Bar -------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVAddressBarDlg, CSAPrefsSubDlg)

CQVAddressBarDlg::CQVAddressBarDlg() : CSAPrefsSubDlg(IDD_OPTIONS_ADDRESS_BAR) {}

void CQVAddressBarDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1145, m_UseAutoComplete);
  DDX_Check(pDX, 1146, m_UseFileDialogAutoComplete);
  DDX_Text(pDX, 1144, m_AddressBarHistoryCount);
  DDX_Check(pDX, 1177, m_AddressBarNewWindow);
  DDX_Check(pDX, 1147, m_ExAddressMenu);
  DDX_Check(pDX, 1044, m_OpenComboSelected);
  DDX_Check(pDX, 1045, m_bWheel);
  DDX_Check(pDX, 1046, m_EnableJWord);
}

BOOL CQVAddressBarDlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  SetUpSpin(m_spin, 1057, 0, 256);
  m_spin.SetPos32(m_AddressBarHistoryCount);
  // The spin keeps its position inside its range; the edit shows the value.
  ::SetDlgItemInt(m_hWnd, 1144, static_cast<UINT>(m_AddressBarHistoryCount), TRUE);
  return TRUE;
}

// --- Search Bar --------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVSearchBarDlg, CSAPrefsSubDlg)

CQVSearchBarDlg::CQVSearchBarDlg() : CSAPrefsSubDlg(IDD_OPTIONS_SEARCH_BAR) {}

void CQVSearchBarDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Text(pDX, 1112, m_SearchBarHistoryCount);
  DDX_Check(pDX, 1044, m_SearchBarNewWindow);
  DDX_Text(pDX, 1053, m_HilightStyle);
  DDX_Check(pDX, 1046, m_RememberSearchEngine);
  DDX_Check(pDX, 1045, m_EnableSearchEngineShortcut);
  DDX_Check(pDX, 1047, m_OpenKeywordSelected);
  DDX_Check(pDX, 1048, m_OpenSearchEngineSelected);
  DDX_Check(pDX, 1050, m__ParseSearchEngineRequest);
  DDX_Check(pDX, 1049, m_ShowSearchEngineIcon);
}

BOOL CQVSearchBarDlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  SetUpSpin(m_spin, 1115, 0, 256);
  m_spin.SetPos32(m_SearchBarHistoryCount);
  ::SetDlgItemInt(m_hWnd, 1112, static_cast<UINT>(m_SearchBarHistoryCount), TRUE);
  return TRUE;
}

// --- Link Bar ----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVLinkBarDlg, CSAPrefsSubDlg)

CQVLinkBarDlg::CQVLinkBarDlg() : CSAPrefsSubDlg(IDD_OPTIONS_LINK_BAR) {}

void CQVLinkBarDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1147, m_ShowLinkBarIcon);
  DDX_Check(pDX, 1176, m_LinksBarNewWindow);
}

// --- Explorer Bar ------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVExplorerBarDlg, CSAPrefsSubDlg)

CQVExplorerBarDlg::CQVExplorerBarDlg() : CSAPrefsSubDlg(IDD_OPTIONS_EXPLORER_BAR) {}

void CQVExplorerBarDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1048, m_ExplorerBarBottomTab);
  DDX_Check(pDX, 1046, m_ExplorerBarShowCaption);
  DDX_Check(pDX, 1047, m_ExplorerBarAutoShow);
  DDX_Check(pDX, 1049, m_ExplorerBarShowPlusMark);
  DDX_Check(pDX, 1050, m_ExplorerBarFullRowSelect);
  DDX_Text(pDX, 1054, m__ExplorerBarAutoVisibleBottom);
  DDV_MinMaxInt(pDX, m__ExplorerBarAutoVisibleBottom, 1, 300);
  DDX_Text(pDX, 1051, m__ExplorerBarAutoVisibleLeft);
  DDV_MinMaxInt(pDX, m__ExplorerBarAutoVisibleLeft, 1, 300);
  DDX_Text(pDX, 1052, m__ExplorerBarAutoVisibleTop);
  DDV_MinMaxInt(pDX, m__ExplorerBarAutoVisibleTop, 1, 300);
  DDX_Text(pDX, 1053, m__ExplorerBarAutoVisibleRight);
  DDV_MinMaxInt(pDX, m__ExplorerBarAutoVisibleRight, 1, 300);
  DDX_Text(pDX, 1055, m__ExplorerBarAutoVisibleTime);
  DDV_MinMaxInt(pDX, m__ExplorerBarAutoVisibleTime, 50, 10000);
}
