#pragma once
// CQuillmarView: the view of one tab. It owns the tab's WebBrowser control
// (through RHtmlView), keeps every per-tab state, turns the engine's events
// into calls on the main frame and the window-list panel, and is the one
// place where a tab's navigations are decided (OnBeforeNavigate2Ex).
//
// Made with its document and child frame by the application's document
// template; destroyed with its frame when the tab closes. Its timers live
// from WM_CREATE to WM_DESTROY: 1 (1000 ms) the auto-refresh countdown,
// 2 (300 ms) the load state of the tab (1 loading, 2 loaded and not yet
// seen, 3 seen). The view's window handle is the tab's document identifier
// for automation clients and on-load scripts. UI thread only.
#include <afxhtml.h>

#include "browser/HtmlView.h"

class CQuillmarDoc;
class CChildFrame;
class CURLList;

enum QuillmarViewTimer : UINT_PTR {
  TIMER_VIEW_AUTO_REFRESH = 1,  // 1000 ms
  TIMER_VIEW_LOAD_STATE = 2,    // 300 ms
};

// Load states of a tab, also the tab's image index.
enum TabLoadState : int {
  TAB_STATE_LOCKED = 0,
  TAB_STATE_LOADING = 1,
  TAB_STATE_LOADED = 2,
  TAB_STATE_SEEN = 3,
};

class CQuillmarView : public RHtmlView {
  DECLARE_DYNCREATE(CQuillmarView)

 public:
  CQuillmarView();
  ~CQuillmarView() override;

  CQuillmarDoc* GetDocument() const;
  // The tab's child frame; NULL before the view has a parent frame.
  CChildFrame* GetChildFrame() const;

  // --- per-tab state (declaration order matters to nobody but the reader) ---
  // URL of the latest navigation that passed the checks, in any frame.
  CString m_strURL;
  // The control's first-navigation resize is still to be done.
  BOOL m_bFirstNavigation = TRUE;
  int m_nSecureLockIcon = 0;
  BOOL m_bPrivacyImpacted = FALSE;
  double m_dZoom = 1.0;
  CString m_strFindText;
  CString m_strFindURL;
  BSTR m_bstrFindBookmark = nullptr;  // owned
  BOOL m_bLoading = FALSE;
  BOOL m_bCanGoBack = FALSE;
  BOOL m_bCanGoForward = FALSE;
  BOOL m_bPageFocused = FALSE;
  // The seven content switches, in the view's order (Sound before Picture).
  BOOL m_bJavaScript = FALSE;
  BOOL m_bJava = FALSE;
  BOOL m_bRunActiveX = FALSE;
  BOOL m_bDownloadActiveX = FALSE;
  BOOL m_bSound = FALSE;
  BOOL m_bPicture = FALSE;
  BOOL m_bVideo = FALSE;
  // A pending navigation lock, set by those who navigate the tab first and
  // lock it after, becomes the lock at the next NavigateComplete2.
  BOOL m_bPendingNavigationLock = FALSE;
  int m_nAutoRefresh = 0;  // seconds, 0 or less: off
  int m_nAutoRefreshCount = 0;
  long m_nProgress = 0;
  long m_nProgressMax = 0;
  CString m_strStatusText;
  // A title has been taken since the last navigation began.
  BOOL m_bTitleSet = FALSE;
  CString m_strOnLoadScript;
  CString m_strOnLoadScriptURL;
  // The tab whose page opened this one; not owned, may be gone (compare only).
  CQuillmarView* m_pOpener = nullptr;

  void SetOpener(CQuillmarView* pOpener) { m_pOpener = pOpener; }
  CQuillmarView* GetOpener() const { return m_pOpener; }

  // --- security switches ------------------------------------------------------
  // The seven switches in the view's order. A caller that changes the
  // switches of a page already shown follows with ApplySecurity.
  void SetSecurity(BOOL bJavaScript, BOOL bJava, BOOL bRunActiveX, BOOL bDownloadActiveX, BOOL bSound,
                   BOOL bPicture, BOOL bVideo);
  void GetSecurity(BOOL* pbJavaScript, BOOL* pbJava, BOOL* pbRunActiveX, BOOL* pbDownloadActiveX, BOOL* pbSound,
                   BOOL* pbPicture, BOOL* pbVideo) const;
  // Bits 0-6 the switches (4 Sound, 5 Picture), 7 the lock, 8 a period > 0.
  DWORD GetSecurityFlags() const;
  // The same word; *pnAutoRefresh gets the period.
  DWORD GetSecurityFlags(int* pnAutoRefresh) const;
  // The download-control word the engine reads as the ambient property.
  DWORD GetDownloadControl() const;
  // Makes the engine read the download control again (and refreshes the
  // page with RefreshSettingChanged); nothing when the control does not
  // answer IOleControl.
  void ApplySecurity();
  // The lock keeps the page in place (its own frames still load). Every
  // change of it goes through SetNavigationLock, which tells the host so the
  // tab shows it.
  BOOL IsNavigationLocked() const { return m_bNavigationLock; }
  void SetNavigationLock(BOOL bLock);
  BOOL OnAmbientProperty(COleControlSite* pSite, LONG dispid, VARIANT* pvar) override;

