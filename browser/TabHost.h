#pragma once
// CTabHost: what a tab (its view and child frame) asks of the window that
// holds the tabs. The main frame implements it; a tab finds it through
// GetTabHost, so the tabs' folder never includes the frame's headers. The
// callbacks act only for the active tab's view unless said. UI thread only.
#include <vector>

#include <afxwin.h>

#include "browser/SearchEngine.h"

class CQuillmarView;
class CWindowListSink;
class CURLList;
struct SecurityRecord;

class CTabHost {
 public:
  // --- Opening pages ---------------------------------------------------------
  // The one door for new tabs; NULL when no tab was made. With ppDisp the
  // new browser object is stored there and nothing is navigated.
  virtual CQuillmarView* OpenNewWindow(LPCTSTR lpszURL, BOOL bActivate, CQuillmarView* pOpener = nullptr,
                                       BOOL bNewWindowRequest = FALSE, LPDISPATCH* ppDisp = nullptr,
                                       const SecurityRecord* pSecurity = nullptr, BOOL bUserChosen = FALSE) = 0;
  // A page's new-window request; *pbCancel TRUE when no tab took it.
  virtual CQuillmarView* OnViewNewWindow(CQuillmarView* pOpener, LPDISPATCH* ppDisp, BOOL* pbCancel) = 0;

  // --- What a tab reports ----------------------------------------------------
  virtual void OnViewActivated(CQuillmarView* pView, BOOL bActive) = 0;
  virtual void OnViewNavigating(CQuillmarView* pView, LPCTSTR lpszURL) = 0;
  virtual void OnViewDocumentComplete(CQuillmarView* pView) = 0;
  virtual void OnViewProgress(CQuillmarView* pView, long nProgress, long nProgressMax) = 0;
  virtual void OnViewStatusText(CQuillmarView* pView, LPCTSTR lpszText) = 0;
  // No active-view test for these two.
  virtual void SetAddressBarText(LPCTSTR lpszText) = 0;
  virtual void StartThrobber() = 0;
  // The tab's load state (1 loading, 2 loaded and not yet seen, 3 seen).
  virtual void SetTabState(CQuillmarView* pView, int nState) = 0;
  // The view's navigation lock changed: its tab shows it (any tab's view).
  virtual void SetTabLocked(CQuillmarView* pView, BOOL bLocked) = 0;
  // A closing tab's page for the closed-pages lists.
  virtual void RecordClosedPage(LPCTSTR lpszTitle, LPCTSTR lpszURL) = 0;
  // The set of open pages changed: the session is to be saved again.
  virtual void SetSessionChanged() = 0;

  // --- What a tab reads ------------------------------------------------------
  virtual int GetTabCount() const = 0;
  // The active tab's view; NULL without one.
  virtual CQuillmarView* GetActiveTabView() const = 0;
  // The MDI client window that holds the tabs' child frames; NULL before
  // it is made.
  virtual HWND GetMDIClientWindow() const = 0;
  // The search engines in order (the position is the engine's index).
  virtual const CSearchEngineList& GetSearchEngines() const = 0;
  // The search box and its history.
  virtual CString GetSearchBoxText() const = 0;
  virtual void SetSearchBoxText(LPCTSTR lpszText) = 0;
  virtual void AddSearchHistory(LPCTSTR lpszText) = 0;
  // Searches the search box's text with the selected engine, as Enter in
  // the search bar does.
  virtual void SearchSearchBoxText() {}
  // The window-list panel; NULL while there is none.
  virtual CWindowListSink* GetWindowListSink() const = 0;
  // Offline: with bQuery FALSE the state last seen, with TRUE the system's
  // connection state asked now.
  virtual BOOL IsOffline(BOOL bQuery) const = 0;

  // --- What the page commands ask ---------------------------------------------
  // The text prompt with that caption and prompt; TRUE after OK, with
  // strText the answer (it keeps its value after Cancel).
  virtual BOOL PromptText(LPCTSTR lpszCaption, LPCTSTR lpszPrompt, CString& strText) = 0;
  // The address bar's or the search bar's edit has the focus: the edit
  // commands are the frame's then.
  virtual BOOL IsBarEditFocused() const = 0;
  // The page through the translation or the archive service, in a new tab.
  virtual void OpenTranslatedPage(LPCTSTR lpszURL, BOOL bJapaneseToEnglish) = 0;
  virtual void OpenArchivedPage(LPCTSTR lpszURL) = 0;
  // Every tab's view in strip order (GetTabViews) or in creation order
  // (GetAllTabViews), appended; the count of tabs.
  virtual int GetTabViews(std::vector<CQuillmarView*>& views) const = 0;
  virtual int GetAllTabViews(std::vector<CQuillmarView*>& views) const = 0;
  // Extract URL over the page's links and images, for the tab's view.
  virtual void ShowExtractURL(CQuillmarView* pView, const CURLList& links, const CURLList& images) = 0;

 protected:
  ~CTabHost() = default;
};

// The thread's main window as the tabs' host; NULL when there is none or it
// holds no tabs (a test's own window).
CTabHost* GetTabHost();
// The active tab's view of the host; NULL when any link is missing.
CQuillmarView* GetActiveBrowserView();
