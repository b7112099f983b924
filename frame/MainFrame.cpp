// The main frame: its object, its message map and its window's messages.
#include "browser/QuillmarDoc.h"
#include "browser/QuillmarView.h"
#include "frame/MainFrame.h"

#include "core/Messages.h"
#include "core/StringResource.h"
#include "favorites/SharedData.h"
#include "res/resource.h"

// Lets MFC create the frame from its runtime class, which needs the default constructor. In the
// map below, MFC takes the first entry that matches, so where ranges overlap the earlier line
// wins. A range covers every id between its ends, so the ids of a group must stay consecutive in
// the resource header. Ranges with the same id at both ends are deliberate in effect: ON_COMMAND
// passes no id, while ON_COMMAND_RANGE does, and the shared handlers such as OnSecuritySetting
// receive it that way.
IMPLEMENT_DYNCREATE(CMainFrame, CBCGMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CBCGMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_ENABLE()
  ON_MESSAGE(WM_ENTERMENULOOP, &CMainFrame::OnEnterMenuLoop)
  ON_MESSAGE(WM_EXITMENULOOP, &CMainFrame::OnExitMenuLoop)
  ON_WM_DESTROY()
  ON_WM_ENDSESSION()
  ON_WM_TIMER()
  ON_WM_ACTIVATE()
  ON_WM_MOUSEWHEEL()
  ON_MESSAGE(WM_QUERY_ACTIVATE_INSTANCE, &CMainFrame::OnQueryActivateInstance)
  ON_MESSAGE(WM_RESTORE_FROM_TRAY, &CMainFrame::OnRestoreFromTray)
  ON_MESSAGE(WM_FAVORITES_CHANGED, &CMainFrame::OnFavoritesChanged)
  ON_MESSAGE(WM_TAB_DRAG_OVER, &CMainFrame::OnTabDragOver)
  ON_MESSAGE(WM_TAB_DROP, &CMainFrame::OnTabDrop)
  ON_MESSAGE(WM_TAB_DETACHED, &CMainFrame::OnTabDetached)
  ON_COMMAND(ID_VIEW_TAB_SCROLL_LEFT, &CMainFrame::OnViewTabScrollLeft)
  ON_COMMAND(ID_VIEW_TAB_SCROLL_RIGHT, &CMainFrame::OnViewTabScrollRight)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TAB_SCROLL_LEFT, &CMainFrame::OnUpdateViewTabScroll)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TAB_SCROLL_RIGHT, &CMainFrame::OnUpdateViewTabScroll)
  ON_COMMAND_RANGE(ID_TOOLS_ENABLE_URL_FILTER, ID_TOOLS_SHOW_EXTENDED_CONTEXT_MENU, &CMainFrame::OnQuickOption)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TOOLS_ENABLE_URL_FILTER, ID_TOOLS_SHOW_EXTENDED_CONTEXT_MENU, &CMainFrame::OnUpdateQuickOption)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_SECURE, &CMainFrame::OnUpdateIndicatorSecure)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_PRIVACY, &CMainFrame::OnUpdateIndicatorPrivacy)
  ON_COMMAND(IDOK, &CMainFrame::OnOK)
  // The favorites range less the kit's own eight ids.
  ON_COMMAND_RANGE(FAVORITES_FIRST_ID, FAVORITES_KIT_FIRST_ID - 1, &CMainFrame::OnFavoritesCommand)
  ON_COMMAND_RANGE(FAVORITES_KIT_LAST_ID + 1, FAVORITES_LAST_ID, &CMainFrame::OnFavoritesCommand)
  ON_COMMAND_RANGE(LINKBAR_FIRST_ID, LINKBAR_LAST_ID, &CMainFrame::OnLinkBarCommand)
  ON_COMMAND(ID_FAV_ORGANIZE_FAVORITES, &CMainFrame::OnFavOrganizeFavorites)
  ON_COMMAND(ID_FILE_CHANGE_FAVORITES, &CMainFrame::OnFileChangeFavorites)
  ON_UPDATE_COMMAND_UI(ID_FILE_CHANGE_FAVORITES, &CMainFrame::OnUpdateFileChangeFavorites)
  ON_COMMAND(ID_FILE_IMPORT_IE_FAVORITES, &CMainFrame::OnImportIEFavorites)
  ON_COMMAND(ID_FILE_EXPORT_IE_FAVORITES, &CMainFrame::OnExportIEFavorites)
  ON_COMMAND(ID_FILE_IMPORT_NETSCAPE_BOOKMARKS, &CMainFrame::OnImportNetscapeBookmarks)
  ON_COMMAND(ID_FILE_EXPORT_NETSCAPE_BOOKMARKS, &CMainFrame::OnExportNetscapeBookmarks)
  ON_COMMAND(ID_VIEW_EXPLORER_BAR, &CMainFrame::OnViewExplorerBar)
  ON_UPDATE_COMMAND_UI(ID_VIEW_EXPLORER_BAR, &CMainFrame::OnUpdateViewExplorerBar)
  // The explorer bar's panels, one handler for the five.
  ON_COMMAND_EX(ID_VIEW_FAVORITES, &CMainFrame::OnViewExplorerPanel)
  ON_COMMAND_EX(ID_VIEW_SNAPSHOT, &CMainFrame::OnViewExplorerPanel)
  ON_COMMAND_EX(ID_VIEW_WINDOW_LIST, &CMainFrame::OnViewExplorerPanel)
  ON_COMMAND_EX(ID_VIEW_CLOSED_URL, &CMainFrame::OnViewExplorerPanel)
  ON_COMMAND_EX(ID_VIEW_HISTORY, &CMainFrame::OnViewExplorerPanel)
  ON_UPDATE_COMMAND_UI(ID_VIEW_FAVORITES, &CMainFrame::OnUpdateViewExplorerPanel)
  ON_UPDATE_COMMAND_UI(ID_VIEW_SNAPSHOT, &CMainFrame::OnUpdateViewExplorerPanel)
  ON_UPDATE_COMMAND_UI(ID_VIEW_WINDOW_LIST, &CMainFrame::OnUpdateViewExplorerPanel)
  ON_UPDATE_COMMAND_UI(ID_VIEW_CLOSED_URL, &CMainFrame::OnUpdateViewExplorerPanel)
  ON_UPDATE_COMMAND_UI(ID_VIEW_HISTORY, &CMainFrame::OnUpdateViewExplorerPanel)
  ON_COMMAND(ID_EDIT_UNDO, &CMainFrame::OnEditUndo)
  ON_COMMAND(ID_EDIT_COPY, &CMainFrame::OnEditCopy)
  ON_COMMAND(ID_EDIT_CUT, &CMainFrame::OnEditCut)
  ON_COMMAND(ID_EDIT_PASTE, &CMainFrame::OnEditPaste)
  ON_COMMAND(ID_EDIT_SELECT_ALL, &CMainFrame::OnEditSelectAll)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CMainFrame::OnUpdateEditAlways)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CMainFrame::OnUpdateEditAlways)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CMainFrame::OnUpdateEditAlways)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CMainFrame::OnUpdateEditAlways)
  ON_WM_COPYDATA()
  ON_WM_DROPFILES()
  ON_COMMAND(ID_FILE_NEW_WINDOW, &CMainFrame::OnFileNewWindow)
  ON_COMMAND(ID_FAV_ADD_FAVORITES, &CMainFrame::OnFavAddFavorites)
  ON_COMMAND(ID_FAV_ADD_ALL, &CMainFrame::OnFavAddAll)
  ON_COMMAND(ID_FILE_CLIPBOARD, &CMainFrame::OnFileClipboard)
  ON_UPDATE_COMMAND_UI(ID_FILE_CLIPBOARD, &CMainFrame::OnUpdateFileClipboard)
  ON_COMMAND(ID_FILE_DUPLICATE_ACTIVE_WINDOW, &CMainFrame::OnFileDuplicateActiveWindow)
  ON_UPDATE_COMMAND_UI(ID_FILE_DUPLICATE_ACTIVE_WINDOW, &CMainFrame::OnUpdateFileDuplicateActiveWindow)
  ON_COMMAND(ID_VIEW_FIX_TOOL_BARS, &CMainFrame::OnViewFixToolBars)
  ON_UPDATE_COMMAND_UI(ID_VIEW_FIX_TOOL_BARS, &CMainFrame::OnUpdateViewFixToolBars)
  ON_REGISTERED_MESSAGE(BCGM_TOOLBARMENU, &CMainFrame::OnToolbarContextMenu)
  ON_REGISTERED_MESSAGE(BCGM_RESETTOOLBAR, &CMainFrame::OnToolbarReset)
  ON_COMMAND(ID_TOOLS_CUSTOMIZE, &CMainFrame::OnToolsCustomize)
  ON_COMMAND(ID_WINDOW_MANAGER, &CMainFrame::OnWindowManager)
  ON_COMMAND_RANGE(USER_TOOLBAR_FIRST_ID, USER_TOOLBAR_LAST_ID, &CMainFrame::OnViewUserToolbar)
  ON_UPDATE_COMMAND_UI_RANGE(USER_TOOLBAR_FIRST_ID, USER_TOOLBAR_LAST_ID, &CMainFrame::OnUpdateViewUserToolbar)
  ON_COMMAND(ID_WINDOW_RESTORE_PREVIOUS_SESSION, &CMainFrame::OnWindowRestorePreviousSession)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_RESTORE_PREVIOUS_SESSION, &CMainFrame::OnUpdateWindowRestorePreviousSession)
  ON_COMMAND_RANGE(SKIN_FIRST_ID, SKIN_LAST_ID, &CMainFrame::OnSkinCommand)
  ON_UPDATE_COMMAND_UI_RANGE(SKIN_FIRST_ID, SKIN_LAST_ID, &CMainFrame::OnUpdateSkinCommand)
  ON_COMMAND_RANGE(CLOSED_PAGES_FIRST_ID, CLOSED_PAGES_LAST_ID, &CMainFrame::OnClosedPageCommand)
  ON_UPDATE_COMMAND_UI_RANGE(CLOSED_PAGES_FIRST_ID, CLOSED_PAGES_LAST_ID, &CMainFrame::OnUpdateClosedPageCommand)
  ON_COMMAND(ID_FILE_OPEN_LAST_CLOSED_PAGE, &CMainFrame::OnFileOpenLastClosedPage)
  ON_UPDATE_COMMAND_UI(ID_FILE_OPEN_LAST_CLOSED_PAGE, &CMainFrame::OnUpdateFileOpenLastClosedPage)
  ON_COMMAND(ID_WINDOW_CLOSE_ALL, &CMainFrame::OnWindowCloseAll)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CLOSE_ALL, &CMainFrame::OnUpdateHasTabs)
  ON_COMMAND(ID_PROXY_EDIT_PROXY_LIST, &CMainFrame::OnProxyEditProxyList)
  ON_COMMAND(ID_PROXY_ADD_TO_PROXY_LIST, &CMainFrame::OnProxyAddToProxyList)
  ON_COMMAND(ID_PROXY_CONNECT_DIRECTLY, &CMainFrame::OnProxyConnectDirectly)
  ON_UPDATE_COMMAND_UI(ID_PROXY_CONNECT_DIRECTLY, &CMainFrame::OnUpdateProxyConnectDirectly)
  ON_COMMAND(ID_PROXY_CONNECT_INTERNET_OPTIONS, &CMainFrame::OnProxyConnectInternetOptions)
  ON_UPDATE_COMMAND_UI(ID_PROXY_CONNECT_INTERNET_OPTIONS, &CMainFrame::OnUpdateProxyConnectInternetOptions)
  ON_COMMAND_RANGE(PROXY_FIRST_ID, PROXY_LAST_ID, &CMainFrame::OnProxyEntry)
  ON_UPDATE_COMMAND_UI_RANGE(PROXY_FIRST_ID, PROXY_LAST_ID, &CMainFrame::OnUpdateProxyEntry)
  ON_COMMAND_RANGE(SECURITY_GROUP_FIRST_ID, SECURITY_GROUP_LAST_ID, &CMainFrame::OnSecurityGroup)
  ON_MESSAGE(WM_STATUS_PANE_MENU, &CMainFrame::OnSecurityPanePopup)
  ON_COMMAND_RANGE(ID_INDICATOR_JAVASCRIPT, ID_INDICATOR_VIDEOS, &CMainFrame::OnSecurityPaneClick)
  ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_JAVASCRIPT, ID_INDICATOR_VIDEOS, &CMainFrame::OnUpdateSecurityPane)
  ON_COMMAND(ID_INDICATOR_OFFLINE, &CMainFrame::OnOfflinePaneClick)
  ON_COMMAND(ID_INDICATOR_PRIVACY, &CMainFrame::OnPrivacyPaneClick)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_OFFLINE, &CMainFrame::OnUpdateOfflinePane)
  ON_COMMAND_RANGE(ID_SEC_DEFAULT_ENABLE_JAVASCRIPT, ID_SEC_DEFAULT_PLAY_VIDEOS, &CMainFrame::OnSecuritySetting)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SEC_DEFAULT_ENABLE_JAVASCRIPT, ID_SEC_DEFAULT_PLAY_VIDEOS,
                             &CMainFrame::OnUpdateSecuritySetting)
  ON_COMMAND_RANGE(ID_SEC_SUCCESSION_OF_SECURITY, ID_SEC_SUCCESSION_OF_SECURITY, &CMainFrame::OnSecuritySetting)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SEC_SUCCESSION_OF_SECURITY, ID_SEC_SUCCESSION_OF_SECURITY, &CMainFrame::OnUpdateSecuritySetting)
  ON_COMMAND_RANGE(ID_VIEW_STOP_ALL_AUTO_REFRESH, ID_VIEW_STOP_ALL_AUTO_REFRESH, &CMainFrame::OnSecuritySetting)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_STOP_ALL_AUTO_REFRESH, ID_VIEW_STOP_ALL_AUTO_REFRESH, &CMainFrame::OnUpdateSecuritySetting)
  ON_COMMAND_RANGE(ID_VIEW_NO_AUTO_REFRESH_ACTIVE, ID_VIEW_NO_AUTO_REFRESH_ACTIVE, &CMainFrame::OnSecuritySetting)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_NO_AUTO_REFRESH_ACTIVE, ID_VIEW_NO_AUTO_REFRESH_ACTIVE, &CMainFrame::OnUpdateSecuritySetting)
  ON_COMMAND_RANGE(ID_VIEW_NO_AUTO_REFRESH_OFFLINE, ID_VIEW_NO_AUTO_REFRESH_OFFLINE, &CMainFrame::OnSecuritySetting)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_NO_AUTO_REFRESH_OFFLINE, ID_VIEW_NO_AUTO_REFRESH_OFFLINE, &CMainFrame::OnUpdateSecuritySetting)
  ON_COMMAND(ID_WINDOW_SAVE_WINDOW_SNAPSHOT, &CMainFrame::OnWindowSaveWindowSnapshot)
  ON_COMMAND_RANGE(ID_WINDOW_SNAPSHOT0, ID_WINDOW_SNAPSHOT9, &CMainFrame::OnWindowSnapshot)
  ON_COMMAND(ID_WINDOW_DELETE_ALL_SNAPSHOTS, &CMainFrame::OnWindowDeleteAllSnapshots)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_DELETE_ALL_SNAPSHOTS, &CMainFrame::OnUpdateWindowDeleteAllSnapshots)
  ON_COMMAND(ID_WINDOW_CLOSE_ALREADY_BROWSED, &CMainFrame::OnWindowCloseAlreadyBrowsed)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CLOSE_ALREADY_BROWSED, &CMainFrame::OnUpdateHasTabs)
  ON_COMMAND(ID_VIEW_REFRESH_ALL, &CMainFrame::OnViewRefreshAll)
  ON_UPDATE_COMMAND_UI(ID_VIEW_REFRESH_ALL, &CMainFrame::OnUpdateHasTabs)
  ON_COMMAND(ID_VIEW_REFRESH_ALL_COMPLETELY, &CMainFrame::OnViewRefreshAllCompletely)
  ON_UPDATE_COMMAND_UI(ID_VIEW_REFRESH_ALL_COMPLETELY, &CMainFrame::OnUpdateHasTabs)
  ON_COMMAND(ID_VIEW_STOP_ALL, &CMainFrame::OnViewStopAll)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STOP_ALL, &CMainFrame::OnUpdateHasTabs)
  ON_COMMAND(ID_INDICATOR_PROGRESS, &CMainFrame::OnProgressPaneClick)
  ON_COMMAND(ID_INDICATOR_ALL_PROGRESS, &CMainFrame::OnAllProgressPaneClick)
  ON_COMMAND(ID_VIEW_TAB_MODE, &CMainFrame::OnViewTabMode)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TAB_MODE, &CMainFrame::OnUpdateViewTabMode)
  ON_COMMAND_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMainFrame::OnWindowArrange)
  ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMainFrame::OnUpdateWindowArrange)
  ON_COMMAND(ID_WINDOW_NEXT_WINDOW, &CMainFrame::OnWindowNextWindow)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_NEXT_WINDOW, &CMainFrame::OnUpdateWindowSwitch)
  ON_COMMAND(ID_WINDOW_PREVIOUS_WINDOW, &CMainFrame::OnWindowPreviousWindow)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_PREVIOUS_WINDOW, &CMainFrame::OnUpdateWindowSwitch)
  ON_COMMAND(ID_VIEW_ADDRESS_BAR, &CMainFrame::OnViewAddressBar)
  ON_UPDATE_COMMAND_UI(ID_VIEW_ADDRESS_BAR, &CMainFrame::OnUpdateViewAddressBar)
  ON_COMMAND(ID_VIEW_LINK_BAR, &CMainFrame::OnViewLinkBar)
  ON_UPDATE_COMMAND_UI(ID_VIEW_LINK_BAR, &CMainFrame::OnUpdateViewLinkBar)
  ON_COMMAND(ID_VIEW_SEARCH_BAR, &CMainFrame::OnViewSearchBar)
  ON_UPDATE_COMMAND_UI(ID_VIEW_SEARCH_BAR, &CMainFrame::OnUpdateViewSearchBar)
  ON_COMMAND(ID_VIEW_OUTPUT_BAR, &CMainFrame::OnViewOutputBar)
  ON_UPDATE_COMMAND_UI(ID_VIEW_OUTPUT_BAR, &CMainFrame::OnUpdateViewOutputBar)
  ON_COMMAND(ID_VIEW_TAB_BAR, &CMainFrame::OnViewTabBar)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TAB_BAR, &CMainFrame::OnUpdateViewTabBar)
  ON_COMMAND_RANGE(ID_VIEW_ONLY_URL_ON_STATUS_BAR, ID_VIEW_ONLY_URL_ON_STATUS_BAR, &CMainFrame::OnWindowToggle)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ONLY_URL_ON_STATUS_BAR, ID_VIEW_ONLY_URL_ON_STATUS_BAR, &CMainFrame::OnUpdateWindowToggle)
  ON_COMMAND_RANGE(ID_VIEW_DISABLE_TITLE_CHANGE, ID_VIEW_DISABLE_TITLE_CHANGE, &CMainFrame::OnWindowToggle)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_DISABLE_TITLE_CHANGE, ID_VIEW_DISABLE_TITLE_CHANGE, &CMainFrame::OnUpdateWindowToggle)
  ON_COMMAND(ID_FOCUS_VIEW, &CMainFrame::OnFocusView)
  ON_COMMAND(ID_FOCUS_ADDRESS_BAR, &CMainFrame::OnFocusAddressBar)
  ON_COMMAND(ID_FOCUS_SEARCH_BAR, &CMainFrame::OnFocusSearchBar)
  ON_COMMAND(ID_FOCUS_SEARCH_ENGINE, &CMainFrame::OnFocusSearchEngine)
  ON_COMMAND(ID_EDIT_FIND_SEARCHBAR_STRING, &CMainFrame::OnEditFindSearchBarString)
  ON_COMMAND(ID_EDIT_HIGHLIGHT_SEARCHBAR_STRING, &CMainFrame::OnEditHighlightSearchBarString)
  ON_COMMAND(ID_FILE_OPEN_LOCATION, &CMainFrame::OnFileOpenLocation)
  ON_UPDATE_COMMAND_UI(ID_FILE_OPEN_LOCATION, &CMainFrame::OnUpdateClosedPageCommand)
  ON_COMMAND(ID_HELP_BUG_REPORT, &CMainFrame::OnHelpBugReport)
  ON_COMMAND(ID_HELP_KEYBOARD_SHORTCUTS, &CMainFrame::OnHelpKeyboardShortcuts)
  ON_COMMAND(ID_FOCUS_EXPLORER_BAR, &CMainFrame::OnFocusExplorerBar)
  ON_COMMAND(ID_VIEW_HOME_PAGE, &CMainFrame::OnViewHomePage)
  ON_COMMAND(ID_HELP_ONLINE_HELP, &CMainFrame::OnHelpOnlineHelp)
  ON_COMMAND(ID_HELP_FAQ, &CMainFrame::OnHelpFAQ)
  ON_COMMAND(ID_HELP_LOCAL_HELP, &CMainFrame::OnHelpLocalHelp)
  ON_COMMAND(ID_FILE_WORK_OFFLINE, &CMainFrame::OnFileWorkOffline)
  ON_UPDATE_COMMAND_UI(ID_FILE_WORK_OFFLINE, &CMainFrame::OnUpdateFileWorkOffline)
  ON_COMMAND(ID_TOOLS_MONITOR_CLIPBOARD, &CMainFrame::OnToolsMonitorClipboard)
  ON_UPDATE_COMMAND_UI(ID_TOOLS_MONITOR_CLIPBOARD, &CMainFrame::OnUpdateToolsMonitorClipboard)
  ON_MESSAGE(WM_APPCOMMAND, &CMainFrame::OnAppCommand)
  ON_COMMAND(ID_VIEW_FULL_SCREEN, &CMainFrame::OnViewFullScreen)
  ON_UPDATE_COMMAND_UI(ID_VIEW_FULL_SCREEN, &CMainFrame::OnUpdateViewFullScreen)
  ON_COMMAND(ID_VIEW_MINIMIZE_SYSTEM_TRAY, &CMainFrame::OnViewMinimizeSystemTray)
  ON_MESSAGE(WM_TRAY_NOTIFY, &CMainFrame::OnTrayNotify)
  ON_MESSAGE(WM_SHOW_PAGE_MENU, &CMainFrame::OnShowPageMenu)
  ON_COMMAND(ID_TOOLS_INTERNET_OPTIONS, &CMainFrame::OnInternetOptions)
  ON_COMMAND(ID_TOOLS_TARNWICK_OPTIONS, &CMainFrame::OnTarnwickOptions)
  ON_UPDATE_COMMAND_UI(ID_TOOLS_TARNWICK_OPTIONS, &CMainFrame::OnUpdateTarnwickOptions)
  ON_COMMAND(ID_SEC_ENABLE_COOKIES, &CMainFrame::OnEnableCookies)
  ON_UPDATE_COMMAND_UI(ID_SEC_ENABLE_COOKIES, &CMainFrame::OnUpdateEnableCookies)
  ON_COMMAND(ID_SEC_SESSION_COOKIES, &CMainFrame::OnSessionCookies)
  ON_UPDATE_COMMAND_UI(ID_SEC_SESSION_COOKIES, &CMainFrame::OnUpdateSessionCookies)
  ON_COMMAND_RANGE(ID_SEC_COOKIES_BLOCK_ALL, ID_SEC_COOKIES_ALLOW_ALL, &CMainFrame::OnCookieLevel)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SEC_COOKIES_BLOCK_ALL, ID_SEC_COOKIES_CUSTOM, &CMainFrame::OnUpdateCookieLevel)
  ON_COMMAND_RANGE(ID_SEC_CLOSE_ERROR_DIALOGS, ID_SEC_CLOSE_ERROR_DIALOGS, &CMainFrame::OnEngineSwitch)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SEC_CLOSE_ERROR_DIALOGS, ID_SEC_CLOSE_ERROR_DIALOGS, &CMainFrame::OnUpdateEngineSwitch)
  ON_COMMAND_RANGE(ID_SEC_NO_CACHE, ID_SEC_NO_CACHE, &CMainFrame::OnEngineSwitch)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SEC_NO_CACHE, ID_SEC_NO_CACHE, &CMainFrame::OnUpdateEngineSwitch)
  ON_COMMAND_RANGE(ID_SEC_SILENT_MODE, ID_SEC_SILENT_MODE, &CMainFrame::OnEngineSwitch)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SEC_SILENT_MODE, ID_SEC_SILENT_MODE, &CMainFrame::OnUpdateEngineSwitch)
  ON_COMMAND(ID_FILE_DELETE_USAGE_INFORMATION, &CMainFrame::OnDeleteUsageInformation)
  ON_COMMAND_RANGE(SCRIPT_FIRST_ID, SCRIPT_LAST_ID, &CMainFrame::OnScriptCommand)
  ON_UPDATE_COMMAND_UI_RANGE(SCRIPT_FIRST_ID, SCRIPT_LAST_ID, &CMainFrame::OnUpdateScriptCommands)
  ON_COMMAND(ID_SCRIPT_RELOAD_SCRIPT, &CMainFrame::OnScriptReloadScript)
  ON_COMMAND(ID_SCRIPT_EDIT_SCRIPT, &CMainFrame::OnScriptEditScript)
  ON_COMMAND(ID_SCRIPT_NEW_SCRIPT, &CMainFrame::OnScriptNewScript)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SCRIPT_RELOAD_SCRIPT, ID_SCRIPT_NEW_SCRIPT, &CMainFrame::OnUpdateScriptCommands)
