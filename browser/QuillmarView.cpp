// CQuillmarView: the tab view's class, lifecycle, timers, window messages
// and security switches. The engine's events are in QuillmarViewEvents.cpp,
// the navigation decisions in QuillmarViewNavigate.cpp, the on-load
// scripts in QuillmarViewScript.cpp.
#include "browser/QuillmarView.h"

#include <mshtmdid.h>
#include <ocidl.h>

#include "browser/ChildFrame.h"
#include "browser/QuillmarDoc.h"
#include "browser/QuillmarViewInternal.h"
#include "browser/TabHost.h"
#include "browser/WindowListSink.h"
#include "core/Settings.h"
#include "core/WindowUtil.h"
#include "res/resource.h"

#include <mshtml.h>

namespace {

// Runs a tab view from creation to destruction and links the browser control with the tab host,
// the window list and the settings. OnInitialUpdate copies the security switches from the settings
// and registers the view, and OnDestroy takes it out again. In between, two timers drive auto
// refresh and the loading state, while OnActivateView reports tab changes through two static
// pointers shared by all views. The switches are plain members that the engine learns about when
// it asks for its download control value, so a change needs SetSecurity first and ApplySecurity
// after it. Closing is posted to the parent frame.
CQuillmarView* AsTabView(CView* pView) {
  return pView && pView->IsKindOf(RUNTIME_CLASS(CQuillmarView)) ? static_cast<CQuillmarView*>(pView) : nullptr;
}

}  // namespace

IMPLEMENT_DYNCREATE(CQuillmarView, RHtmlView)

