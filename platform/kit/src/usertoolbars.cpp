// CBCGMDIFrameWnd: the user's own toolbars, the toolbar menu and the window
// manager.
#include <bcgcb.h>
#include <bcgcustomize.h>

#include <algorithm>

namespace {

CString user_toolbars_key(LPCTSTR lpszProfileName) {
  CString root = lpszProfileName && *lpszProfileName ? CString(lpszProfileName) : GetKitSettingsRoot(nullptr, nullptr);
  if (root.Right(1) != "\\") root += "\\";
  return root + "UserToolbars";
}

CString user_toolbar_key(LPCTSTR lpszProfileName, UINT id) {
  CString key;
  key.Format("%s\\%u", static_cast<LPCTSTR>(user_toolbars_key(lpszProfileName)), id);
  return key;
}

// A name read back is cut here: the bar's caption, not a document.
constexpr int kMaxNameLength = 255;

}  // namespace

CBCGToolBar* CBCGMDIFrameWnd::CreateUserToolbar(LPCTSTR lpszName) {
  if (!m_hWnd || m_uiUserToolbarFirst == 0 || m_uiUserToolbarLast < m_uiUserToolbarFirst) return nullptr;
  UINT id = m_uiUserToolbarFirst;
  while (id <= m_uiUserToolbarLast && GetUserToolbarByIndex(static_cast<int>(id - m_uiUserToolbarFirst))) ++id;
  if (id > m_uiUserToolbarLast) return nullptr;
  return MakeUserToolbar(id, lpszName);
}

CBCGToolBar* CBCGMDIFrameWnd::MakeUserToolbar(UINT id, LPCTSTR lpszName) {
  auto* bar = new CBCGToolBar;
  if (!bar->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), id)) {
    delete bar;
    return nullptr;
  }
  CString name = lpszName ? CString(lpszName) : CString();
  if (name.GetLength() > kMaxNameLength) name = name.Left(kMaxNameLength);
  bar->SetWindowText(name);
  const auto at = std::find_if(m_UserToolbars.begin(), m_UserToolbars.end(),
                               [id](CBCGToolBar* b) { return static_cast<UINT>(b->GetDlgCtrlID()) > id; });
  m_UserToolbars.insert(at, bar);
  RecalcLayout();
  return bar;
}

BOOL CBCGMDIFrameWnd::DeleteUserToolbar(CBCGToolBar* pToolBar) {
  const auto it = std::find(m_UserToolbars.begin(), m_UserToolbars.end(), pToolBar);
  if (!pToolBar || it == m_UserToolbars.end()) return FALSE;
  m_UserToolbars.erase(it);
  if (pToolBar->m_hWnd) pToolBar->DestroyWindow();
  delete pToolBar;
  if (m_hWnd) RecalcLayout();
  return TRUE;
}

CBCGToolBar* CBCGMDIFrameWnd::GetUserToolbarByIndex(int iIndex) const {
  if (iIndex < 0) return nullptr;
  const UINT id = m_uiUserToolbarFirst + static_cast<UINT>(iIndex);
  for (CBCGToolBar* bar : m_UserToolbars)
    if (static_cast<UINT>(bar->GetDlgCtrlID()) == id) return bar;
  return nullptr;
}

BOOL CBCGMDIFrameWnd::SetupToolbarMenu(CMenu& menu, UINT uiViewUserToolbarCmdFirst, UINT uiViewUserToolbarCmdLast) {
  HMENU hMenu = menu.GetSafeHmenu();
  if (!hMenu) return FALSE;
  for (int i = GetMenuItemCount(hMenu) - 1; i >= 0; --i) {
    if (GetSubMenu(hMenu, i)) continue;
    const UINT id = GetMenuItemID(hMenu, i);
    if (id < uiViewUserToolbarCmdFirst || id > uiViewUserToolbarCmdLast) continue;
    CBCGToolBar* bar = GetUserToolbarByIndex(static_cast<int>(id - uiViewUserToolbarCmdFirst));
    if (!bar) {
      DeleteMenu(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
      continue;
    }
    CString name;
    bar->GetWindowText(name);
    ModifyMenuA(hMenu, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, id, name);
  }
  return TRUE;
}

void CBCGMDIFrameWnd::ShowWindowsDialog() {
  CBCGWindowsManagerDlg dlg(this);
  dlg.DoModal();
}

BOOL CBCGMDIFrameWnd::SaveUserToolbars(LPCTSTR lpszProfileName) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, FALSE);
  const CString key = user_toolbars_key(lpszProfileName);
  if (reg.VerifyKey(key)) reg.DeleteKey(key);
  if (m_UserToolbars.empty()) return TRUE;
  CDWordArray ids;
  for (CBCGToolBar* bar : m_UserToolbars) ids.Add(static_cast<DWORD>(bar->GetDlgCtrlID()));
  if (!reg.CreateKey(key) || !reg.Write("Ids", ids)) return FALSE;
  BOOL ok = TRUE;
  for (CBCGToolBar* bar : m_UserToolbars) {
    CBCGRegistrySP one;
    CBCGRegistry& store = one.CreateKitStore(FALSE, FALSE);
    CString name;
    bar->GetWindowText(name);
    CDWordArray buttons;
    for (int i = 0; i < bar->GetCount(); ++i) {
      const CBCGToolbarButton* button = bar->GetButton(i);
      buttons.Add(button->IsSeparator() ? 0xFFFFFFFFu : button->m_nID);
    }
    ok &= store.CreateKey(user_toolbar_key(lpszProfileName, static_cast<UINT>(bar->GetDlgCtrlID()))) &&
          store.Write("Name", name) && store.Write("Visible", (bar->GetStyle() & WS_VISIBLE) ? 1 : 0) &&
          store.Write("Buttons", buttons);
  }
  return ok;
}

BOOL CBCGMDIFrameWnd::LoadUserToolbars(LPCTSTR lpszProfileName) {
  CBCGRegistrySP holder;
  CBCGRegistry& reg = holder.CreateKitStore(FALSE, TRUE);
  CDWordArray ids;
  if (!reg.Open(user_toolbars_key(lpszProfileName)) || !reg.Read("Ids", ids)) return TRUE;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const UINT id = ids[i];
    // Ids outside the range, or given twice, are damage.
    if (id < m_uiUserToolbarFirst || id > m_uiUserToolbarLast) continue;
    if (GetUserToolbarByIndex(static_cast<int>(id - m_uiUserToolbarFirst))) continue;
    CBCGRegistrySP one;
    CBCGRegistry& store = one.CreateKitStore(FALSE, TRUE);
    CString name;
    int visible = 1;
    CDWordArray buttons;
    if (!store.Open(user_toolbar_key(lpszProfileName, id))) continue;
    store.Read("Name", name);
    store.Read("Visible", visible);
    store.Read("Buttons", buttons);
    // The bar takes the id it had.
    CBCGToolBar* bar = MakeUserToolbar(id, name);
    if (!bar) continue;
    for (INT_PTR b = 0; b < buttons.GetSize(); ++b) {
      if (buttons[b] == 0xFFFFFFFFu)
        bar->InsertSeparator();
      else
        bar->InsertButton(new CBCGToolbarButton(buttons[b], -1));
    }
    bar->AdjustLayout();
    if (visible == 0) bar->ShowWindow(SW_HIDE);
  }
  RecalcLayout();
  return TRUE;
}
