/*
 * Runs each dialog modally from a local object, so a call returns only after the user has closed
 * the dialog.
 */
#include "app/AppWindowCommandHost.h"

#include <bcgkeymap.h>

#include "frame/MainFrame.h"
#include "options/BugReportDlg.h"
#include "options/OpenURLDlg.h"

BOOL CAppWindowCommandHost::RunOpenLocationDialog(CWnd* pParent, CString& strText) {
  COpenURLDlg dlg(pParent);
  // With another kind of parent, or none, the cast gives null and the dialog runs without the
  // frame's history.
  if (auto* pFrame = dynamic_cast<CMainFrame*>(pParent)) {
    dlg.m_pHistory = &pFrame->GetURLHistory();
    dlg.m_bAutoComplete = pFrame->GetSettings().UseFileDialogAutoComplete != 0;
  }
  if (dlg.DoModal() != IDOK) return FALSE;
  strText = dlg.m_strURL;
  return TRUE;
}

void CAppWindowCommandHost::RunBugReportDialog(CWnd* pParent) {
  CBugReportDlg dlg(pParent);
  dlg.DoModal();
}

void CAppWindowCommandHost::RunKeyboardMapDialog(CFrameWnd* pFrame) {
  if (!pFrame) return;
  CBCGKeyboardMapDlg dlg(pFrame);
  dlg.DoModal();
}
