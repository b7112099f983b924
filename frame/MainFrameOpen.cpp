// Opening pages in tabs: the one door for new tabs and the frame's own ways
// in (a page's new-window request, start-up pages, URL templates, the New
// Window, New from Clipboard and Duplicate commands, the hand-over of a
// second start, dropped files).
#include <cctype>
#include <cstring>

#include <shellapi.h>
#include <windows.h>

#include "browser/QuillmarDoc.h"
#include "browser/QuillmarView.h"
#include "core/SystemUtil.h"
#include "core/URLText.h"
#include "frame/MainFrame.h"
#include "frame/MainFrameOwner.h"

namespace {

// The hand-over marker of a second start; letter case counts.
constexpr char kActivateMarker[] = "%activate";


// The browser property as the engine holds it, set only when it differs.
void SetRegisterAsBrowser(IWebBrowser2* pBrowser, BOOL bOn) {
  VARIANT_BOOL now = VARIANT_FALSE;
  if (SUCCEEDED(pBrowser->get_RegisterAsBrowser(&now)) && (now != VARIANT_FALSE) == (bOn != FALSE)) return;
  pBrowser->put_RegisterAsBrowser(bOn ? VARIANT_TRUE : VARIANT_FALSE);
}

void SetRegisterAsDropTarget(IWebBrowser2* pBrowser, BOOL bOn) {
  VARIANT_BOOL now = VARIANT_FALSE;
  if (SUCCEEDED(pBrowser->get_RegisterAsDropTarget(&now)) && (now != VARIANT_FALSE) == (bOn != FALSE)) return;
  pBrowser->put_RegisterAsDropTarget(bOn ? VARIANT_TRUE : VARIANT_FALSE);
}

// A URL template: every "{URL}" replaced by the page's address, encoded so
// that it stays one query value (its own '&', '#' and blanks cannot end it).
CString FillURLTemplate(const CString& strTemplate, LPCTSTR lpszURL) {
  CString strResult = strTemplate;
  strResult.Replace("{URL}", PercentEncode(lpszURL, "-._~"));
  return strResult;
}

}  // namespace

BOOL CMainFrame::s_bCameFromSecondInstance = FALSE;

CQuillmarView* CMainFrame::OpenNewWindow(LPCTSTR lpszURL, BOOL bActivate, CQuillmarView* pOpener,
                                         BOOL bNewWindowRequest, LPDISPATCH* ppDisp, const SecurityRecord* pSecurity,
                                         BOOL bUserChosen) {
  const CString strURL = lpszURL ? lpszURL : "";
  const int nTabs = GetTabCount();
  if (m_settings.SetTabCount && nTabs >= m_settings.TabCount) return nullptr;
  if (m_settings.IgnoredURL && m_settings.IgnoredURLNewWindow && MatchesAnyPattern(m_settings.IgnoreURLList, strURL)) return nullptr;

  CMainFrameOwner* pOwner = GetMainFrameOwner();
  if (!pOwner) return nullptr;
  CQuillmarView* pView = pOwner->CreateNewTab(strURL, bActivate, bNewWindowRequest ? pOpener : nullptr);
  if (!pView) return nullptr;

  if (pSecurity) {
    // The record keeps Picture before Sound; the view Sound before Picture.
    pView->SetSecurity(pSecurity->JavaScript, pSecurity->Java, pSecurity->RunActiveX, pSecurity->DownloadActiveX,
                       pSecurity->Sound, pSecurity->Picture, pSecurity->Video);
    pView->m_nAutoRefreshCount = 0;
    pView->m_nAutoRefresh = pSecurity->AutoRefresh;
  } else if (m_settings.SecurityApplyNewWindow && bNewWindowRequest && pOpener) {
    BOOL b[7] = {};
    pOpener->GetSecurity(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6]);
    pView->SetSecurity(b[0], b[1], b[2], b[3], b[4], b[5], b[6]);
  }

  if (!m_settings.__TestOption1 && pView->m_pBrowserApp) {
    SetRegisterAsBrowser(pView->m_pBrowserApp, m_settings.LinkTarget != 0);
    SetRegisterAsDropTarget(pView->m_pBrowserApp, m_settings.AcceptPageDrop != 0);
  }

  if (ppDisp) {
    // The engine loads the page into the new browser itself.
    *ppDisp = pView->GetApplication();
  } else {
    CString strNavigate;
    if (!pView->PrepareOnLoadScript(strURL, strNavigate, bUserChosen)) strNavigate = strURL;
    if (CQuillmarDoc* pDoc = pView->GetDocument()) pDoc->SetTitle(strNavigate);
    pView->Navigate2(strNavigate, 0, nullptr, nullptr, nullptr, 0);
    if ((bActivate || nTabs == 0) && std::strncmp(strNavigate, "javascript:", 11) != 0 && !IsAddressBarFocused())
      SetAddressBarText(strNavigate);
  }
  // The engine has taken the tab's own first page inside Navigate2, so the
  // record's lock holds from here.
  pView->SetNavigationLock(pSecurity && pSecurity->NavigationLock != 0);
  return pView;
}

