#pragma once
// CMainFrame: the one main window. It owns the settings for the whole run
// (g_pSettings points at m_settings from construction to destruction), the
// notification-area icon record, the companion programs' list, the DDE
// service, the timers and the two thread hooks, the bars, the tab strip and
// the address, search and closed-page lists.
//
// The application constructs it (the constructor loads the settings) and
// loads it from resource 128; OnCreate builds everything in one fixed order
// and installs the hooks last; it returns -1, and the start fails, when the
// base frame or a bar cannot be made. Closing (OnClose) may be refused by
// the user's answer; otherwise it saves everything, removes the hooks and
// destroys the window; OnDestroy ends the DDE service and the timers. A
// Windows session that ends saves everything inside WM_ENDSESSION, the
// kit's "Customiz.ini" and the docking state of "Docking.ini" included. UI
// thread only.
#include <deque>
#include <vector>

#include <afxwin.h>
#include <bcgcb.h>
#include <ddeml.h>

#include "bars/AddressBar.h"
#include "bars/BarHost.h"
#include "bars/ExplorerBar.h"
#include "bars/OutputBar.h"
#include "bars/FavoritesTree.h"
#include "bars/SearchBar.h"
#include "bars/ListPanelHost.h"
#include "bars/ComboDropTarget.h"
#include "browser/SearchEngine.h"
#include "browser/SecurityGroup.h"
#include "browser/TabDropTarget.h"
#include "browser/TabHost.h"
#include "browser/TabbedMDIClient.h"
#include "core/ProxyList.h"
#include "core/Settings.h"
#include "favorites/FavoriteNode.h"
#include "favorites/SecurityRecord.h"
#include "favorites/SessionPage.h"
#include "favorites/WindowSnapshot.h"
#include "frame/FavoritesMenu.h"
#include "frame/ScriptMenu.h"
#include "frame/MainFrameMenus.h"
#include "frame/MainFrameTimers.h"
#include "frame/MainMenuBar.h"
#include "frame/MainStatusBar.h"
#include "frame/MouseGesture.h"
#include "frame/ProgramList.h"
#include "frame/SkinList.h"
#include "frame/SkinToolBar.h"
#include "frame/TrayIconRecord.h"
#include "frame/WindowCommandHost.h"

// The main frame's timers and their periods.
enum MainFrameTimer : UINT_PTR {
  TIMER_THROBBER = 1,        // 1000 ms
  TIMER_ENGINE_DIALOGS = 2,  // 500 ms while offline, 10 ms on demand
  TIMER_PROGRESS = 3,        // 800 ms
  TIMER_CLIPBOARD = 4,       // 800 ms
  TIMER_AUTOSAVE = 5,        // 2000 ms
  TIMER_EXPLORER_BAR = 6,    // _ExplorerBarAutoVisibleTime
};

// The closed-pages menu's items: item i reopens closed page i.
enum : UINT {
  CLOSED_PAGES_FIRST_ID = 3840,
  CLOSED_PAGES_LAST_ID = 3936,
};

// The commands of the security groups: group n is SECURITY_GROUP_FIRST_ID + n.
enum SecurityGroupCommand : UINT {
  SECURITY_GROUP_FIRST_ID = 3937,
  SECURITY_GROUP_LAST_ID = 4095,
};

class CMainFrame;
class CQuillmarView;

// What the search bar asks of the frame, answered by the frame.
class CSearchBarLink : public CSearchBarOwner {
 public:
  explicit CSearchBarLink(CMainFrame& frame) : m_frame(frame) {}
  void DoSearchBarAction(int nAction, CWnd* pEdit, BOOL bShiftInverts, BOOL bFocusBack) override;
  void SelectSearchEngineFromCombo() override;
  int FindSearchEngineByShortcut(TCHAR chLetter) const override;
  const CSearchEngineList& GetSearchEngines() const override;

 private:
  CMainFrame& m_frame;
};
class CWindowListSink;
struct SharedData;

// Every tab view, document by document in creation order (appended when
// pViews is given); -1 when the application has no document template.
int GetAllBrowserViews(std::vector<CQuillmarView*>* pViews = nullptr);

