#include "options/OptionPagesWindow.h"

#include <afxdlgs.h>

#include "core/Paths.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "res/resource.h"

// --- Favorites panel ---------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVExplorerFavoritesDlg, CSAPrefsSubDlg)

CQVExplorerFavoritesDlg::CQVExplorerFavoritesDlg() : CSAPrefsSubDlg(IDD_OPTIONS_FAVORITES_PANEL) {}

void CQVExplorerFavoritesDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1163, m_DblClkOpenAllItem);
  DDX_Check(pDX, 1174, m_EditDragAndDrop);
  DDX_Check(pDX, 1045, m_FavoriteFocusPage);
  DDX_Check(pDX, 1171, m_SingleExpand);
}

// --- Window Snapshot ---------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVExplorerSnapshotDlg, CSAPrefsSubDlg)

CQVExplorerSnapshotDlg::CQVExplorerSnapshotDlg() : CSAPrefsSubDlg(IDD_OPTIONS_SNAPSHOT_PANEL) {}

void CQVExplorerSnapshotDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1044, m_CloseBeforeOpenSnapshot);
}

// --- Window List -------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVExplorerWindowListDlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVExplorerWindowListDlg, CSAPrefsSubDlg)
  ON_BN_CLICKED(1186, &CQVExplorerWindowListDlg::OnSingleExpand)
END_MESSAGE_MAP()

CQVExplorerWindowListDlg::CQVExplorerWindowListDlg() : CSAPrefsSubDlg(IDD_OPTIONS_WINDOW_LIST_PANEL) {}

void CQVExplorerWindowListDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1180, m_WindowParentMode);
  DDX_Check(pDX, 1187, m_WindowListFocusPage);
  DDX_Check(pDX, 1186, m_WindowListSingleExpand);
  DDX_CBIndex(pDX, 1195, m_WindowListLButtonDblClk);
  DDX_CBIndex(pDX, 1198, m_WindowListMButtonDown);
  DDX_CBIndex(pDX, 1209, m_WindowListRButtonDown);
  DDX_Check(pDX, 1211, m_WindowCollapaseNonActive);
}

BOOL CQVExplorerWindowListDlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  EnableItem(1195, m_WindowListSingleExpand != 0);
  return TRUE;
}

void CQVExplorerWindowListDlg::OnSingleExpand() {
  UpdateData(TRUE);
  EnableItem(1195, ::IsDlgButtonChecked(m_hWnd, 1186) != 0);
}

// --- Closed URL --------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVExplorerClosedURLDlg, CSAPrefsSubDlg)

CQVExplorerClosedURLDlg::CQVExplorerClosedURLDlg() : CSAPrefsSubDlg(IDD_OPTIONS_CLOSED_URL_PANEL) {}

void CQVExplorerClosedURLDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Text(pDX, 1181, m_MaxClosedURL);
  DDX_Check(pDX, 1044, m_RemoveOpenClosedURL);
}

BOOL CQVExplorerClosedURLDlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  // The spin works from its buddy's value; the field itself takes any number.
  SetUpSpin(m_spin, 1057, 0, 1024);
  return TRUE;
}

// --- Favorites General -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVFavoriteDlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVFavoriteDlg, CSAPrefsSubDlg)
  ON_CBN_SELCHANGE(1166, &CQVFavoriteDlg::OnSortPreferredChanged)
  ON_BN_CLICKED(1172, &CQVFavoriteDlg::OnSetCopyedFolder)
  ON_BN_CLICKED(1052, &CQVFavoriteDlg::OnDefaultFile)
  ON_BN_CLICKED(1118, &CQVFavoriteDlg::OnBrowseFile)
END_MESSAGE_MAP()

CQVFavoriteDlg::CQVFavoriteDlg() : CSAPrefsSubDlg(IDD_OPTIONS_FAVORITES_GENERAL) {}

void CQVFavoriteDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1047, m_FavoriteAlwaysTop);
  DDX_Check(pDX, 1162, m_FavoriteAutoSave);
  DDX_Check(pDX, 1044, m_FavoriteNewWindow);
  DDX_Check(pDX, 1046, m_SetFavoriteLength);
  DDX_Check(pDX, 1048, m_SortFavorite);
  DDX_CBIndex(pDX, 1058, m_SortType);
  DDX_Text(pDX, 1051, m_FavoriteFile);
  DDX_Text(pDX, 1050, m_FavoriteLength);
  DDV_MinMaxInt(pDX, m_FavoriteLength, 200, 9999);
  DDX_CBIndex(pDX, 1166, m_SortPreferred);
  DDX_Check(pDX, 1172, m_SetCopyedFolder);
  DDX_Check(pDX, 1173, m_OpenThisFolder);
  DDX_Check(pDX, 1045, m_FixedFolderSort);
  DDX_Check(pDX, 1174, m_CloseBeforeOpenFolder);
}

void CQVFavoriteDlg::EnableFolderOptions() {
  EnableItem(1045, m_SortPreferred != 0);
  EnableItem(1047, m_SetCopyedFolder == 0);
}

BOOL CQVFavoriteDlg::OnInitDialog() {
  SetUpSpin(m_spin, 1165, 200, 9999);
  m_spin.SetPos32(m_FavoriteLength);
  // The field shows the stored width as it is, and checking it at once puts
  // a width outside the range before the user with the framework's message.
  CSAPrefsSubDlg::OnInitDialog();
  UpdateData(TRUE);
  EnableFolderOptions();
  return TRUE;
}

void CQVFavoriteDlg::OnSortPreferredChanged() {
  UpdateData(TRUE);
  // The combo itself: a width field that fails its check stops the exchange
  // before the priority is taken.
  EnableItem(1045, ::SendDlgItemMessage(m_hWnd, 1166, CB_GETCURSEL, 0, 0) != 0);
}

void CQVFavoriteDlg::OnSetCopyedFolder() {
  UpdateData(TRUE);
  EnableItem(1047, ::IsDlgButtonChecked(m_hWnd, 1172) == 0);
}

void CQVFavoriteDlg::SetFavoriteFile(LPCTSTR lpszFile) {
  if (UpdateData(TRUE)) {
    m_FavoriteFile = lpszFile;
    UpdateData(FALSE);
  } else {
    // The exchange stopped at a field that failed its check: writing the
    // members back would undo what the user set in the controls after it.
    ::SetDlgItemText(m_hWnd, 1051, lpszFile);
  }
}

void CQVFavoriteDlg::OnDefaultFile() { SetFavoriteFile(_T("Favorite.qkm")); }

void CQVFavoriteDlg::OnBrowseFile() {
  CString strFilter = LoadStringResource(IDS_FAVORITES_FILE_FILTER);
  CFileDialog dlg(TRUE, _T("qkm"), nullptr, OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, strFilter, this);
  CString strFolder;
  if (g_pSettings) strFolder = g_pSettings->FavoriteDir;
  dlg.m_ofn.lpstrInitialDir = strFolder.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strFolder);
  if (dlg.DoModal() != IDOK) return;
  CString strPath = dlg.GetPathName();
  // The folder is remembered at once, whatever becomes of the dialog.
  if (g_pSettings) g_pSettings->FavoriteDir = GetDirectoryPart(strPath);
  SetFavoriteFile(strPath);
}

// --- Window ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVWindowDlg, CSAPrefsSubDlg)

CQVWindowDlg::CQVWindowDlg() : CSAPrefsSubDlg(IDD_OPTIONS_WINDOW) {}

void CQVWindowDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1087, m_ActiveBlankWindow);
  DDX_Check(pDX, 1088, m_ActiveNewWindow);
  DDX_Check(pDX, 1086, m_BlankNewWindow);
  DDX_Check(pDX, 1089, m_DoNotNewWindowLocked);
  DDX_Text(pDX, 1091, m_TabCount);
  DDV_MinMaxInt(pDX, m_TabCount, 1, 256);
  DDX_Check(pDX, 1090, m_SetTabCount);
  DDX_CBIndex(pDX, 1169, m_ActiveTabClosed);
  DDX_CBIndex(pDX, 1168, m_NewTabPosition);
  DDX_Check(pDX, 1095, m_ActiveClosedURL);
  DDX_Check(pDX, 1092, m_ActiveFavorites);
  DDX_Check(pDX, 1094, m_ActiveLinksBar);
  DDX_Check(pDX, 1096, m_ActiveAddressBar);
  DDX_Check(pDX, 1097, m_ActiveSearchBar);
  DDX_Check(pDX, 1098, m_ActiveDDE);
  DDX_Check(pDX, 1099, m_ActiveParameter);
  DDX_Check(pDX, 1044, m_ActiveTarnwick);
  DDX_Check(pDX, 1100, m_DoNotCloseNavigateLocked);
}

BOOL CQVWindowDlg::OnInitDialog() {
  SetUpSpin(m_spin, 1093, 1, 256);
  m_spin.SetPos32(m_TabCount);
  // The exchange after the spin: the field shows the stored count as it is.
  return CSAPrefsSubDlg::OnInitDialog();
}

// --- Tab ---------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVTabDlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVTabDlg, CSAPrefsSubDlg)
  ON_BN_CLICKED(1092, &CQVTabDlg::OnLimitTabWidth)
  ON_BN_CLICKED(1178, &CQVTabDlg::OnColorClicked)
  ON_BN_CLICKED(1052, &CQVTabDlg::OnColorClicked)
  ON_BN_CLICKED(1179, &CQVTabDlg::OnColorClicked)
  ON_BN_CLICKED(1054, &CQVTabDlg::OnColorClicked)
  ON_MESSAGE(WM_TAB_COLOR_WARNING, &CQVTabDlg::OnTabColorWarning)
END_MESSAGE_MAP()

CQVTabDlg::CQVTabDlg() : CSAPrefsSubDlg(IDD_OPTIONS_TAB) {}

void CQVTabDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Control(pDX, 1178, m_btnActiveTabColor);
  DDX_Control(pDX, 1052, m_btnActiveTabString);
  DDX_Control(pDX, 1179, m_btnDeactiveTabColor);
  DDX_Control(pDX, 1054, m_btnDeactiveTabString);
  DDX_Check(pDX, 1097, m_HideSingleTab);
  DDX_Check(pDX, 1092, m_LimitTabWidth);
  DDX_Check(pDX, 1053, m_ShowTabIcon);
  DDX_Check(pDX, 1164, m_TabBottom);
  DDX_Check(pDX, 1165, m_TabWheel);
  DDX_CBIndex(pDX, 1174, m_TabLeftDoubleClick);
  DDX_CBIndex(pDX, 1173, m_TabRightClick);
  DDX_CBIndex(pDX, 1170, m_TabWheelClick);
  DDX_Text(pDX, 1094, m_TabWidth);
  DDV_MinMaxInt(pDX, m_TabWidth, 30, 9999);
  DDX_Check(pDX, 1093, m_ScrollTab);
}

BOOL CQVTabDlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  SetUpSpin(m_spin, 1095, 30, 9999);
  const CString strAutomatic = LoadStringResource(IDS_COLOR_AUTOMATIC);
  const CString strOther = LoadStringResource(IDS_COLOR_OTHER);
  struct {
    CBCGColorButton& button;
    int nColor;
    int nSysColor;
  } buttons[] = {
      {m_btnActiveTabColor, m_ActiveTabColor, COLOR_BTNFACE},
      {m_btnActiveTabString, m_ActiveTabString, COLOR_BTNTEXT},
      {m_btnDeactiveTabColor, m_DeactiveTabColor, COLOR_BTNFACE},
      {m_btnDeactiveTabString, m_DeactiveTabString, COLOR_BTNTEXT},
  };
  for (auto& b : buttons) {
    b.button.EnableAutomaticButton(strAutomatic, ::GetSysColor(b.nSysColor));
    b.button.EnableOtherButton(strOther);
    b.button.SetColor(static_cast<COLORREF>(b.nColor));
    b.button.SetColumnsNumber(10);
  }
  return TRUE;
}