BEGIN_MESSAGE_MAP(CQuillmarView, RHtmlView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(WM_PARENTNOTIFY, &CQuillmarView::OnParentNotify)
  ON_WM_ERASEBKGND()
  ON_WM_CONTEXTMENU()
  ON_WM_RBUTTONUP()
  ON_COMMAND(ID_VIEW_NAVIGATION_LOCK, &CQuillmarView::OnViewNavigationLock)
  ON_UPDATE_COMMAND_UI(ID_VIEW_NAVIGATION_LOCK, &CQuillmarView::OnUpdateViewNavigationLock)
  ON_COMMAND(ID_FILE_CLOSE_TAB, &CQuillmarView::OnFileCloseTab)
  ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE_TAB, &CQuillmarView::OnUpdateFileCloseTab)
  ON_COMMAND_RANGE(ID_SEC_TAB_LOAD_IMAGES, ID_SEC_TAB_ENABLE_ACTIVEX_DOWNLOAD, &CQuillmarView::OnSecuritySwitch)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SEC_TAB_LOAD_IMAGES, ID_SEC_TAB_ENABLE_ACTIVEX_DOWNLOAD,
                             &CQuillmarView::OnUpdateSecuritySwitch)
  ON_COMMAND_RANGE(ID_VIEW_AUTO_REFRESH_NEVER, ID_VIEW_AUTO_REFRESH_300, &CQuillmarView::OnAutoRefreshPeriod)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_AUTO_REFRESH_NEVER, ID_VIEW_AUTO_REFRESH_300,
                             &CQuillmarView::OnUpdateAutoRefreshPeriod)
  // The page commands (QuillmarViewCommands.cpp, QuillmarViewZoom.cpp).
  ON_COMMAND(ID_VIEW_BACK, &CQuillmarView::OnViewBack)
  ON_COMMAND_RANGE(ID_VIEW_BACK_1_TIME, ID_VIEW_BACK_5_TIMES, &CQuillmarView::OnViewBackTimes)
  ON_COMMAND_RANGE(ID_VIEW_BACK_6_TIMES, ID_VIEW_BACK_9_TIMES, &CQuillmarView::OnViewBackTimes)
  ON_UPDATE_COMMAND_UI(ID_VIEW_BACK, &CQuillmarView::OnUpdateViewBack)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_BACK_1_TIME, ID_VIEW_BACK_5_TIMES, &CQuillmarView::OnUpdateViewBack)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_BACK_6_TIMES, ID_VIEW_BACK_9_TIMES, &CQuillmarView::OnUpdateViewBack)
  ON_COMMAND(ID_VIEW_FORWARD, &CQuillmarView::OnViewForward)
  ON_COMMAND_RANGE(ID_VIEW_FORWARD_1_TIME, ID_VIEW_FORWARD_5_TIMES, &CQuillmarView::OnViewForwardTimes)
  ON_COMMAND_RANGE(ID_VIEW_FORWARD_6_TIMES, ID_VIEW_FORWARD_9_TIMES, &CQuillmarView::OnViewForwardTimes)
  ON_UPDATE_COMMAND_UI(ID_VIEW_FORWARD, &CQuillmarView::OnUpdateViewForward)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_FORWARD_1_TIME, ID_VIEW_FORWARD_5_TIMES, &CQuillmarView::OnUpdateViewForward)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_FORWARD_6_TIMES, ID_VIEW_FORWARD_9_TIMES, &CQuillmarView::OnUpdateViewForward)
  ON_COMMAND(ID_VIEW_HOME_PAGE, &CQuillmarView::OnViewHomePage)
  ON_COMMAND(ID_VIEW_MOVE_UPPER_DIRECTORY, &CQuillmarView::OnViewMoveUpperDirectory)
  ON_COMMAND(ID_VIEW_REFRESH, &CQuillmarView::OnViewRefresh)
  ON_COMMAND(ID_VIEW_REFRESH_COMPLETELY, &CQuillmarView::OnViewRefreshCompletely)
  ON_COMMAND(ID_VIEW_STOP, &CQuillmarView::OnViewStop)
  ON_COMMAND_RANGE(ID_FILE_PRINT_SETUP, ID_FILE_PRINT, &CQuillmarView::OnEngineCommand)
  ON_COMMAND_RANGE(ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_PREVIEW, &CQuillmarView::OnEngineCommand)
  ON_COMMAND_RANGE(ID_FILE_PROPERTIES, ID_FILE_PROPERTIES, &CQuillmarView::OnEngineCommand)
  ON_COMMAND_RANGE(ID_FILE_SAVE_PAGE_AS, ID_FILE_SAVE_PAGE_AS, &CQuillmarView::OnEngineCommand)
  ON_COMMAND(ID_VIEW_VIEW_SOURCE, &CQuillmarView::OnViewSource)
  ON_COMMAND(ID_EDIT_FIND, &CQuillmarView::OnEditFind)
  ON_COMMAND_RANGE(ID_VIEW_TEXT_LARGEST, ID_VIEW_TEXT_SMALLEST, &CQuillmarView::OnViewTextSize)
  ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TEXT_LARGEST, ID_VIEW_TEXT_SMALLEST, &CQuillmarView::OnUpdateViewTextSize)
  ON_COMMAND(ID_VIEW_TEXT_INCREASE, &CQuillmarView::OnViewTextIncrease)
  ON_COMMAND(ID_VIEW_TEXT_DECREASE, &CQuillmarView::OnViewTextDecrease)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TEXT_INCREASE, &CQuillmarView::OnUpdateViewTextIncrease)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TEXT_DECREASE, &CQuillmarView::OnUpdateViewTextDecrease)
  ON_COMMAND_EX(ID_EDIT_COPY, &CQuillmarView::OnEditCommand)
  ON_COMMAND_EX(ID_EDIT_CUT, &CQuillmarView::OnEditCommand)
  ON_COMMAND_EX(ID_EDIT_PASTE, &CQuillmarView::OnEditCommand)
  ON_COMMAND_EX(ID_EDIT_SELECT_ALL, &CQuillmarView::OnEditCommand)
  ON_COMMAND_EX(ID_EDIT_UNDO, &CQuillmarView::OnEditCommand)
  ON_COMMAND_RANGE(ID_VIEW_ENCODE_AUTO_DETECT, ID_VIEW_ENCODE_WESTERN_EUROPE_WINDOWS, &CQuillmarView::OnViewEncode)
  ON_COMMAND(ID_WINDOW_TOP, &CQuillmarView::OnWindowTop)
  ON_COMMAND(ID_WINDOW_BOTTOM, &CQuillmarView::OnWindowBottom)
  ON_COMMAND(ID_WINDOW_MAXIMIZE, &CQuillmarView::OnWindowMaximize)
  ON_COMMAND(ID_WINDOW_MINIMIZE, &CQuillmarView::OnWindowMinimize)
  ON_COMMAND(ID_WINDOW_RESTORE, &CQuillmarView::OnWindowRestore)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_MAXIMIZE, &CQuillmarView::OnUpdateWindowState)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_MINIMIZE, &CQuillmarView::OnUpdateWindowState)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_RESTORE, &CQuillmarView::OnUpdateWindowState)
  ON_COMMAND(ID_EDIT_COPY_TITLE, &CQuillmarView::OnEditCopyTitle)
  ON_COMMAND(ID_EDIT_COPY_URL, &CQuillmarView::OnEditCopyURL)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY_TITLE, &CQuillmarView::OnUpdateEditCopyTitle)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY_URL, &CQuillmarView::OnUpdateEditCopyURL)
  ON_COMMAND(ID_VIEW_SHOW_COMMENT, &CQuillmarView::OnViewShowComment)
  ON_COMMAND(ID_FILE_SHORTCUT_DESKTOP, &CQuillmarView::OnFileShortcutDesktop)
  ON_COMMAND(ID_TOOLS_ADD_PAGE_TITLE_FILTER, &CQuillmarView::OnToolsAddPageTitleFilter)
  ON_COMMAND(ID_TOOLS_ADD_URL_FILTER, &CQuillmarView::OnToolsAddURLFilter)
  ON_COMMAND(ID_TOOLS_ADD_STARTUP_URL, &CQuillmarView::OnToolsAddStartupURL)
  ON_COMMAND(ID_EDIT_TRANSLATE_JPN_ENG, &CQuillmarView::OnEditTranslateJapaneseEnglish)
  ON_COMMAND(ID_EDIT_TRANSLATE_ENG_JPN, &CQuillmarView::OnEditTranslateEnglishJapanese)
  ON_COMMAND(ID_EDIT_WAYBACK_MACHINE, &CQuillmarView::OnEditWaybackMachine)
  ON_COMMAND(ID_VIEW_ZOOM_IN, &CQuillmarView::OnViewZoomIn)
  ON_COMMAND(ID_VIEW_ZOOM_OUT, &CQuillmarView::OnViewZoomOut)
  ON_COMMAND(ID_VIEW_ZOOM_NORMAL, &CQuillmarView::OnViewZoomNormal)
  ON_COMMAND_RANGE(ID_VIEW_ZOOM_FIXED1, ID_VIEW_ZOOM_FIXED6, &CQuillmarView::OnViewZoomFixed)
  ON_COMMAND(ID_TOOLS_EXTRACT_URL, &CQuillmarView::OnToolsExtractURL)
  ON_COMMAND(ID_FILE_OPEN_SELECTED_STRING, &CQuillmarView::OnFileOpenSelectedString)
  ON_COMMAND(ID_FILE_OPEN_SELECTED_LINK, &CQuillmarView::OnFileOpenSelectedLink)
  ON_COMMAND(ID_EDIT_COPY_URL_SELECTED_AREA, &CQuillmarView::OnEditCopyURLSelectedArea)
  ON_COMMAND(ID_VIEW_SOURCE_FOR_SELECTED_AREA, &CQuillmarView::OnViewSourceForSelectedArea)
  ON_COMMAND(ID_EDIT_FIND_SELECTED_STRING, &CQuillmarView::OnEditFindSelectedString)
  ON_COMMAND_RANGE(ID_WINDOW_CLOSE_ALL_BUT_ACTIVE, ID_WINDOW_CLOSE_ALL_BUT_ACTIVE, &CQuillmarView::OnWindowCloseMany)
  ON_COMMAND_RANGE(ID_WINDOW_CLOSE_RIGHTWARD, ID_WINDOW_CLOSE_RIGHTWARD, &CQuillmarView::OnWindowCloseMany)
  ON_COMMAND_RANGE(ID_WINDOW_CLOSE_LEFTWARD, ID_WINDOW_CLOSE_LEFTWARD, &CQuillmarView::OnWindowCloseMany)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CLOSE_ALL_BUT_ACTIVE, &CQuillmarView::OnUpdateWindowCloseAllButActive)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CLOSE_RIGHTWARD, &CQuillmarView::OnUpdateWindowCloseRightward)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_CLOSE_LEFTWARD, &CQuillmarView::OnUpdateWindowCloseLeftward)
  ON_COMMAND(ID_TOOLS_EXTRACT_URL_FROM_SELECTED, &CQuillmarView::OnToolsExtractURLFromSelected)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CQuillmarView, RHtmlView)
  ON_EVENT(CQuillmarView, AFX_IDW_PANE_FIRST, DISPID_SETSECURELOCKICON, OnSetSecureLockIcon, VTS_I4)
  ON_EVENT(CQuillmarView, AFX_IDW_PANE_FIRST, DISPID_PRIVACYIMPACTEDSTATECHANGE, OnPrivacyImpactedStateChange,
           VTS_BOOL)
