// The main frame's creation: OnCreate's steps in their fixed order.
#include <wininet.h>

#include <urlmon.h>

#include "browser/OleControlSite.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "favorites/SharedData.h"
#include "frame/MainFrame.h"
#include "frame/MainFrameOwner.h"
#include "frame/XPReBar.h"
#include "res/resource.h"

namespace {

// The control ids of the user's ten own toolbars.
constexpr UINT kFirstUserToolbarId = 0xE828;
constexpr UINT kLastUserToolbarId = 0xE831;

}  // namespace

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // 1: the search engines of "Search.ini" (and SearchEngineIndex 0 unless
  // RememberSearchEngine) come with the search engines.
  if (CBCGMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;  // 2
  CreateTrayIconRecord();                                    // 3
  PublishMainWindow();                                       // 4
  LoadSkinBackgrounds();                                     // 5
  SetUpVisualManager();                                      // 6
  LoadUserImages();                                          // 7
  // 8: the scripts menu, 9: "Gesture.ini", 10: "Proxy.ini", 11:
  // "SecGroup.ini" come with scripts, gestures, proxies and security groups.
  LoadCompanionPrograms();  // 12
  // 13: the last session, 14: the favorites (sorted when SortFavorite is
  // on) come with their parts.
  SetEngineHostFlags();                // 15
  if (!CreateImageLists()) return -1;  // 16
  SetUpToolBarLook();                  // 17
  ConfigureTabs(m_settings.ShowTabBar, m_settings.ShowTabIcon, m_settings.TabBottom ? 0 : 1, FALSE,  // 18
                m_settings.HideSingleTab);
  if (!CreateMenuBar()) return -1;  // 19
  UseSystemMenuFont();              // 20
  if (!CreateStandardToolBar()) return -1;  // 21
  // 22: the link bar (32880) comes with the link bar.
  if (!CreateAddressBar()) return -1;  // 23; the search bar (32881) comes with it
  // 24: the histories and the engine combo come with the session lists and
  // the search engines.
  if (m_settings._ShowBusyAnimaion && !CreateThrobber()) return -1;  // 25
  if (!CreateReBar()) return -1;                                     // 26
  if (m_settings._OfficeXPStyle && m_settings._OfficeXPGrip)  // 27
    SubclassXPReBar(m_wndReBar.GetSafeHwnd(), m_hSkinBackground != nullptr);
  SizeBands();  // 28
  // 29: auto-complete of the address edit, 30: the link band come with the
  // address and link bars.
  ApplyBandGrippers();  // 31
  // 32: the explorer bar (32879) and the output bar (32804), 33: the skin
  // list come with their parts.
  m_wndClientArea.SetTabColors(m_settings.DeactiveTabColor, m_settings.DeactiveTabString, FALSE);  // 33
  m_wndClientArea.SetActiveTabColors(m_settings.ActiveTabColor, m_settings.ActiveTabString, FALSE);
  if (!CreateStatusBar()) return -1;  // 34
  SetUpDocking();                     // 35
  SetUpBarTexts();                    // 36
  // 37: the focus ring of the address, search and engine combos comes with
  // those bars.
  InitUserToolbars(NULL, kFirstUserToolbarId, kLastUserToolbarId);  // 38
  ArmTimers();          // 39
  QueryOfflineState();  // 39
  // 40: window snapshots, 41: closed pages, 42: the favorites menu, 43: the
  // search engine's icon, 44: the favorites tree come with their parts.
  SetEngineUserAgent();  // 45
  // 46: the proxy comes with the proxy list.
  // 47: with CheckClipboard on, the clipboard text seen at start.
  if (m_settings.CheckClipboard) m_strLastClipboard = GetClipboardText(FALSE);
  // 48: dropped files open as tabs; a drop on the address edit replaces its
  // text (the search edit's and the tab strip's drop targets come with
  // them).
  DragAcceptFiles(TRUE);
  if (CWnd* pEdit = m_wndAddressBar.GetEdit()) m_dropTargetAddress.Register(pEdit);
  StartDdeService();  // 49
  // 50: the companion programs, shown normally; one that fails is skipped.
  StartCompanionPrograms(m_programs);
  m_settings.Initialize = 0;  // 51: saved with the settings at exit
  InstallHooks();             // 52
  return 0;
}

void CMainFrame::CreateTrayIconRecord() {
  delete m_pTrayIcon;
  m_pTrayIcon = new CTrayIconRecord(m_hWnd, TrayIconResource(m_settings.TrayIcon, IsWindowsXP()));
}

