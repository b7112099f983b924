// The Options command: the options dialog with its 29 pages filled from the
// settings and the frame's lists, and after OK every page read back, what
// can change while the program runs applied at once, the settings and list
// files written and a changed favorites file dealt with. Cancel changes
// nothing.
#include <afxdlgs.h>

#include "browser/OleControlSite.h"
#include "core/DefaultBrowser.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "favorites/FavoritesFile.h"
#include "favorites/SharedData.h"
#include "frame/ClickActionTable.h"
#include "frame/MainFrame.h"
#include "options/OptionPagesGeneral.h"
#include "options/OptionPagesGesture.h"
#include "options/OptionPagesLists.h"
#include "options/OptionPagesSecurity.h"
#include "options/OptionPagesWindow.h"
#include "options/SAPrefsDlg.h"
#include "res/resource.h"

namespace {

// The Internet zone's URL actions behind the two cookie boxes, and the
// zone's policy values.
constexpr DWORD kCookiesAction = 0x1A02;
constexpr DWORD kSessionCookiesAction = 0x1A03;
constexpr DWORD kPolicyAllow = 0;
constexpr DWORD kPolicyDisallow = 3;
// The host-flags bit that keeps the engine's own page menu away.
constexpr DWORD kHostFlagNoPageMenu = 0x2;
// The closed pages kept at most, whatever MaxClosedURL says.
constexpr int kMaxClosedPages = 1024;
// The favorites file a name left empty stands for, as at load.
const TCHAR kDefaultFavoritesFile[] = _T("Favorite.qkm");

// The settings each page shows, one member m_<key> per key; the few values
// the pages show derived from a setting, or from the system, are moved by
// hand below.
#define GENERIC_KEYS(X)                                                                                  \
  X(LinkTarget) X(QueryDefaultBrowser) X(UseFlatScrollBar) X(Homepage) X(UserHomepage) X(ShowURLOnly) \
  X(IgnoreTitleChange) X(UserAgent) X(ShowProxy) X(_StatusBarSingleToggle)
#define GENERIC2_KEYS(X)                                                                                  \
  X(AcceptImageDrop) X(AcceptPageDrop) X(EnableExtendedMenuInTextArea) X(ShowPageMenu) X(EnableExtendedMenuInLink) \
  X(ClipboardIgnoreNewLine) X(LargeToolBar)
#define DESIGN_KEYS(X) X(_CompactMenu) X(_OfficeXPStyle) X(_OfficeXPGrip) X(_ShowMenuIcon) X(VisualStudioDotNET)
#define MOUSE_OPERATOR_KEYS(X)                                                                          \
  X(OperatorLButtonDblclk) X(OperatorMButtonDown) X(OperatorRButtonDblclk) X(OperatorRightLeftClick) \
  X(EnableDblclkScroll) X(EnableRightWheel) X(DblclkScrollPageUpDown) X(DblclkScrollTopBottom) X(DblclkScrollRange)
#define MOUSE_GESTURE_KEYS(X) X(EnableMouseGesture) X(GestureRecognizedRange) X(ShowGestureState) X(GestureCompleteCompare)
#define ADDRESS_BAR_KEYS(X)                                                                                \
  X(UseAutoComplete) X(UseFileDialogAutoComplete) X(AddressBarHistoryCount) X(AddressBarNewWindow) X(ExAddressMenu) \
  X(OpenComboSelected) X(EnableJWord)
#define SEARCH_BAR_KEYS(X)                                                                                   \
  X(SearchBarHistoryCount) X(SearchBarNewWindow) X(HilightStyle) X(RememberSearchEngine)                    \
  X(EnableSearchEngineShortcut) X(OpenKeywordSelected) X(OpenSearchEngineSelected) X(_ParseSearchEngineRequest) \
  X(ShowSearchEngineIcon)
#define LINK_BAR_KEYS(X) X(ShowLinkBarIcon) X(LinksBarNewWindow)
#define EXPLORER_BAR_KEYS(X)                                                                                     \
  X(ExplorerBarBottomTab) X(ExplorerBarShowCaption) X(ExplorerBarAutoShow) X(ExplorerBarShowPlusMark)           \
  X(ExplorerBarFullRowSelect) X(_ExplorerBarAutoVisibleBottom) X(_ExplorerBarAutoVisibleLeft)                   \
  X(_ExplorerBarAutoVisibleTop) X(_ExplorerBarAutoVisibleRight) X(_ExplorerBarAutoVisibleTime)
#define EXPLORER_FAVORITES_KEYS(X) X(DblClkOpenAllItem) X(EditDragAndDrop) X(FavoriteFocusPage) X(SingleExpand)
#define EXPLORER_SNAPSHOT_KEYS(X) X(CloseBeforeOpenSnapshot)
#define EXPLORER_WINDOW_LIST_KEYS(X)                                                                      \
  X(WindowParentMode) X(WindowListFocusPage) X(WindowListSingleExpand) X(WindowListLButtonDblClk)        \
  X(WindowListMButtonDown) X(WindowListRButtonDown) X(WindowCollapaseNonActive)
#define EXPLORER_CLOSED_URL_KEYS(X) X(MaxClosedURL) X(RemoveOpenClosedURL)
#define FAVORITE_KEYS(X)                                                                                    \
  X(FavoriteAlwaysTop) X(FavoriteAutoSave) X(FavoriteNewWindow) X(SetFavoriteLength) X(SortFavorite) X(SortType) \
  X(FavoriteLength) X(SortPreferred) X(SetCopyedFolder) X(OpenThisFolder) X(FixedFolderSort) X(CloseBeforeOpenFolder)
#define WINDOW_KEYS(X)                                                                                       \
  X(ActiveBlankWindow) X(ActiveNewWindow) X(BlankNewWindow) X(DoNotNewWindowLocked) X(TabCount) X(SetTabCount) \
  X(ActiveTabClosed) X(NewTabPosition) X(ActiveClosedURL) X(ActiveFavorites) X(ActiveLinksBar)               \
  X(ActiveAddressBar) X(ActiveSearchBar) X(ActiveDDE) X(ActiveParameter) X(ActiveTarnwick)                   \
  X(DoNotCloseNavigateLocked)
#define TAB_KEYS(X)                                                                                       \
  X(HideSingleTab) X(LimitTabWidth) X(ShowTabIcon) X(TabBottom) X(TabWheel) X(TabLeftDoubleClick)        \
  X(TabRightClick) X(TabWheelClick) X(TabWidth) X(ScrollTab) X(ActiveTabColor) X(ActiveTabString)        \
  X(DeactiveTabColor) X(DeactiveTabString)
#define DETACH_KEYS(X) X(DetachTab) X(DetachTabApp) X(DetachTabAppWithShift)
#define BOOT_KEYS(X) X(IgnoreParameterGived) X(RestoreLog) X(IgnoreBootByControlKey)
#define TERMINATE_KEYS(X)                                                                                \
  X(TerminateAddressBar) X(TerminateClosedURL) X(TerminateCookie) X(TerminateInternetHistory)           \
  X(TerminateInternetTemporary) X(TerminateSearchBar) X(ShutdownPennwold)
#define STARTUP_URL_KEYS(X) X(StartupURL)
#define IGNORE_TITLE_KEYS(X) X(IgnoredTitle)
#define IGNORE_URL_KEYS(X) X(IgnoredURL) X(IgnoredURLCloseAdded) X(IgnoredURLNewWindow)
#define SECURITY_KEYS(X)                                                                                       \
  X(DownloadActiveXEnabled) X(IgnoreCache) X(IgnoreDialog) X(JavaEnabled) X(JavaScriptEnabled) X(PictureEnabled) \
  X(RefreshSettingChanged) X(RunActiveXEnabled) X(SoundEnabled) X(VideoEnabled)
#define SCRIPT_KEYS(X) X(EnableScript) X(EnableOnLoadScript)
#define TASK_TRAY_KEYS(X) X(TrayIcon) X(ActiveTaskTray) X(UseTaskTray)
#define MAILER_KEYS(X) X(DoNotMailerMailto) X(UserMailer) X(MailerPath) X(MailerArgument)
#define ALERT_KEYS(X)                                                                                          \
  X(AlertQuit) X(AlertCloseAllWindow) X(AlertCloseRightWindow) X(AlertCloseNotActiveWindow) X(AlertRemoveFavorite) \
  X(AlertOpenSelectedLink) X(AlertCloseLeftWindow) X(AlertCloseRead) X(bAlertQuitDownloading)

// Moves a page's keys from the settings into the page, or back.
#define TO_PAGE(key) page.m_##key = s.key;
#define FROM_PAGE(key) s.key = page.m_##key;
#define FILL_PAGE(page_, KEYS)  \
  do {                          \
    auto& page = (page_);       \
    KEYS(TO_PAGE)               \
  } while (0)
#define READ_PAGE(page_, KEYS)  \
  do {                          \
    const auto& page = (page_); \
    KEYS(FROM_PAGE)             \
  } while (0)

std::vector<CString> ToVector(const CStringArray& list) {
  std::vector<CString> out;
  out.reserve(static_cast<std::size_t>(list.GetSize()));
  for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(list[i]);
  return out;
}

void FromVector(const std::vector<CString>& strings, CStringArray& list) {
  list.RemoveAll();
  list.SetSize(0, static_cast<INT_PTR>(strings.size()));
  for (const CString& str : strings) list.Add(str);
}

// Every page of one run of the dialog, in the order the tree lists them.
struct OptionPages {
  CQVGenericDlg generic;
  CQVGeneric2Dlg generic2;
  CQVDesignDlg design;
  CQVMouseOperatorDlg mouseOperator;
  CQVMouseGestureDlg mouseGesture;
  CQVAddressBarDlg addressBar;
  CQVSearchBarDlg searchBar;
  CQVSearchEngineDlg searchEngine;
  CQVLinkBarDlg linkBar;
  CQVExplorerBarDlg explorerBar;
  CQVExplorerFavoritesDlg explorerFavorites;
  CQVExplorerSnapshotDlg explorerSnapshot;
  CQVExplorerWindowListDlg explorerWindowList;
  CQVExplorerClosedURLDlg explorerClosedURL;
  CQVFavoriteDlg favorite;
  CQVWindowDlg window;
  CQVTabDlg tab;
  CQVDetachDlg detach;
  CQVBootDlg boot;
  CQVTerminateDlg terminate;
  CQVStartupURLDlg startupURL;
  CQVIgnoreTitleDlg ignoreTitle;
  CQVIgnoreURLDlg ignoreURL;
  CQVSecurityDlg security;
  CQVSecurityGroupDlg securityGroup;
  CQVScriptDlg script;
  CQVTaskTrayDlg taskTray;
  CQVMailerDlg mailer;
  CQVAlertDlg alert;

