// CQuillmarView: the commands that act on the tab's page. Most hand the
// work to the engine; the rest change the program's lists, open tabs or
// move through the tab's history. The zoom commands are in
// QuillmarViewZoom.cpp.
#include <algorithm>
#include <cstring>
#include <vector>

#include <docobj.h>
#include <servprov.h>
#include <shlobj.h>
#include <tlogstg.h>

#include "browser/ChildFrame.h"
#include "browser/PageTitle.h"
#include "browser/QuillmarView.h"
#include "browser/QuillmarViewInternal.h"
#include "browser/TabHost.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "core/URLText.h"
#include "res/resource.h"

#include <bcgcontextmenu.h>

namespace {

// Carries out the menu commands of one tab. Handlers pass requests to the browser engine through
// ExecWB, Exec or a window message, or work on the settings lists and on other tabs through the
// tab host. Many command ids are turned into numbers by their place in a table or their distance
// from a base id, so those handlers depend on the order of the ids. Interface pointers taken from
// the engine are released before a function returns, early returns included. Closing goes through
// CloseTab, which only posts the request, so a handler can still use its view afterwards.
const UINT kBackItems[9] = {ID_VIEW_BACK_1_TIME,  ID_VIEW_BACK_2_TIMES, ID_VIEW_BACK_3_TIMES,
                            ID_VIEW_BACK_4_TIMES, ID_VIEW_BACK_5_TIMES, ID_VIEW_BACK_6_TIMES,
                            ID_VIEW_BACK_7_TIMES, ID_VIEW_BACK_8_TIMES, ID_VIEW_BACK_9_TIMES};
// Entry i stands for i + 1 steps, as in the back table. FillTravelMenu and TimesOf both index
// these tables, so an entry moved here changes both the popup item and the distance travelled.
const UINT kForwardItems[9] = {ID_VIEW_FORWARD_1_TIME,  ID_VIEW_FORWARD_2_TIMES, ID_VIEW_FORWARD_3_TIMES,
                               ID_VIEW_FORWARD_4_TIMES, ID_VIEW_FORWARD_5_TIMES, ID_VIEW_FORWARD_6_TIMES,
                               ID_VIEW_FORWARD_7_TIMES, ID_VIEW_FORWARD_8_TIMES, ID_VIEW_FORWARD_9_TIMES};

// How many steps a Back/Forward N Times command takes.
int TimesOf(UINT nID, const UINT* pIDs) {
  for (int i = 0; i < 9; ++i)
    if (pIDs[i] == nID) return i + 1;
  // An id outside the table counts as a single step.
  return 1;
}

// The character sets of the encoding commands, in command order; empty for
// Auto Detect.
const char* const kCharsets[] = {"",       "euc-jp",         "shift_jis",   "iso-2022-jp",  "utf-8",
                                 "utf-7",  "GB18030",        "gb2312",      "hz-gb-2312",   "big5",
                                 "ks_c_5601-1987", "iso-2022-kr", "euc-kr", "koi8-r",      "windows-874",
                                 "ibm852", "iso-8859-2",     "windows-1250", "iso-8859-1", "windows-1252"};
// OnViewEncode uses the distance from the Auto Detect id as an index, so the ids must be
// consecutive. The check covers the number of entries only; their order has to be kept by hand.
static_assert(sizeof(kCharsets) / sizeof(kCharsets[0]) ==
              ID_VIEW_ENCODE_WESTERN_EUROPE_WINDOWS - ID_VIEW_ENCODE_AUTO_DETECT + 1);

// Converts to the ANSI code page in two passes: the first call asks for the size, the second fills
// the buffer. Null and empty text both give an empty string.
CString FromWide(LPCWSTR lpszText) {
  if (!lpszText || !*lpszText) return CString();
  const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, lpszText, -1, nullptr, 0, nullptr, nullptr);
  // The size includes the terminating zero because the length passed is -1, so 1 means no text and
  // 0 means the conversion failed.
  if (nBytes <= 1) return CString();
  std::vector<char> buffer(static_cast<size_t>(nBytes));
  ::WideCharToMultiByte(CP_ACP, 0, lpszText, -1, buffer.data(), nBytes, nullptr, nullptr);
  return CString(buffer.data());
}