void CMainFrame::PublishMainWindow() {
  CMainFrameOwner* pOwner = GetMainFrameOwner();
  SetSharedMainWindow(pOwner ? pOwner->GetSharedBlock() : nullptr, m_hWnd);
}

void CMainFrame::LoadCompanionPrograms() { m_programs = LoadProgramList(); }

void CMainFrame::ArmTimers() {
  SetTimer(TIMER_THROBBER, 1000, nullptr);
  SetTimer(TIMER_PROGRESS, 800, nullptr);
  SetTimer(TIMER_CLIPBOARD, 800, nullptr);
  SetTimer(TIMER_AUTOSAVE, 2000, nullptr);
  SetTimer(TIMER_EXPLORER_BAR, m_settings._ExplorerBarAutoVisibleTime, nullptr);
}

BOOL CMainFrame::IsOffline(BOOL bQuery) const {
  if (!bQuery) return m_bOffline;
  DWORD dwState = 0;
  DWORD dwSize = sizeof dwState;
  if (!InternetQueryOption(NULL, INTERNET_OPTION_CONNECTED_STATE, &dwState, &dwSize)) return FALSE;
  return (dwState & INTERNET_STATE_DISCONNECTED_BY_USER) ? TRUE : FALSE;
}

void CMainFrame::QueryOfflineState() {
  m_bOffline = IsOffline(TRUE);
  // Offline, the engine's dialogs are watched from the start.
  if (m_bOffline) SetTimer(TIMER_ENGINE_DIALOGS, 500, nullptr);
}

void CMainFrame::StartDdeService() {
  m_dwDdeInstance = 0;
  if (DdeInitialize(&m_dwDdeInstance, &CMainFrame::DdeCallback, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR) {
    m_dwDdeInstance = 0;
    // "DDE Initialize failed", in Japanese (code page 932).
    MessageBox(_T("DDE Initialize \x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD"), nullptr, MB_ICONERROR);
    return;
  }
  m_hszDdeService = DdeCreateStringHandle(m_dwDdeInstance, GetDdeServiceName(), CP_WINANSI);
  DdeNameService(m_dwDdeInstance, m_hszDdeService, nullptr, DNS_REGISTER);
}

HDDEDATA CALLBACK CMainFrame::DdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  // The service's topics come with the DDE server; until then it answers
  // nothing and accepts no conversation.
  return nullptr;
}

void CMainFrame::InstallHooks() {
  // The mouse hook first, then the message hook; both on this thread.
  if (!s_hMouseHook) s_hMouseHook = SetWindowsHookExA(WH_MOUSE, &CMainFrame::MouseHookProc, NULL, GetCurrentThreadId());
  if (!s_hMessageHook)
    s_hMessageHook = SetWindowsHookExA(WH_GETMESSAGE, &CMainFrame::GetMessageHookProc, NULL, GetCurrentThreadId());
}

LRESULT CALLBACK CMainFrame::MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  // Gestures and click actions come with the mouse-action engine.
  return CallNextHookEx(s_hMouseHook, nCode, wParam, lParam);
}

LRESULT CALLBACK CMainFrame::GetMessageHookProc(int nCode, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(s_hMessageHook, nCode, wParam, lParam);
}

void CMainFrame::SetEngineHostFlags() {
  // Themes and forms auto-complete always; the flat scroll bar and the
  // switch of the program's own page menu (the help-menu bit) by setting.
  DWORD dwFlags = ROleControlSite::GetHostFlags() | DOCHOSTUIFLAG_THEME | DOCHOSTUIFLAG_ENABLE_FORMS_AUTOCOMPLETE;
  if (m_settings.UseFlatScrollBar)
    dwFlags |= DOCHOSTUIFLAG_FLAT_SCROLLBAR;
  else
    dwFlags &= ~static_cast<DWORD>(DOCHOSTUIFLAG_FLAT_SCROLLBAR);
  if (m_settings.ShowPageMenu)
    dwFlags |= DOCHOSTUIFLAG_DISABLE_HELP_MENU;
  else
    dwFlags &= ~static_cast<DWORD>(DOCHOSTUIFLAG_DISABLE_HELP_MENU);
  ROleControlSite::SetHostFlags(dwFlags);
}

void CMainFrame::SetEngineUserAgent() {
  if (m_settings.UserAgent.IsEmpty()) return;
  CString strAgent = m_settings.UserAgent;
  if (strAgent == "Tarnwick") strAgent = LoadStringResource(IDS_VERSION_TEXT);
  UrlMkSetSessionOption(URLMON_OPTION_USERAGENT, const_cast<LPSTR>(static_cast<LPCSTR>(strAgent)),
                        static_cast<DWORD>(strAgent.GetLength() + 1), 0);
}