END_MESSAGE_MAP()

HHOOK CMainFrame::s_hMouseHook = nullptr;
// Both hook handles are static, so all frames of the process share one pair. Windows passes no
// object pointer to a hook procedure, so whatever it needs has to be reachable without a frame at
// hand.
HHOOK CMainFrame::s_hMessageHook = nullptr;

// Runs before the window exists, so it may only prepare data: settings, status images, state flags
// and the two root folders. Anything that needs a window handle belongs in OnCreate or later.
CMainFrame::CMainFrame() {
  // Published before Load, so that code reached from here on finds this frame's settings through
  // the global pointer. The pointer refers to a member, so it is valid only as long as the frame
  // lives; the destructor takes it back.
  g_pSettings = &m_settings;
  m_settings.Load();
  // The skin folder follows the settings just loaded.
  LoadStatusImages();
  m_bThrobberRunning = FALSE;
  m_bProgressShown = FALSE;
  // Starts set because no favorites menu has been built from the tree yet.
  m_bFavoritesMenuDirty = TRUE;
  m_bSessionChanged = FALSE;
  m_nFavoritesSaveCountdown = 99999;
  m_bGestureShown = FALSE;
  // The names and comments of both roots come from the string resources and their flags from
  // constants, so the two folders are usable even before any favorites have been read. They are
  // members of the frame, so pointers to them must not be kept beyond its life.
  m_linksRoot.m_strName = LoadStringResource(IDS_LINKS_ROOT);
  m_linksRoot.m_strComment = LoadStringResource(IDS_LINKS_ROOT_COMMENT);
  m_linksRoot.m_nFlags = LINKS_ROOT_FLAGS;
  // Set up in the same way as the links root, but with flags of its own; the two are separate
  // trees.
  m_favoritesRoot.m_strName = LoadStringResource(IDS_FAVORITES_ROOT);
  m_favoritesRoot.m_strComment = LoadStringResource(IDS_FAVORITES_ROOT_COMMENT);
  m_favoritesRoot.m_nFlags = FAVORITES_ROOT_FLAGS;
}

