// CFrameWnd: the command route, the update pass of menus, accelerators.
#include <afxwin.h>

namespace {

// Commands from here on are the system's (the system menu's).
constexpr UINT kFirstSystemCommand = 0xF000;

// The menu bar item whose popup is `popup`, when the frame's menu has one.
CMenu* parent_menu_of(HWND frame, HMENU popup) {
  HMENU bar = ::GetMenu(frame);
  if (!bar) return nullptr;
  const int count = ::GetMenuItemCount(bar);
  for (int i = 0; i < count; ++i)
    if (::GetSubMenu(bar, i) == popup) return CMenu::FromHandle(bar);
  return nullptr;
}

}  // namespace

BOOL CFrameWnd::RouteToViewAndFrame(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (RouteToViewAndFrame(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
  HACCEL accel = GetDefaultAccelerator();
  return accel && ::TranslateAcceleratorA(m_hWnd, accel, pMsg);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu || !pPopupMenu) return;
  CCmdUI state;
  state.m_pMenu = pPopupMenu;
  state.m_pParentMenu = parent_menu_of(m_hWnd, pPopupMenu->m_hMenu);
  state.m_nIndexMax = static_cast<UINT>(pPopupMenu->GetMenuItemCount());
  int index = 0;
  while (index < static_cast<int>(state.m_nIndexMax)) {
    state.m_nIndex = static_cast<UINT>(index);
    state.m_nID = pPopupMenu->GetMenuItemID(index);
    state.m_pSubMenu = nullptr;
    if (state.m_nID == static_cast<UINT>(-1)) {
      // An item that opens a popup is asked about under the id of that
      // popup's first item, and is never disabled for want of a handler.
      state.m_pSubMenu = pPopupMenu->GetSubMenu(index);
      state.m_nID = state.m_pSubMenu ? state.m_pSubMenu->GetMenuItemID(0) : 0;
      if (state.m_nID != 0 && state.m_nID != static_cast<UINT>(-1)) state.DoUpdate(this, FALSE);
    } else if (state.m_nID != 0) {  // 0: a separator
      state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < kFirstSystemCommand);
    }
    // A handler may move m_nIndex past items it inserted, or remove items
    // (a placeholder replaced by fewer entries, or by none): go on with the
    // first item it did not deal with.
    index = static_cast<int>(state.m_nIndex);
    const int count = pPopupMenu->GetMenuItemCount();
    if (count < static_cast<int>(state.m_nIndexMax)) {
      index -= static_cast<int>(state.m_nIndexMax) - count;
      if (index < -1) index = -1;  // items before this one went too
      while (index >= 0 && index < count && pPopupMenu->GetMenuItemID(index) == state.m_nID) ++index;
    }
    state.m_nIndexMax = static_cast<UINT>(count < 0 ? 0 : count);
    ++index;
  }
}