CQuillmarView* CMainFrame::OpenNewWindowWithFlags(LPCTSTR lpszURL, BOOL bActivate, DWORD dwFlags, int nAutoRefresh) {
  SecurityRecord record;
  record.JavaScript = (dwFlags & 0x001) ? 1 : 0;
  record.Java = (dwFlags & 0x002) ? 1 : 0;
  record.RunActiveX = (dwFlags & 0x004) ? 1 : 0;
  record.DownloadActiveX = (dwFlags & 0x008) ? 1 : 0;
  record.Sound = (dwFlags & 0x010) ? 1 : 0;
  record.Picture = (dwFlags & 0x020) ? 1 : 0;
  record.Video = (dwFlags & 0x040) ? 1 : 0;
  record.NavigationLock = (dwFlags & 0x080) ? 1 : 0;
  record.AutoRefresh = (dwFlags & 0x100) ? nAutoRefresh : 0;
  return OpenNewWindow(lpszURL, bActivate, nullptr, FALSE, nullptr, &record);
}

CQuillmarView* CMainFrame::OnViewNewWindow(CQuillmarView* pOpener, LPDISPATCH* ppDisp, BOOL* pbCancel) {
  BOOL bActivate = m_settings.ActiveNewWindow != 0;
  if (IsCtrlDown()) bActivate = !bActivate;
  CQuillmarView* pView = OpenNewWindow("", bActivate, pOpener, TRUE, ppDisp, nullptr);
  if (!pView || !ppDisp || !*ppDisp) {
    if (pbCancel) *pbCancel = TRUE;
  }
  return pView;
}

void CMainFrame::OpenStartupPages() {
  if (!m_settings.StartupURL) return;
  m_settings.BatchOpen = 1;
  // A copy: opening a page may run code that changes the list.
  CStringArray pages;
  pages.Copy(m_settings.StartupURLList);
  for (INT_PTR i = 0; i < pages.GetSize(); ++i) OpenNewWindow(pages[i], FALSE, nullptr, FALSE, nullptr, nullptr, TRUE);
  m_settings.BatchOpen = 0;
}

CQuillmarView* CMainFrame::OpenTranslation(LPCTSTR lpszURL, BOOL bJapaneseToEnglish) {
  const CString& strTemplate = bJapaneseToEnglish ? m_settings.JAEN : m_settings.ENJA;
  return OpenNewWindow(FillURLTemplate(strTemplate, lpszURL), m_settings.ActiveNewWindow != 0);
}

CQuillmarView* CMainFrame::OpenCacheSearch(LPCTSTR lpszURL) {
  return OpenNewWindow(FillURLTemplate(m_settings.SearchChache, lpszURL), m_settings.ActiveNewWindow != 0);
}

// --- commands ------------------------------------------------------------------

void CMainFrame::OnFileNewWindow() {
  if (m_settings.BlankNewWindow) {
    OpenNewWindow("about:blank", m_settings.ResolveActivation(m_settings.ActiveBlankWindow));
    // Ready for typing: the address edit with its whole text selected.
    if (m_settings.ActiveBlankWindow != 0) {
      if (CWnd* pEdit = m_wndAddressBar.GetEdit()) {
        pEdit->SetFocus();
        pEdit->PostMessage(EM_SETSEL, 0, -1);
      }
    }
    return;
  }
  CQuillmarView* pView = OpenNewWindow("about:blank", m_settings.ActiveNewWindow != 0);
  if (!pView) return;
  if (m_settings.UserHomepage)
    pView->NavigateURL(m_settings.Homepage, 0, nullptr, nullptr, TRUE);
  else
    pView->GoHome();
}

namespace {

// The URLs of a text whose lines or blanks split them: tokens holding "://"
// or "www.", "ttp://" given its 'h' back; a token without either runs on
// into the next one.
void CollectURLTokens(LPCTSTR lpszText, CStringArray& urls) {
  CString strToken;
  auto flush = [&]() {
    if (strToken.IsEmpty()) return;
    if (strToken.Find("://") < 0 && strToken.Find("www.") < 0) return;
    if (strToken.GetLength() >= 6 && strToken.Left(6).CompareNoCase("ttp://") == 0) strToken = "h" + strToken;
    urls.Add(strToken);
    strToken.Empty();
  };
  for (LPCTSTR p = lpszText; *p;) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (IsDBCSLeadByte(c) && p[1]) {
      strToken += CString(p, 2);
      p += 2;
      continue;
    }
    if (c == '\r' || c == '\n' || std::isspace(c))
      flush();
    else
      strToken += static_cast<char>(c);
    ++p;
  }
  flush();
}

}  // namespace

