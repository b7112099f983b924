// The address bar's menu: reading it, showing it and running its entries.
#include <afxwin.h>

#include "bars/AddressBar.h"
#include "bars/AddressMenu.h"
#include "bars/AddressMenuCommand.h"
#include "bars/BarHost.h"
#include "browser/QuillmarView.h"
#include "browser/TabHost.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "res/resource.h"

namespace {

void ShowError(UINT nID) { AfxMessageBox(LoadStringResource(nID), MB_ICONERROR); }


}  // namespace

BOOL CAddressBar::LoadAddressMenu() {
  // The old list goes first, so a failed read leaves none. Pointers and references into it end
  // here, which is why callers run a copy of an entry.
  m_pAddressMenu.reset();
  auto pItems = std::make_unique<CAddressMenuList>();
  // An empty result counts as a failure, so a list that is kept has at least one entry.
  if (!ReadAddressMenuFile(GetUserPath() + _T("AddrMenu.ini"), *pItems) || pItems->empty()) {
    ShowError(IDS_ADDRMENU_READ_FAILED);
    return FALSE;
  }
  m_pAddressMenu = std::move(pItems);
  return TRUE;
}

void CAddressBar::ShowAddressMenu(BOOL bReload, int x, int y) {
  if (bReload || !m_pAddressMenu) {
    if (!LoadAddressMenu()) return;
  }
  if (m_pAddressMenu->empty()) return;
  HMENU hMenu = BuildAddressMenu(*m_pAddressMenu);
  if (hMenu == nullptr) return;
  // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND; 0 means
  // nothing was chosen. Ids are the entry's index plus one, so id 3 stands for entry 2.
  const UINT nID = static_cast<UINT>(
      ::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, GetSafeHwnd(), nullptr));
  // The entry is copied before anything runs: a "RELOAD" replaces the list.
  const CAddressMenuItem* pItem = AddressMenuItemFromCommand(*m_pAddressMenu, nID);
  const CAddressMenuItem item = pItem ? *pItem : CAddressMenuItem();
  DestroyMenu(hMenu);
  // Only tested here, not followed: the copy is what runs, and the menu handle is already gone by
  // then.
  if (pItem) RunMenuItem(item);
}

BOOL CAddressBar::RunDefaultMenuItem() {
  if (!m_pAddressMenu && !LoadAddressMenu()) return FALSE;
  // This looks for the '>' mark, which need not be on the entry shown in bold: BuildAddressMenu
  // makes entry 0 bold. Without a mark the list stays loaded, and the next call does not read the
  // file again.
  const int nIndex = FindDefaultAddressMenuItem(*m_pAddressMenu);
  if (nIndex < 0) return FALSE;
  // A copy, because RunMenuItem takes a reference and a "RELOAD" entry frees the list it would
  // point into.
  const CAddressMenuItem item = (*m_pAddressMenu)[static_cast<size_t>(nIndex)];
  RunMenuItem(item);
  return TRUE;
}

void CAddressBar::RunMenuItem(const CAddressMenuItem& item) {
  switch (item.m_nKind) {
    case ADDRMENU_INTERNAL:
      RunInternalCommand(item.m_strCommand);
      break;
    case ADDRMENU_APPLICATION:
      RunApplication(item.m_strCommand);
      break;
    case ADDRMENU_SENDMESSAGE:
      PostCommandToView(item.m_strCommand);
      break;
    case ADDRMENU_URL:
      OpenURLTemplate(item.m_strCommand, item.m_nWindowMode);
      break;
    default:
      break;
  }
}