// Releases the GDI and menu handles the frame holds, which no member destructor would do for a
// plain handle. It also runs for a frame whose window was never created, so each handle is tested
// before it is released.
CMainFrame::~CMainFrame() {
  // Takes the handle by reference and clears it, so dropping the same member twice does no harm.
  // DeleteObject fails on a bitmap that is still selected into a device context, so drawing code
  // has to select it out before the frame goes.
  auto drop = [](HBITMAP& hBitmap) {
    if (hBitmap) DeleteObject(hBitmap);
    hBitmap = nullptr;
  };
  drop(m_hPaneBitmap);
  // The loop variables must be references: with a copy, the bitmap would be deleted while the
  // array kept the dead handle. A new bitmap member or array needs a line of its own here, or its
  // bitmaps leak.
  for (HBITMAP& h : m_hStatusEnabled) drop(h);
  for (HBITMAP& h : m_hStatusDisabled) drop(h);
  for (HBITMAP& h : m_hSecure) drop(h);
  for (HBITMAP& h : m_hPrivacy) drop(h);
  drop(m_hSkinBackground);
  drop(m_hThrobberBackground);
  // DestroyMenu takes the attached submenus along, so handles of the cascades inside this menu are
  // dead afterwards too. A menu that is still part of another menu or of a window's menu bar is
  // destroyed with that owner, so it has to be detached before this point.
  if (m_hFavoritesMenu) DestroyMenu(m_hFavoritesMenu);
  m_hFavoritesMenu = nullptr;
  // The kit must not keep images that go with the frame.
  if (CBCGToolBar::GetUserImages() == &m_userImages) CBCGToolBar::SetUserImages(nullptr);
  // A frame whose creation failed never closed: its record goes here.
  delete m_pTrayIcon;
  // The delete above accepts a null pointer, which is the case when the record has already been
  // released.
  m_pTrayIcon = nullptr;
  // Cleared only while it still points here. If a second frame was constructed after this one, the
  // pointer refers to that frame's settings and must survive this destructor. The clearing has to
  // happen in the body, because m_settings itself is destroyed after it.
  if (g_pSettings == &m_settings) g_pSettings = nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CBCGMDIFrameWnd::PreCreateWindow(cs); }

