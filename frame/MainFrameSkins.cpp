// The skin commands of the View > Skin menu.
#include "core/StringResource.h"
#include "frame/MainFrame.h"
#include "res/resource.h"

void CMainFrame::OnSkinCommand(UINT nID) {
  const int nIndex = static_cast<int>(nID - SKIN_FIRST_ID);
  if (nIndex == m_skinList.CurrentIndex()) return;
  // Nothing is reloaded: the pictures change with the next start, which
  // reads the setting saved at exit.
  m_skinList.Select(nIndex);
  MessageBox(LoadStringResource(IDS_SKIN_REBOOT), nullptr, MB_ICONWARNING);
}

void CMainFrame::OnUpdateSkinCommand(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(pCmdUI->m_nID == SKIN_FIRST_ID + static_cast<UINT>(m_skinList.CurrentIndex()));
}