END_EVENTSINK_MAP()

CQuillmarView* CQuillmarView::s_pLastActivated = nullptr;
// Neither pointer owns its view. They serve for comparing addresses, so a view must be taken out
// of both before it is gone.
CQuillmarView* CQuillmarView::s_pLastDeactivated = nullptr;

// NULL while there is no tab host, so callers test the result before using it.
CWindowListSink* QuillmarWindowList() {
  CTabHost* pHost = GetTabHost();
  return pHost ? pHost->GetWindowListSink() : nullptr;
}

// Members keep the initial values of the class until OnInitialUpdate copies the settings over
// them.
CQuillmarView::CQuillmarView() = default;

// ForgetActivation runs here as well as in OnDestroy, because a view whose window was never made
// gets no WM_DESTROY. The bookmark string belongs to the view and is freed with it.
CQuillmarView::~CQuillmarView() {
  ForgetActivation();
  if (m_bstrFindBookmark) SysFreeString(m_bstrFindBookmark);
  m_bstrFindBookmark = nullptr;
}

void CQuillmarView::ForgetActivation() {
  // A later view made at this address must not pass for this one.
  if (s_pLastActivated == this) s_pLastActivated = nullptr;
  // Tested on its own, not as an alternative: the framework may pass one view as both the
  // activated and the deactivated one, and then both pointers hold it.
  if (s_pLastDeactivated == this) s_pLastDeactivated = nullptr;
}