// Returns a copy, so the caller may keep the name even if the settings change later.
CString CMainFrame::GetDdeServiceName() const {
  // An empty setting gives "Tarnwick"; any other text is used as it stands, without trimming or
  // checking. The explicit CString gives both branches of the conditional the same type.
  return m_settings._DDEServerName.IsEmpty() ? CString(_T("Tarnwick")) : m_settings._DDEServerName;
}

// --- window state ------------------------------------------------------------

void CMainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  // No record (creation failed, or the frame is closing): nothing to show.
  if (m_pTrayIcon) {
    // The message's flag and the window's real state must both say minimized. A minimized frame
    // with UseTaskTray off enters neither branch, so it stays on the taskbar and the tray icon is
    // left as it is.
    if (m_settings.UseTaskTray && bMinimized && IsIconic()) {
      // The icon is added before the window is hidden, so there is no moment in which the user has
      // neither a window nor an icon to get back to it.
      m_pTrayIcon->Add();
      // Hiding an active window makes Windows activate another one, so further activation messages
      // can arrive during this call. The window is still iconic then, which keeps the second
      // branch from removing the new icon.
      ShowWindow(SW_HIDE);
    } else if (!IsIconic() && IsWindowVisible()) {
      // nState is not tested, so this runs on activation and deactivation alike whenever the frame
      // is visible and not minimized. Remove is therefore called many times with no icon shown and
      // has to accept that. A hidden frame does not get here and keeps its icon.
      m_pTrayIcon->Remove();
    }
  }
  // Called in every case, also without a tray record, because the MFC base class passes the
  // activation on to the active view. It comes last, so the base class sees the window in the
  // state the code above left it in.
  CBCGMDIFrameWnd::OnActivate(nState, pWndOther, bMinimized);
}