void CQVTabDlg::OnOK() {
  m_ActiveTabColor = static_cast<int>(m_btnActiveTabColor.GetColor());
  m_ActiveTabString = static_cast<int>(m_btnActiveTabString.GetColor());
  m_DeactiveTabColor = static_cast<int>(m_btnDeactiveTabColor.GetColor());
  m_DeactiveTabString = static_cast<int>(m_btnDeactiveTabString.GetColor());
  CSAPrefsSubDlg::OnOK();
}

void CQVTabDlg::OnLimitTabWidth() { UpdateData(TRUE); }

void CQVTabDlg::OnColorClicked() {
  if (!m_bWarned) PostMessage(WM_TAB_COLOR_WARNING, 0, 0);
}

LRESULT CQVTabDlg::OnTabColorWarning(WPARAM, LPARAM) {
  // Clicks made before the first warning was shown post more than one.
  if (m_bWarned) return 0;
  if (g_pSettings && g_pSettings->_OfficeXPStyle) {
    m_bWarned = TRUE;
    AfxMessageBox(IDS_TAB_COLOR_XP_WARNING, MB_ICONWARNING);
  }
  return 0;
}

// --- Detach ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVDetachDlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVDetachDlg, CSAPrefsSubDlg)
  ON_BN_CLICKED(1202, &CQVDetachDlg::OnBrowseApp)
  ON_BN_CLICKED(1203, &CQVDetachDlg::OnBrowseAppWithShift)
END_MESSAGE_MAP()

CQVDetachDlg::CQVDetachDlg() : CSAPrefsSubDlg(IDD_OPTIONS_DETACH) {}

void CQVDetachDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1201, m_DetachTab);
  DDX_Text(pDX, 1050, m_DetachTabApp);
  DDX_Text(pDX, 1051, m_DetachTabAppWithShift);
}

void CQVDetachDlg::BrowseInto(CString& strField) {
  CString strFilter = LoadStringResource(IDS_EXECUTABLE_FILE_FILTER);
  CFileDialog dlg(TRUE, _T("exe"), nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, strFilter,
                  this);
  if (dlg.DoModal() != IDOK) return;
  UpdateData(TRUE);
  strField = dlg.GetPathName();
  UpdateData(FALSE);
}

void CQVDetachDlg::OnBrowseApp() { BrowseInto(m_DetachTabApp); }

void CQVDetachDlg::OnBrowseAppWithShift() { BrowseInto(m_DetachTabAppWithShift); }

// --- Start -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVBootDlg, CSAPrefsSubDlg)

CQVBootDlg::CQVBootDlg() : CSAPrefsSubDlg(IDD_OPTIONS_START) {}

void CQVBootDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1072, m_IgnoreParameterGived);
  DDX_Check(pDX, 1071, m_RestoreLog);
  DDX_Check(pDX, 1205, m_IgnoreBootByControlKey);
}

// --- Exit --------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVTerminateDlg, CSAPrefsSubDlg)

CQVTerminateDlg::CQVTerminateDlg() : CSAPrefsSubDlg(IDD_OPTIONS_EXIT) {}

void CQVTerminateDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1044, m_TerminateAddressBar);
  DDX_Check(pDX, 1046, m_TerminateClosedURL);
  DDX_Check(pDX, 1050, m_TerminateCookie);
  DDX_Check(pDX, 1048, m_TerminateInternetHistory);
  DDX_Check(pDX, 1047, m_TerminateInternetTemporary);
  DDX_Check(pDX, 1045, m_TerminateSearchBar);
  DDX_Check(pDX, 1196, m_ShutdownPennwold);
}
