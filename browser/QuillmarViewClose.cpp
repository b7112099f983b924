// The tab view's Close command.
#include "browser/QuillmarView.h"
#include "core/Settings.h"

// Closes the tab on command and disables that command while a protecting navigation lock holds.
void CQuillmarView::OnFileCloseTab() { CloseTab(TRUE); }

void CQuillmarView::OnUpdateFileCloseTab(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!(IsNavigationLocked() && g_pSettings && g_pSettings->DoNotCloseNavigateLocked));
}