// The class is checked before the cast, so a view with no document, or with one of another class,
// gives NULL.
CQuillmarDoc* CQuillmarView::GetDocument() const {
  return m_pDocument && m_pDocument->IsKindOf(RUNTIME_CLASS(CQuillmarDoc)) ? static_cast<CQuillmarDoc*>(m_pDocument)
                                                                          : nullptr;
}

// The window test comes first because GetParentFrame walks up the window parents and needs a live
// handle. A parent frame of another class gives NULL, so callers must test the result.
CChildFrame* CQuillmarView::GetChildFrame() const {
  CFrameWnd* pFrame = m_hWnd ? GetParentFrame() : nullptr;
  return pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CChildFrame)) ? static_cast<CChildFrame*>(pFrame) : nullptr;
}

// Compares this view with the one the program currently takes as active, without relying on the
// static activation pointers.
BOOL CQuillmarView::IsActiveTab() const { return GetActiveBrowserView() == this; }

// Without a tab host the state is dropped, not kept for later.
void CQuillmarView::SetTabState(int nState) {
  if (CTabHost* pHost = GetTabHost()) pHost->SetTabState(this, nState);
}

// Returns before the tab is gone: the close is just queued, and the view stays usable until the
// frame handles it. Passing TRUE does not set the record flag again, it leaves it as it is.
void CQuillmarView::CloseTab(BOOL bRecord) {
  CFrameWnd* pFrame = m_hWnd ? GetParentFrame() : nullptr;
  if (!pFrame) return;
  // The flag must be cleared before the message is posted, since CChildFrame::OnClose reads it
  // when deciding whether to record the page.
  if (!bRecord)
    if (CChildFrame* pChild = GetChildFrame()) pChild->m_bRecordClosedURL = FALSE;
  // Posted, not sent, so that a caller running inside one of this view's own methods can return
  // before the view is destroyed.
  pFrame->PostMessage(WM_CLOSE);
}