void CAddressBar::RunInternalCommand(LPCTSTR lpszName) {
  // Internal commands ignore the entry's own '!' or '$' and go by Shift and the setting alone:
  // with the setting on, holding Shift gives FALSE. Only the two searches that open a result use
  // the value.
  const BOOL bNewWindow = ChooseNewWindow(ADDRMENU_WINDOW_BY_SHIFT, IsShiftDown(), g_pSettings->AddressBarNewWindow);
  CString strName(lpszName);
  // Names match in any case, so "reload" and "Reload" are the same command. The message for an
  // unknown name shows it in upper case.
  strName.MakeUpper();
  if (strName == _T("GO")) {
    // The bar does the go step itself rather than through ID_ADDRESS_GO, which does nothing
    // without the icon and opens the menu again when ExAddressMenu is set.
    m_wndCombo.SetFocus();
    if (CWnd* pParent = GetParent()) pParent->SendMessage(WM_COMMAND, IDOK);
  } else if (strName == _T("SEARCHFAVORITES")) {
    if (m_pSearch) m_pSearch->OpenFavoriteByKeyword(GetAddressText(), bNewWindow);
  } else if (strName == _T("SEARCHENGINE")) {
    if (m_pSearch) m_pSearch->SearchWithEngine(GetAddressText(), bNewWindow);
  } else if (strName == _T("SEARCHPAGE")) {
    // Shift is left to the handler here: the first TRUE lets it invert the new-tab choice, the
    // second returns the focus to the edit.
    if (m_pSearch) m_pSearch->DoSearchBarAction(2, GetEdit(), TRUE, TRUE);
  } else if (strName == _T("HILIGHT")) {
    if (m_pSearch) m_pSearch->DoSearchBarAction(1, GetEdit(), TRUE, TRUE);
  } else if (strName == _T("RELOAD")) {
    // The result is not needed, as a failed read has already shown its own message.
    LoadAddressMenu();
  } else {
    CString strMessage;
    strMessage.Format(LoadStringResource(IDS_ADDRMENU_UNKNOWN_COMMAND), static_cast<LPCTSTR>(strName));
    AfxMessageBox(strMessage, MB_ICONERROR);
  }
}

void CAddressBar::RunApplication(LPCTSTR lpszCommandLine) {
  const CString strCommandLine = ExpandApplicationCommand(lpszCommandLine, GetAddressText(), GetAppPath(), GetUserPath());
  if (!RunProgram(nullptr, strCommandLine, SW_SHOWNORMAL)) ShowError(IDS_ADDRMENU_LAUNCH_FAILED);
}

void CAddressBar::PostCommandToView(LPCTSTR lpszNumber) {
  const UINT nCommand = ParseViewCommandNumber(lpszNumber);
  // Zero stands for a text without a usable number; nothing is posted and no message is shown.
  if (nCommand == 0) return;
  CQuillmarView* pView = GetActiveBrowserView();
  if (pView == nullptr || pView->GetSafeHwnd() == nullptr) return;
  // The number is at most 65535, so it fits the low word and the high word stays 0, as in a
  // command from a menu. Posting lets this call return before the view handles it.
  pView->PostMessage(WM_COMMAND, nCommand);
}

void CAddressBar::OpenURLTemplate(LPCTSTR lpszTemplate, int nWindowMode) {
  const CString strURL = ExpandURLTemplate(lpszTemplate, GetAddressText());
  const BOOL bNewWindow = ChooseNewWindow(nWindowMode, IsShiftDown(), g_pSettings->AddressBarNewWindow);
  // The entry and the text are the user's, wherever the page opens: an
  // on-load script suffix is honoured in a new tab and in the current one.
  const BOOL bUserChosen = TRUE;
  CQuillmarView* pView = GetActiveBrowserView();
  // Without an active view there is no page to replace, so even a '$' entry opens a new tab.
  if (bNewWindow || pView == nullptr) {
    if (CBarHost* pHost = GetBarHost())
      pHost->OpenNewWindow(strURL, g_pSettings->ResolveActivation(g_pSettings->ActiveAddressBar), nullptr, FALSE,
                           nullptr, nullptr, bUserChosen);
    return;
  }
  pView->NavigateURL(strURL, 0, nullptr, nullptr, bUserChosen);
}
