// Enter in the address bar, its history, and the edit commands on the
// bar's edit.
#include <windows.h>

#include "browser/QuillmarView.h"
#include "core/SystemUtil.h"
#include "frame/MainFrame.h"

void CMainFrame::OnOK() {
  // Enter reaches the frame from the rebar's dialog-key handling. In the
  // search edit: Ctrl+Shift highlights, Ctrl finds in the page, else a
  // search.
  if (!IsAddressBarFocused()) {
    if (!IsSearchBarFocused()) return;
    const int nAction = IsCtrlDown() ? (IsShiftDown() ? 1 : 2) : 0;
    DoSearchBarAction(nAction, nullptr, TRUE, TRUE);
    return;
  }
  const CString strText = m_wndAddressBar.GetAddressText();
  if (strText.IsEmpty()) return;
  const BOOL bCtrl = IsCtrlDown();
  BOOL bNewTab = IsShiftDown();
  if (m_settings.AddressBarNewWindow) bNewTab = !bNewTab;

  if (bCtrl) {
    // The address menu's default entry, else the best-matching bookmark.
    // The history is left as it is.
    if (!m_wndAddressBar.RunDefaultMenuItem()) OpenFavoriteByKeyword(strText, bNewTab);
    return;
  }
  CQuillmarView* pView = GetActiveBrowserView();
  // A keyword for the partner service opens its result page, with
  // JavaScript on in the tab that shows it.
  const BOOL bPartner = IsKeywordForPartnerSearch(strText);
  if (pView && !bNewTab) {
    if (bPartner) {
      BOOL bJavaScript = FALSE, bJava = FALSE, bRunActiveX = FALSE, bDownloadActiveX = FALSE, bSound = FALSE,
           bPicture = FALSE, bVideo = FALSE;
      pView->GetSecurity(&bJavaScript, &bJava, &bRunActiveX, &bDownloadActiveX, &bSound, &bPicture, &bVideo);
      pView->SetSecurity(TRUE, bJava, bRunActiveX, bDownloadActiveX, bSound, bPicture, bVideo);
      // The tab leaves its page at once: no reload of that page first, which
      // would take the place of the navigation below.
      const int nRefresh = m_settings.RefreshSettingChanged;
      m_settings.RefreshSettingChanged = 0;
      pView->ApplySecurity();
      m_settings.RefreshSettingChanged = nRefresh;
      pView->NavigateURL(MakePartnerSearchURL(strText));
    } else {
      pView->NavigateURL(strText, 0, nullptr, nullptr, TRUE);
    }
    pView->SetFocusToPage();
  } else if (bPartner) {
    const int nJavaScript = m_settings.JavaScriptEnabled;
    m_settings.JavaScriptEnabled = 1;
    OpenNewWindow(MakePartnerSearchURL(strText), m_settings.ResolveActivation(m_settings.ActiveAddressBar));
    m_settings.JavaScriptEnabled = nJavaScript;
  } else {
    OpenNewWindow(strText, m_settings.ResolveActivation(m_settings.ActiveAddressBar), nullptr, FALSE, nullptr, nullptr,
                  TRUE);
  }
  AddAddressHistory(strText);
}

void CMainFrame::AddAddressHistory(const CString& strText) {
  const int nLimit = m_settings.AddressBarHistoryCount;
  if (nLimit < 1) return;
  CComboBox& combo = m_wndAddressBar.GetCombo();
  const BOOL bCombo = combo.GetSafeHwnd() != nullptr;
  bool bFound = false;
  for (std::size_t k = 0; k < m_urlHistory.size(); ++k) {
    if (m_urlHistory[k] != strText) continue;
    m_urlHistory.erase(m_urlHistory.begin() + static_cast<std::ptrdiff_t>(k));
    if (bCombo) combo.DeleteString(static_cast<UINT>(k));
    bFound = true;
    break;
  }
  if (!bFound) {
    while (static_cast<int>(m_urlHistory.size()) > nLimit - 1) {
      m_urlHistory.pop_back();
      if (bCombo && combo.GetCount() > 0) combo.DeleteString(static_cast<UINT>(combo.GetCount() - 1));
    }
  }
  m_urlHistory.push_front(strText);
  if (bCombo) {
    combo.InsertString(0, strText);
    // Changing the list leaves the edit's text alone.
    CWnd* pEdit = m_wndAddressBar.GetEdit();
    if (pEdit) pEdit->SetWindowText(strText);
  }
}

// --- the edit commands ---------------------------------------------------------------

namespace {

// The bar edit that has the focus; NULL (and a beep) when none has.
HWND FocusedBarEdit(const CMainFrame& frame) {
  if (frame.IsAddressBarFocused() || frame.IsSearchBarFocused()) return ::GetFocus();
  MessageBeep(1);
  return nullptr;
}

}  // namespace

void CMainFrame::OnEditUndo() {
  if (HWND hEdit = FocusedBarEdit(*this)) ::SendMessageA(hEdit, EM_UNDO, 0, 0);
}

void CMainFrame::OnEditCopy() {
  if (HWND hEdit = FocusedBarEdit(*this)) ::SendMessageA(hEdit, WM_COPY, 0, 0);
}

void CMainFrame::OnEditCut() {
  if (HWND hEdit = FocusedBarEdit(*this)) ::SendMessageA(hEdit, WM_CUT, 0, 0);
}

void CMainFrame::OnEditPaste() {
  if (HWND hEdit = FocusedBarEdit(*this)) ::SendMessageA(hEdit, WM_PASTE, 0, 0);
}

void CMainFrame::OnEditSelectAll() {
  if (HWND hEdit = FocusedBarEdit(*this)) {
    ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
    ::SendMessageA(hEdit, EM_SCROLLCARET, 0, 0);
  }
}

void CMainFrame::OnUpdateEditAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