// --- framework virtuals -------------------------------------------------------------------

BOOL CQuillmarView::PreCreateWindow(CREATESTRUCT& cs) { return RHtmlView::PreCreateWindow(cs); }

// Passes straight to the base, so no key is treated specially here.
BOOL CQuillmarView::PreTranslateMessage(MSG* pMsg) { return RHtmlView::PreTranslateMessage(pMsg); }

void CQuillmarView::OnInitialUpdate() {
  // The base goes first, then the switches are filled in. Without settings the switches keep their
  // initial values.
  RHtmlView::OnInitialUpdate();
  if (g_pSettings)
    SetSecurity(g_pSettings->JavaScriptEnabled, g_pSettings->JavaEnabled, g_pSettings->RunActiveXEnabled,
                g_pSettings->DownloadActiveXEnabled, g_pSettings->SoundEnabled, g_pSettings->PictureEnabled,
                g_pSettings->VideoEnabled);
  // Paired with RemoveView in OnDestroy, which keeps the list from holding a destroyed view.
  if (CWindowListSink* pList = QuillmarWindowList()) pList->AddView(this);
  m_bTitleSet = FALSE;
  // A new tab starts as loading. The load-state timer or a later activation moves it on once the
  // document is complete.
  SetTabState(TAB_STATE_LOADING);

  // Only the first tab follows the window state the user last had.
  CTabHost* pHost = GetTabHost();
  // Either setting is enough: TabMode, or MaxChild as the last closing frame saved it. The count
  // has to be zero still, so this must run before the host counts the new tab.
  if (pHost && pHost->GetTabCount() == 0 && g_pSettings && (g_pSettings->TabMode || g_pSettings->MaxChild))
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pHost->GetMDIClientWindow())
      ::SendMessageA(pHost->GetMDIClientWindow(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pFrame->m_hWnd), 0);
}

void CQuillmarView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  // The base call comes before the host is told, so the framework's own activation work is done by
  // then.
  RHtmlView::OnActivateView(bActivate, pActivateView, pDeactiveView);
  CTabHost* pHost = GetTabHost();
  if (!bActivate) {
    // Every deactivation is reported, with no comparison against the last views.
    if (pHost) pHost->OnViewActivated(this, FALSE);
  } else if (pActivateView != s_pLastActivated) {
    // Reached just when the activated view differs from the one recorded last. If tab A is
    // activated again with A still recorded, as when the application returns to the front, the
    // host hears nothing and the tab state stays.
    if (pHost) pHost->OnViewActivated(this, TRUE);
    // A page still loading is not marked seen yet. OnTimer does that when loading ends while the
    // tab is active.
    if (GetReadyState() == READYSTATE_COMPLETE) SetTabState(TAB_STATE_SEEN);
  }
  // Recorded on deactivation too, and after the comparison above, which needs the earlier value.
  // AsTabView stores NULL for a view of another class.
  s_pLastActivated = AsTabView(pActivateView);
  s_pLastDeactivated = AsTabView(pDeactiveView);
}

// --- lifecycle and window messages ----------------------------------------------------------