// Takes ownership: the BSTR is freed here and the caller must not use it again. Null gives an
// empty string.
CString TakeBSTR(BSTR bstr) {
  CString text(bstr);
  if (bstr) SysFreeString(bstr);
  return text;
}

// The scheme's "://" ends where the host begins; the host's root is the
// first separator after it. -1 when the address names no host.
int HostRootOf(const CString& strURL) {
  const int nScheme = strURL.Find("://");
  // A scheme needs at least one character, so an address that starts with "://" also counts as
  // naming no host.
  if (nScheme <= 0) return -1;
  for (int i = nScheme + 3; i < strURL.GetLength(); ++i)
    if (strURL[i] == '/' || strURL[i] == '\\') return i;
  return strURL.GetLength();
}

}  // namespace

// --- navigation -------------------------------------------------------------------------------

void CQuillmarView::GoBackTimes(int nTimes) {
  // Each step is a separate GoBack call whose result is not read; a count of 0 or less does
  // nothing.
  for (int i = 0; i < nTimes; ++i) GoBack();
}

void CQuillmarView::GoForwardTimes(int nTimes) {
  for (int i = 0; i < nTimes; ++i) GoForward();
}

void CQuillmarView::OnViewBack() { GoBack(); }
void CQuillmarView::OnViewBackTimes(UINT nID) { GoBackTimes(TimesOf(nID, kBackItems)); }
void CQuillmarView::OnViewForward() { GoForward(); }
void CQuillmarView::OnViewForwardTimes(UINT nID) { GoForwardTimes(TimesOf(nID, kForwardItems)); }
void CQuillmarView::OnUpdateViewBack(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanGoBack); }
void CQuillmarView::OnUpdateViewForward(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bCanGoForward); }

void CQuillmarView::OnViewHomePage() {
  // The user's own address goes through NavigateURL and so obeys its checks; otherwise the engine
  // opens its own home page.
  if (g_pSettings && g_pSettings->UserHomepage)
    NavigateURL(g_pSettings->Homepage);
  else
    GoHome();
}

CString CQuillmarView::GetUpperDirectoryURL(LPCTSTR lpszURL) {
  CString strURL(lpszURL);
  // The query and the fragment may hold separators of their own.
  int nEnd = strURL.GetLength();
  for (int i = 0; i < strURL.GetLength(); ++i)
    if (strURL[i] == '?' || strURL[i] == '#') {
      nEnd = i;
      break;
    }
  // The scan below starts at nEnd - 2, so it needs at least two characters.
  if (nEnd < 2) return CString();
  const CString strPath = strURL.Left(nEnd);
  // Which bytes are second bytes of a double-byte character, walking from
  // the start: such a byte is never a separator.
  std::vector<bool> trail(static_cast<size_t>(nEnd), false);
  // In Shift_JIS, for example, the second byte of a character may have the value of a backslash.
  // The index is advanced inside the assignment, so a second byte is never tested as a lead byte
  // itself.
  for (int i = 0; i < nEnd; ++i)
    if (IsDBCSLeadByte(static_cast<BYTE>(strPath[i])) && i + 1 < nEnd) trail[static_cast<size_t>(++i)] = true;
  const int nRoot = HostRootOf(strPath);
  for (int i = nEnd - 2; i >= 0; --i) {
    if (trail[static_cast<size_t>(i)]) continue;
    const char c = strPath[i];
    if (c != '/' && c != '\\') continue;
    // Nothing above the host's root ("http://host/").
    if (nRoot >= 0 && i < nRoot) return CString();
    return strPath.Left(i + 1);
  }
  return CString();
}

void CQuillmarView::OnViewMoveUpperDirectory() {
  const CString strUp = GetUpperDirectoryURL(GetLocationURL());
  // An empty result means the top has been reached, and the page stays where it is.
  if (!strUp.IsEmpty()) NavigateURL(strUp);
}

void CQuillmarView::OnViewRefresh() {
  // The high bit of the key state makes the value negative while Ctrl is held, which turns an
  // ordinary refresh into a complete one.
  if (::GetKeyState(VK_CONTROL) < 0)
    Refresh2(REFRESH_COMPLETELY);
  else
    Refresh();
}

void CQuillmarView::OnViewRefreshCompletely() { Refresh2(REFRESH_COMPLETELY); }

void CQuillmarView::OnViewStop() { Stop(); }

// --- the back and forward popups ------------------------------------------------------------------