  // --- automatic refresh --------------------------------------------------------
  // A new period (0 or less: off); the countdown starts again from 0.
  void SetAutoRefresh(int nSeconds);
  // The period a command of the Auto Refresh menu sets (0 for any other id).
  static int AutoRefreshPeriodOf(UINT nID);
  // The command whose check mark a period shows: Never for 0 or less, else
  // the shortest fixed period not below it (above 120 s: 5 minutes).
  static UINT AutoRefreshCommandOf(int nSeconds);
  // One tick of the one-second countdown: with a period set, the page is
  // refreshed on the tick after the count reaches the period, unless the
  // settings hold it back (NoAutoRefresh; ActiveNoAutoRefresh for the active
  // tab; OfflineNoAutoRefresh while the frame is offline). The count starts
  // again either way.
  void OnAutoRefreshTick();
  // A refresh due now would be held back by the settings.
  BOOL IsAutoRefreshHeld() const;

  // --- navigation -------------------------------------------------------------
  // Cuts an on-load suffix "<script=name>" off the URL. FALSE when the text
  // has none; then url and name are not meaningful.
  static BOOL ParseScriptSuffix(LPCTSTR lpszText, CString& strURL, CString& strName);
  // Clears the stored on-load script. Only for a user-chosen address with
  // scripts and on-load scripts enabled, a suffix is cut off (strOutURL the
  // address without it), the script is stored and TRUE comes back; in every
  // other case strOutURL is the address unchanged and FALSE comes back.
  BOOL PrepareOnLoadScript(LPCTSTR lpszURL, CString& strOutURL, BOOL bUserChosen);
  void SetOnLoadScript(LPCTSTR lpszName, LPCTSTR lpszURL);
  // Runs the stored script (once) through the script host.
  void RunOnLoadScript();
  // The one call that navigates an existing tab. Nothing on a locked tab or
  // on one whose windows are gone.
  void NavigateURL(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                   LPCTSTR lpszHeaders = nullptr, BOOL bUserChosen = FALSE);
  // Copies the query of the selected search engine's result page into the
  // search box. FALSE when no engine is selected.
  BOOL SyncSearchBoxFromURL(LPCTSTR lpszURL);
  // A query value as a search engine encodes it (0 nothing, 1 URL encode,
  // 2 UTF-8, 3 EUC-JP), back to the ANSI text: '%' and two hexadecimal
  // digits give a byte, '+' a blank; letters, digits and "*-._" stay; any
  // other byte gives the empty text.
  static CString DecodeQueryValue(LPCTSTR lpszValue, int nEncode);
  // The location URL is empty or "about:blank".
  BOOL IsBlank() const;

  // The decision point of every navigation. *pbCancel TRUE stops it.
  virtual void OnBeforeNavigate2Ex(LPDISPATCH pDisp, LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                   CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel);
  virtual void OnSetSecureLockIcon(long nSecureLockIcon);
  virtual void OnPrivacyImpactedStateChange(BOOL bImpacted);

  // --- focus ----------------------------------------------------------------
  void SetFocusToPage();
  void FocusPage();

  // --- tab settings and click actions ------------------------------------------
  int GetNewTabPosition() const;       // NewTabPosition
  int GetActiveTabAfterClose() const;  // ActiveTabClosed
  // The action of TabRightClick, TabLeftDoubleClick or TabWheelClick: 1
  // the tab menu, 2 close the tab, 3 refresh, 4 back, 5 toggle the lock
  // (posted to this view), any other value nothing. TRUE always.
  BOOL DoTabRightClickAction();
  BOOL DoTabDoubleClickAction();
  BOOL DoTabMiddleClickAction();
  BOOL DoTabClickAction(int nAction);

  // --- page commands ------------------------------------------------------------
  // The tab menu (the context menu of string "Tab Menu") at the cursor,
  // owned by this view; a beep when it is not registered.
  void ShowTabMenu();
  // Fill the "Back/Forward Multiple Times" popup from the travel log: an
  // item "&<n> <title>" per titled entry, nearest first, at most nine; the
  // items left over are removed. FALSE when the log cannot be read.
  BOOL BuildBackMenu(CMenu* pMenu);
  BOOL BuildForwardMenu(CMenu* pMenu);
  // Exec of that id in the CGID_IWebBrowser group on the document.
  void ExecWebBrowserCommand(DWORD nID);
  // The engine's privacy report over the document's records, owned by this
  // view; "shdocvw.dll" is loaded for the call and freed after. Nothing
  // without a document or with an empty location URL.
  void ShowPrivacyReport();
  // The address one folder up from lpszURL: only the part before '?' and
  // '#' is scanned, the result ends in the separator found. Empty when
  // there is no folder to go up to (no separator, or the host's root).
  static CString GetUpperDirectoryURL(LPCTSTR lpszURL);