int CQuillmarView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // A failed base creation returns before any timer is started.
  if (RHtmlView::OnCreate(lpCreateStruct) == -1) return -1;
  // Auto refresh is driven once a second, and the load state is polled about three times a second.
  SetTimer(TIMER_VIEW_AUTO_REFRESH, 1000, nullptr);
  SetTimer(TIMER_VIEW_LOAD_STATE, 300, nullptr);
  return 0;
}

void CQuillmarView::OnDestroy() {
  // The list lets go of the view first, while its window still exists.
  if (CWindowListSink* pList = QuillmarWindowList()) pList->RemoveView(this);
  // Done at window destruction and not left to the destructor, so that neither pointer names a
  // view without a window.
  ForgetActivation();
  KillTimer(TIMER_VIEW_LOAD_STATE);
  KillTimer(TIMER_VIEW_AUTO_REFRESH);
  // The base is called last, after the list, the activation pointers and the timers no longer
  // refer to this view.
  RHtmlView::OnDestroy();
}

void CQuillmarView::OnTimer(UINT_PTR nIDEvent) {
  // The browser pointer is tested before GetReadyState, which calls through it. m_bLoading limits
  // the check to a load in progress.
  if (nIDEvent == TIMER_VIEW_LOAD_STATE && m_bLoading && m_pBrowserApp && GetReadyState() == READYSTATE_COMPLETE) {
    // A page that finishes in the background is marked loaded, and becomes seen when the user
    // activates its tab.
    SetTabState(IsActiveTab() ? TAB_STATE_SEEN : TAB_STATE_LOADED);
    // Cleared so that later ticks do not set the state again for the same load.
    m_bLoading = FALSE;
  }
  // Checked separately from the load state, so each tick reaches the one piece of work its timer
  // stands for.
  if (nIDEvent == TIMER_VIEW_AUTO_REFRESH) OnAutoRefreshTick();
  Default();
}

LRESULT CQuillmarView::OnParentNotify(WPARAM wParam, LPARAM) {
  // The default handling runs first for every notification, and its result is returned whatever
  // follows.
  const LRESULT lResult = Default();
  // The engine's window went by itself (a page script closed it).
  if (LOWORD(wParam) == WM_DESTROY) {
    // Posted because the child is still being destroyed while this notification runs. Closing
    // through the frame takes the same path as any other close, including the recording in
    // CChildFrame::OnClose.
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->PostMessage(WM_CLOSE);
  }
  return lResult;
}

BOOL CQuillmarView::OnEraseBkgnd(CDC* pDC) {
  CWnd* pChild = GetWindow(GW_CHILD);
  // With no browser or no child window there is nothing to paint around, so the base erases the
  // whole area.
  if (!m_pBrowserApp || !pChild) return RHtmlView::OnEraseBkgnd(pDC);
  // Only the strips around the control show the view itself.
  CRect client, control;
  GetClientRect(&client);
  pChild->GetWindowRect(&control);
  // GetWindowRect gives screen coordinates, and the strips need both rectangles in the view's own.
  ScreenToClient(&control);
  // A stock brush belongs to Windows, so it is not deleted here.
  HBRUSH hWhite = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  // Top and bottom strips span the full width, left and right ones just the control's height, so
  // they do not overlap. With a client area of 800 by 600 and a control from y 30 down to 600, the
  // top strip is 0,0 to 800,30 and the other three are empty.
  const RECT strips[] = {
      {client.left, client.top, client.right, control.top},
      {client.left, control.bottom, client.right, client.bottom},
      {client.left, control.top, control.left, control.bottom},
      {control.right, control.top, client.right, control.bottom},
  };
  // Empty strips are skipped. Leaving the control's own area unpainted avoids a white flash under
  // the page.
  for (const RECT& r : strips)
    if (r.right > r.left && r.bottom > r.top) ::FillRect(pDC->GetSafeHdc(), &r, hWhite);
  return FALSE;
}