void CMainFrame::OnFileClipboard() {
  const CString strText = GetClipboardText(FALSE);
  const BOOL bActivate = m_settings.ActiveNewWindow != 0;
  if (!m_settings.ClipboardIgnoreNewLine) {
    CString strURL = ExtractURLFromText(strText);
    if (strURL.IsEmpty()) strURL = strText;
    OpenNewWindow(strURL, bActivate);
    return;
  }
  CStringArray urls;
  CollectURLTokens(strText, urls);
  if (urls.GetSize() == 1) {
    OpenNewWindow(urls[0], bActivate);
    return;
  }
  for (INT_PTR i = 0; i < urls.GetSize(); ++i) OpenNewWindow(urls[i], FALSE);
}

void CMainFrame::OnUpdateFileClipboard(CCmdUI* pCmdUI) {
  BOOL bEnable = IsClipboardFormatAvailable(CF_TEXT);
  if (m_settings.SetTabCount && GetTabCount() >= m_settings.TabCount) bEnable = FALSE;
  pCmdUI->Enable(bEnable);
}

void CMainFrame::OnFileDuplicateActiveWindow() {
  CQuillmarView* pView = GetActiveBrowserView();
  if (!pView) return;
  BOOL b[7] = {};
  pView->GetSecurity(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6]);
  SecurityRecord record;
  record.JavaScript = b[0];
  record.Java = b[1];
  record.RunActiveX = b[2];
  record.DownloadActiveX = b[3];
  record.Sound = b[4];
  record.Picture = b[5];
  record.Video = b[6];
  record.NavigationLock = pView->IsNavigationLocked() ? 1 : 0;
  record.AutoRefresh = pView->m_nAutoRefresh;
  OpenNewWindow(pView->GetLocationURL(), m_settings.ActiveNewWindow != 0, nullptr, FALSE, nullptr, &record);
}

void CMainFrame::OnUpdateFileDuplicateActiveWindow(CCmdUI* pCmdUI) {
  BOOL bEnable = GetActiveBrowserView() != nullptr;
  if (m_settings.SetTabCount && GetTabCount() >= m_settings.TabCount) bEnable = FALSE;
  pCmdUI->Enable(bEnable);
}

// --- other programs and the shell ----------------------------------------------------

BOOL CMainFrame::OnCopyData(CWnd* /*pWnd*/, COPYDATASTRUCT* pCopyDataStruct) {
  // Only the hand-over's own form: kind 0 and a text that ends within the
  // bytes that came (the layer admits only processes of the same user).
  if (!pCopyDataStruct || pCopyDataStruct->dwData != 0 || !pCopyDataStruct->lpData) return FALSE;
  const char* pData = static_cast<const char*>(pCopyDataStruct->lpData);
  if (!std::memchr(pData, '\0', pCopyDataStruct->cbData)) return FALSE;
  const CString strText(pData);

  // The answer is the default one (FALSE) in every case, as before.
  if (strText == kActivateMarker) {
    s_bCameFromSecondInstance = TRUE;
    return FALSE;
  }
  const BOOL bActivate = s_bCameFromSecondInstance ? m_settings.ResolveActivation(m_settings.ActiveParameter) : FALSE;
  if (m_settings.ActiveTaskTray && m_pTrayIcon && m_pTrayIcon->IsShown() && !IsWindowVisible())
    SendMessage(WM_RESTORE_FROM_TRAY);
  if (EndsWithNoCase(strText, ".url"))
    OpenNewWindow(ReadURLShortcut(strText), bActivate);
  else
    OpenNewWindow(strText, bActivate);
  return FALSE;
}

void CMainFrame::OnDropFiles(HDROP hDropInfo) {
  SetForegroundWindow();
  CStringArray paths;
  const UINT nFiles = DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < nFiles; ++i) {
    char szPath[MAX_PATH] = {};
    if (DragQueryFile(hDropInfo, i, szPath, MAX_PATH) > 0) paths.Add(szPath);
  }
  DragFinish(hDropInfo);
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const CString& strPath = paths[i];
    if (strPath.GetLength() < 5) {
      OpenNewWindow(strPath, FALSE);
      continue;
    }
    if (!m_settings.AcceptImageDrop &&
        (EndsWithNoCase(strPath, ".jpg") || EndsWithNoCase(strPath, ".gif") || EndsWithNoCase(strPath, ".png")))
      continue;
    if (EndsWithNoCase(strPath, ".url"))
      OpenNewWindow(ReadURLShortcut(strPath), FALSE);
    else
      OpenNewWindow(strPath, FALSE);
  }
}
