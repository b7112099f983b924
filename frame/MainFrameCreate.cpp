// The main frame's creation: OnCreate and its steps.
#include <wininet.h>

#include <urlmon.h>

#include "browser/OleControlSite.h"
#include "core/AutoComplete.h"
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
  // The search engines first, before the window exists.
  LoadSearchEngines();
  if (CBCGMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The tray icon's record, the window in the shared block, and the look.
  CreateTrayIconRecord();
  PublishMainWindow();
  LoadSkinBackgrounds();
  SetUpVisualManager();
  LoadUserImages();
  // The lists read at start.
  BuildScriptMenu();
  LoadCompanionPrograms();
  LoadLastSession();
  LoadProxies();
  LoadSecurityGroups();
  LoadGestures();
  LoadFavoritesAtStart();
  // The engine's host flags, the images and the tab strip.
  SetEngineHostFlags();
  if (!CreateImageLists()) return -1;
  SetUpToolBarLook();
  ConfigureTabs(m_settings.ShowTabBar, m_settings.ShowTabIcon, m_settings.TabBottom ? 0 : 1, FALSE,
                m_settings.HideSingleTab);
  // The bars and the rebar that holds them; the address history fills the
  // address combo.
  if (!CreateMenuBar()) return -1;
  UseSystemMenuFont();
  if (!CreateStandardToolBar()) return -1;
  if (!CreateAddressBar()) return -1;
  if (!CreateSearchBar()) return -1;
  LoadHistory();
  FillSearchEngineCombo();
  if (!CreateLinkBar()) return -1;
  if (m_settings._ShowBusyAnimaion && !CreateThrobber()) return -1;
  if (!CreateReBar()) return -1;
  if (m_settings._OfficeXPStyle && m_settings._OfficeXPGrip)
    SubclassXPReBar(m_wndReBar.GetSafeHwnd(), m_hSkinBackground != nullptr);
  SizeBands();
  if (m_settings.UseAutoComplete) {
    if (CWnd* pEdit = m_wndAddressBar.GetEdit()) ApplyAutoComplete(pEdit->GetSafeHwnd());
  }
  // The link bar and the favorites menu from the trees just read.
  RebuildLinkBar();
  RebuildFavoritesMenu();
  ApplyBandGrippers();
  // The skins to choose from, the tabs' colours, the status bar, docking
  // and the explorer and output bars.
  m_skinList.Build();
  m_wndClientArea.SetTabColors(m_settings.DeactiveTabColor, m_settings.DeactiveTabString, FALSE);
  m_wndClientArea.SetActiveTabColors(m_settings.ActiveTabColor, m_settings.ActiveTabString, FALSE);
  if (!CreateStatusBar()) return -1;
  SetUpDocking();
  if (!CreateExplorerBar()) return -1;
  if (!CreateOutputBar()) return -1;
  // The snapshot panel shows "Snapshot.ini"; the closed-page panel fills
  // as "CloseURL.ini" is read.
  LoadSnapshots();
  SetUpBarTexts();
  LinkBarFocusRing();
  InitUserToolbars(NULL, kFirstUserToolbarId, kLastUserToolbarId);
  // The timers, the connection state and the engine's user agent.
  ArmTimers();
  QueryOfflineState();
  LoadClosedPages();
  SetEngineUserAgent();
  ApplyProxy();
  // With CheckClipboard on, the clipboard text seen at start.
  if (m_settings.CheckClipboard) m_strLastClipboard = GetClipboardText(FALSE);
  // Dropped files open as tabs; a drop on the address edit replaces its
  // text; a link dropped on a tab navigates it.
  DragAcceptFiles(TRUE);
  if (CWnd* pEdit = m_wndAddressBar.GetEdit()) m_dropTargetAddress.Register(pEdit);
  if (CWnd* pEdit = m_wndSearchBar.GetEdit()) m_dropTargetSearch.Register(pEdit);
  if (m_wndClientArea.m_wndTabs.GetSafeHwnd()) m_dropTargetTabs.Register(&m_wndClientArea.m_wndTabs);
  StartDdeService();
  // The companion programs, shown normally; one that fails is skipped.
  StartCompanionPrograms(m_programs);
  m_settings.Initialize = 0;  // saved with the settings at exit
  InstallHooks();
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
