/*
 * Gathers facts about the program, the system and the current settings into one text, which the
 * user can edit and copy to the clipboard. OnInitDialog has BuildReport make the text in
 * m_strReport and then moves it into the edit box; OnOK reads the edited text back before it
 * copies. BuildReport turns each fact into a string, through the helpers below and the static
 * methods of the class, and puts them all into one template from the string resources. A version
 * that cannot be read becomes "<Unknown>", so the rest of the report still appears.
 */
#include "options/BugReportDlg.h"

#include <vector>

#include "core/DefaultBrowser.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "options/RegistryKey.h"
#include "res/resource.h"

namespace {

// Any nonzero value counts as enabled: 1 and 2 give the same text.
CString EnabledText(int nSwitch) {
  return LoadStringResource(nSwitch ? IDS_BUG_REPORT_ENABLED : IDS_BUG_REPORT_DISABLED);
}

// The file version of a library of the system folder, "<Unknown>" when it
// has none that can be read.
CString SystemLibraryVersion(LPCTSTR lpszName) {
  CString strPath;
  // Called without a buffer, GetSystemDirectory returns the size it needs, the NUL included; zero
  // means that it failed.
  UINT nSize = GetSystemDirectory(nullptr, 0);
  if (nSize > 0) {
    std::vector<TCHAR> buffer(nSize + 1, 0);
    const UINT nLength = GetSystemDirectory(buffer.data(), static_cast<UINT>(buffer.size()));
    // On success the returned length leaves out the NUL and so is below the buffer's size. A
    // larger answer would mean that the path did not fit.
    if (nLength > 0 && nLength < buffer.size()) strPath = buffer.data();
  }
  strPath += _T("\\");
  strPath += lpszName;
  TCHAR szVersion[100] = {0};
  if (!GetFileVersionString(szVersion, sizeof szVersion, strPath)) return _T("<Unknown>");
  return szVersion;
}

CString MemoryText() {
  MEMORYSTATUS status = {0};
  status.dwLength = sizeof status;
  GlobalMemoryStatus(&status);
  CString strText;
  // A shift by 20 bits divides by 1048576 and drops the remainder: 536870912 bytes print as 512MB.
  strText.Format(_T("%dMB (%dMB Free)"), static_cast<int>(status.dwTotalPhys >> 20),
                 static_cast<int>(status.dwAvailPhys >> 20));
  return strText;
}

CString ProxyText(int nProxyType) {
  switch (nProxyType) {
    case 0:
      return LoadStringResource(IDS_BUG_REPORT_DIRECT);
    case 1:
      return LoadStringResource(IDS_BUG_REPORT_IE_PROXY);
    // Every number other than 0 and 1, negative ones included, is reported as the user's own
    // proxy.
    default:
      return LoadStringResource(IDS_BUG_REPORT_USER_PROXY);
  }
}

}  // namespace

CBugReportDlg::CBugReportDlg(CWnd* pParent) : CDialog(IDD_BUG_REPORT, pParent) {}

CBugReportDlg::~CBugReportDlg() = default;

void CBugReportDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PRODUCT_LINK, m_wndLink);
  DDX_Text(pDX, IDC_BUG_REPORT_TEXT, m_strReport);
}

BOOL CBugReportDlg::OnInitDialog() {
  // The base call runs the first data exchange, which ties m_wndLink to its control, so it has to
  // come before SetURL. The report is built after that exchange and needs the second one below to
  // be seen.
  CDialog::OnInitDialog();
  // The link takes its address from its text.
  ::SetDlgItemText(m_hWnd, IDC_PRODUCT_LINK, LoadStringResource(IDS_PRODUCT_URL));
  m_wndLink.SetURL(LoadStringResource(IDS_PRODUCT_URL));
  // Without settings m_strReport stays as it was and the dialog still opens.
  if (g_pSettings) m_strReport = BuildReport(*g_pSettings);
  UpdateData(FALSE);
  return TRUE;
}

void CBugReportDlg::OnOK() {
  // Without this the clipboard would get the text as it was built, not as the user edited it.
  // CDialog::OnOK is left uncalled because it would end the dialog.
  UpdateData(TRUE);
  // A clipboard that cannot be had is not reported.
  SetClipboardText(m_strReport, m_hWnd);
}

CString CBugReportDlg::BuildReport(const CSettings& settings) {
  SYSTEMTIME st = {0};
  GetLocalTime(&st);
  CString strDate;
  strDate.Format(_T("%04d/%02d/%02d"), st.wYear, st.wMonth, st.wDay);
  const CString strProduct = LoadStringResource(IDS_VERSION_TEXT);
  const CString strOS = GetOSName();
  const CString strIE = GetIEVersion();
  const CString strMemory = MemoryText();
  const CString strShell = SystemLibraryVersion(_T("SHELL32.DLL"));
  const CString strCommon = SystemLibraryVersion(_T("COMCTL32.DLL"));
  const CString strXP = EnabledText(settings._OfficeXPStyle);
  const CString strGesture = EnabledText(settings.EnableMouseGesture);
  const CString strProxy = ProxyText(settings.ProxyType);
  const CString strTarget = EnabledText(settings.LinkTarget);
  const CString strTabMode = EnabledText(settings.TabMode);
  // The report tells only whether a user agent is set, not what it says.
  const CString strAgent =
      LoadStringResource(settings.UserAgent.IsEmpty() ? IDS_BUG_REPORT_DEFAULT_AGENT : IDS_BUG_REPORT_CUSTOM_AGENT);
  const CString strSecurity = FormatSecurity(settings);
  const CString strDefault = EnabledText(IsDefaultBrowser());
  CString strReport;
  // The template is a resource, so the compiler cannot check it: its fields must be strings in
  // just this order. The casts are needed because a variadic call does not turn a CString into a
  // pointer by itself, and the named strings keep those pointers valid until Format returns.
  strReport.Format(LoadStringResource(IDS_BUG_REPORT_TEMPLATE), static_cast<LPCTSTR>(strProduct),
                   static_cast<LPCTSTR>(strDate), static_cast<LPCTSTR>(strOS), static_cast<LPCTSTR>(strIE),
                   static_cast<LPCTSTR>(strMemory), static_cast<LPCTSTR>(strShell), static_cast<LPCTSTR>(strCommon),
                   static_cast<LPCTSTR>(strXP), static_cast<LPCTSTR>(strGesture), static_cast<LPCTSTR>(strProxy),
                   static_cast<LPCTSTR>(strTarget), static_cast<LPCTSTR>(strTabMode), static_cast<LPCTSTR>(strAgent),
                   static_cast<LPCTSTR>(strSecurity), static_cast<LPCTSTR>(strDefault), _T(""));
  return strReport;
}