BOOL CQuillmarView::FillTravelMenu(CMenu* pMenu, DWORD dwFlags, const UINT* pIDs) {
  // Every FALSE return comes before the first change to the menu, so a failure leaves the popup as
  // it was.
  if (!pMenu || !m_pBrowserApp) return FALSE;
  IServiceProvider* pProvider = nullptr;
  m_pBrowserApp->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&pProvider));
  if (!pProvider) return FALSE;
  ITravelLogStg* pLog = nullptr;
  // The travel log is not an interface of the browser object itself; it has to be asked for as a
  // service through the provider.
  pProvider->QueryService(SID_STravelLogCursor, IID_ITravelLogStg, reinterpret_cast<void**>(&pLog));
  pProvider->Release();
  if (!pLog) return FALSE;
  IEnumTravelLogEntry* pEntries = nullptr;
  pLog->EnumEntries(dwFlags, &pEntries);
  pLog->Release();
  if (!pEntries) return FALSE;
  // Counts the titled entries placed so far and is also the index of the next menu item, so the
  // filled items have no gaps.
  int nUsed = 0;
  while (nUsed < 9) {
    ITravelLogEntry* pEntry = nullptr;
    ULONG nFetched = 0;
    // Next answers S_FALSE at the end of the log, so anything other than S_OK ends the loop.
    if (pEntries->Next(1, &pEntry, &nFetched) != S_OK || nFetched == 0 || !pEntry) break;
    LPWSTR pszTitle = nullptr;
    CString strTitle;
    if (SUCCEEDED(pEntry->GetTitle(&pszTitle)) && pszTitle) {
      strTitle = FromWide(pszTitle);
      // The title was allocated by the engine with the COM task allocator and belongs to the
      // caller.
      CoTaskMemFree(pszTitle);
    }
    pEntry->Release();
    // The entry is already released here, so skipping it leaks nothing. It doesn't use up one of
    // the nine places.
    if (strTitle.IsEmpty()) continue;
    CString strText;
    strText.Format("&%d %s", nUsed, static_cast<LPCTSTR>(strTitle));
    // The item is found by its command id and keeps that id. ModifyMenu can't bring back an item
    // removed by an earlier fill, so the popup must arrive with all nine items present.
    pMenu->ModifyMenu(pIDs[nUsed], MF_BYCOMMAND | MF_STRING, pIDs[nUsed], strText);
    pMenu->EnableMenuItem(pIDs[nUsed], MF_BYCOMMAND | MF_ENABLED);
    ++nUsed;
  }
  pEntries->Release();
  // Three titled entries leave items 0 to 2 and remove the other six. An empty log removes all
  // nine and still returns TRUE.
  for (int i = nUsed; i < 9; ++i) pMenu->RemoveMenu(pIDs[i], MF_BYCOMMAND);
  return TRUE;
}

BOOL CQuillmarView::BuildBackMenu(CMenu* pMenu) { return FillTravelMenu(pMenu, TLEF_RELATIVE_BACK, kBackItems); }

BOOL CQuillmarView::BuildForwardMenu(CMenu* pMenu) {
  return FillTravelMenu(pMenu, TLEF_RELATIVE_FORE, kForwardItems);
}

// --- the engine's commands ---------------------------------------------------------------------

void CQuillmarView::OnEngineCommand(UINT nID) {
  // Has no value until a case sets it, which is why the default case returns instead of falling
  // through to ExecWB.
  OLECMDID nCommand;
  switch (nID) {
    case ID_FILE_PRINT_SETUP: nCommand = OLECMDID_PAGESETUP; break;
    case ID_FILE_PRINT: nCommand = OLECMDID_PRINT; break;
    case ID_FILE_PRINT_PREVIEW: nCommand = OLECMDID_PRINTPREVIEW; break;
    case ID_FILE_PROPERTIES: nCommand = OLECMDID_PROPERTIES; break;
    case ID_FILE_SAVE_PAGE_AS: nCommand = OLECMDID_SAVEAS; break;
    default: return;
  }
  ExecWB(nCommand, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr);
}

