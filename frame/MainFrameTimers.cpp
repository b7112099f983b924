// The main frame's timers: the throbber (1), the engine's dialogs (2), the
// overall progress in pane 12 (3), the clipboard monitor (4) and the
// explorer bar's auto-show (6). Timer 5 saves in the background elsewhere.
#include "frame/MainFrameTimers.h"

#include <cstring>
#include <string_view>

#include <exdisp.h>

#include "browser/QuillmarView.h"
#include "core/SystemUtil.h"
#include "frame/MainFrame.h"

namespace {

constexpr int kPageProgressPane = 2;
constexpr int kOverallProgressPane = 12;
constexpr DWORD kDialogWatchMs = 3000;

// When the dialog watch started (GetTickCount); 0 while none runs.
DWORD s_dwDialogWatchStart = 0;
// The explorer bar was shown by the pointer at the page's edge.
BOOL s_bExplorerBarAutoShown = FALSE;

BOOL IsURLCharacter(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return TRUE;
  return std::strchr("~-_@()%#&/?:;+=!,.\\", c) != nullptr && c != '\0';
}

BOOL Holds(const CString& strText, const CString& strPart) {
  return !strPart.IsEmpty() && strText.Find(strPart) >= 0;
}

BOOL IsOurTopLevelWindow(HWND hwnd, const char* pszClass) {
  DWORD dwProcess = 0;
  GetWindowThreadProcessId(hwnd, &dwProcess);
  if (dwProcess != GetCurrentProcessId()) return FALSE;
  char szClass[64] = {};
  GetClassNameA(hwnd, szClass, sizeof szClass);
  return std::strcmp(szClass, pszClass) == 0;
}

CString WindowTextOf(HWND hwnd) {
  CString strText;
  const int nLength = GetWindowTextLengthA(hwnd);
  if (nLength > 0) {
    GetWindowTextA(hwnd, strText.GetBuffer(nLength + 1), nLength + 1);
    strText.ReleaseBuffer();
  }
  return strText;
}

// The top-level windows of the class that belong to this process, in Z
// order, looked up before any of them is acted on.
std::vector<HWND> OurTopLevelWindows(const char* pszClass) {
  std::vector<HWND> windows;
  for (HWND hwnd = GetWindow(GetDesktopWindow(), GW_CHILD); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT))
    if (IsOurTopLevelWindow(hwnd, pszClass)) windows.push_back(hwnd);
  return windows;
}

BOOL IsButtonDown(int nVirtKey) { return (GetAsyncKeyState(nVirtKey) & 0x8000) != 0; }

}  // namespace

// --- what the timers compute ----------------------------------------------------

BOOL GetOverallProgress(const std::vector<CViewLoad>& loads, int* pnValue) {
  if (loads.empty()) return FALSE;
  double dSum = 0;
  int nLoading = 0;
  for (const CViewLoad& load : loads) {
    if (load.bComplete) {
      dSum += 100;
    } else if (load.nProgressMax > 0) {
      ++nLoading;
      dSum += static_cast<double>(load.nProgress) * 100.0 / static_cast<double>(load.nProgressMax);
    }
  }
  if (nLoading == 0) return FALSE;
  double dValue = dSum / static_cast<double>(loads.size());
  if (dValue < 0) dValue = 0;
  if (dValue > 100) dValue = 100;
  if (pnValue) *pnValue = static_cast<int>(dValue);
  return TRUE;
}

void FindClipboardURLs(const CString& strText, std::vector<CString>& urls) {
  const std::string_view text(strText.GetString(), static_cast<std::size_t>(strText.GetLength()));
  static constexpr std::string_view kPatterns[] = {"http://", "ttp://", "ftp://"};
  // The next match of each pattern at or after the scan point; found again
  // only once the scan has passed it, so the whole scan stays linear.
  std::size_t next[3] = {0, 0, 0};
  BOOL known[3] = {FALSE, FALSE, FALSE};
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t match = std::string_view::npos;
    int nPattern = -1;
    for (int i = 0; i < 3; ++i) {
      if (!known[i] || (next[i] != std::string_view::npos && next[i] < at)) {
        next[i] = text.find(kPatterns[i], at);
        known[i] = TRUE;
      }
      if (next[i] != std::string_view::npos) {
        match = next[i];
        nPattern = i;
        break;
      }
    }
    if (nPattern < 0) break;
    std::size_t end = match;
    while (end < text.size() && IsURLCharacter(static_cast<unsigned char>(text[end]))) ++end;
    CString strURL(text.data() + match, static_cast<int>(end - match));
    if (nPattern == 1) strURL = "h" + strURL;
    urls.push_back(strURL);
    at = end;
  }
}