CString CBugReportDlg::FormatSecurity(const CSettings& settings) {
  CString strText;
  // Each switch has a fixed place, so the text is seven characters long whatever is on. Scripts,
  // pictures and sound alone give "S---IM-".
  strText.Format(_T("%c%c%c%c%c%c%c"), settings.JavaScriptEnabled ? 'S' : '-', settings.JavaEnabled ? 'J' : '-',
                 settings.RunActiveXEnabled ? 'X' : '-', settings.DownloadActiveXEnabled ? 'D' : '-',
                 settings.PictureEnabled ? 'I' : '-', settings.SoundEnabled ? 'M' : '-',
                 settings.VideoEnabled ? 'V' : '-');
  return strText;
}

CString CBugReportDlg::GetOSName() {
  OSVERSIONINFO info = {0};
  // GetVersionEx tells by this size which structure it was handed and fails when it is not set.
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionEx(&info)) return _T("<Unknown>");
  return FormatOSName(info);
}

CString CBugReportDlg::FormatOSName(const OSVERSIONINFO& info) {
  CString strName;
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
      strName = _T("Win32S");
      break;
    case VER_PLATFORM_WIN32_WINDOWS:
      // Minor numbers tell these systems apart: 4.0, 4.10 and 4.90. Their build number carries the
      // version again in its high word, so only the low word is compared: 0x040A08AE has the low
      // word 0x08AE, which is 2222, and gives "Windows98SE".
      if (info.dwMajorVersion != 4)
        strName = _T("Unknown Windows9x(Me or Later)");
      else if (info.dwMinorVersion == 0)
        strName = _T("Windows95");
      else if (info.dwMinorVersion == 10)
        strName = LOWORD(info.dwBuildNumber) == 2222 ? _T("Windows98SE") : _T("Windows98");
      else if (info.dwMinorVersion == 90)
        strName = _T("WindowsMe");
      else
        strName = _T("Unknown Windows9x");
      break;
    case VER_PLATFORM_WIN32_NT:
      if (info.dwMajorVersion == 3)
        strName = _T("WindowsNT 3.51");
      else if (info.dwMajorVersion == 4)
        strName = _T("WindowsNT 4.0");
      else if (info.dwMajorVersion == 5)
        strName = info.dwMinorVersion == 1 ? _T("WindowsXP") : _T("Windows2000");
      break;
    // An unknown platform leaves here, without any service-pack text.
    default:
      return _T("<Unknown>");
  }
  // The service pack is a fixed field; it may fill it without a NUL.
  const int nPack = static_cast<int>(strnlen(info.szCSDVersion, sizeof info.szCSDVersion));
  return strName + _T(" ") + CString(info.szCSDVersion, nPack);
}

CString CBugReportDlg::GetIEVersion() {
  RegistryKey software, vendor, engine;
  // Each key is opened below the one before it, and the first failure stops the chain, so no key
  // is looked up under one that did not open.
  if (software.Open(HKEY_LOCAL_MACHINE, _T("Software")) != ERROR_SUCCESS ||
      vendor.Open(software, _T("Microsoft")) != ERROR_SUCCESS ||
      engine.Open(vendor, _T("Internet Explorer")) != ERROR_SUCCESS)
    return _T("<Unknown>");
  DWORD dwType = 0, dwSize = 0;
  // With no data buffer this call only reports the type and the size. A value that is not text is
  // refused before anything is allocated.
  if (RegQueryValueEx(engine, _T("Version"), nullptr, &dwType, nullptr, &dwSize) != ERROR_SUCCESS ||
      (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
    return _T("<Unknown>");
  // One byte more than the value holds, so a value stored without its NUL
  // still ends inside the buffer.
  std::vector<BYTE> data(static_cast<std::size_t>(dwSize) + 1, 0);
  // dwSize goes in as the room offered, which leaves out the spare byte, and comes back as the
  // number of bytes stored.
  if (RegQueryValueEx(engine, _T("Version"), nullptr, &dwType, data.data(), &dwSize) != ERROR_SUCCESS)
    return _T("<Unknown>");
  const char* pText = reinterpret_cast<const char*>(data.data());
  // The stored size usually counts the NUL: "6.0" kept in four bytes gives three characters here.
  return CString(pText, static_cast<int>(strnlen(pText, dwSize)));
}