// Left empty on purpose of the message flow: default handling would pass an unhandled
// WM_CONTEXTMENU on to the parent window.
void CQuillmarView::OnContextMenu(CWnd*, CPoint) {}

// Default handling would turn this message into WM_CONTEXTMENU, so it ends here.
void CQuillmarView::OnRButtonUp(UINT, CPoint) {}

// --- security switches -------------------------------------------------------------------------

void CQuillmarView::SetSecurity(BOOL bJavaScript, BOOL bJava, BOOL bRunActiveX, BOOL bDownloadActiveX, BOOL bSound,
                                BOOL bPicture, BOOL bVideo) {
  // The values are just stored. The engine sees them at its next question for the download control
  // value, which ApplySecurity brings about.
  m_bJavaScript = bJavaScript;
  m_bJava = bJava;
  m_bRunActiveX = bRunActiveX;
  m_bDownloadActiveX = bDownloadActiveX;
  m_bSound = bSound;
  m_bPicture = bPicture;
  m_bVideo = bVideo;
}

void CQuillmarView::GetSecurity(BOOL* pbJavaScript, BOOL* pbJava, BOOL* pbRunActiveX, BOOL* pbDownloadActiveX,
                                BOOL* pbSound, BOOL* pbPicture, BOOL* pbVideo) const {
  // Each pointer may be NULL, so a caller can ask for just the switches it wants.
  if (pbJavaScript) *pbJavaScript = m_bJavaScript;
  if (pbJava) *pbJava = m_bJava;
  if (pbRunActiveX) *pbRunActiveX = m_bRunActiveX;
  if (pbDownloadActiveX) *pbDownloadActiveX = m_bDownloadActiveX;
  if (pbSound) *pbSound = m_bSound;
  if (pbPicture) *pbPicture = m_bPicture;
  if (pbVideo) *pbVideo = m_bVideo;
}

// For callers that have no use for the refresh period.
DWORD CQuillmarView::GetSecurityFlags() const { return GetSecurityFlags(nullptr); }

DWORD CQuillmarView::GetSecurityFlags(int* pnAutoRefresh) const {
  // Packs the switches into one word, one bit each. JavaScript, pictures and the navigation lock
  // alone give 0x001 + 0x020 + 0x080 = 0x0A1, and a running auto refresh makes that 0x1A1.
  DWORD dwFlags = 0;
  if (m_bJavaScript) dwFlags |= 0x001;
  if (m_bJava) dwFlags |= 0x002;
  if (m_bRunActiveX) dwFlags |= 0x004;
  if (m_bDownloadActiveX) dwFlags |= 0x008;
  if (m_bSound) dwFlags |= 0x010;
  if (m_bPicture) dwFlags |= 0x020;
  if (m_bVideo) dwFlags |= 0x040;
  if (m_bNavigationLock) dwFlags |= 0x080;
  if (m_nAutoRefresh > 0) dwFlags |= 0x100;
  // The word has just one bit for auto refresh, so the period itself goes out separately, also
  // when it is zero.
  if (pnAutoRefresh) *pnAutoRefresh = m_nAutoRefresh;
  return dwFlags;
}

DWORD CQuillmarView::GetDownloadControl() const {
  // The two groups of flags run in opposite directions. The first four forbid something and are
  // set when a switch is off, while sound, pictures and video are permissions set when a switch is
  // on. With every switch on and the cache in use, just those three permissions are set.
  DWORD dwValue = 0;
  if (!m_bJavaScript) dwValue |= DLCTL_NO_SCRIPTS;
  if (!m_bJava) dwValue |= DLCTL_NO_JAVA;
  if (!m_bRunActiveX) dwValue |= DLCTL_NO_RUNACTIVEXCTLS;
  if (!m_bDownloadActiveX) dwValue |= DLCTL_NO_DLACTIVEXCTLS;
  if (m_bSound) dwValue |= DLCTL_BGSOUNDS;
  if (m_bPicture) dwValue |= DLCTL_DLIMAGES;
  if (m_bVideo) dwValue |= DLCTL_VIDEOS;
  // Comes from the global settings and not from the tab, so it applies to every tab alike.
  if (g_pSettings && g_pSettings->IgnoreCache) dwValue |= DLCTL_PRAGMA_NO_CACHE;
  return dwValue;
}

