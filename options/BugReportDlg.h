#pragma once
// CBugReportDlg: Help > Bug Report (dialog 206). It fills its edit box with
// a report template carrying the program version, the date, facts about the
// system and the state of eight options, for the user to complete and copy.
// "&Copy" puts the text, as edited, on the clipboard and keeps the dialog
// open; "Close" ends it. The hyperlink 1200 shows the product page; a click
// opens it in a new tab and closes the dialog. Nothing is sent anywhere.
#include <afxwin.h>

#include "bars/LinkStatic.h"

class CSettings;

class CBugReportDlg : public CDialog {
 public:
  explicit CBugReportDlg(CWnd* pParent = nullptr);
  ~CBugReportDlg() override;

  // The report, bound to the edit 1050.
  CString m_strReport;

  // The report for these settings, as the dialog shows it when it opens.
  static CString BuildReport(const CSettings& settings);
  // The system's name and service pack: "WindowsXP Service Pack 2".
  static CString GetOSName();
  // The name for one version record (platform, major, minor, build) and its
  // service-pack text.
  static CString FormatOSName(const OSVERSIONINFO& info);
  // The engine's version: "Version" of HKEY_LOCAL_MACHINE\Software\
  // Microsoft\Internet Explorer, "<Unknown>" when it cannot be read.
  static CString GetIEVersion();
  // The seven letters of the content switches: S J X D I M V, each "-" when
  // off.
  static CString FormatSecurity(const CSettings& settings);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  CLinkStatic m_wndLink;
};