  // --- find and highlight ------------------------------------------------------------
  // The next occurrence in the top document after the last one found (the
  // first after a change of text or page), selected and scrolled to the
  // top. Past the last one a beep and the first again. Nothing found: a
  // message unless bSilent. FALSE when nothing was found.
  BOOL FindText(LPCTSTR lpszText, long nFlags, BOOL bSilent);
  // Removes the spans of the prefix, then wraps every occurrence of each
  // word of the text, in every document, into a span of that id with the
  // word's style (the styles are split at '|').
  void HighlightWords(LPCTSTR lpszText, long nFlags, LPCTSTR lpszStyles, LPCTSTR lpszPrefix);
  void RemoveHighlight(LPCTSTR lpszPrefix);

  // --- page zoom -------------------------------------------------------------------
  // The factor a body's "zoom" text stands for: a plain number, or a
  // percentage ("150%"); anything that is no finite number in range
  // counts as 1.0.
  static double ParseZoomText(LPCTSTR lpszText);
  // Steps every document's zoom (nMode 0 in, 1 out, 2 normal) from its own
  // value; the factor of the last document stepped, 1.0 when none.
  static double ChangePageZoom(IWebBrowser2* pBrowser, int nMode);
  // Writes the factor into every document; returns it.
  static double SetPageZoom(IWebBrowser2* pBrowser, double dFactor);

