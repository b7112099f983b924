// What the tab view's page commands ask of the main frame: the text prompt
// and Extract URL.
#include "browser/QuillmarView.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/URLList.h"
#include "frame/MainFrame.h"
#include "options/ExtractURLDlg.h"
#include "options/InputBoxDlg.h"

BOOL CMainFrame::PromptText(LPCTSTR lpszCaption, LPCTSTR lpszPrompt, CString& strText) {
  CInputBoxDlg dlg(this);
  dlg.m_strCaption = lpszCaption;
  dlg.m_strPrompt = lpszPrompt;
  dlg.m_strText = strText;
  if (dlg.DoModal() != IDOK) return FALSE;
  strText = dlg.m_strText;
  return TRUE;
}

void CMainFrame::ShowExtractURL(CQuillmarView* pView, const CURLList& links, const CURLList& images) {
  if (!pView || !g_pSettings) return;
  CExtractURLDlg dlg(this);
  dlg.m_strPageURL = pView->GetLocationURL();
  dlg.m_pLinks = &links;
  dlg.m_pImages = &images;
  dlg.m_pOpener = pView;
  dlg.m_strFilterFile = GetUserPath() + "URLFiltr.ini";
  dlg.m_bImageTags = g_pSettings->GetImgTag ? 1 : 0;
  dlg.m_bCloseAfterOpen = g_pSettings->CloseOpenAllCheck ? 1 : 0;
  dlg.DoModal();
  g_pSettings->GetImgTag = dlg.m_bImageTags;
  g_pSettings->CloseOpenAllCheck = dlg.m_bCloseAfterOpen;
}
