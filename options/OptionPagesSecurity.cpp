#include "options/OptionPagesSecurity.h"

#include <afxdlgs.h>
#include <commctrl.h>

#include "core/SystemUtil.h"
#include "res/resource.h"

// --- Security ----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVSecurityDlg, CSAPrefsSubDlg)

CQVSecurityDlg::CQVSecurityDlg() : CSAPrefsSubDlg(IDD_OPTIONS_SECURITY) {}

void CQVSecurityDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1080, m_bAllowCookies);
  DDX_Check(pDX, 1078, m_DownloadActiveXEnabled);
  DDX_Check(pDX, 1055, m_IgnoreCache);
  DDX_Check(pDX, 1056, m_IgnoreDialog);
  DDX_Check(pDX, 1076, m_JavaEnabled);
  DDX_Check(pDX, 1075, m_JavaScriptEnabled);
  DDX_Check(pDX, 1079, m_PictureEnabled);
  DDX_Check(pDX, 1074, m_RefreshSettingChanged);
  DDX_Check(pDX, 1077, m_RunActiveXEnabled);
  DDX_Check(pDX, 1054, m_bAllowSessionCookies);
  DDX_Check(pDX, 1050, m_SoundEnabled);
  DDX_Check(pDX, 1051, m_VideoEnabled);
}

// --- Script ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVScriptDlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVScriptDlg, CSAPrefsSubDlg)
  ON_BN_CLICKED(1197, &CQVScriptDlg::OnEnableScript)
END_MESSAGE_MAP()

CQVScriptDlg::CQVScriptDlg() : CSAPrefsSubDlg(IDD_OPTIONS_SCRIPT) {}

void CQVScriptDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1197, m_EnableScript);
  DDX_Check(pDX, 1198, m_EnableOnLoadScript);
}

// The on-load box only means something while scripts may control the
// program; disabled, it keeps its value.
void CQVScriptDlg::EnableOnLoadScript() {
  EnableItem(1198, m_EnableScript != 0);
}

BOOL CQVScriptDlg::OnInitDialog() {
  CSAPrefsSubDlg::OnInitDialog();
  EnableOnLoadScript();
  return TRUE;
}

void CQVScriptDlg::OnEnableScript() {
  UpdateData(TRUE);
  // The Scripts menu and its registry entries are made at start-up.
  if (m_EnableScript) AfxMessageBox(IDS_SCRIPT_RESTART_NOTE, MB_ICONWARNING);
  EnableOnLoadScript();
}

// --- System Tray -------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVTaskTrayDlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVTaskTrayDlg, CSAPrefsSubDlg)
  ON_WM_PAINT()
  ON_NOTIFY(UDN_DELTAPOS, 1057, &CQVTaskTrayDlg::OnIconDeltaPos)
END_MESSAGE_MAP()

void CQVTaskTrayDlg::GetIconIds(UINT (&ids)[kIconCount]) {
  ids[0] = IsWindowsXP() ? IDI_TRAY_ICON0 : IDI_TRAY_ICON0_CLASSIC;
  ids[1] = IDI_TRAY_ICON1;
  ids[2] = IDI_TRAY_ICON2;
  ids[3] = IDI_TRAY_ICON3;
  ids[4] = IDI_TRAY_ICON4;
}

CQVTaskTrayDlg::CQVTaskTrayDlg() : CSAPrefsSubDlg(IDD_OPTIONS_TASK_TRAY) {
  UINT ids[kIconCount];
  GetIconIds(ids);
  for (int i = 0; i < kIconCount; ++i)
    m_hIcons[i] = static_cast<HICON>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(ids[i]), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
}

CQVTaskTrayDlg::~CQVTaskTrayDlg() {
  for (HICON& hIcon : m_hIcons)
    if (hIcon) {
      ::DestroyIcon(hIcon);
      hIcon = nullptr;
    }
}

void CQVTaskTrayDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1045, m_ActiveTaskTray);
  DDX_Check(pDX, 1044, m_UseTaskTray);
}

void CQVTaskTrayDlg::OnPaint() {
  Default();
  CWnd* pSpin = GetDlgItem(1057);
  if (!pSpin) return;
  // A stored choice out of range shows the nearest icon; the choice itself
  // stays as it was until the spin moves it.
  const int nIcon = m_TrayIcon < 0 ? 0 : (m_TrayIcon >= kIconCount ? kIconCount - 1 : m_TrayIcon);
  if (!m_hIcons[nIcon]) return;
  CRect rcSpin;
  pSpin->GetWindowRect(&rcSpin);
  ScreenToClient(&rcSpin);
  CClientDC dc(this);
  ::DrawState(dc.m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(m_hIcons[nIcon]), 0, rcSpin.left - 20,
              rcSpin.top + (rcSpin.Height() - 16) / 2, 16, 16, DST_ICON | DSS_NORMAL);
}

void CQVTaskTrayDlg::OnIconDeltaPos(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
  const int nOld = m_TrayIcon;
  if (pUpDown->iDelta < 0 && m_TrayIcon > 0)
    --m_TrayIcon;
  else if (pUpDown->iDelta > 0 && m_TrayIcon < kIconCount - 1)
    ++m_TrayIcon;
  if (m_TrayIcon != nOld) {
    Invalidate();
    UpdateWindow();
  }
  *pResult = 0;
}

// --- E-mail ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVMailerDlg, CSAPrefsSubDlg)

BEGIN_MESSAGE_MAP(CQVMailerDlg, CSAPrefsSubDlg)
  ON_BN_CLICKED(1051, &CQVMailerDlg::OnBrowse)
END_MESSAGE_MAP()

CQVMailerDlg::CQVMailerDlg() : CSAPrefsSubDlg(IDD_OPTIONS_MAILER) {}

void CQVMailerDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1094, m_DoNotMailerMailto);
  DDX_Check(pDX, 1095, m_UserMailer);
  DDX_Text(pDX, 1096, m_MailerPath);
  DDX_Text(pDX, 1097, m_MailerArgument);
}

void CQVMailerDlg::OnBrowse() {
  CString strFilter;
  strFilter.LoadString(IDS_EXECUTABLE_FILE_FILTER);
  CFileDialog dlg(TRUE, "exe", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, strFilter, this);
  if (dlg.DoModal() != IDOK) return;
  // What was typed into the other fields stays.
  if (!UpdateData(TRUE)) return;
  m_MailerPath = dlg.GetPathName();
  UpdateData(FALSE);
}

// --- Confirm -----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQVAlertDlg, CSAPrefsSubDlg)

CQVAlertDlg::CQVAlertDlg() : CSAPrefsSubDlg(IDD_OPTIONS_ALERT) {}

void CQVAlertDlg::DoDataExchange(CDataExchange* pDX) {
  CSAPrefsSubDlg::DoDataExchange(pDX);
  DDX_Check(pDX, 1082, m_AlertQuit);
  DDX_Check(pDX, 1084, m_AlertCloseAllWindow);
  DDX_Check(pDX, 1083, m_AlertCloseRightWindow);
  DDX_Check(pDX, 1074, m_AlertCloseNotActiveWindow);
  DDX_Check(pDX, 1044, m_AlertRemoveFavorite);
  DDX_Check(pDX, 1045, m_AlertOpenSelectedLink);
  DDX_Check(pDX, 1085, m_AlertCloseLeftWindow);
  DDX_Check(pDX, 1075, m_AlertCloseRead);
  DDX_Check(pDX, 1046, m_bAlertQuitDownloading);
}
