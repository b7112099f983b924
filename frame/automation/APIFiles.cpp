// The automation object's prompts and message boxes, its favorites and
// closed-page members, the search history and the user agent.
#include "core/Settings.h"
#include "core/StringResource.h"
#include "favorites/FavoritesFile.h"
#include "favorites/SharedData.h"
#include "frame/MainFrame.h"
#include "frame/automation/API.h"
#include "options/InputBoxDlg.h"
#include "options/MaskedInputBoxDlg.h"
#include "res/resource.h"

namespace {

template <class Dialog>
BOOL RunPrompt(LPCTSTR lpszPrompt, CString& strText) {
  Dialog dlg(CAPI::GetFrame());
  dlg.m_strCaption = LoadStringResource(IDR_MAINFRAME);
  dlg.m_strPrompt = lpszPrompt;
  dlg.m_strText = strText;
  if (dlg.DoModal() != IDOK) return FALSE;
  strText = dlg.m_strText;
  return TRUE;
}

}  // namespace

CString CAPI::InputBox(LPCTSTR lpszPrompt, LPCTSTR lpszDefault, BOOL bMasked) {
  // Other clients' calls are served while the prompt waits.
  CString strText = lpszDefault;
  const BOOL bOK = bMasked ? RunPrompt<CMaskedInputBoxDlg>(lpszPrompt, strText)
                           : RunPrompt<CInputBoxDlg>(lpszPrompt, strText);
  m_nResult = bOK ? 1 : 0;
  return bOK ? strText : CString(lpszDefault);
}

void CAPI::MessageBox(LPCTSTR lpszText) { AfxMessageBox(lpszText, MB_OK | MB_ICONINFORMATION); }

LONG CAPI::MsgBox(LPCTSTR lpszText, LPCTSTR lpszCaption, LONG nType) {
  CMainFrame* pFrame = GetFrame();
  return ::MessageBoxA(pFrame ? pFrame->GetSafeHwnd() : nullptr, lpszText, lpszCaption, static_cast<UINT>(nType));
}

CString CAPI::GetFavoriteFile() { return g_pSettings ? GetFavoritesFilePath(g_pSettings->FavoriteFile) : CString(); }

void CAPI::SetFavoriteFile(LPCTSTR lpszPath) {
  // While the favorites-editing tool runs the file is its own. The current
  // favorites are saved before the switch, as the File menu's change does,
  // so that changes not yet auto-saved survive it.
  CMainFrame* pFrame = GetFrame();
  if (!pFrame || IsMarkwrightRunning()) return;
  pFrame->ChangeFavoritesFile(lpszPath, TRUE);
}

BOOL CAPI::SaveFavorite(LPCTSTR lpszPath) {
  CMainFrame* pFrame = GetFrame();
  return pFrame ? pFrame->WriteFavoritesFile(lpszPath) : FALSE;
}

void CAPI::SaveClosedURL() {
  if (CMainFrame* pFrame = GetFrame()) pFrame->SaveClosedPages();
}

void CAPI::ReloadClosedURL() {
  if (CMainFrame* pFrame = GetFrame()) pFrame->LoadClosedPages();
}

void CAPI::AddSearchBarHistory(LPCTSTR lpszText) {
  if (CMainFrame* pFrame = GetFrame()) pFrame->AddSearchHistory(lpszText);
}

CString CAPI::GetUserAgent() { return g_pSettings ? g_pSettings->UserAgent : CString(); }

void CAPI::SetUserAgent(LPCTSTR lpszText) {
  // The engine took the user agent when the frame was made: the new one
  // counts from the next start.
  if (g_pSettings) g_pSettings->UserAgent = lpszText;
}