void CQuillmarView::ExecWebBrowserCommand(DWORD nID) {
  LPDISPATCH pDisp = GetHtmlDocument();
  if (!pDisp) return;
  IOleCommandTarget* pTarget = nullptr;
  pDisp->QueryInterface(IID_IOleCommandTarget, reinterpret_cast<void**>(&pTarget));
  // The document reference is given up once the command target has been asked for; the target
  // holds a reference of its own.
  pDisp->Release();
  if (!pTarget) return;
  pTarget->Exec(&CGID_IWebBrowser, nID, 0, nullptr, nullptr);
  pTarget->Release();
}

void CQuillmarView::ShowPrivacyReport() {
  LPDISPATCH pDisp = GetHtmlDocument();
  if (!pDisp) return;
  IServiceProvider* pProvider = nullptr;
  pDisp->QueryInterface(IID_IServiceProvider, reinterpret_cast<void**>(&pProvider));
  pDisp->Release();
  if (!pProvider) return;
  IEnumPrivacyRecords* pRecords = nullptr;
  // The same identifier serves as the service and as the interface asked for. The pointer stays
  // null when the document offers no records.
  pProvider->QueryService(IID_IEnumPrivacyRecords, IID_IEnumPrivacyRecords, reinterpret_cast<void**>(&pRecords));
  pProvider->Release();
  const CString strURL = GetLocationURL();
  if (!strURL.IsEmpty()) {
    if (HMODULE hModule = ::LoadLibraryA("shdocvw.dll")) {
      // The dialog function is looked up at run time, so a library without it means no report
      // instead of a program that fails to start.
      auto pfnDoPrivacyDlg = reinterpret_cast<DOPRIVACYDLG>(::GetProcAddress(hModule, "DoPrivacyDlg"));
      if (pfnDoPrivacyDlg) {
        BSTR bstrURL = strURL.AllocSysString();
        pfnDoPrivacyDlg(GetSafeHwnd(), bstrURL, pRecords, FALSE);
        SysFreeString(bstrURL);
      }
      ::FreeLibrary(hModule);
    }
  }
  // The records are released last because the dialog reads them, and on every path, including the
  // one where no dialog was shown.
  if (pRecords) pRecords->Release();
}

void CQuillmarView::OnViewSource() { ExecWebBrowserCommand(HTMLID_VIEWSOURCE); }

void CQuillmarView::OnEditFind() { ExecWebBrowserCommand(HTMLID_FIND); }

int CQuillmarView::GetTextSize() {
  VARIANT out;
  VariantInit(&out);
  // A null input with an output variant makes this command a query; SetTextSize uses the same
  // command with the two the other way round.
  if (FAILED(ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, nullptr, &out))) return -1;
  int nSize = -1;
  // Only a long from 0 to 4 is accepted. Anything else leaves -1, which callers must test before
  // they calculate with the size.
  if (V_VT(&out) == VT_I4 && V_I4(&out) >= 0 && V_I4(&out) <= 4) nSize = static_cast<int>(V_I4(&out));
  VariantClear(&out);
  return nSize;
}

// Doesn't check the range: callers must pass 0 to 4.
void CQuillmarView::SetTextSize(int nSize) {
  VARIANT in;
  VariantInit(&in);
  V_VT(&in) = VT_I4;
  V_I4(&in) = nSize;
  ExecWB(OLECMDID_ZOOM, OLECMDEXECOPT_DONTPROMPTUSER, &in, nullptr);
}

// The ids run downwards in size order: the smallest text has the highest id and gives 0, and the
// id two below it gives 2.
void CQuillmarView::OnViewTextSize(UINT nID) { SetTextSize(static_cast<int>(ID_VIEW_TEXT_SMALLEST - nID)); }

void CQuillmarView::OnUpdateViewTextSize(CCmdUI* pCmdUI) {
  const int nSize = GetTextSize();
  // The test for a negative size must come before the cast, since -1 would become the largest
  // unsigned value.
  pCmdUI->SetCheck(nSize >= 0 && static_cast<UINT>(nSize) == ID_VIEW_TEXT_SMALLEST - pCmdUI->m_nID ? 1 : 0);
}

void CQuillmarView::OnViewTextIncrease() {
  const int nSize = GetTextSize();
  // An unreadable size (-1) is left alone as well; without the lower bound it would be written
  // back as 0.
  if (nSize >= 0 && nSize < 4) SetTextSize(nSize + 1);
}

void CQuillmarView::OnViewTextDecrease() {
  const int nSize = GetTextSize();
  if (nSize > 0) SetTextSize(nSize - 1);
}