// Hands the setting back as the message's result and changes nothing in the frame. Only a sender
// that waits, as SendMessage does, receives the value; with PostMessage it is lost.
LRESULT CMainFrame::OnQueryActivateInstance(WPARAM, LPARAM) { return m_settings.ActiveTarnwick; }

// Brings the frame back in a fixed order: icon away, window shown, titles set, foreground taken,
// tabs updated. It can also be used on a frame that is merely minimized or covered by other
// windows, since it does not check whether an icon was shown.
LRESULT CMainFrame::OnRestoreFromTray(WPARAM, LPARAM) {
  // The record may be missing, as in OnActivate; the window is still shown in that case.
  if (m_pTrayIcon) m_pTrayIcon->Remove();
  // A frame hidden by OnActivate is still iconic, so it needs SW_RESTORE; SW_SHOW would only make
  // it visible in its minimized state. SW_SHOW serves a frame that was hidden at normal size or
  // maximized, whose size it leaves alone. Showing the window can activate it and so run
  // OnActivate, which calls Remove once more.
  ShowWindow(IsIconic() ? SW_RESTORE : SW_SHOW);
  // Every document sets its title again, so that captions and tab labels
  // are drawn anew.
  std::vector<CQuillmarView*> views;
  // The views are gathered before any title is set, so the loop below does not walk a document or
  // window list while titles change.
  GetAllBrowserViews(&views);
  // A view without a document is skipped. GetTitle returns a reference to the document's own
  // string, so the temporary CString keeps SetTitle from being handed the very buffer it is about
  // to assign to.
  for (CQuillmarView* pView : views)
    if (CDocument* pDoc = pView->GetDocument()) pDoc->SetTitle(CString(pDoc->GetTitle()));
  // Windows limits which process may take the foreground. When it refuses, the taskbar button
  // flashes instead and the rest of this handler runs all the same, as the result is not used.
  SetForegroundWindow();
  // Follows the SetTitle loop, so that the tabs are brought up to date with the titles already in
  // place.
  m_wndClientArea.UpdateTabs(TRUE);
  // The result carries no information; 0 comes back even when there was no icon or the foreground
  // was refused.
  return 0;
}