  // --- framework virtuals -------------------------------------------------------
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnInitialUpdate() override;
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
  void OnNavigateComplete2(LPCTSTR strURL) override;
  void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName, CByteArray& baPostedData,
                         LPCTSTR lpszHeaders, BOOL* pbCancel) override;
  void OnStatusTextChange(LPCTSTR lpszText) override;
  void OnProgressChange(long nProgress, long nProgressMax) override;
  void OnCommandStateChange(long nCommand, BOOL bEnable) override;
  void OnDownloadBegin() override;
  void OnDownloadComplete() override;
  void OnTitleChange(LPCTSTR lpszText) override;
  void OnPropertyChange(LPCTSTR lpszProperty) override;
  void OnNewWindow2(LPDISPATCH* ppDisp, BOOL* Cancel) override;
  void OnDocumentComplete(LPCTSTR lpszURL) override;
  void OnQuit() override;
  void OnVisible(BOOL bVisible) override;
  void OnToolBar(BOOL bToolBar) override;
  void OnStatusBar(BOOL bStatusBar) override;
  void OnFullScreen(BOOL bFullScreen) override;
  void OnTheaterMode(BOOL bTheaterMode) override;
  // Turns the raw arguments into plain ones for OnBeforeNavigate2Ex.
  void BeforeNavigate2(LPDISPATCH pDisp, VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                       VARIANT* Headers, VARIANT_BOOL* Cancel) override;

  // The views of the last activation, remembered for all tabs; a view that
  // is destroyed is forgotten here.
  static CQuillmarView* s_pLastActivated;
  static CQuillmarView* s_pLastDeactivated;

 protected:
  // Posts WM_CLOSE to the tab's frame; bRecord FALSE keeps it out of the
  // closed pages.
  void CloseTab(BOOL bRecord);
  // The view is the active tab's view.
  BOOL IsActiveTab() const;
  void SetTabState(int nState);
  // Clears the remembered activation views that are this one.
  void ForgetActivation();
  // Starts the user's mail program for the address of a mail link; an
  // error box when it cannot be started.
  void StartMailer(const CString& strAddress);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnParentNotify(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  // The lock of this tab, toggled (the tab is redrawn to show it).
  afx_msg void OnViewNavigationLock();
  afx_msg void OnUpdateViewNavigationLock(CCmdUI* pCmdUI);
  // Close (32921): the tab is asked to close and becomes a closed page;
  // disabled on a locked tab while DoNotCloseNavigateLocked is on.
  afx_msg void OnFileCloseTab();
  afx_msg void OnUpdateFileCloseTab(CCmdUI* pCmdUI);
  // The Security menu's seven switches of this tab: each toggles its switch
  // and makes the engine use the switches again.
  afx_msg void OnSecuritySwitch(UINT nID);
  afx_msg void OnUpdateSecuritySwitch(CCmdUI* pCmdUI);
  // The Auto Refresh menu's periods.
  afx_msg void OnAutoRefreshPeriod(UINT nID);
  afx_msg void OnUpdateAutoRefreshPeriod(CCmdUI* pCmdUI);
  // The switch a Security menu command toggles; NULL for any other id.
  BOOL* SwitchOfCommand(UINT nID);
  // The page commands (QuillmarViewCommands.cpp, QuillmarViewZoom.cpp).
  void GoBackTimes(int nTimes);
  void GoForwardTimes(int nTimes);
  BOOL FillTravelMenu(CMenu* pMenu, DWORD dwFlags, const UINT* pIDs);
  // The prompt of the filter commands; TRUE with a non-empty text after OK.
  BOOL AskPageText(UINT nCaptionID, LPCTSTR lpszPrompt, CString& strText);
  void AddToSortedList(CStringArray& list, const CString& strText);
  // The current text size 0..4, or -1 when it cannot be read.
  int GetTextSize();
  void SetTextSize(int nSize);
  void SendToEngineWindow(UINT nMessage, WPARAM wParam, LPARAM lParam);
  afx_msg void OnViewBack();
  afx_msg void OnViewBackTimes(UINT nID);
  afx_msg void OnViewForward();
  afx_msg void OnViewForwardTimes(UINT nID);
  afx_msg void OnUpdateViewBack(CCmdUI* pCmdUI);
  afx_msg void OnUpdateViewForward(CCmdUI* pCmdUI);
  afx_msg void OnViewHomePage();
  afx_msg void OnViewMoveUpperDirectory();
  afx_msg void OnViewRefresh();
  afx_msg void OnViewRefreshCompletely();
  afx_msg void OnViewStop();
  afx_msg void OnEngineCommand(UINT nID);
  afx_msg void OnViewSource();
  afx_msg void OnEditFind();
  afx_msg void OnViewTextSize(UINT nID);
  afx_msg void OnUpdateViewTextSize(CCmdUI* pCmdUI);
  afx_msg void OnViewTextIncrease();
  afx_msg void OnViewTextDecrease();
  afx_msg void OnUpdateViewTextIncrease(CCmdUI* pCmdUI);
  afx_msg void OnUpdateViewTextDecrease(CCmdUI* pCmdUI);
  afx_msg BOOL OnEditCommand(UINT nID);
  afx_msg void OnViewEncode(UINT nID);
  afx_msg void OnWindowTop();
  afx_msg void OnWindowBottom();
  afx_msg void OnWindowMaximize();
  afx_msg void OnWindowMinimize();
  afx_msg void OnWindowRestore();
  afx_msg void OnUpdateWindowState(CCmdUI* pCmdUI);
  afx_msg void OnEditCopyTitle();
  afx_msg void OnEditCopyURL();
  afx_msg void OnUpdateEditCopyTitle(CCmdUI* pCmdUI);
  afx_msg void OnUpdateEditCopyURL(CCmdUI* pCmdUI);
  afx_msg void OnViewShowComment();
  afx_msg void OnFileShortcutDesktop();
  afx_msg void OnToolsAddPageTitleFilter();
  afx_msg void OnToolsAddURLFilter();
  afx_msg void OnToolsAddStartupURL();
  afx_msg void OnEditTranslateJapaneseEnglish();
  afx_msg void OnEditTranslateEnglishJapanese();
  afx_msg void OnEditWaybackMachine();
  afx_msg void OnViewZoomIn();
  afx_msg void OnViewZoomOut();
  afx_msg void OnViewZoomNormal();
  afx_msg void OnViewZoomFixed(UINT nID);
  // Extract URL over the whole page or over the selection.
  void CollectPageURLs(BOOL bSelection, CURLList& links, CURLList& images);
  afx_msg void OnToolsExtractURL();
  // Closes many tabs at once: every other one, those right of this one or
  // those left of it (nearest first), after the question the settings ask
  // for; locked tabs stay with DoNotCloseNavigateLocked.
  void CloseManyTabs(UINT nID);
  afx_msg void OnWindowCloseMany(UINT nID);
  afx_msg void OnUpdateWindowCloseAllButActive(CCmdUI* pCmdUI);
  afx_msg void OnUpdateWindowCloseRightward(CCmdUI* pCmdUI);
  afx_msg void OnUpdateWindowCloseLeftward(CCmdUI* pCmdUI);
  afx_msg void OnToolsExtractURLFromSelected();
  // The selection commands: every document of the page with a selection.
  afx_msg void OnFileOpenSelectedString();
  afx_msg void OnFileOpenSelectedLink();
  afx_msg void OnEditCopyURLSelectedArea();
  afx_msg void OnViewSourceForSelectedArea();
  afx_msg void OnEditFindSelectedString();
  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()

 private:
  BOOL m_bNavigationLock = FALSE;
};