// An unreadable size leaves the command enabled, since -1 is not 4; choosing it then changes
// nothing.
void CQuillmarView::OnUpdateViewTextIncrease(CCmdUI* pCmdUI) { pCmdUI->Enable(GetTextSize() != 4); }

void CQuillmarView::OnUpdateViewTextDecrease(CCmdUI* pCmdUI) { pCmdUI->Enable(GetTextSize() != 0); }

// --- edit commands -----------------------------------------------------------------------------

BOOL CQuillmarView::OnEditCommand(UINT nID) {
  // A bar's edit with the focus takes them: the frame sends them there.
  if (CTabHost* pHost = GetTabHost(); pHost && pHost->IsBarEditFocused()) return FALSE;
  OLECMDID nCommand;
  switch (nID) {
    case ID_EDIT_COPY: nCommand = OLECMDID_COPY; break;
    case ID_EDIT_CUT: nCommand = OLECMDID_CUT; break;
    case ID_EDIT_PASTE: nCommand = OLECMDID_PASTE; break;
    case ID_EDIT_SELECT_ALL: nCommand = OLECMDID_SELECTALL; break;
    case ID_EDIT_UNDO: nCommand = OLECMDID_UNDO; break;
    default: return FALSE;
  }
  ExecWB(nCommand, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr);
  // The command counts as handled whether or not the engine could carry it out, because the result
  // of ExecWB is not read.
  return TRUE;
}

// --- encoding --------------------------------------------------------------------------------------

void CQuillmarView::OnViewEncode(UINT nID) {
  // The id is not checked, so this handler may only be reached by ids of the encoding range. The
  // Auto Detect id plus 2 picks "shift_jis".
  const CString strCharset(kCharsets[nID - ID_VIEW_ENCODE_AUTO_DETECT]);
  // The character set is written to each document the walk visits, so frames don't keep a
  // different one from the page around them.
  WalkBrowserDocuments(m_pBrowserApp, [&](IHTMLDocument2* pDocument) {
    BSTR bstrCharset = nullptr;
    if (strCharset.IsEmpty()) {
      // Leaves only the lambda: this document is skipped and the rest of the handler still runs.
      if (FAILED(pDocument->get_defaultCharset(&bstrCharset)) || !bstrCharset) return;
    } else {
      bstrCharset = strCharset.AllocSysString();
    }
    pDocument->put_charset(bstrCharset);
    // Both branches leave a string owned here, either handed out by the document or allocated
    // above.
    SysFreeString(bstrCharset);
  });
  Refresh2(REFRESH_IFEXPIRED);
}

// --- window, scroll and copy commands --------------------------------------------------------------

void CQuillmarView::SendToEngineWindow(UINT nMessage, WPARAM wParam, LPARAM lParam) {
  // Takes the first child at each of three levels below the view. If the chain is shorter, the
  // handle becomes null and the message is dropped.
  HWND hWnd = m_hWnd ? ::GetWindow(m_hWnd, GW_CHILD) : nullptr;
  for (int i = 0; i < 2 && hWnd; ++i) hWnd = ::GetWindow(hWnd, GW_CHILD);
  if (hWnd) ::SendMessageA(hWnd, nMessage, wParam, lParam);
}

void CQuillmarView::OnWindowTop() { SendToEngineWindow(WM_VSCROLL, SB_TOP, 0); }

void CQuillmarView::OnWindowBottom() { SendToEngineWindow(WM_VSCROLL, SB_BOTTOM, 0); }

void CQuillmarView::OnWindowMaximize() {
  // Repeats the condition of OnUpdateWindowState, so the command does nothing in tab mode even
  // when it arrives without the menu.
  if (g_pSettings && g_pSettings->TabMode) return;
  CTabHost* pHost = GetTabHost();
  CFrameWnd* pFrame = m_hWnd ? GetParentFrame() : nullptr;
  if (pHost && pFrame && pHost->GetMDIClientWindow())
    ::SendMessageA(pHost->GetMDIClientWindow(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pFrame->m_hWnd), 0);
}

void CQuillmarView::OnWindowMinimize() {
  if (g_pSettings && g_pSettings->TabMode) return;
  // Minimizing is posted to the child frame, so this handler returns before the window changes;
  // maximizing and restoring are sent to the MDI client and finish first.
  if (CFrameWnd* pFrame = m_hWnd ? GetParentFrame() : nullptr) pFrame->PostMessage(WM_SYSCOMMAND, SC_MINIMIZE);
}