CRect GetExplorerBarEdgeStrip(const CRect& rcPage, ExplorerBarSide side, const CEdgeMargins& margins,
                              int nFloatingHeight) {
  switch (side) {
    case EXPLORER_LEFT: return CRect(rcPage.left, rcPage.top, rcPage.left + margins.nLeft, rcPage.bottom);
    case EXPLORER_RIGHT: return CRect(rcPage.right - margins.nRight, rcPage.top, rcPage.right, rcPage.bottom);
    case EXPLORER_TOP: return CRect(rcPage.left, rcPage.top, rcPage.right, rcPage.top + margins.nTop);
    case EXPLORER_BOTTOM: return CRect(rcPage.left, rcPage.bottom - margins.nBottom, rcPage.right, rcPage.bottom);
    case EXPLORER_FLOATING:
      return CRect(rcPage.left, rcPage.top, rcPage.left + margins.nLeft, rcPage.top + nFloatingHeight);
  }
  return CRect(0, 0, 0, 0);
}

BOOL IsRefusedEngineDialog(const CString& strTitle, const CString& strText, const CSettings& settings) {
  if (strTitle == "Microsoft Internet Explorer" &&
      ((Holds(strText, settings.Lang_DK_ActiveX1) && Holds(strText, settings.Lang_DK_ActiveX2)) ||
       Holds(strText, settings.Lang_DK_NotRunActiveX) || Holds(strText, settings.Lang_DK_NotOpen)))
    return TRUE;
  return Holds(strTitle, settings.Lang_DK_Offline);
}

void CloseEngineErrorDialogs() {
  if (!g_pSettings) return;
  for (HWND hwnd : OurTopLevelWindows("Internet Explorer_TridentDlgFrame")) {
    if (!IsWindow(hwnd)) continue;
    const CString strTitle = WindowTextOf(hwnd);
    if (Holds(strTitle, g_pSettings->Lang_DK_Script1) && Holds(strTitle, g_pSettings->Lang_DK_Script2))
      SendMessageA(hwnd, WM_CLOSE, 0, 0);
  }
}

void CloseEngineMessageDialogs() {
  if (!g_pSettings) return;
  for (HWND hwnd : OurTopLevelWindows("#32770")) {
    if (!IsWindow(hwnd)) continue;
    HWND hText = GetDlgItem(hwnd, 0xFFFF);
    if (!IsRefusedEngineDialog(WindowTextOf(hwnd), hText ? WindowTextOf(hText) : CString(), *g_pSettings)) continue;
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    if (IsWindow(hwnd)) SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
}

// --- the frame's timers ------------------------------------------------------------

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case TIMER_THROBBER: OnThrobberTimer(); break;
    case TIMER_ENGINE_DIALOGS: OnEngineDialogTimer(); break;
    case TIMER_PROGRESS: OnProgressTimer(); break;
    case TIMER_CLIPBOARD: OnClipboardTimer(); break;
    case TIMER_AUTOSAVE: OnAutoSaveTimer(); break;
    case TIMER_EXPLORER_BAR: OnExplorerBarTimer(); break;
    default: break;
  }
  CBCGMDIFrameWnd::OnTimer(nIDEvent);
}

namespace {

BOOL IsViewComplete(CQuillmarView* pView) {
  return pView->m_pBrowserApp && pView->GetReadyState() == READYSTATE_COMPLETE;
}

}  // namespace

void CMainFrame::OnThrobberTimer() {
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  BOOL bAllComplete = TRUE;
  for (CQuillmarView* pView : views)
    if (!IsViewComplete(pView)) {
      bAllComplete = FALSE;
      break;
    }
  if (bAllComplete) {
    if (m_wndStatusBar.GetSafeHwnd()) m_wndStatusBar.EnablePaneProgressBar(kPageProgressPane, -1);
    if (m_bThrobberRunning) {
      if (m_wndAnimate.GetSafeHwnd()) {
        m_wndAnimate.Stop();
        m_wndAnimate.Seek(0);
      }
      m_bThrobberRunning = FALSE;
    }
    return;
  }
  StartThrobber();
}

void CMainFrame::OnEngineDialogTimer() {
  if (!m_settings.IgnoreDialog) return;
  const DWORD dwNow = GetTickCount();
  if (s_dwDialogWatchStart == 0) s_dwDialogWatchStart = dwNow;
  if (dwNow - s_dwDialogWatchStart <= kDialogWatchMs) {
    CloseEngineMessageDialogs();
    CloseEngineErrorDialogs();
    return;
  }
  if (m_bOffline) {
    s_dwDialogWatchStart = dwNow;
    return;
  }
  s_dwDialogWatchStart = 0;
  KillTimer(TIMER_ENGINE_DIALOGS);
}