  // The pages into the container, each under its parent.
  void AddTo(CSAPrefsDlg& dlg) {
    struct Entry {
      CSAPrefsSubDlg* pPage;
      UINT nCaption;
      CSAPrefsSubDlg* pParent;
    };
    const Entry entries[] = {
        {&generic, IDS_PAGE_GENERAL, nullptr},
        {&generic2, IDS_PAGE_GENERAL2, &generic},
        {&design, IDS_PAGE_APPEARANCE, nullptr},
        {&mouseOperator, IDS_PAGE_MOUSE_OPERATION, nullptr},
        {&mouseGesture, IDS_PAGE_MOUSE_GESTURE, &mouseOperator},
        {&addressBar, IDS_PAGE_ADDRESS_BAR, nullptr},
        {&searchBar, IDS_PAGE_SEARCH_BAR, nullptr},
        {&searchEngine, IDS_PAGE_SEARCH_ENGINE, &searchBar},
        {&linkBar, IDS_PAGE_LINK_BAR, nullptr},
        {&explorerBar, IDS_PAGE_EXPLORER_BAR, nullptr},
        {&explorerFavorites, IDS_PAGE_FAVORITES_PANEL, &explorerBar},
        {&explorerSnapshot, IDS_PAGE_SNAPSHOT_PANEL, &explorerBar},
        {&explorerWindowList, IDS_PAGE_WINDOW_LIST_PANEL, &explorerBar},
        {&explorerClosedURL, IDS_PAGE_CLOSED_URL_PANEL, &explorerBar},
        {&favorite, IDS_PAGE_FAVORITES_GENERAL, nullptr},
        {&window, IDS_PAGE_WINDOW, nullptr},
        {&tab, IDS_PAGE_TAB, nullptr},
        {&detach, IDS_PAGE_DETACH, &tab},
        {&boot, IDS_PAGE_START, nullptr},
        {&terminate, IDS_PAGE_EXIT, nullptr},
        {&startupURL, IDS_PAGE_STARTUP_URL, nullptr},
        {&ignoreTitle, IDS_PAGE_IGNORE_TITLE, nullptr},
        {&ignoreURL, IDS_PAGE_IGNORE_URL, nullptr},
        {&security, IDS_PAGE_SECURITY, nullptr},
        {&securityGroup, IDS_PAGE_SECURITY_GROUP, &security},
        {&script, IDS_PAGE_SCRIPT, nullptr},
        {&taskTray, IDS_PAGE_TASK_TRAY, nullptr},
        {&mailer, IDS_PAGE_MAILER, nullptr},
        {&alert, IDS_PAGE_ALERT, nullptr},
    };
    for (const Entry& e : entries) dlg.AddPage(*e.pPage, LoadStringResource(e.nCaption), e.pParent);
  }
};

// Clears the flag on every way out.
class CRunningFlag {
 public:
  explicit CRunningFlag(BOOL& bFlag) : m_bFlag(bFlag) { m_bFlag = TRUE; }
  ~CRunningFlag() { m_bFlag = FALSE; }
  CRunningFlag(const CRunningFlag&) = delete;
  CRunningFlag& operator=(const CRunningFlag&) = delete;

