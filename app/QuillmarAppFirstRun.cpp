// The first start of a user folder: the welcome dialog and the default files.
#include "app/QuillmarApp.h"
#include "app/WelcomeDlg.h"

void CQuillmarApp::RunFirstTimeSetup(CFirstRunChoices* pChoices) {
  *pChoices = CFirstRunChoices();
  // Only a user folder without main settings gets the setup; once the
  // settings have been saved it never comes again.
  if (!IsFirstRun()) return;

  CWelcomeDlg dlg;
  dlg.SetChoices(CFirstRunChoices::Preselected());
  if (dlg.DoModal() != IDOK) return;
  *pChoices = dlg.GetChoices();
  CopyFirstRunFiles(pChoices->nGesturePreset);
}
