// Toolbar buttons and drop-down menu buttons.
#include <bcgtoolbarbutton.h>

// Toolbar buttons carry a command ID, style, text and image index; the menu button adds a menu of
// its own. Both are copied through CopyFrom, so the menu button can duplicate its menu and no two
// buttons share a handle.
IMPLEMENT_SERIAL(CBCGToolbarButton, CObject, 1)
IMPLEMENT_SERIAL(CBCGToolbarMenuButton, CBCGToolbarButton, 1)

namespace {

// A copy of a menu with its submenus; NULL for NULL.
HMENU copy_menu(HMENU src, bool popup) {
  if (!src || !IsMenu(src)) return nullptr;
  HMENU out = popup ? CreatePopupMenu() : CreateMenu();
  const int n = GetMenuItemCount(src);
  for (int i = 0; i < n; ++i) {
    char text[512] = "";
    GetMenuStringA(src, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    const UINT state = GetMenuState(src, static_cast<UINT>(i), MF_BYPOSITION);
    // Submenus are tested first because GetMenuState puts their item count in the high byte. A
    // submenu of 8 items gives 0x0800, which equals MF_SEPARATOR.
    if (HMENU sub = GetSubMenu(src, i)) {
      AppendMenuA(out, MF_POPUP | (state & (MF_GRAYED | MF_DISABLED)),
                  reinterpret_cast<UINT_PTR>(copy_menu(sub, true)), text);
    } else if (state & MF_SEPARATOR) {
      AppendMenuA(out, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuA(out, MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), GetMenuItemID(src, i), text);
    }
  }
  return out;
}

}  // namespace

CBCGToolbarButton::CBCGToolbarButton() = default;

CBCGToolbarButton::CBCGToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton, BOOL bLocked)
    : m_nID(uiID), m_strText(lpszText ? lpszText : ""), m_bUserButton(bUserButton), m_bLocked(bLocked),
      m_iImage(iImage) {
  if (uiID == 0) m_nStyle = TBBS_SEPARATOR;
}

CBCGToolbarButton::~CBCGToolbarButton() = default;

// The button's rectangle is left out, since it belongs to the layout of the bar.
void CBCGToolbarButton::CopyFrom(const CBCGToolbarButton& src) {
  m_nID = src.m_nID;
  m_nStyle = src.m_nStyle;
  m_strText = src.m_strText;
  m_bUserButton = src.m_bUserButton;
  m_bLocked = src.m_bLocked;
  m_bText = src.m_bText;
  m_bImage = src.m_bImage;
  m_iImage = src.m_iImage;
}

CBCGToolbarMenuButton::CBCGToolbarMenuButton() = default;

CBCGToolbarMenuButton::CBCGToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText,
                                             BOOL bUserButton)
    : CBCGToolbarButton(uiID, iImage, lpszText, bUserButton) {
  m_nStyle = TBBS_BUTTON;  // id 0 is a popup-only button, not a separator
  // The button owns this copy, so the caller may change or destroy its own menu.
  m_hMenu = copy_menu(hMenu, true);
}

CBCGToolbarMenuButton::~CBCGToolbarMenuButton() {
  // DestroyMenu also frees the attached submenus, so the nested copies need no separate cleanup.
  if (m_hMenu) DestroyMenu(m_hMenu);
}

void CBCGToolbarMenuButton::CopyFrom(const CBCGToolbarButton& src) {
  CBCGToolbarButton::CopyFrom(src);
  if (m_hMenu) DestroyMenu(m_hMenu);
  m_hMenu = copy_menu(src.GetPopupMenu(), true);
}