BOOL CQuillmarView::OnAmbientProperty(COleControlSite* pSite, LONG dispid, VARIANT* pvar) {
  // The engine's question for what it may download and run. It is answered here from the current
  // switches, and every other property is left to the base.
  if (dispid == DISPID_AMBIENT_DLCONTROL && pvar) {
    V_VT(pvar) = VT_I4;
    V_I4(pvar) = static_cast<LONG>(GetDownloadControl());
    return TRUE;
  }
  return RHtmlView::OnAmbientProperty(pSite, dispid, pvar);
}

void CQuillmarView::ApplySecurity() {
  LPDISPATCH pApplication = GetApplication();
  if (!pApplication) return;
  IOleControl* pControl = nullptr;
  pApplication->QueryInterface(IID_IOleControl, reinterpret_cast<void**>(&pControl));
  // Released at once, because the IOleControl pointer holds a reference of its own.
  pApplication->Release();
  if (!pControl) return;
  // Makes the engine ask for the property again, which comes back through OnAmbientProperty. The
  // switches must therefore be set before this call.
  pControl->OnAmbientPropertyChange(DISPID_AMBIENT_DLCONTROL);
  pControl->Release();
  // The page already shown was loaded under the old switches. It is loaded again just when the
  // user's setting asks for it.
  if (g_pSettings && g_pSettings->RefreshSettingChanged) Refresh();
}

void CQuillmarView::SetNavigationLock(BOOL bLock) {
  // Reduced to TRUE or FALSE because the next line compares values: a lock passed as 2 would
  // otherwise differ from a stored TRUE and be reported as a change.
  bLock = bLock ? TRUE : FALSE;
  if (m_bNavigationLock == bLock) return;
  m_bNavigationLock = bLock;
  // The host is told after the member has changed, and not at all when the lock stays the same.
  if (CTabHost* pHost = GetTabHost()) pHost->SetTabLocked(this, bLock);
}

// Goes through SetNavigationLock so that the host learns of the change.
void CQuillmarView::OnViewNavigationLock() { SetNavigationLock(!m_bNavigationLock); }

void CQuillmarView::OnUpdateViewNavigationLock(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bNavigationLock ? 1 : 0); }

// --- tab settings and click actions ------------------------------------------------------------

int CQuillmarView::GetNewTabPosition() const { return g_pSettings ? g_pSettings->NewTabPosition : 0; }

// Falls back to 0 when there are no settings.
int CQuillmarView::GetActiveTabAfterClose() const { return g_pSettings ? g_pSettings->ActiveTabClosed : 0; }

// --- focus -------------------------------------------------------------------------------------

void CQuillmarView::SetFocusToPage() {
  // Cleared first, so that afterwards the flag tells whether this attempt reached the page.
  // FocusPage leaves it alone when it gives up early.
  m_bPageFocused = FALSE;
  FocusPage();
}

void CQuillmarView::FocusPage() {
  // Focus is not taken while another top-level window is in front.
  if (!m_hWnd || !IsForegroundTopLevel(m_hWnd)) return;
  LPDISPATCH pDisp = GetHtmlDocument();
  if (!pDisp) return;
  IHTMLDocument2* pDocument = nullptr;
  pDisp->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&pDocument));
  // Each pointer is released as soon as the next one is obtained, so the early returns below leave
  // nothing held.
  pDisp->Release();
  if (!pDocument) return;
  IHTMLWindow2* pWindow = nullptr;
  pDocument->get_parentWindow(&pWindow);
  pDocument->Release();
  if (!pWindow) return;
  // Set before focus is called, so that code run during that call already finds it TRUE.
  m_bPageFocused = TRUE;
  pWindow->focus();
  pWindow->Release();
}
