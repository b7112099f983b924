// The search engines, the search bar and the searches the frame runs for
// it and for the address bar.
#include <windows.h>

#include "browser/QuillmarView.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "frame/MainFrame.h"
#include "res/resource.h"

namespace {

constexpr LPCTSTR kSearchFile = _T("Search.ini");
constexpr int kSearchBandWidth = 300;
// The id every span of the search bar's highlight carries.
constexpr LPCTSTR kSearchHighlightPrefix = _T("Tarnwick_Search");

}  // namespace

// --- what the search bar asks ----------------------------------------------------

void CSearchBarLink::DoSearchBarAction(int nAction, CWnd* pEdit, BOOL bShiftInverts, BOOL bFocusBack) {
  m_frame.DoSearchBarAction(nAction, pEdit, bShiftInverts, bFocusBack);
}

void CSearchBarLink::SelectSearchEngineFromCombo() { m_frame.SelectSearchEngineFromCombo(); }

int CSearchBarLink::FindSearchEngineByShortcut(TCHAR chLetter) const {
  return m_frame.FindSearchEngineByShortcut(chLetter);
}

const CSearchEngineList& CSearchBarLink::GetSearchEngines() const { return m_frame.GetSearchEngines(); }

// --- the list and the bar --------------------------------------------------------

void CMainFrame::LoadSearchEngines() {
  m_bSearchEnginesUnreadable = !m_searchEngines.Load(GetUserPath() + kSearchFile);
  if (!m_settings.RememberSearchEngine) m_settings.SearchEngineIndex = 0;
}

BOOL CMainFrame::SaveSearchEngines() {
  // What could not be read is kept as it is rather than replaced by the
  // empty list it gave.
  if (m_bSearchEnginesUnreadable) return FALSE;
  return m_searchEngines.Save(GetUserPath() + kSearchFile);
}

BOOL CMainFrame::CreateSearchBar() {
  if (!m_wndSearchBar.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, kSearchBandWidth, 24), this, ID_VIEW_SEARCH_BAR))
    return FALSE;
  m_wndSearchBar.SetOwner(&m_searchBarLink);
  return TRUE;
}

void CMainFrame::SizeSearchBand(int nBand, UINT cyBand) {
  CReBarCtrl& rebar = m_wndReBar.GetReBarCtrl();
  REBARBANDINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_ID | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_IDEALSIZE;
  info.wID = ID_VIEW_SEARCH_BAR;
  info.cxMinChild = 0;
  info.cyMinChild = cyBand;
  info.cx = kSearchBandWidth;
  info.cxIdeal = kSearchBandWidth;
  rebar.SetBandInfo(nBand, &info);
  // On a first run the search band shares the address band's row at its
  // ideal width.
  if (m_settings.Initialize) rebar.MaximizeBand(static_cast<UINT>(nBand), TRUE);
}

void CMainFrame::FillSearchEngineCombo() {
  if (!m_wndSearchBar.GetSafeHwnd()) return;
  CComboBox& combo = m_wndSearchBar.GetEngineCombo();
  combo.ResetContent();
  const int nCount = static_cast<int>(m_searchEngines.size());
  if (nCount == 0) {
    m_settings.SearchEngineIndex = -1;
    return;
  }
  for (const CSearchEngine& engine : m_searchEngines) combo.AddString(engine.Name);
  int nIndex = m_settings.SearchEngineIndex;
  if (nIndex < 0) nIndex = 0;
  if (nIndex > nCount - 1) nIndex = nCount - 1;
  combo.SetCurSel(nIndex);
  m_settings.SearchEngineIndex = nIndex;
}

void CMainFrame::SelectSearchEngineFromCombo() {
  if (!m_wndSearchBar.GetSafeHwnd()) return;
  const int nSel = m_wndSearchBar.GetEngineCombo().GetCurSel();
  if (nSel < 0 || nSel >= static_cast<int>(m_searchEngines.size())) return;
  m_settings.SearchEngineIndex = nSel;
  m_wndSearchBar.ShowEngineIcon(m_searchEngines[static_cast<size_t>(nSel)].Icon);
}

void CMainFrame::FillSearchHistoryCombo() {
  if (!m_wndSearchBar.GetSafeHwnd()) return;
  CComboBox& combo = m_wndSearchBar.GetKeywordCombo();
  const CString strText = m_wndSearchBar.GetKeywordText();
  combo.ResetContent();
  if (m_settings.SearchBarHistoryCount >= 1)
    for (const CString& strEntry : m_searchHistory) combo.AddString(strEntry);
  combo.SetWindowText(strText);
}

// --- searches ----------------------------------------------------------------------