void CQuillmarView::OnWindowRestore() {
  if (g_pSettings && g_pSettings->TabMode) return;
  CTabHost* pHost = GetTabHost();
  CFrameWnd* pFrame = m_hWnd ? GetParentFrame() : nullptr;
  if (pHost && pFrame && pHost->GetMDIClientWindow())
    ::SendMessageA(pHost->GetMDIClientWindow(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(pFrame->m_hWnd), 0);
}

void CQuillmarView::OnUpdateWindowState(CCmdUI* pCmdUI) { pCmdUI->Enable(!(g_pSettings && g_pSettings->TabMode)); }

void CQuillmarView::OnEditCopyTitle() {
  const CString strTitle = GetPageTitle(this);
  // The main window is passed along with the text when there is one, otherwise this view's window.
  if (!strTitle.IsEmpty()) SetClipboardText(strTitle, AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : m_hWnd);
}

void CQuillmarView::OnEditCopyURL() {
  const CString strURL = GetLocationURL();
  if (!strURL.IsEmpty()) SetClipboardText(strURL, AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : m_hWnd);
}

void CQuillmarView::OnUpdateEditCopyTitle(CCmdUI* pCmdUI) { pCmdUI->Enable(!GetPageTitle(this).IsEmpty()); }

void CQuillmarView::OnUpdateEditCopyURL(CCmdUI* pCmdUI) { pCmdUI->Enable(!GetLocationURL().IsEmpty()); }

void CQuillmarView::OnViewShowComment() {
  CWaitCursor wait;
  IHTMLDocument2* pDocument = TakeHtmlDocument(GetHtmlDocument());
  if (!pDocument) return;
  IHTMLElement* pBody = nullptr;
  pDocument->get_body(&pBody);
  pDocument->Release();
  if (!pBody) return;
  BSTR bstrHTML = nullptr;
  if (SUCCEEDED(pBody->get_innerHTML(&bstrHTML))) {
    CString strHTML = TakeBSTR(bstrHTML);
    // Escaping the outer angle brackets turns comments into visible text: "<!--x-->" becomes
    // "&lt;!--x--&gt;". Everything else in the body is put back as markup.
    strHTML.Replace("<!-", "&lt;!-");
    strHTML.Replace("-->", "--&gt;");
    BSTR bstrNew = strHTML.AllocSysString();
    // Assigning the markup makes the engine rebuild the body's contents, so elements that existed
    // before are replaced by new ones.
    pBody->put_innerHTML(bstrNew);
    SysFreeString(bstrNew);
  }
  pBody->Release();
}

// --- list and page commands --------------------------------------------------------------------------

BOOL CQuillmarView::AskPageText(UINT nCaptionID, LPCTSTR lpszPrompt, CString& strText) {
  // Callers use g_pSettings without a test of their own after a TRUE result, so the check for it
  // must stay here.
  CTabHost* pHost = GetTabHost();
  if (!pHost || !g_pSettings) return FALSE;
  // strText goes in as the suggested text and comes back as the answer. An empty answer counts the
  // same as cancelling.
  return pHost->PromptText(LoadStringResource(nCaptionID), lpszPrompt, strText) && !strText.IsEmpty();
}

void CQuillmarView::AddToSortedList(CStringArray& list, const CString& strText) {
  std::vector<CString> items;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) items.push_back(list[i]);
  // Appended last and sorted stably, the new text lands behind equal ones. Duplicates are kept.
  items.push_back(strText);
  // Byte order, which keeps a double-byte character's bytes together.
  std::stable_sort(items.begin(), items.end(), [](const CString& a, const CString& b) {
    return std::strcmp(static_cast<LPCTSTR>(a), static_cast<LPCTSTR>(b)) < 0;
  });
  list.RemoveAll();
  for (const CString& item : items) list.Add(item);
}

void CQuillmarView::OnToolsAddPageTitleFilter() {
  CString strText = GetPageTitle(this);
  if (!AskPageText(IDS_ADD_PAGE_TITLE_FILTER, LoadStringResource(IDS_ADD_PAGE_TITLE_FILTER_PROMPT), strText)) return;
  AddToSortedList(g_pSettings->IgnoreTitleList, strText);
  // The tab is closed only after the filter is stored, and recorded among the closed pages.
  if (g_pSettings->IgnoredURLCloseAdded) CloseTab(TRUE);
}

