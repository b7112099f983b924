// CMenu: the menu object and its handle map.
#include <vector>

#include <afxwin.h>

#include "mfc/internal/wnd_state.h"

// Wraps menu handles in CMenu objects and finds the object for a handle through two maps in
// wnd_state(). The permanent map holds objects that took a handle through Attach, and these
// destroy the menu when they go. The temporary map holds wrappers that FromHandle makes for other
// handles; they last until DeleteTempMap and leave the menu alone. The item methods pass m_hMenu
// straight to the platform's menu calls.
IMPLEMENT_DYNCREATE(CMenu, CObject)

using tw::mfc::wnd_state;

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
  if (!hMenu) return nullptr;
  auto& map = wnd_state().menus;
  auto it = map.find(hMenu);
  return it == map.end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (!hMenu) return nullptr;
  if (CMenu* m = FromHandlePermanent(hMenu)) return m;
  auto& temps = wnd_state().temp_menus;
  auto it = temps.find(hMenu);
  if (it != temps.end()) return it->second;
  // Set directly, not through Attach, so the wrapper stays out of the permanent map and
  // DestroyMenu sees it as not owning the menu.
  CMenu* m = new CMenu;
  m->m_hMenu = hMenu;
  temps.emplace(hMenu, m);
  return m;
}

void CMenu::DeleteTempMap() {
  auto& temps = wnd_state().temp_menus;
  // The map is emptied before any wrapper is deleted, so no lookup can return a dying one. The
  // clear() is needed because a moved-from container has no guaranteed content.
  auto doomed = std::move(temps);
  temps.clear();
  for (auto& [h, m] : doomed) {
    m->m_hMenu = nullptr;
    delete m;
  }
}

BOOL CMenu::Attach(HMENU hMenu) {
  // One handle per object and one permanent object per handle: a null handle, a second Attach or a
  // handle already mapped fails and changes nothing.
  if (!hMenu || m_hMenu || FromHandlePermanent(hMenu)) return FALSE;
  m_hMenu = hMenu;
  wnd_state().menus[hMenu] = this;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (h) {
    auto& map = wnd_state().menus;
    auto it = map.find(h);
    // A temporary wrapper may share its handle with a permanent object, whose entry must survive.
    if (it != map.end() && it->second == this) map.erase(it);
  }
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }
BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
  return Attach(::LoadMenuA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // A temporary object never owns its menu.
  const bool owned = FromHandlePermanent(m_hMenu) == this;
  // Ownership is read before this call because Detach erases the map entry that proves it.
  HMENU h = Detach();
  return owned ? ::DestroyMenu(h) : FALSE;
}

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
// An item without a submenu gives nullptr. The result may be a temporary wrapper, so don't keep it
// past DeleteTempMap.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // The first call only measures: "Open" gives 4, so the buffer takes 5 with the terminator. At
  // length 0 rString becomes empty.
  const int len = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
  std::vector<char> buf(static_cast<size_t>(len) + 1, '\0');
  if (len > 0) ::GetMenuStringA(m_hMenu, nIDItem, buf.data(), len + 1, nFlags);
  rString = buf.data();
  return len;
}
BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO info, BOOL fByPos) {
  return ::GetMenuItemInfoA(m_hMenu, uItem, fByPos, info);
}
BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFO info, BOOL fByPos) {
  return ::SetMenuItemInfoA(m_hMenu, uItem, fByPos, info);
}
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  // A missing item's -1 becomes 0xFFFFFFFF here.
  return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
// Unlike DeleteMenu, this leaves an item's submenu alive.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  // With TPM_RETURNCMD the BOOL carries the chosen command's ID, not just TRUE.
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, tw::mfc::safe_hwnd(pWnd), lpRect);
}