void CMainFrame::SearchWithEngine(LPCTSTR lpszKeyword, BOOL bNewWindow) {
  CString strKeyword = lpszKeyword ? lpszKeyword : "";
  if (strKeyword.IsEmpty()) return;
  int nIndex = m_settings.SearchEngineIndex;
  TCHAR chLetter = 0;
  int nPrefix = 0;
  if (m_settings.EnableSearchEngineShortcut && ParseShortcutPrefix(strKeyword, chLetter, nPrefix)) {
    nIndex = m_searchEngines.FindByShortcut(chLetter);
    if (nIndex < 0) {
      MessageBox(LoadStringResource(IDS_SHORTCUT_NOT_REGISTERED), nullptr, MB_ICONERROR);
      return;
    }
    strKeyword = strKeyword.Mid(nPrefix);
  }
  if (nIndex < 0 || nIndex >= static_cast<int>(m_searchEngines.size())) return;
  // A copy: a message box below may let the list change under it.
  const CSearchEngine engine = m_searchEngines[static_cast<size_t>(nIndex)];
  if (engine.First.IsEmpty()) {
    if (m_wndSearchBar.GetSafeHwnd()) m_wndSearchBar.GetEngineCombo().SetFocus();
    return;
  }
  auto addressFor = [&strKeyword](const CSearchEngine& target) {
    CString strEncoded = strKeyword;
    EncodeSearchKeyword(strEncoded, target);
    return target.First + strEncoded + target.Last;
  };

  if (engine.IsGroup()) {
    // Each member's result in a tab of its own, never activated; the
    // group's own lock and the new-tab choice do not count.
    const CString strNames = engine.First.Mid(6);
    int nStart = 0;
    while (nStart <= strNames.GetLength()) {
      int nEnd = strNames.Find('|', nStart);
      if (nEnd < 0) nEnd = strNames.GetLength();
      const CString strName = strNames.Mid(nStart, nEnd - nStart);
      nStart = nEnd + 1;
      if (strName.IsEmpty()) continue;
      const int nMember = m_searchEngines.FindMember(strName);
      if (nMember < 0) {
        CString strText;
        strText.Format(LoadStringResource(IDS_SEARCH_ENGINE_NOT_IN_LIST), static_cast<LPCTSTR>(strName));
        MessageBox(strText, nullptr, MB_ICONERROR);
        continue;
      }
      const CSearchEngine member = m_searchEngines[static_cast<size_t>(nMember)];
      CQuillmarView* pView = OpenNewWindow(addressFor(member), FALSE);
      if (pView && member.Lock) pView->m_bPendingNavigationLock = TRUE;
    }
    return;
  }

  const CString strURL = addressFor(engine);
  CQuillmarView* pView = GetActiveTabView();
  if (!bNewWindow && pView) {
    pView->NavigateURL(strURL);
  } else {
    pView = OpenNewWindow(strURL, m_settings.ResolveActivation(m_settings.ActiveSearchBar));
  }
  // Set once the result has loaded, so that its own navigation is allowed.
  if (pView && engine.Lock) pView->m_bPendingNavigationLock = TRUE;
}

void CMainFrame::DoSearchBarAction(int nAction, CWnd* pEdit, BOOL bShiftInverts, BOOL bFocusBack) {
  if (!pEdit) pEdit = m_wndSearchBar.GetSafeHwnd() ? m_wndSearchBar.GetEdit() : nullptr;
  if (!pEdit) return;
  CString strText;
  pEdit->GetWindowText(strText);
  CQuillmarView* pView = GetActiveTabView();
  if (nAction == 0) {
    if (strText.IsEmpty()) return;
    BOOL bNewWindow = m_settings.SearchBarNewWindow != 0;
    if (bShiftInverts) bNewWindow = (IsShiftDown() != FALSE) != bNewWindow;
    SearchWithEngine(strText, bNewWindow);
  } else if (nAction == 1) {
    if (pView)
      pView->HighlightWords(strText, 0, m_settings.HilightStyle, kSearchHighlightPrefix);
    else
      MessageBeep(1);
    // The page's own handlers may have closed the edit's bar meanwhile.
    if (bFocusBack && ::IsWindow(pEdit->GetSafeHwnd())) pEdit->SetFocus();
  } else if (nAction == 2) {
    CStringArray words;
    SplitSearchWords(strText, words);
    if (words.GetSize() == 0) return;
    if (pView)
      pView->FindText(words[0], 0, FALSE);
    else
      MessageBeep(1);
    if (bFocusBack && ::IsWindow(pEdit->GetSafeHwnd())) pEdit->SetFocus();
  } else {
    return;
  }
  // The list of the history box changes: the edit shows the text again.
  AddSearchHistory(strText);
  if (::IsWindow(pEdit->GetSafeHwnd())) pEdit->SetWindowText(strText);
}

BOOL CMainFrame::IsKeywordForPartnerSearch(LPCTSTR lpszText) const {
  if (!m_settings.EnableJWord) return FALSE;
  if (PRIMARYLANGID(GetUserDefaultLangID()) != LANG_JAPANESE) return FALSE;
  return IsPartnerKeywordText(lpszText);
}

void CMainFrame::LinkBarFocusRing() {
  if (!m_wndSearchBar.GetSafeHwnd()) return;
  CWnd* pAddress = m_wndAddressBar.GetEdit();
  CWnd* pSearch = m_wndSearchBar.GetEdit();
  CURLCombo& engines = m_wndSearchBar.GetEngineCombo();
  const HWND hAddress = pAddress ? pAddress->GetSafeHwnd() : nullptr;
  const HWND hSearch = pSearch ? pSearch->GetSafeHwnd() : nullptr;
  const HWND hEngines = engines.GetSafeHwnd();
  CURLCombo& address = m_wndAddressBar.GetCombo();
  address.m_hWndNext = hSearch;
  address.m_hWndPrev = hEngines;
  CURLCombo& keyword = m_wndSearchBar.GetKeywordCombo();
  keyword.m_hWndNext = hEngines;
  keyword.m_hWndPrev = hAddress;
  engines.m_hWndNext = hAddress;
  engines.m_hWndPrev = hSearch;
  // The selected engine's icon; 0 while none is selected.
  const int nIndex = m_settings.SearchEngineIndex;
  const bool bValid = nIndex >= 0 && nIndex < static_cast<int>(m_searchEngines.size());
  m_wndSearchBar.ShowEngineIcon(bValid ? m_searchEngines[static_cast<size_t>(nIndex)].Icon : 0);
}