// The kit's MDI frame is the base: it gives the client area, the menu bar's
// menus, the keyboard manager's table and the kit's saved state. The tabs
// and the bars ask it through the hosts their folders declare.
class CMainFrame : public CBCGMDIFrameWnd,
                   public CTabHost,
                   public CBarHost,
                   public CFavoritesTreeHost,
                   public IAddressBarSearch,
                   public CListPanelHost,
                   public CWindowListHost {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  CMainFrame();
  ~CMainFrame() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // The kit frame's, then the rebar bands get their backgrounds.
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  // Offline: with bQuery FALSE the state of the last query (m_bOffline);
  // with TRUE the system's connection state asked now: TRUE when it is
  // "disconnected by the user", FALSE also when it cannot be read. Asking
  // leaves m_bOffline as it is.
  BOOL IsOffline(BOOL bQuery) const override;

  // The service name: _DDEServerName, or "Tarnwick" when that is empty.
  CString GetDdeServiceName() const;

  // What closing does after the questions, without asking anything: the
  // open pages become closed pages and the lists the settings ask to clear
  // are emptied (both only once), the tray icon's record goes, the
  // companion programs are closed (and the favorites-editing tool with
  // ShutdownPennwold), the list files and the settings are written, the
  // drop target and the hooks are removed. Run once more it writes the
  // files again.
  void SaveStateForExit();

  // --- Opening pages in tabs -------------------------------------------------
  // The one door for new tabs. NULL when no tab was made (tab limit, an
  // ignored URL, creation failure). With ppDisp the new browser object is
  // stored there and nothing is navigated (a page's new-window request).
  // bUserChosen: the address was typed or chosen by the user, so an on-load
  // script suffix on it is honoured; any other text keeps the suffix as part
  // of the URL.
  CQuillmarView* OpenNewWindow(LPCTSTR lpszURL, BOOL bActivate, CQuillmarView* pOpener = nullptr,
                               BOOL bNewWindowRequest = FALSE, LPDISPATCH* ppDisp = nullptr,
                               const SecurityRecord* pSecurity = nullptr, BOOL bUserChosen = FALSE) override;
  CQuillmarView* OpenNewWindowWithFlags(LPCTSTR lpszURL, BOOL bActivate, DWORD dwFlags, int nAutoRefresh);
  // A page's new-window request; *pbCancel TRUE when no tab took it.
  CQuillmarView* OnViewNewWindow(CQuillmarView* pOpener, LPDISPATCH* ppDisp, BOOL* pbCancel) override;
  void OpenStartupPages();
  CQuillmarView* OpenTranslation(LPCTSTR lpszURL, BOOL bJapaneseToEnglish);
  CQuillmarView* OpenCacheSearch(LPCTSTR lpszURL);

  // --- Tabs and the view callbacks -----------------------------------------------
  int GetTabCount() const override;
  // NULL for an index outside 0..count-1 or a tab that is no browser tab.
  CQuillmarView* GetTabView(int nIndex) const override;
  // Appends every tab's view in strip order; returns the tab count.
  int GetTabViews(std::vector<CQuillmarView*>& views) const override;
  // The callbacks act only for the active tab's view unless said.
  void OnViewActivated(CQuillmarView* pView, BOOL bActive) override;
  void OnViewNavigating(CQuillmarView* pView, LPCTSTR lpszURL) override;
  void OnViewDocumentComplete(CQuillmarView* pView) override;
  void OnViewProgress(CQuillmarView* pView, long nProgress, long nProgressMax) override;
  void OnViewStatusText(CQuillmarView* pView, LPCTSTR lpszText) override;
  // No active-view test for these two.
  void SetAddressBarText(LPCTSTR lpszText) override;
  void StartThrobber() override;
  void SetTabState(CQuillmarView* pView, int nState) override;
  void SetTabLocked(CQuillmarView* pView, BOOL bLocked) override;
  // The active MDI child's active view when it is a tab's.
  CQuillmarView* GetActiveTabView() const override;
  HWND GetMDIClientWindow() const override { return m_hWndMDIClient; }
  void SetSessionChanged() override { m_bSessionChanged = TRUE; }
  BOOL IsTabSeen(CQuillmarView* pView) const;
  void SetProgressPane(long nProgress, long nProgressMax);
  BOOL IsAddressBarFocused() const;
  // The window title: "Tarnwick", or "Tarnwick <title>" with ShowProxy
  // while a list entry is in force. It does not follow the tabs.
  CString GetFrameTitle() const;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  BOOL IsSearchBarFocused() const;
  // What the tab view's page commands ask (MainFramePage.cpp).
  BOOL PromptText(LPCTSTR lpszCaption, LPCTSTR lpszPrompt, CString& strText) override;
  BOOL IsBarEditFocused() const override { return IsAddressBarFocused() || IsSearchBarFocused(); }
  void ShowExtractURL(CQuillmarView* pView, const CURLList& links, const CURLList& images) override;
  int GetAllTabViews(std::vector<CQuillmarView*>& views) const override { return GetAllBrowserViews(&views); }
  // The closed-pages lists: title and URL to the front, the oldest going
  // while MaxClosedURL or more are held. Nothing when the title or the URL
  // is empty or MaxClosedURL is 0 or less.
  void RecordClosedPage(LPCTSTR lpszTitle, LPCTSTR lpszURL) override;
  // The search box and its history.
  CString GetSearchBoxText() const override;
  void SetSearchBoxText(LPCTSTR lpszText) override;
  void SearchSearchBoxText() override { DoSearchBarAction(0, nullptr, FALSE, FALSE); }
  void AddSearchHistory(LPCTSTR lpszText) override;
  const CSearchEngineList& GetSearchEngines() const override { return m_searchEngines; }

  // --- Search engines and the search bar ---------------------------------------
  // "Search.ini" of the user folder into m_searchEngines; with
  // RememberSearchEngine off the first engine is selected. A file that
  // exists but cannot be read leaves the list empty and is not written over
  // at exit.
  void LoadSearchEngines();
  // Writes "Search.ini" unless its load failed; FALSE when not written.
  BOOL SaveSearchEngines();
  BOOL IsSearchEngineFileUnreadable() const { return m_bSearchEnginesUnreadable; }
  CSearchBar& GetSearchBar() { return m_wndSearchBar; }
  // The engine box anew from the list, the selection clamped into it and
  // stored in SearchEngineIndex (-1 for an empty list).
  void FillSearchEngineCombo();
  // The engine box's selection becomes SearchEngineIndex, its icon shown.
  void SelectSearchEngineFromCombo();
  int FindSearchEngineByShortcut(TCHAR chLetter) const { return m_searchEngines.FindByShortcut(chLetter); }
  // The keyword box's list anew from m_searchHistory, entry i as item i;
  // with a SearchBarHistoryCount of 0 the box shows none of them.
  void FillSearchHistoryCombo();
  // One search with the selected engine, or the engine a shortcut prefix
  // names: its result in the active tab unless bNewWindow or there is none;
  // a group opens each member's result in a background tab.
  void SearchWithEngine(LPCTSTR lpszKeyword, BOOL bNewWindow) override;
  // nAction 0 search, 1 highlight, 2 find in the page, with the text of
  // pEdit (NULL: the search bar's edit); with bShiftInverts the Shift key
  // inverts SearchBarNewWindow; with bFocusBack the edit gets the focus
  // back after highlight or find. The text heads the history afterwards.
  void DoSearchBarAction(int nAction, CWnd* pEdit, BOOL bShiftInverts, BOOL bFocusBack) override;
  // The address bar's typed text goes to the partner keyword service
  // (EnableJWord, a Japanese user, and the text's own conditions).
  BOOL IsKeywordForPartnerSearch(LPCTSTR lpszText) const;
  CString MakePartnerSearchURL(LPCTSTR lpszText) const { return MakePartnerKeywordURL(lpszText); }
  // The window-list panel the frame hands to the tabs; NULL while the
  // explorer bar has none.
  CWindowListSink* GetWindowListSink() const override { return m_pWindowList; }
  void SetWindowListSink(CWindowListSink* pList) { m_pWindowList = pList; }
  CBCGMainClientAreaWnd& GetMainClientArea() override { return m_wndClientArea; }

  // --- Favorites --------------------------------------------------------------
  // The two roots, built with the frame: the favorites root (flags 3) holds
  // the menu's and the panel's tree, the links root's (flags 5) children
  // are the link bar's buttons.
  CFavoriteFolder& GetFavoritesRoot() override { return m_favoritesRoot; }
  CFavoriteFolder& GetLinksRoot() override { return m_linksRoot; }
  // The explorer bar (id 32879, docked at the left) and its favorites panel.
  CExplorerBar& GetExplorerBar() { return m_wndExplorerBar; }
  // The output bar (id 32804, docked at the bottom, hidden at start).
  COutputBar& GetOutputBar() { return m_wndOutputBar; }
  CFavoritesTree& GetFavoritesTree() { return m_wndExplorerBar.GetFavoritesTree(); }
  // Shows both trees in the favorites panel anew.
  void FillFavoritesTree();
  // Opens the bookmark the panel shows in a new tab with its effective
  // settings; NULL when the panel does not show it or no tab was made.
  CQuillmarView* OpenFavorite(const CFavoriteItem& item, int nActivate);
  // What the favorites panel asks of its owner.
  CImageList* GetFavoritesImages() override { return &m_imageListFavorites; }
  void OnFavoritesTreeChanged(BOOL bLinks) override;
  CQuillmarView* OpenFavoriteItem(const CFavoriteItem& item, int nActivate) override {
    return OpenFavorite(item, nActivate);
  }
  void NavigateFavoriteItem(CQuillmarView* pView, const CFavoriteItem& item) override;
  CQuillmarView* GetActiveFavoritesView() override { return GetActiveTabView(); }
  CString GetViewTitle(CQuillmarView* pView) override;
  CString GetViewURL(CQuillmarView* pView) override;
  void BeforeOpenFolder() override {}
  void OpenTranslatedPage(LPCTSTR lpszURL, BOOL bJapaneseToEnglish) override {
    OpenTranslation(lpszURL, bJapaneseToEnglish);
  }
  void OpenArchivedPage(LPCTSTR lpszURL) override { OpenCacheSearch(lpszURL); }
  BOOL EditFavoriteOptions(CFavoriteItem& item) override;
  BOOL EditFolderOptions(CFavoriteFolder& folder, BOOL bRoot) override;
  void ShowNextPanel(BOOL bForward) override;

  // --- The Window List panel's host ----------------------------------------------
  void ActivateTab(int nIndex) override;
  void CloseTab(CQuillmarView* pView) override;
  void SendTabCommand(CQuillmarView* pView, UINT nID) override;
  // Add to Favorites (32846) for the active tab, Add All (32847) for every
  // tab: straight into the panel, through their dialogs (SetCopyedFolder),
  // or handed to the editing tool while it runs.
  afx_msg void OnFavAddFavorites();
  afx_msg void OnFavAddAll();
  // The folder the panel's selection stands for, else the favorites root.
  CFavoriteFolder* GetPanelFolder();
  INT_PTR RunWithoutAutoSave(CDialog& dlg);
  // Reads the file of FavoriteFile into the roots. TRUE when read whole;
  // FALSE for a missing file (the roots untouched, nothing shown) and for a
  // damaged one (string 256 shown; the roots hold what was read, and the
  // file is never saved over until a load of that path succeeds).
  BOOL LoadFavorites();
  // The file named by FavoriteFile whose load failed: SaveFavorites leaves
  // it alone.
  BOOL IsFavoritesFileDamaged() const;
  // Writes both trees to the file of FavoriteFile with the daily backup,
  // replacing it only with a complete file. FALSE, the file unchanged, when
  // that file failed to load or the write failed. Shows nothing.
  BOOL SaveFavorites();
  // Both trees to any path, without backup, replacing it only when complete.
  BOOL WriteFavoritesFile(LPCTSTR lpszPath);
  // Switches to another favorites file. With bSaveFirst the current file is
  // saved first; when that save fails an error box names it and nothing
  // changes (FALSE). Then FavoriteFile takes the name and the file is read;
  // FALSE when it is damaged. The auto-save countdown restarts at 0 and the
  // favorites menu is rebuilt when next opened.
  BOOL ChangeFavoritesFile(LPCTSTR lpszName, BOOL bSaveFirst);
  // The File menu's imports and exports once their folder or file has been
  // chosen (bNewFolder: the answer Yes, a new folder at the top of the
  // favorites; No: straight into the favorites root). Each shows its result
  // box; the imports refuse with string 186 while the editing tool runs.
  // A failed bookmark import adds nothing to a new folder; what it added to
  // the root before the failure stays and is shown. FALSE on failure.
  BOOL ImportIEFavoritesFrom(LPCTSTR lpszFolder, BOOL bNewFolder);
  BOOL ImportNetscapeBookmarksFrom(LPCTSTR lpszPath, BOOL bNewFolder);
  BOOL ExportIEFavoritesTo(LPCTSTR lpszFolder);
  BOOL ExportNetscapeBookmarksTo(LPCTSTR lpszPath);
  // The system's Favorites folder as the user's registry names it, its
  // variables expanded; FALSE when the key cannot be opened.
  static BOOL GetSystemFavoritesFolder(CString& strFolder);

  // --- The favorites menu and the link bar -------------------------------------
  // A favorites change: the menu is built anew when it next opens and the
  // auto-save countdown restarts.
  void SetFavoritesChanged();
  // A links change: the link bar is rebuilt and the countdown restarts.
  void OnLinksChanged();
  // The buttons of the links root's first 1700 children (the ids above
  // 19699 are the scripts'), the link band's ideal width their sum.
  void RebuildLinkBar();
  // Resource 199's popup with the favorites root built into it; the icon
  // map is filled anew. The Favorites popup shows its entries from the
  // placeholder on.
  void RebuildFavoritesMenu();
  HMENU GetFavoritesMenu() const { return m_hFavoritesMenu; }
  BOOL IsFavoritesMenuDirty() const { return m_bFavoritesMenuDirty; }
  const FavoriteIconMap& GetFavoriteIcons() const { return m_favoriteIcons; }
  CBCGToolBar& GetLinkBar() { return m_wndLinkBar; }
  // What the menus are built with now.
  FavoritesMenuLook GetFavoritesMenuLook() const;
  // The typed text's best-scoring bookmark, in the active tab unless
  // bNewWindow or there is none; string 266 and a beep when nothing matches.
  void OpenFavoriteByKeyword(LPCTSTR lpszText, BOOL bNewWindow) override;
  // A bookmark with the security settings it opens with (its own or its
  // nearest folder's; pAncestors from the root down to its folder): in the
  // active tab unless bNewWindow or there is none, else in a new tab
  // activated by the setting nActivate (2: as ActiveNewWindow). Its visit
  // count rises by one. FALSE when nothing opened it.
  // Brings the running editing tool's window to the front and gives the
  // shared block the pages are handed through; nullptr (after an error
  // box) when the tool's window cannot be found.
  SharedData* BringEditorForward();
  // Navigates a tab to a favorite's address under the favorite's switches,
  // lock and refresh period (pRecord), or as it stands when it has none;
  // bRefresh reloads first when a switch changed and the settings ask so.
  void NavigateUnderFavoriteSecurity(CQuillmarView* pView, const CString& strURL, const SecurityRecord* pRecord,
                                     BOOL bRefresh);
  BOOL OpenFavoriteItem(CFavoriteItem& item, const std::vector<const CFavoriteFolder*>& ancestors, BOOL bNewWindow,
                        int nActivate);
  // "Open all": with CloseBeforeOpenFolder the tabs are closed first (the
  // locked ones kept with DoNotCloseNavigateLocked), then each bookmark
  // child that is no separator opens in a background tab. Sub-folders are
  // not entered.
  void OpenFavoriteFolder(CFavoriteFolder& folder, const std::vector<const CFavoriteFolder*>& ancestors);
  void CloseAllBeforeOpenFolder();
  // The tooltip of a link button: a bookmark's URL, at most 78 bytes
  // without splitting a double-byte character; empty for a folder.
  CString GetLinkBarTip(UINT nID);
  // The chevron's menu: the links root's entries without open-all entries,
  // less the first nVisible (the buttons that fit). Ids index *pNodes.
  HMENU BuildChevronMenu(int nVisible, std::vector<FavoritePopupEntry>* pNodes);
  // A link-bar folder's menu as it drops below its button; the chosen
  // command is opened. Returns it (0: none).
  UINT DropLinkBarFolderMenu(int nButton);
  // A node of a link-bar pop-up chosen: a folder opens all, a bookmark by
  // the link bar's rule.
  void OpenLinkPopupEntry(FavoritePopupEntry& entry);

  // --- Run-time menus -----------------------------------------------------------
  // The lists the menus show, in their order: the closed pages' titles
  // (newest first), the window snapshots' names, the proxies' titles, the
  // skins', the security groups' names and the scripts' tree.
  std::vector<CString> GetClosedPageMenuTexts() const;
  std::vector<CString> GetSnapshotNames() const;
  std::vector<CString> GetProxyTitles() const;
  std::vector<CString> GetSkinNames() const;
  std::vector<ScriptMenuEntry> GetScriptMenuEntries() const;

  // --- Scripts --------------------------------------------------------------
  // The application's script list; NULL without an owning application.
  CScriptMenu* GetScriptMenu() const;
  // The list scanned anew from the scripts folder.
  void BuildScriptMenu();
  // --- Session lists, closed pages and background saving -----------------
  // "History.ini": both histories read into their queues, each kept to its
  // limit when that is 1 or more (a limit of 0 keeps every entry, shows none
  // and saves them all again); the address combo and the search words' box
  // get the same entries in the same order. Saving writes both queues whole.
  void LoadHistory();
  void SaveHistory();
  // "LastWnd.ini": read once at creation into the previous run's pages;
  // written from the tabs in strip order (a tab that has not reported its
  // location yet with the address it is navigating to).
  void LoadLastSession();
  void SaveLastSession();
  const std::vector<CSessionPage>& GetLastSession() const { return m_lastSession; }
  // The previous run's pages in new background tabs at the end of the strip,
  // each with its switches, lock and period; with bSkipStartupPages the pages
  // equal to a start-up page are left out. A page that no tab takes (tab
  // limit, ignored address) is skipped and the rest still open.
  void RestoreLastSession(BOOL bSkipStartupPages);
  // "CloseURL.ini" into the closed-page lists, and back.
  void LoadClosedPages();
  void SaveClosedPages();
  // Nothing for an index outside the list.
  void RemoveClosedPage(int nIndex);
  void ClearClosedPages();
  // Closed page nIndex in a new tab, activated by ActiveClosedURL; the entry
  // stays. NULL when there is no such entry or no tab took it.
  CQuillmarView* OpenClosedPage(int nIndex);
  // Timer 5's tick: the favorites' auto-save countdown and, every tenth
  // tick, "LastWnd.ini" when the open pages changed.
  void OnAutoSaveTimer();
  int GetFavoritesSaveCountdown() const { return m_nFavoritesSaveCountdown; }
  // --- Window snapshots ------------------------------------------------------------
  // The saved snapshots, newest first (the snapshot menu lists the first ten).
  const CWindowSnapshotList& GetSnapshots() const { return m_snapshots; }
  // "Snapshot.ini" into the list and the panel's lines; the list as a whole
  // to the file, replaced only with a complete one (FALSE when it could not).
  void LoadSnapshots();
  BOOL SaveSnapshots();
  // Snapshot nIndex's pages in new tabs at the end of the row, none
  // activated, each with its switches and period; a refused page does not
  // stop the others. With CloseBeforeOpenSnapshot the tabs close first.
  void OpenWindowSnapshot(int nIndex);
  // Closes every tab (a locked one kept with DoNotCloseNavigateLocked);
  // each has closed when this returns.
  void CloseTabsForSnapshot();
  // The closed-page panel's lines anew from the titles.
  void FillClosedPagesPanel();
  // The Closed URL panel, NULL before it exists or after it is gone.
  CClosedURLList* GetClosedPagesPanel();
  // The local time as "yyyy/mm/dd hh:mm:ss".
  static CString ProposedSnapshotName();
  // What the Window Snapshot and Closed URL panels ask.
  int GetClosedPageCount() override;
  CString GetClosedPageURL(int nIndex) override;
  void ForgetClosedPage(int nIndex) override;
  CQuillmarView* OpenClosedPage(LPCTSTR lpszURL, BOOL bActivate) override;
  CWindowSnapshotList& GetSnapshotList() override { return m_snapshots; }
  void OpenSnapshotPages(int nIndex) override { OpenWindowSnapshot(nIndex); }
  BOOL GetActivePage(CSessionPage& page) override;
  BOOL EditSnapshot(CWindowSnapshot& snapshot) override;
  // Save Window Snapshot (32904), the snapshot menu's items (32934-32943)
  // and Delete All Snapshots (32944).
  afx_msg void OnWindowSaveWindowSnapshot();
  afx_msg void OnWindowSnapshot(UINT nID);
  afx_msg void OnWindowDeleteAllSnapshots();
  afx_msg void OnUpdateWindowDeleteAllSnapshots(CCmdUI* pCmdUI);

  // --- The frame's parts, for its owner and the tests ------------------------
  // The settings of the run (g_pSettings points at them).
  CSettings& GetSettings() { return m_settings; }
  const CSettings& GetSettings() const { return m_settings; }
  CTabbedMDIClient& GetTabbedClient() { return m_wndClientArea; }
  CAddressBar& GetAddressBar() { return m_wndAddressBar; }
  CMainMenuBar& GetMenuBar() { return m_wndMenuBar; }
  CSkinToolBar& GetToolBar() { return m_wndToolBar; }
  CMainStatusBar& GetStatusBar() { return m_wndStatusBar; }
  CReBar& GetReBar() { return m_wndReBar; }
  CAnimateCtrl& GetAnimateCtrl() { return m_wndAnimate; }
  CImageList& GetFavoritesImageList() { return m_imageListFavorites; }
  CSkinList& GetSkinList() { return m_skinList; }
  CBCGToolBarImages& GetUserImages() { return m_userImages; }
  // NULL before creation made the record and after the frame closed.
  CTrayIconRecord* GetTrayIcon() const { return m_pTrayIcon; }
  // What opens the open-location, bug-report and keyboard-map dialogs;
  // NULL (the default) leaves those commands without effect.
  void SetWindowCommandHost(CWindowCommandHost* pHost) { m_pWindowCommandHost = pHost; }
  const std::vector<CProgramEntry>& GetPrograms() const { return m_programs; }
  // The closed pages, newest first.
  const std::deque<CString>& GetClosedTitles() const { return m_closedTitles; }
  const std::deque<CString>& GetClosedURLs() const { return m_closedURLs; }
  // The addresses typed into the address bar, newest first.
  const std::deque<CString>& GetURLHistory() const { return m_urlHistory; }
  // The search bar's keywords, newest first; entry i is item i of its
  // keyword box.
  const std::deque<CString>& GetSearchHistory() const { return m_searchHistory; }
  // The search engines are replaced as a whole (from "Search.ini" or the
  // options).
  void SetSearchEngines(const CSearchEngineList& engines) { m_searchEngines = engines; }
  // The remembered connection state (IsOffline(FALSE) reads it).
  void SetOffline(BOOL bOffline) { m_bOffline = bOffline; }
  // A mouse gesture's trail is on screen: the status text waits.
  void SetGestureShown(BOOL bShown) { m_bGestureShown = bShown; }
  // The open pages changed since "LastWnd.ini" was written; cleared when
  // it is written again.
  BOOL IsSessionChanged() const { return m_bSessionChanged; }
  void ClearSessionChanged() { m_bSessionChanged = FALSE; }
  BOOL IsGestureShown() const { return m_bGestureShown; }
  // --- The mouse-action engine ------------------------------------------------
  // The gestures of "Gesture.ini" in file order; the options replace them.
  const CGestureList& GetGestures() const { return m_gestures; }
  void SetGestures(const CGestureList& gestures) { m_gestures = gestures; }
  // "Gesture.ini" in the user folder; read at creation, written at close.
  static CString GetGesturePath();
  void LoadGestures();
  BOOL SaveGestures();
  // The command of the best-matching gesture, 0 when none.
  int MatchGesture(const CGestureStroke& stroke) const;
  // The stroke and its command's name in the status bar (or the title).
  void ShowGestureTrail(const CGestureStroke& stroke);
  // Every mouse message of the thread before its window sees it (screen
  // coordinates); TRUE when it is consumed.
  BOOL HandleMouseMessage(HWND hWnd, UINT message, POINT pt, ULONG_PTR dwExtra);
  // A wheel message taken from the queue; TRUE when it is consumed.
  BOOL HandleWheelMessage(const MSG& msg);
  // The thread hooks; NULL while not installed.
  static HHOOK GetMouseHook() { return s_hMouseHook; }
  static HHOOK GetMessageHook() { return s_hMessageHook; }
  // --- The proxy list and the connection mode (MainFrameProxy.cpp) ------------
  const CProxyList& GetProxies() const { return m_proxies; }
  // "Proxy.ini" in the user folder.
  static CString GetProxyPath();
  // Reads the list at creation; a file there but unreadable is remembered,
  // and SaveProxies then leaves it alone (FALSE).
  void LoadProxies();
  BOOL SaveProxies();
  // Hands the mode of ProxyType and ProxyIndex to the URL library: 1 the
  // system's Internet Options, 2 the list entry, anything else a direct
  // connection (stored as 0, as is an entry index outside the list); then
  // the title is refreshed.
  void ApplyProxy();
  // The title of the entry in force, or "" when no entry is.
  CString GetActiveProxyTitle() const;
  // --- Security groups, the security panes and default security ---------------
  // The groups in order; the options replace them as a whole.
  const CSecurityGroupList& GetSecurityGroups() const { return m_securityGroups; }
  void SetSecurityGroups(const CSecurityGroupList& groups);
  // The names the Security Group menu lists, in order.
  std::vector<CString> GetSecurityGroupNames() const { return m_securityGroups.GetNames(); }
  // "SecGroup.ini" in the user folder.
  static CString GetSecurityGroupPath();
  // Reads the groups at creation; a file there but unreadable is
  // remembered, and SaveSecurityGroups then leaves it alone (FALSE).
  void LoadSecurityGroups();
  BOOL SaveSecurityGroups();
  // Sets the active tab's seven switches from group n and makes its engine
  // use them; its lock and auto-refresh stay. FALSE (nothing done) for an
  // index outside the list or without an active tab.
  BOOL ApplySecurityGroup(int nGroup);
  // The popup of a security pane's right click: one item per group (at most
  // 158), commands SECURITY_GROUP_FIRST_ID + n; NULL without groups.
  HMENU BuildSecurityGroupPopup() const;
  // Shows the state on the pane at index nPane (1 offline, 3-9 security):
  // its "on" image, or the "off" one for 0. FALSE, and nothing drawn, when
  // nCache holds that state already; else nCache takes it.
  BOOL SetStatusPaneIcon(int nPane, int& nCache, int nState);

  // --- Full screen, the notification area and the window's commands ------------
  // Full screen: the window without caption over the whole screen, its
  // borders just off it, with the bars the FullScreen* settings name.
  // Leaving it puts the window and the bars back and stores what was shown
  // for the next time. Each does nothing when the window is already so.
  void EnterFullScreen();
  void ExitFullScreen();
  BOOL IsInFullScreen() const { return m_bInFullScreen; }
  // At exit: full screen is left (storing what was shown) and FullScreen
  // stays 1, so the next start is in full screen.
  void LeaveFullScreenForExit();
  // The window's rectangle in full screen for a screen and the system's
  // border sizes.
  static CRect FullScreenRect(CSize sizeScreen, CSize sizeBorder);
  // A rebar band by id: shown (not RBBS_HIDDEN); FALSE without the band.
  BOOL IsBandShown(UINT nBandID) const;
  void ShowBand(UINT nBandID, BOOL bShow);
  // The tab strip as ShowTabBar, ShowTabIcon, TabBottom and HideSingleTab
  // say.
  void ConfigureTabStrip();
  // Idle time, with _ForceFocus and a tab open, while the frame is the
  // foreground window: a focus lost to nowhere, to the frame or to the tab's
  // own window goes into the active page, and a focus left in another tab's
  // page goes to the active tab. The bars keep theirs.
  void CheckFocusOnIdle();

 protected:
  // The steps of creation that need more than a line; OnCreate calls them
  // in its fixed order.
  void CreateTrayIconRecord();
  void PublishMainWindow();
  void LoadSkinBackgrounds();
  void SetUpVisualManager();
  void LoadUserImages();
  void LoadCompanionPrograms();
  void SetEngineHostFlags();
  BOOL CreateImageLists();
  void SetUpToolBarLook();
  BOOL CreateMenuBar();
  void UseSystemMenuFont();
  BOOL CreateStandardToolBar();
  BOOL CreateThrobber();
  BOOL CreateAddressBar();
  BOOL CreateReBar();
  void SizeBands();
  void ApplyBandGrippers();
  BOOL CreateStatusBar();
  BOOL CreateExplorerBar();
  BOOL CreateOutputBar();
  void SetUpDocking();
  void SetUpBarTexts();
  BOOL CreateSearchBar();
  // The address edit, the search edit and the engine box pass the focus
  // round with Tab and Shift+Tab; the engine icon of the selection shows.
  void LinkBarFocusRing();
  void SizeSearchBand(int nBand, UINT cyBand);
  // After loading: the bands' backgrounds.
  void ApplyBandBackgrounds();
  // The status images of the constructor, cut from the skin's strips.
  void LoadStatusImages();
  void ArmTimers();
  void QueryOfflineState();
  void SetEngineUserAgent();
  void StartDdeService();
  void InstallHooks();

  // The steps of closing.
  BOOL ConfirmClose();          // FALSE: the user said No
  BOOL SaveFavoritesForExit();  // FALSE: the user chose to stay
  void FreeTrayIconRecord();
  void CloseMarkwright();
  void SaveListFiles();
  void RemoveHooks();
  void StopDdeService();

  // A window titled as the engine's download dialogs is open in this process.
  static BOOL IsDownloadDialogOpen();

  static HDDEDATA CALLBACK DdeCallback(UINT uType, UINT uFmt, HCONV hConv, HSZ hsz1, HSZ hsz2, HDDEDATA hData,
                                       ULONG_PTR dwData1, ULONG_PTR dwData2);

 public:
  // The DDE topics' work (the callback reads the texts into 256-byte
  // buffers first). lpszItem is the request's item, hszItem its handle.
  // Each returns the transaction's data handle, or NULL.
  HDDEDATA DdeRequest(LPCSTR lpszTopic, HSZ hszItem, LPCSTR lpszItem);
  HDDEDATA DdeOpenURL(HSZ hszItem, LPCSTR lpszItem);
  HDDEDATA DdeShowFile(HSZ hszItem, LPCSTR lpszItem);
  HDDEDATA DdeListWindows(HSZ hszItem, LPCSTR lpszItem);
  HDDEDATA DdeActivate(HSZ hszItem, LPCSTR lpszItem);
  HDDEDATA DdeGetWindowInfo(HSZ hszItem, LPCSTR lpszItem);
  HDDEDATA DdeExit(HSZ hszItem, LPCSTR lpszItem);
  // A close waiting for the end of a modal loop (OnClose).
  BOOL IsCloseWaiting() const { return m_bCloseWaiting; }
  // Closed while automation clients held objects: hidden, the pages
  // closed, waiting for the last object to go.
  BOOL IsHiddenForClients() const { return m_bHiddenForClients; }

 protected:
  // The tab the window ID names, else the active tab; NULL with no tab.
  CQuillmarView* DdeFindTab(LPCSTR lpszWindowID);
  // The 0-based strip position of the view, -1 when it has no tab.
  int GetTabIndex(CQuillmarView* pView) const;
  HDDEDATA DdeMakeData(HSZ hszItem, const void* pBytes, DWORD cbBytes);
  // A modal loop of this thread runs over the frame: a dialog or message
  // box (which disable the frame) or one of its menus.
  BOOL IsInModalLoop() const;
  void RunWaitingClose();
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg LRESULT OnEnterMenuLoop(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK GetMessageHookProc(int nCode, WPARAM wParam, LPARAM lParam);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnEndSession(BOOL bEnding);
  // The timers' ticks (MainFrameTimers.cpp), each passed on to the kit
  // frame's handling after its own work.
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  void OnThrobberTimer();
  void OnEngineDialogTimer();
  void OnProgressTimer();
  void OnClipboardTimer();
  void OnExplorerBarTimer();
  ExplorerBarSide GetExplorerBarSide() const;
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  // The wheel over the tab row switches or scrolls the tabs.
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg LRESULT OnQueryActivateInstance(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRestoreFromTray(WPARAM wParam, LPARAM lParam);
  // The favorites-editing tool changed the file: it is read again.
  afx_msg LRESULT OnFavoritesChanged(WPARAM wParam, LPARAM lParam);
  // A tab dragged from the strip, over the Favorites panel and dropped on
  // it (the page is added there: non-zero). Only the strip's own reports
  // are read.
  afx_msg LRESULT OnTabDragOver(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTabDrop(WPARAM wParam, LPARAM lParam);
  BOOL IsStripDragReport() const;
  BOOL IsFavoritesPanelShown() const;
  // A tab dropped outside the window or on the throbber (screen x, y):
  // its page opens in the external browser and, unless Ctrl is held, the
  // tab closes once that program started.
  afx_msg LRESULT OnTabDetached(WPARAM wParam, LPARAM lParam);
  CRect GetThrobberBandScreenRect() const;
  afx_msg void OnViewTabScrollLeft();
  afx_msg void OnViewTabScrollRight();
  afx_msg void OnUpdateViewTabScroll(CCmdUI* pCmdUI);
  // Quick Options: each command inverts one setting, checked while on.
  int* QuickOptionSetting(UINT nID);
  afx_msg void OnQuickOption(UINT nID);
  afx_msg void OnUpdateQuickOption(CCmdUI* pCmdUI);
  // The lock and privacy panes follow the active page, redrawn only when
  // their image changes.
  afx_msg void OnUpdateIndicatorSecure(CCmdUI* pCmdUI);
  afx_msg void OnUpdateIndicatorPrivacy(CCmdUI* pCmdUI);
  // A click on the privacy pane: the active view's privacy report.
  afx_msg void OnPrivacyPaneClick();
  // The kit's menus: every placeholder the popup or its submenus hold is
  // filled with its list (the Favorites popup gets the favorites), the
  // menus get their icons. FALSE, the placeholders left as they are, while
  // the kit's customise mode is on.
  BOOL OnShowPopupMenu(CBCGPopupMenu* pMenuPopup) override;
  // One level of a popup: the first placeholder it holds filled (the
  // maximum width set on pMenuPopup when given). FALSE: refused in
  // customise mode.
  BOOL FillMenuLevel(HMENU hMenu, CBCGPopupMenu* pMenuPopup);
  static void CollectSubmenus(HMENU hMenu, std::vector<HMENU>& submenus, int nDepth);
  // The favorites in place of the placeholder at nPlace.
  void FillFavoritesPlaceholder(HMENU hMenu, int nPlace, CBCGPopupMenu* pMenuPopup);
  // The bars' context menu at the screen point of lParam.
  afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
  // The standard toolbar's buttons that open menus become drop-down buttons.
  afx_msg LRESULT OnToolbarReset(WPARAM wParam, LPARAM lParam);
  // The kit's customise sheet (modal, user toolbars enabled) and its
  // window manager.
  afx_msg void OnToolsCustomize();
  afx_msg void OnWindowManager();
  // A user toolbar shown or hidden; enabled only while it exists, checked
  // while it is visible.
  afx_msg void OnViewUserToolbar(UINT nID);
  afx_msg void OnUpdateViewUserToolbar(CCmdUI* pCmdUI);
  BOOL OnDrawMenuImage(CDC* pDC, const CBCGToolbarButton* pMenuButton, const CRect& rectImage) override;
  // The link bar's tooltips and the link band's chevron.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  afx_msg void OnFavoritesCommand(UINT nID);
  afx_msg void OnLinkBarCommand(UINT nID);
  // Saves the favorites and starts the editing tool, or raises it.
  afx_msg void OnFavOrganizeFavorites();
  // The File menu's favorites file and its imports and exports: each asks
  // for its folder or file, then runs the function above.
  afx_msg void OnFileChangeFavorites();
  afx_msg void OnUpdateFileChangeFavorites(CCmdUI* pCmdUI);
  afx_msg void OnImportIEFavorites();
  afx_msg void OnExportIEFavorites();
  afx_msg void OnImportNetscapeBookmarks();
  afx_msg void OnExportNetscapeBookmarks();
  // The explorer bar and its panels from the View menu and the keys.
  afx_msg void OnViewExplorerBar();
  afx_msg void OnUpdateViewExplorerBar(CCmdUI* pCmdUI);
  afx_msg BOOL OnViewExplorerPanel(UINT nID);
  afx_msg void OnUpdateViewExplorerPanel(CCmdUI* pCmdUI);
  BOOL CreateLinkBar();
  // At creation: the favorites file is read and, with SortFavorite, the
  // favorites tree sorted.
  void LoadFavoritesAtStart();
  // Enter in the address bar (or its go button): navigate or open a tab.
  afx_msg void OnOK();
  // The edit commands on the address bar's edit when it has the focus.
  afx_msg void OnEditUndo();
  afx_msg void OnEditCopy();
  afx_msg void OnEditCut();
  afx_msg void OnEditPaste();
  afx_msg void OnEditSelectAll();
  afx_msg void OnUpdateEditAlways(CCmdUI* pCmdUI);
  // The address edit: its text heads the history, the rule of duplicates
  // and the count applied.
  void AddAddressHistory(const CString& strText);
  afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
  afx_msg void OnDropFiles(HDROP hDropInfo);
  afx_msg void OnFileNewWindow();
  afx_msg void OnFileClipboard();
  afx_msg void OnUpdateFileClipboard(CCmdUI* pCmdUI);
  afx_msg void OnFileDuplicateActiveWindow();
  afx_msg void OnUpdateFileDuplicateActiveWindow(CCmdUI* pCmdUI);
  // Set by the first "%activate" of a second start; never cleared.
  static BOOL s_bCameFromSecondInstance;
  afx_msg void OnWindowRestorePreviousSession();
  afx_msg void OnUpdateWindowRestorePreviousSession(CCmdUI* pCmdUI);
  // Skin n of the list chosen (SKIN_FIRST_ID + n): stored as the setting
  // with string 119 when it is not the current one; it applies from the
  // next start. The current skin carries the check mark.
  afx_msg void OnSkinCommand(UINT nID);
  afx_msg void OnUpdateSkinCommand(CCmdUI* pCmdUI);
  afx_msg void OnClosedPageCommand(UINT nID);
  // Also File > Open's: enabled unless the tab limit is reached.
  afx_msg void OnUpdateClosedPageCommand(CCmdUI* pCmdUI);
  afx_msg void OnFileOpenLastClosedPage();
  afx_msg void OnUpdateFileOpenLastClosedPage(CCmdUI* pCmdUI);
  // Close All: every tab is asked to close (a locked one kept with
  // DoNotCloseNavigateLocked), after string 135 with AlertCloseAllWindow.
  afx_msg void OnWindowCloseAll();
  // Enabled while a tab is open.
  afx_msg void OnUpdateHasTabs(CCmdUI* pCmdUI);
  // At exit: the open pages become closed pages (with TerminateAddClosedURL
  // unless RestoreLog), then the lists the settings ask to clear are
  // emptied.
  void RecordOpenPagesForExit();
  void ClearListsForExit();
  // Fix Tool Bars: the five bar bands all take the opposite of the
  // standard toolbar band's state; checked while that band is fixed.
  afx_msg void OnViewFixToolBars();
  afx_msg void OnUpdateViewFixToolBars(CCmdUI* pCmdUI);
  // The Proxy menu: the two dialogs, the two modes and the list entries.
  afx_msg void OnProxyEditProxyList();
  afx_msg void OnProxyAddToProxyList();
  afx_msg void OnProxyConnectDirectly();
  afx_msg void OnUpdateProxyConnectDirectly(CCmdUI* pCmdUI);
  afx_msg void OnProxyConnectInternetOptions();
  afx_msg void OnUpdateProxyConnectInternetOptions(CCmdUI* pCmdUI);
  afx_msg void OnProxyEntry(UINT nID);
  afx_msg void OnUpdateProxyEntry(CCmdUI* pCmdUI);
  // A security group's command: applies it to the active tab.
  afx_msg void OnSecurityGroup(UINT nID);
  // WM_STATUS_PANE_MENU from the status bar: wParam the pane's id, lParam
  // the bar's own click point (screen); returns 1 when it was taken.
  afx_msg LRESULT OnSecurityPanePopup(WPARAM wParam, LPARAM lParam);
  // The security panes show the active tab's switches; a click posts the
  // tab's command that toggles the pane's switch.
  afx_msg void OnUpdateSecurityPane(CCmdUI* pCmdUI);
  afx_msg void OnSecurityPaneClick(UINT nID);
  // The offline pane shows the connection state; a click works offline.
  afx_msg void OnUpdateOfflinePane(CCmdUI* pCmdUI);
  afx_msg void OnOfflinePaneClick();
  // Default Security, Succession of Security and the three auto-refresh
  // settings: each toggles its setting and shows it as a check mark.
  afx_msg void OnSecuritySetting(UINT nID);
  afx_msg void OnUpdateSecuritySetting(CCmdUI* pCmdUI);
  // The setting a command of those toggles; NULL for any other id.
  int* DefaultSecuritySetting(UINT nID);
  // Internet Options: the active tab's engine dialog, or with no tab the
  // control panel's page from the system folder.
  afx_msg void OnInternetOptions();
  // The Internet zone's cookie and session-cookie policies: checked unless
  // disallowed; a command allows a disallowed one and disallows any other.
  afx_msg void OnEnableCookies();
  afx_msg void OnUpdateEnableCookies(CCmdUI* pCmdUI);
  afx_msg void OnSessionCookies();
  afx_msg void OnUpdateSessionCookies(CCmdUI* pCmdUI);
  // Cookies IE6: both of the zone's templates set to the item's level; an
  // item is checked when both equal it, Custom when either is custom.
  afx_msg void OnCookieLevel(UINT nID);
  afx_msg void OnUpdateCookieLevel(CCmdUI* pCmdUI);
  // Close Error Dialogs, Do Not Use Cache and Silent Mode toggle their
  // settings, shown as check marks.
  afx_msg void OnEngineSwitch(UINT nID);
  afx_msg void OnUpdateEngineSwitch(CCmdUI* pCmdUI);
  int* EngineSwitchSetting(UINT nID);
  // Dialog 236 with the choices of "Docking.ini"; OK keeps the choices and
  // deletes what they name, then beeps only when all of it went.
  afx_msg void OnDeleteUsageInformation();
  // ClearIEHistory, string 263 when it fails.
  BOOL ClearIEHistoryOrReport();
  // The engine's data that the settings ask to delete at exit.
  void ClearEngineDataForExit();
  // The window and tab commands; each update handler sets its check mark
  // or enabling.
  afx_msg void OnWindowCloseAlreadyBrowsed();
  afx_msg void OnViewRefreshAll();
  afx_msg void OnViewRefreshAllCompletely();
  afx_msg void OnViewStopAll();
  afx_msg void OnProgressPaneClick();
  afx_msg void OnAllProgressPaneClick();
  afx_msg void OnViewTabMode();
  afx_msg void OnUpdateViewTabMode(CCmdUI* pCmdUI);
  afx_msg void OnWindowArrange(UINT nID);
  afx_msg void OnUpdateWindowArrange(CCmdUI* pCmdUI);
  afx_msg void OnWindowNextWindow();
  afx_msg void OnWindowPreviousWindow();
  afx_msg void OnUpdateWindowSwitch(CCmdUI* pCmdUI);
  afx_msg void OnViewAddressBar();
  afx_msg void OnUpdateViewAddressBar(CCmdUI* pCmdUI);
  afx_msg void OnViewLinkBar();
  afx_msg void OnUpdateViewLinkBar(CCmdUI* pCmdUI);
  afx_msg void OnViewSearchBar();
  afx_msg void OnUpdateViewSearchBar(CCmdUI* pCmdUI);
  afx_msg void OnViewOutputBar();
  afx_msg void OnUpdateViewOutputBar(CCmdUI* pCmdUI);
  // The Script menu: a script (19700 + its number), Reload Script, Edit
  // Script (the folder in the shell) and New Script; all enabled only while
  // EnableScript is on.
  afx_msg void OnScriptCommand(UINT nID);
  afx_msg void OnUpdateScriptCommands(CCmdUI* pCmdUI);
  afx_msg void OnScriptReloadScript();
  afx_msg void OnScriptEditScript();
  afx_msg void OnScriptNewScript();
  afx_msg void OnViewTabBar();
  afx_msg void OnUpdateViewTabBar(CCmdUI* pCmdUI);
  // Only URL on Status Bar and Disable Title Change toggle their settings.
  afx_msg void OnWindowToggle(UINT nID);
  afx_msg void OnUpdateWindowToggle(CCmdUI* pCmdUI);
  int* WindowToggleSetting(UINT nID);
  afx_msg void OnFocusView();
  afx_msg void OnFocusAddressBar();
  afx_msg void OnFocusSearchBar();
  afx_msg void OnFocusSearchEngine();
  afx_msg void OnFocusExplorerBar();
  // Find and Highlight of the search bar's text, as its buttons do.
  afx_msg void OnEditFindSearchBarString();
  afx_msg void OnEditHighlightSearchBarString();
  // Open: the entered location in a new tab.
  afx_msg void OnFileOpenLocation();
  afx_msg void OnHelpBugReport();
  afx_msg void OnHelpKeyboardShortcuts();
  afx_msg void OnViewHomePage();
  afx_msg void OnHelpOnlineHelp();
  afx_msg void OnHelpFAQ();
  // help.chm in the program folder, else help.html there in a new tab, else
  // a box saying where they go.
  afx_msg void OnHelpLocalHelp();
  // Work Offline: the connection state flips between connected and
  // disconnected by the user; checked while offline.
  afx_msg void OnFileWorkOffline();
  afx_msg void OnUpdateFileWorkOffline(CCmdUI* pCmdUI);
  afx_msg void OnToolsMonitorClipboard();
  afx_msg void OnUpdateToolsMonitorClipboard(CCmdUI* pCmdUI);
  // The keyboard's browser back and forward keys reach the active tab.
  afx_msg LRESULT OnAppCommand(WPARAM wParam, LPARAM lParam);
  afx_msg void OnViewFullScreen();
  afx_msg void OnUpdateViewFullScreen(CCmdUI* pCmdUI);
  afx_msg void OnViewMinimizeSystemTray();
  // The icon's mouse messages: a left click restores the window, a right
  // click offers Restore and Exit.
  afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
  // The page menu at the cursor, unless a menu is open already; a beep
  // when it is not registered.
  afx_msg LRESULT OnShowPageMenu(WPARAM wParam, LPARAM lParam);
  static BOOL IsBarShown(CControlBar& bar);
  void ShowBar(CControlBar& bar, BOOL bShow);
  DECLARE_MESSAGE_MAP()

 // The frame's state is its own: the tabs, bars and the application reach
 // it through the functions above.
 private:
  // The connection state was "disconnected by the user" at the last query.
  BOOL m_bOffline = FALSE;
  BOOL m_bGestureShown = FALSE;
  CGestureList m_gestures;
  BOOL m_bGesturesUnread = FALSE;  // "Gesture.ini" there but unreadable
  BOOL m_bInMouseWheel = FALSE;
  // Clears the trail from the status bar (or the title).
  void ClearGestureTrail();
  BOOL IsForegroundOurs() const;
  BOOL IsInPageArea(POINT pt) const;
  BOOL IsInActiveFrame(HWND hWnd) const;
  void EndStroke();
  CSettings m_settings;
  // "Default" and the skin folders, built at creation; its choice is
  // m_settings.SkinName.
  CSkinList m_skinList{m_settings.SkinName};
  // The drop target of the address edit (a dropped file, text or URL
  // replaces its text). The search edit takes no drops.
  CComboDropTarget m_dropTargetAddress;
  // Links and URL texts dropped on a tab navigate it.
  CTabBarDropTarget m_dropTargetTabs;
  // A dragged tab is shown over the Favorites tree.
  BOOL m_bTabDropHover = FALSE;
  int m_nSecurePaneShown = -1;
  int m_nPrivacyPaneShown = -1;
  // The first image of status panes 3-9 (built-in); the enabled and
  // disabled images of the status panes; the secure-connection and privacy
  // images (14 x 14, cut from the skin's strips or the built-in ones). NULL
  // where a picture could not be had.
  HBITMAP m_hPaneBitmap = nullptr;
  HBITMAP m_hStatusEnabled[10] = {};
  HBITMAP m_hStatusDisabled[10] = {};
  HBITMAP m_hSecure[7] = {};
  HBITMAP m_hPrivacy[2] = {};
  // The bands' backgrounds: the skin's "Skin.bmp" for every band but the
  // throbber's (NULL without one) and the throbber band's built-in one.
  HBITMAP m_hSkinBackground = nullptr;
  HBITMAP m_hThrobberBackground = nullptr;
  BOOL m_bThrobberRunning = FALSE;
  BOOL m_bProgressShown = FALSE;
  BOOL m_bFavoritesMenuDirty = TRUE;
  CFavoriteFolder m_linksRoot;
  CFavoriteFolder m_favoritesRoot;
  // The full path of the favorites file whose last load failed; empty when
  // none did.
  CString m_strDamagedFavoritesPath;
  int m_nFavoritesSaveCountdown = 99999;  // idle
  CString m_strLastClipboard;
  // The user-defined button images, handed to the kit while the frame lives
  // (empty when the user folder has no such file).
  CBCGToolBarImages m_userImages;
  // Owned; NULL before OnCreate made it and after the frame closed.
  CTrayIconRecord* m_pTrayIcon = nullptr;
  CWindowCommandHost* m_pWindowCommandHost = nullptr;
  BOOL m_bSessionChanged = FALSE;
  std::vector<CProgramEntry> m_programs;
  // The favorites' and the scripts' icons, 16 x 15.
  CImageList m_imageListFavorites;
  CImageList m_imageListScripts;
  // The bars. The rebar holds the menu bar, the throbber (with
  // _ShowBusyAnimaion), the standard toolbar and the address bar
  // (m_wndAddressBar, below), then the link bar (m_wndLinkBar); the
  // explorer bar (m_wndExplorerBar, below) docks at the left, the output
  // bar (m_wndOutputBar, below) at the bottom.
  CMainMenuBar m_wndMenuBar;
  CMainStatusBar m_wndStatusBar;
  CSkinToolBar m_wndToolBar;
  CReBar m_wndReBar;
  // The link bar (a band of the rebar, id 32880).
  CBCGToolBar m_wndLinkBar;
  // The favorites menu (owned) and its folders' icons by menu text.
  HMENU m_hFavoritesMenu = nullptr;
  FavoriteIconMap m_favoriteIcons;
  CAnimateCtrl m_wndAnimate;

  // The DDE service of this frame: its instance (0 when DdeInitialize
  // failed) and its name's string handle.
  DWORD m_dwDdeInstance = 0;
  HSZ m_hszDdeService = nullptr;
  // A WM_CLOSE came while a modal loop ran: it is posted again when the
  // loop ends.
  BOOL m_bCloseWaiting = FALSE;
  int m_nMenuLoops = 0;
  // The close that hides the frame for the clients (OnClose).
  void HideForClients();
  BOOL m_bHiddenForClients = FALSE;

  // The thread hooks, installed as the last step of creation and removed
  // when the frame closes; NULL when not installed.
  static HHOOK s_hMouseHook;
  static HHOOK s_hMessageHook;

  // The tabbed client over the MDI client window, with the tab strip.
  CTabbedMDIClient m_wndClientArea;
  // The search engines; empty, as the program reads no "Search.ini" yet.
  CSearchEngineList m_searchEngines;
  // The closed pages and the search history, newest first.
  std::deque<CString> m_closedTitles;
  std::deque<CString> m_closedURLs;
  std::deque<CString> m_searchHistory;
  CString m_strSearchText;
  // The addresses typed into the address bar, newest first; entry i is item
  // i of the address combo's list.
  std::deque<CString> m_urlHistory;
  // The previous run's pages, read at creation and fixed afterwards.
  std::vector<CSessionPage> m_lastSession;
  // Timer 5's ticks since "LastWnd.ini" was last considered.
  int m_nSessionTicks = 0;
  // The exit has recorded the open pages and cleared what it clears.
  BOOL m_bExitListsDone = FALSE;
  // The address bar (a band of the rebar, id 32882).
  CAddressBar m_wndAddressBar;
  CWindowListSink* m_pWindowList = nullptr;
  CExplorerBar m_wndExplorerBar;
  COutputBar m_wndOutputBar;
  // The type New Script chose last in this run (0 VBScript, 1 JavaScript).
  int m_nNewScriptType = 0;
  // The proxy list; "Proxy.ini" existed but could not be read. What Add
  // to Proxy List showed at its last use in this run.
  CProxyList m_proxies;
  BOOL m_bProxiesUnread = FALSE;
  CString m_strAddProxyText;
  int m_nAddProxyInitialize = 0;
  // The security groups; "SecGroup.ini" existed but could not be read.
  CSecurityGroupList m_securityGroups;
  BOOL m_bSecurityGroupsUnread = FALSE;
  // The state last drawn on the security panes 3-9 (in their order) and on
  // the offline pane; 1 (on) before anything was drawn.
  int m_nPaneStates[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  // The search bar (a band of the rebar, id 32881) and what it asks of the
  // frame; the drop target of its keyword edit.
  CSearchBar m_wndSearchBar;
  CSearchBarLink m_searchBarLink{*this};
  CComboDropTarget m_dropTargetSearch;
  BOOL m_bSearchEnginesUnreadable = FALSE;
  // The window snapshots, newest first.
  CWindowSnapshotList m_snapshots;
  // Full screen: whether the window is in it, its rectangle before and
  // what was shown before.
  struct FullScreenMemory {
    BOOL bToolBar = TRUE, bExplorerBar = FALSE, bStatusBar = TRUE, bAddressBar = TRUE, bSearchBar = FALSE,
         bLinkBar = TRUE;
    BOOL bOutputBar = FALSE;
    int nShowTabBar = 1;
  };
  BOOL m_bInFullScreen = FALSE;
  CRect m_rectBeforeFullScreen;
  FullScreenMemory m_fullScreenMemory;

  // --- The options dialog (MainFrameOptions.cpp) --------------------------------
 public:
  // While the Options command's dialog runs; the command then does nothing.
  BOOL IsOptionsDialogOpen() const { return m_bOptionsOpen; }

 protected:
  // Tools > Options (F12): the dialog of every setting; after OK the
  // changes apply at once and the settings and list files are written.
  afx_msg void OnTarnwickOptions();
  afx_msg void OnUpdateTarnwickOptions(CCmdUI* pCmdUI);
  BOOL m_bOptionsOpen = FALSE;
};