void CQuillmarView::OnToolsAddURLFilter() {
  CString strText = GetLocationURL();
  if (!AskPageText(IDS_ADD_URL_FILTER, "&URL:", strText)) return;
  AddToSortedList(g_pSettings->IgnoreURLList, strText);
  if (g_pSettings->IgnoredURLCloseAdded) CloseTab(TRUE);
}

void CQuillmarView::OnToolsAddStartupURL() {
  CString strText = GetLocationURL();
  if (!AskPageText(IDS_ADD_STARTUP_URL, "&URL:", strText)) return;
  // Appended instead of sorted, so the startup addresses keep the order in which they were added.
  g_pSettings->StartupURLList.Add(strText);
}

void CQuillmarView::OnEditTranslateJapaneseEnglish() {
  if (CTabHost* pHost = GetTabHost()) pHost->OpenTranslatedPage(GetLocationURL(), TRUE);
}

void CQuillmarView::OnEditTranslateEnglishJapanese() {
  if (CTabHost* pHost = GetTabHost()) pHost->OpenTranslatedPage(GetLocationURL(), FALSE);
}

void CQuillmarView::OnEditWaybackMachine() {
  if (CTabHost* pHost = GetTabHost()) pHost->OpenArchivedPage(GetLocationURL());
}

void CQuillmarView::OnFileShortcutDesktop() {
  char szDesktop[MAX_PATH] = {};
  if (!SHGetSpecialFolderPath(m_hWnd, szDesktop, CSIDL_DESKTOP, FALSE)) return;
  const CString strTitle = GetPageTitle(this);
  // Only the file name goes through MakeValidFileName; the folder is joined on afterwards, so its
  // backslashes are not touched.
  const CString strPath = CString(szDesktop) + "\\" + MakeValidFileName(strTitle + ".url");
  CString strQuestion;
  // The resource text is used as the format, so every translation needs two string placeholders,
  // the title first and the path second.
  strQuestion.Format(LoadStringResource(IDS_SHORTCUT_DESKTOP_ASK), static_cast<LPCTSTR>(strTitle),
                     static_cast<LPCTSTR>(strPath));
  if (AfxMessageBox(strQuestion, MB_ICONWARNING | MB_YESNO) != IDYES) return;
  CreateURLShortcut(strPath, GetLocationURL());
}

// --- the tab's click actions and menu ---------------------------------------------------------------

BOOL CQuillmarView::DoTabClickAction(int nAction) {
  // Refresh, back and lock are posted, so the mouse click is finished before the page or the tab
  // changes.
  switch (nAction) {
    case 1: ShowTabMenu(); break;
    case 2: CloseTab(TRUE); break;
    case 3: PostMessage(WM_COMMAND, ID_VIEW_REFRESH); break;
    case 4: PostMessage(WM_COMMAND, ID_VIEW_BACK); break;
    case 5: PostMessage(WM_COMMAND, ID_VIEW_NAVIGATION_LOCK); break;
    default: break;
  }
  return TRUE;
}

BOOL CQuillmarView::DoTabRightClickAction() { return DoTabClickAction(g_pSettings ? g_pSettings->TabRightClick : 0); }

BOOL CQuillmarView::DoTabDoubleClickAction() {
  return DoTabClickAction(g_pSettings ? g_pSettings->TabLeftDoubleClick : 0);
}

BOOL CQuillmarView::DoTabMiddleClickAction() { return DoTabClickAction(g_pSettings ? g_pSettings->TabWheelClick : 0); }

void CQuillmarView::ShowTabMenu() {
  // The menu is registered under its translated name, so the string resource has to match the name
  // used at registration.
  HMENU hMenu = g_pContextMenuManager ? g_pContextMenuManager->GetMenuByName(LoadStringResource(IDS_TAB_MENU)) : nullptr;
  if (!hMenu) {
    MessageBeep(static_cast<UINT>(-1));
    return;
  }
  POINT point = {0, 0};
  ::GetCursorPos(&point);
  // The active tab's view lets the menu's command take the normal route;
  // another tab's view takes it itself.
  const UINT nCommand = static_cast<UINT>(
      ::TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, 0, m_hWnd, nullptr));
  // With TPM_RETURNCMD the chosen id is returned instead of being sent to a window; 0 means that
  // nothing was chosen.
  if (nCommand == 0) return;
  if (IsActiveTab() && AfxGetMainWnd())
    AfxGetMainWnd()->SendMessage(WM_COMMAND, nCommand);
  else
    SendMessage(WM_COMMAND, nCommand);
}

