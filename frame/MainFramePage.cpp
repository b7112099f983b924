// What the tab view's page commands ask of the main frame: the text prompt.
#include "frame/MainFrame.h"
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