 private:
  BOOL& m_bFlag;
};

}  // namespace

void CMainFrame::OnUpdateTarnwickOptions(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bOptionsOpen); }

void CMainFrame::OnTarnwickOptions() {
  // A command sent while the dialog runs (a script, the control channel)
  // would run a second dialog inside the first, whose OK would then write
  // over what the inner one saved.
  if (m_bOptionsOpen) return;
  CRunningFlag running(m_bOptionsOpen);

  CSettings& s = m_settings;
  // What the "changed" steps after OK compare with.
  const CSettings before = s;
  const BOOL bDefaultBrowser = IsDefaultBrowser();

  CSAPrefsDlg dlg;
  OptionPages pages;

  // Into the pages.
  FILL_PAGE(pages.generic, GENERIC_KEYS);
  pages.generic.m_bDefaultBrowser = bDefaultBrowser;
  FILL_PAGE(pages.generic2, GENERIC2_KEYS);
  FILL_PAGE(pages.design, DESIGN_KEYS);
  pages.design.m_bFrameClientArea = !s.HideAroundLine;
  FILL_PAGE(pages.mouseOperator, MOUSE_OPERATOR_KEYS);
  {
    const CClickActionTable actions;
    for (int i = 0; i < actions.GetCount(); ++i) pages.mouseOperator.m_clickActionNames.Add(actions.GetName(i));
  }
  FILL_PAGE(pages.mouseGesture, MOUSE_GESTURE_KEYS);
  pages.mouseGesture.m_gestures = m_gestures;
  FILL_PAGE(pages.addressBar, ADDRESS_BAR_KEYS);
  pages.addressBar.m_bWheel = !s._IgnoreWheel;
  FILL_PAGE(pages.searchBar, SEARCH_BAR_KEYS);
  pages.searchEngine.m_searchEngines = m_searchEngines;
  FILL_PAGE(pages.linkBar, LINK_BAR_KEYS);
  FILL_PAGE(pages.explorerBar, EXPLORER_BAR_KEYS);
  FILL_PAGE(pages.explorerFavorites, EXPLORER_FAVORITES_KEYS);
  FILL_PAGE(pages.explorerSnapshot, EXPLORER_SNAPSHOT_KEYS);
  FILL_PAGE(pages.explorerWindowList, EXPLORER_WINDOW_LIST_KEYS);
  FILL_PAGE(pages.explorerClosedURL, EXPLORER_CLOSED_URL_KEYS);
  FILL_PAGE(pages.favorite, FAVORITE_KEYS);
  pages.favorite.m_FavoriteFile = s.FavoriteFile;
  FILL_PAGE(pages.window, WINDOW_KEYS);
  FILL_PAGE(pages.tab, TAB_KEYS);
  FILL_PAGE(pages.detach, DETACH_KEYS);
  FILL_PAGE(pages.boot, BOOT_KEYS);
  FILL_PAGE(pages.terminate, TERMINATE_KEYS);
  FILL_PAGE(pages.startupURL, STARTUP_URL_KEYS);
  pages.startupURL.m_StartupURLList = ToVector(s.StartupURLList);
  FILL_PAGE(pages.ignoreTitle, IGNORE_TITLE_KEYS);
  pages.ignoreTitle.m_IgnoreTitleList = ToVector(s.IgnoreTitleList);
  FILL_PAGE(pages.ignoreURL, IGNORE_URL_KEYS);
  pages.ignoreURL.m_IgnoreURLList = ToVector(s.IgnoreURLList);
  FILL_PAGE(pages.security, SECURITY_KEYS);
  const BOOL bCookies = !IsZonePolicyDisallowed(kCookiesAction);
  const BOOL bSessionCookies = !IsZonePolicyDisallowed(kSessionCookiesAction);
  pages.security.m_bAllowCookies = bCookies;
  pages.security.m_bAllowSessionCookies = bSessionCookies;
  pages.securityGroup.m_securityGroups = m_securityGroups;
  FILL_PAGE(pages.script, SCRIPT_KEYS);
  FILL_PAGE(pages.taskTray, TASK_TRAY_KEYS);
  FILL_PAGE(pages.mailer, MAILER_KEYS);
  FILL_PAGE(pages.alert, ALERT_KEYS);

  pages.AddTo(dlg);
  dlg.SetTitle(LoadStringResource(IDS_OPTIONS_TITLE));
  if (dlg.DoModal() != IDOK) return;

  // General 1 and 2.
  READ_PAGE(pages.generic, GENERIC_KEYS);
  if (s.ShowProxy != before.ShowProxy) OnUpdateFrameTitle(TRUE);
  if ((pages.generic.m_bDefaultBrowser != 0) != (bDefaultBrowser != 0))
    RegisterDefaultBrowser(pages.generic.m_bDefaultBrowser ? TRUE : FALSE);
  READ_PAGE(pages.generic2, GENERIC2_KEYS);
  if (s.ShowPageMenu != before.ShowPageMenu) {
    DWORD dwFlags = ROleControlSite::GetHostFlags();
    if (s.ShowPageMenu)
      dwFlags |= kHostFlagNoPageMenu;
    else
      dwFlags &= ~kHostFlagNoPageMenu;
    ROleControlSite::SetHostFlags(dwFlags);
  }

  // Appearance, Script, Start and Security; each cookie box changed turns
  // the zone's present policy round.
  READ_PAGE(pages.design, DESIGN_KEYS);
  s.HideAroundLine = pages.design.m_bFrameClientArea ? 0 : 1;
  READ_PAGE(pages.script, SCRIPT_KEYS);
  READ_PAGE(pages.boot, BOOT_KEYS);
  READ_PAGE(pages.security, SECURITY_KEYS);
  if ((pages.security.m_bAllowCookies != 0) != (bCookies != 0))
    SetZonePolicy(kCookiesAction, IsZonePolicyDisallowed(kCookiesAction) ? kPolicyAllow : kPolicyDisallow);
  if ((pages.security.m_bAllowSessionCookies != 0) != (bSessionCookies != 0))
    SetZonePolicy(kSessionCookiesAction,
                  IsZonePolicyDisallowed(kSessionCookiesAction) ? kPolicyAllow : kPolicyDisallow);

  // Confirm, Window and Tab: the strip is laid out anew only when its shape
  // changed, and repainted when only its colours did.
  READ_PAGE(pages.alert, ALERT_KEYS);
  READ_PAGE(pages.window, WINDOW_KEYS);
  READ_PAGE(pages.tab, TAB_KEYS);
  if (s.ShowTabIcon != before.ShowTabIcon || s.HideSingleTab != before.HideSingleTab ||
      s.TabBottom != before.TabBottom || s.LimitTabWidth != before.LimitTabWidth || s.TabWidth != before.TabWidth ||
      s.HideAroundLine != before.HideAroundLine)
    ConfigureTabStrip();
  if (s.ActiveTabColor != before.ActiveTabColor || s.ActiveTabString != before.ActiveTabString ||
      s.DeactiveTabColor != before.DeactiveTabColor || s.DeactiveTabString != before.DeactiveTabString) {
    m_wndClientArea.SetActiveTabColors(s.ActiveTabColor, s.ActiveTabString, TRUE);
    m_wndClientArea.SetTabColors(s.DeactiveTabColor, s.DeactiveTabString, TRUE);
  }

  // Detach, E-mail and Search Bar (the engine icon shows after a restart).
  READ_PAGE(pages.detach, DETACH_KEYS);
  READ_PAGE(pages.mailer, MAILER_KEYS);
  READ_PAGE(pages.searchBar, SEARCH_BAR_KEYS);

  // The lists. A file that could not be read gave an empty list; it is
  // kept as it is until the user puts something in that list.
  {
    const BOOL bKeepUnread = m_bSearchEnginesUnreadable && pages.searchEngine.m_searchEngines.empty();
    SetSearchEngines(pages.searchEngine.m_searchEngines);
    m_bSearchEnginesUnreadable = bKeepUnread;
  }
  READ_PAGE(pages.startupURL, STARTUP_URL_KEYS);
  FromVector(pages.startupURL.m_StartupURLList, s.StartupURLList);
  READ_PAGE(pages.ignoreTitle, IGNORE_TITLE_KEYS);
  FromVector(pages.ignoreTitle.m_IgnoreTitleList, s.IgnoreTitleList);
  READ_PAGE(pages.ignoreURL, IGNORE_URL_KEYS);
  FromVector(pages.ignoreURL.m_IgnoreURLList, s.IgnoreURLList);

  // Address Bar, Link Bar, Favorites General and the security groups.
  READ_PAGE(pages.addressBar, ADDRESS_BAR_KEYS);
  s._IgnoreWheel = pages.addressBar.m_bWheel ? 0 : 1;
  READ_PAGE(pages.linkBar, LINK_BAR_KEYS);
  if (s.ShowLinkBarIcon != before.ShowLinkBarIcon) RebuildLinkBar();
  READ_PAGE(pages.favorite, FAVORITE_KEYS);
  CString strFavoriteFile = pages.favorite.m_FavoriteFile;
  if (s.OpenThisFolder != before.OpenThisFolder) SetFavoritesChanged();
  {
    const BOOL bKeepUnread = m_bSecurityGroupsUnread && pages.securityGroup.m_securityGroups.empty();
    SetSecurityGroups(pages.securityGroup.m_securityGroups);
    m_bSecurityGroupsUnread = bKeepUnread;
  }

  // Exit and System Tray: a new icon choice makes a new tray record.
  READ_PAGE(pages.terminate, TERMINATE_KEYS);
  READ_PAGE(pages.taskTray, TASK_TRAY_KEYS);
  if (s.TrayIcon != before.TrayIcon) {
    // The window hidden in the tray (a script ran the dialog) must keep an
    // icon to come back by.
    const BOOL bShown = m_pTrayIcon && m_pTrayIcon->IsShown();
    CreateTrayIconRecord();
    if (bShown) m_pTrayIcon->Add();
  }

  // The explorer bar and its panels.
  READ_PAGE(pages.explorerBar, EXPLORER_BAR_KEYS);
  if (s.ExplorerBarShowCaption != before.ExplorerBarShowCaption)
    CBCGSizingControlBar::SetCaptionStyle(s.ExplorerBarShowCaption != 0);
  if (s.ExplorerBarBottomTab != before.ExplorerBarBottomTab) m_wndExplorerBar.SetTabsAtBottom(s.ExplorerBarBottomTab);
  if (s.ExplorerBarShowPlusMark != before.ExplorerBarShowPlusMark)
    m_wndExplorerBar.ShowPlusMarks(s.ExplorerBarShowPlusMark);
  if (s.ExplorerBarFullRowSelect != before.ExplorerBarFullRowSelect)
    m_wndExplorerBar.SetFullRowSelect(s.ExplorerBarFullRowSelect);
  READ_PAGE(pages.explorerFavorites, EXPLORER_FAVORITES_KEYS);
  if (s.SingleExpand != before.SingleExpand) m_wndExplorerBar.GetFavoritesTree().SetSingleExpand(s.SingleExpand);
  READ_PAGE(pages.explorerClosedURL, EXPLORER_CLOSED_URL_KEYS);
  if (s.MaxClosedURL != before.MaxClosedURL) {
    // The stored value stays as typed; the lists keep at most 1024.
    const int nKeep = s.MaxClosedURL < 0 ? 0 : (s.MaxClosedURL > kMaxClosedPages ? kMaxClosedPages : s.MaxClosedURL);
    while (static_cast<int>(m_closedURLs.size()) > nKeep) RemoveClosedPage(static_cast<int>(m_closedURLs.size()) - 1);
  }
  READ_PAGE(pages.explorerWindowList, EXPLORER_WINDOW_LIST_KEYS);
  CWindowListTree& windowList = m_wndExplorerBar.GetWindowList();
  if (s.WindowParentMode != before.WindowParentMode) windowList.SetParentMode(s.WindowParentMode);
  if (s.WindowListSingleExpand != before.WindowListSingleExpand) windowList.SetSingleExpand(s.WindowListSingleExpand);
  if (s.WindowCollapaseNonActive != before.WindowCollapaseNonActive)
    windowList.SetCollapseNonActive(s.WindowCollapaseNonActive);
  READ_PAGE(pages.explorerSnapshot, EXPLORER_SNAPSHOT_KEYS);

  // The gestures, then the mouse pages' settings.
  {
    const BOOL bKeepUnread = m_bGesturesUnread && pages.mouseGesture.m_gestures.empty();
    SetGestures(pages.mouseGesture.m_gestures);
    m_bGesturesUnread = bKeepUnread;
  }
  READ_PAGE(pages.mouseGesture, MOUSE_GESTURE_KEYS);
  READ_PAGE(pages.mouseOperator, MOUSE_OPERATOR_KEYS);

  // The files. What could not be written is named; the settings stay in
  // force and each unwritten file keeps its previous content.
  FillSearchEngineCombo();
  CStringArray unwritten;
  s.Save(&unwritten);
  if (!m_bSecurityGroupsUnread && !SaveSecurityGroups()) unwritten.Add(_T("SecGroup.ini"));
  if (!m_bSearchEnginesUnreadable && !SaveSearchEngines()) unwritten.Add(_T("Search.ini"));
  if (!m_bGesturesUnread && !SaveGestures()) unwritten.Add(_T("Gesture.ini"));
  if (unwritten.GetSize() > 0) {
    CString strFiles;
    for (INT_PTR i = 0; i < unwritten.GetSize(); ++i) strFiles += _T("\n") + GetUserPath() + unwritten[i];
    CString strText;
    strText.Format(LoadStringResource(IDS_OPTIONS_SAVE_FAILED), static_cast<LPCTSTR>(strFiles.Mid(1)));
    MessageBox(strText, nullptr, MB_OK | MB_ICONERROR);
  }

  // The favorites file. An empty name stands for the default file, as at
  // load; while the editing tool runs it owns the file, so the name stays.
  if (strFavoriteFile.IsEmpty()) strFavoriteFile = kDefaultFavoritesFile;
  if (strFavoriteFile != s.FavoriteFile) {
    if (IsMarkwrightRunning()) {
      MessageBox(LoadStringResource(IDS_CHANGE_FAVORITES_PENNWOLD), nullptr, MB_ICONERROR);
    } else if (FileExists(GetFavoritesFilePath(strFavoriteFile))) {
      switch (MessageBox(LoadStringResource(IDS_FAVORITES_FILE_EXISTS), nullptr, MB_YESNOCANCEL | MB_ICONWARNING)) {
        case IDYES: ChangeFavoritesFile(strFavoriteFile, TRUE); break;
        case IDNO: s.FavoriteFile = strFavoriteFile; break;
        default: break;
      }
    } else {
      s.FavoriteFile = strFavoriteFile;
    }
  }
}