// --- closing many tabs ------------------------------------------------------------------------------

void CQuillmarView::CloseManyTabs(UINT nID) {
  CTabHost* pHost = GetTabHost();
  if (!pHost || !g_pSettings) return;
  int nAsk = 0;
  UINT nQuestion = 0;
  switch (nID) {
    case ID_WINDOW_CLOSE_ALL_BUT_ACTIVE:
      nAsk = g_pSettings->AlertCloseNotActiveWindow;
      nQuestion = IDS_ALERT_CLOSE_NOT_ACTIVE;
      break;
    case ID_WINDOW_CLOSE_RIGHTWARD:
      nAsk = g_pSettings->AlertCloseRightWindow;
      nQuestion = IDS_ALERT_CLOSE_RIGHT;
      break;
    case ID_WINDOW_CLOSE_LEFTWARD:
      nAsk = g_pSettings->AlertCloseLeftWindow;
      nQuestion = IDS_ALERT_CLOSE_LEFT;
      break;
    default: return;
  }
  // A setting of 0 closes without asking. The question comes before the tabs are collected because
  // a message box dispatches messages while it is open, and the set of tabs could change in that
  // time.
  if (nAsk && AfxMessageBox(LoadStringResource(nQuestion), MB_ICONWARNING | MB_YESNO) != IDYES) return;
  std::vector<CQuillmarView*> views;
  if (nID == ID_WINDOW_CLOSE_ALL_BUT_ACTIVE)
    pHost->GetAllTabViews(views);
  else if (pHost->GetTabViews(views) < 2)
    return;
  // The position of this view divides the list into its left and right sides; the two directional
  // commands can't work without it.
  const auto self = std::find(views.begin(), views.end(), this);
  std::vector<CQuillmarView*> chosen;
  if (nID == ID_WINDOW_CLOSE_ALL_BUT_ACTIVE) {
    for (CQuillmarView* pView : views)
      if (pView != this) chosen.push_back(pView);
  } else if (self == views.end()) {
    return;
  } else if (nID == ID_WINDOW_CLOSE_RIGHTWARD) {
    // For the last tab the range is empty and nothing is closed.
    chosen.assign(self + 1, views.end());
  } else {
    // A reverse iterator made from a position starts at the element before it: with tabs A, B, C,
    // D and this one C, the order is B, then A.
    chosen.assign(std::make_reverse_iterator(self), views.rend());
  }
  for (CQuillmarView* pView : chosen) {
    // The setting is read for each tab, and a locked one is skipped without ending the loop.
    if (!pView || (pView->IsNavigationLocked() && g_pSettings->DoNotCloseNavigateLocked)) continue;
    // CloseTab only posts the request, so the remaining pointers in the list are not invalidated
    // by this call.
    pView->CloseTab(TRUE);
  }
}

void CQuillmarView::OnWindowCloseMany(UINT nID) { CloseManyTabs(nID); }

void CQuillmarView::OnUpdateWindowCloseAllButActive(CCmdUI* pCmdUI) {
  CTabHost* pHost = GetTabHost();
  pCmdUI->Enable(pHost && pHost->GetTabCount() > 1);
}

void CQuillmarView::OnUpdateWindowCloseRightward(CCmdUI* pCmdUI) {
  std::vector<CQuillmarView*> views;
  CTabHost* pHost = GetTabHost();
  const int nCount = pHost ? pHost->GetTabViews(views) : 0;
  // The count guards the case without a host, where the list stays empty and back() must not be
  // called.
  pCmdUI->Enable(nCount >= 2 && !views.empty() && views.back() != this);
}

void CQuillmarView::OnUpdateWindowCloseLeftward(CCmdUI* pCmdUI) {
  std::vector<CQuillmarView*> views;
  CTabHost* pHost = GetTabHost();
  const int nCount = pHost ? pHost->GetTabViews(views) : 0;
  // Mirrors the rightward test: the first tab has nothing to its left.
  pCmdUI->Enable(nCount >= 2 && !views.empty() && views.front() != this);
}