void CMainFrame::OnProgressTimer() {
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  std::vector<CViewLoad> loads;
  loads.reserve(views.size());
  for (CQuillmarView* pView : views) {
    CViewLoad load;
    load.bComplete = IsViewComplete(pView);
    load.nProgress = pView->m_nProgress;
    load.nProgressMax = pView->m_nProgressMax;
    loads.push_back(load);
  }
  if (!m_wndStatusBar.GetSafeHwnd()) return;
  int nValue = 0;
  if (GetOverallProgress(loads, &nValue)) {
    if (!m_bProgressShown) {
      m_wndStatusBar.EnablePaneProgressBar(kOverallProgressPane, 100, FALSE, RGB(0xC0, 0xC0, 0xC0), 0);
      m_bProgressShown = TRUE;
    }
    m_wndStatusBar.SetPaneProgress(kOverallProgressPane, nValue);
    return;
  }
  if (m_bProgressShown) {
    m_wndStatusBar.EnablePaneProgressBar(kOverallProgressPane, -1);
    m_wndStatusBar.Invalidate();
    m_bProgressShown = FALSE;
  }
}

void CMainFrame::OnClipboardTimer() {
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  if (!m_settings.CheckClipboard) return;
  const CString strText = GetClipboardText(FALSE);
  if (strText.IsEmpty() || strText == m_strLastClipboard) return;
  m_strLastClipboard = strText;
  std::vector<CString> open;
  open.reserve(views.size());
  for (CQuillmarView* pView : views) open.push_back(pView->GetLocationURL());
  std::vector<CString> urls;
  FindClipboardURLs(strText, urls);
  for (const CString& strURL : urls) {
    BOOL bOpen = FALSE;
    for (const CString& strOpen : open)
      if (strOpen == strURL) {
        bOpen = TRUE;
        break;
      }
    if (!bOpen) OpenNewWindow(strURL, m_settings.ActiveNewWindow);
  }
}

void CMainFrame::OnExplorerBarTimer() {
  if (!m_settings.ExplorerBarAutoShow || !m_wndExplorerBar.GetSafeHwnd() || !m_hWndMDIClient) return;
  HWND hForeground = ::GetForegroundWindow();
  if (hForeground != m_hWnd && !::IsChild(m_hWnd, hForeground)) return;
  CRect rcPage;
  ::GetWindowRect(m_hWndMDIClient, &rcPage);
  CPoint pt;
  GetCursorPos(&pt);
  const BOOL bLeftDown = IsButtonDown(VK_LBUTTON), bRightDown = IsButtonDown(VK_RBUTTON);
  // A floating bar is seen through its own window.
  CWnd* pFloating = m_wndExplorerBar.GetFloatingFrame();
  CWnd* pBarWindow = pFloating ? pFloating : &m_wndExplorerBar;
  const BOOL bVisible =
      (m_wndExplorerBar.GetStyle() & WS_VISIBLE) && (!pFloating || (pFloating->GetStyle() & WS_VISIBLE));
  CRect rcBar;
  pBarWindow->GetWindowRect(&rcBar);
  if (!s_bExplorerBarAutoShown) {
    // A tab dragged from the strip may go to the bar's panels: the left
    // button held for that drag does not keep the bar away.
    const CBCGTabWnd& tabs = m_wndClientArea.m_wndTabs;
    const BOOL bTabDragged = tabs.GetSafeHwnd() && tabs.IsDragging();
    if (bVisible || (bLeftDown && !bTabDragged) || bRightDown) return;
    const ExplorerBarSide side = GetExplorerBarSide();
    CEdgeMargins margins;
    margins.nLeft = m_settings._ExplorerBarAutoVisibleLeft;
    margins.nTop = m_settings._ExplorerBarAutoVisibleTop;
    margins.nRight = m_settings._ExplorerBarAutoVisibleRight;
    margins.nBottom = m_settings._ExplorerBarAutoVisibleBottom;
    if (!GetExplorerBarEdgeStrip(rcPage, side, margins, rcBar.Height()).PtInRect(pt)) return;
    if (side == EXPLORER_FLOATING) {
      FloatControlBar(&m_wndExplorerBar, CPoint(rcPage.left - 2, rcPage.top), CBRS_ALIGN_TOP);
      SetFocus();
    }
    ShowControlBar(&m_wndExplorerBar, TRUE, FALSE);
    s_bExplorerBarAutoShown = TRUE;
    return;
  }
  if (bLeftDown || bRightDown) return;
  if (bVisible) {
    if (rcBar.PtInRect(pt)) return;
    ShowControlBar(&m_wndExplorerBar, FALSE, FALSE);
  }
  s_bExplorerBarAutoShown = FALSE;
}

ExplorerBarSide CMainFrame::GetExplorerBarSide() const {
  if (m_wndExplorerBar.IsFloating()) return EXPLORER_FLOATING;
  const DWORD dwStyle = m_wndExplorerBar.GetBarStyle();
  if (dwStyle & CBRS_ALIGN_LEFT) return EXPLORER_LEFT;
  if (dwStyle & CBRS_ALIGN_RIGHT) return EXPLORER_RIGHT;
  if (dwStyle & CBRS_ALIGN_BOTTOM) return EXPLORER_BOTTOM;
  return EXPLORER_TOP;
}
