#pragma once
// The options dialog's pages for the browsing switches, the scripts, the
// system tray, the mail client and the confirmations. Each page holds one
// member per option, named as its setting; the Options command fills them
// before the dialog runs and reads them back after OK. A page never writes
// the settings.
#include <afxwin.h>

#include "options/SAPrefsSubDlg.h"

class CQVSecurityDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVSecurityDlg)

 public:
  CQVSecurityDlg();
  DECLARE_OPTION_PAGE_KEYS()

  // Whether the Internet zone allows cookies and session cookies: asked and
  // applied by the Options command, not settings.
  int m_bAllowCookies = 0;
  int m_DownloadActiveXEnabled = 0;
  int m_IgnoreCache = 0;
  int m_IgnoreDialog = 0;
  int m_JavaEnabled = 0;
  int m_JavaScriptEnabled = 0;
  int m_PictureEnabled = 0;
  int m_RefreshSettingChanged = 0;
  int m_RunActiveXEnabled = 0;
  int m_bAllowSessionCookies = 0;
  int m_SoundEnabled = 0;
  int m_VideoEnabled = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CQVScriptDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVScriptDlg)

 public:
  CQVScriptDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_EnableScript = 0;
  int m_EnableOnLoadScript = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnEnableScript();
  void EnableOnLoadScript();
  DECLARE_MESSAGE_MAP()
};

class CQVTaskTrayDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVTaskTrayDlg)

 public:
  // The tray icons the page offers, in the order of the choice.
  static constexpr int kIconCount = 5;
  static void GetIconIds(UINT (&ids)[kIconCount]);

  CQVTaskTrayDlg();
  ~CQVTaskTrayDlg() override;
  DECLARE_OPTION_PAGE_KEYS()

  // The tray icon choice: moved by the spin, shown left of it; filled and
  // read by the Options command, never exchanged with a control.
  int m_TrayIcon = 0;
  int m_ActiveTaskTray = 0;
  int m_UseTaskTray = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnPaint();
  afx_msg void OnIconDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  HICON m_hIcons[kIconCount] = {};
};

class CQVMailerDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVMailerDlg)

 public:
  CQVMailerDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_DoNotMailerMailto = 0;
  int m_UserMailer = 0;
  CString m_MailerPath;
  CString m_MailerArgument;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnBrowse();
  DECLARE_MESSAGE_MAP()
};

class CQVAlertDlg : public CSAPrefsSubDlg {
  DECLARE_DYNCREATE(CQVAlertDlg)

 public:
  CQVAlertDlg();
  DECLARE_OPTION_PAGE_KEYS()

  int m_AlertQuit = 0;
  int m_AlertCloseAllWindow = 0;
  int m_AlertCloseRightWindow = 0;
  int m_AlertCloseNotActiveWindow = 0;
  int m_AlertRemoveFavorite = 0;
  int m_AlertOpenSelectedLink = 0;
  int m_AlertCloseLeftWindow = 0;
  int m_AlertCloseRead = 0;
  int m_bAlertQuitDownloading = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
