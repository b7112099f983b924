// CCmdUI: the update pass of one menu item or control.
#include <afxwin.h>

namespace {

// Control messages and codes a check or a focus move needs (their headers
// belong to the controls).
constexpr UINT kGetDlgCode = WM_GETDLGCODE;
constexpr UINT kSetCheck = 0x00F1;       // BM_SETCHECK
constexpr LRESULT kDlgcButton = 0x2000;  // DLGC_BUTTON

bool menu_item(const CCmdUI& ui) { return ui.m_pMenu && ui.m_pMenu->m_hMenu; }

}  // namespace

void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu) {
    if (m_pSubMenu) return;  // an item that opens a popup is left as it is
    ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther) {
    // A control that loses its enabled state must not keep the focus.
    if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
      if (HWND parent = ::GetParent(m_pOther->m_hWnd)) ::SendMessageA(parent, WM_NEXTDLGCTL, 0, FALSE);
    }
    ::EnableWindow(m_pOther->m_hWnd, bOn);
  }
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther) {
    if (::SendMessageA(m_pOther->m_hWnd, kGetDlgCode, 0, 0) & kDlgcButton)
      ::SendMessageA(m_pOther->m_hWnd, kSetCheck, static_cast<WPARAM>(nCheck), 0);
  }
}

void CCmdUI::SetRadio(BOOL bOn) {
  if (!menu_item(*this)) {
    SetCheck(bOn ? 1 : 0);
    return;
  }
  if (m_pSubMenu) return;
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_FTYPE | MIIM_STATE;
  if (!::GetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info)) return;
  info.fMask = MIIM_FTYPE | MIIM_STATE;
  if (bOn) {
    info.fType |= MFT_RADIOCHECK;
    info.fState |= MFS_CHECKED;
  } else {
    info.fType &= ~static_cast<UINT>(MFT_RADIOCHECK);
    info.fState &= ~static_cast<UINT>(MFS_CHECKED);
  }
  ::SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
}

void CCmdUI::SetText(LPCTSTR lpszText) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    // Only the text changes; state, type and id stay.
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<LPSTR>(lpszText ? lpszText : "");
    ::SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
  } else if (m_pOther) {
    // Setting an unchanged text would only make the control repaint.
    CString current;
    m_pOther->GetWindowText(current);
    if (current != (lpszText ? lpszText : "")) m_pOther->SetWindowText(lpszText);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;  // no command to ask about
  m_bEnableChanged = FALSE;
  const BOOL routed = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return routed;
}
