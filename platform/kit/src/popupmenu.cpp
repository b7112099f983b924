// CBCGPopupMenu: the frame's look at the popup, then the platform's tracking.
#include <bcgmdiframe.h>
#include <bcgpopupmenu.h>
#include <bcgtoolbar.h>
#include <bcgusertools.h>

#include "user/internal/menu_popup.h"

#include <memory>

// Shows a private copy of a menu as a popup whose object lives for a single Create call. Create
// copies the menu, lets a CBCGMDIFrameWnd frame veto it, tracks it until the user is done, posts
// the chosen command and deletes the object. s_pActive names the popup being tracked and is put
// back to the outer one afterwards, so popups can nest.
IMPLEMENT_DYNAMIC(CBCGPopupMenu, CObject)

CBCGPopupMenu* CBCGPopupMenu::s_pActive = nullptr;
BOOL CBCGPopupMenu::s_bShadows = TRUE;

namespace {

// Copies submenus recursively, because DestroyMenu in the destructor also destroys submenus, and
// the caller's must survive it.
HMENU copy_popup(HMENU src) {
  HMENU out = CreatePopupMenu();
  const int n = GetMenuItemCount(src);
  for (int i = 0; i < n; ++i) {
    char text[512] = "";
    GetMenuStringA(src, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    // For a popup item the high byte holds its item count; the masks below keep those bits out of
    // the new item's flags.
    const UINT state = GetMenuState(src, static_cast<UINT>(i), MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(src, i))
      AppendMenuA(out, MF_POPUP | (state & (MF_GRAYED | MF_DISABLED)), reinterpret_cast<UINT_PTR>(copy_popup(sub)), text);
    else if (state & MF_SEPARATOR)
      AppendMenuA(out, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuA(out, MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), GetMenuItemID(src, i), text);
  }
  return out;
}

// The user tools take the place of the tools' entry (an item with the
// manager's entry command, at any depth): one item per tool in the tools'
// order, its label and command; none without tools.
void insert_user_tools(HMENU menu) {
  if (!g_pUserToolsManager) return;
  const UINT entry = g_pUserToolsManager->GetToolsEntryCmd();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      insert_user_tools(sub);
      continue;
    }
    if (GetMenuItemID(menu, i) != entry) continue;
    DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
    const CObList& tools = g_pUserToolsManager->GetUserTools();
    int at = i;
    for (POSITION pos = tools.GetHeadPosition(); pos;) {
      const auto* tool = static_cast<const CBCGUserTool*>(tools.GetNext(pos));
      InsertMenuA(menu, static_cast<UINT>(at++), MF_BYPOSITION | MF_STRING, tool->m_uiCmdId, tool->m_strLabel);
    }
    i = at - 1;
  }
}

// The frame that hears about the popup and gets its command.
CFrameWnd* frame_of(CWnd* wnd) {
  // Climbs to the outermost frame, so a popup opened inside a child frame reports to the top one.
  CFrameWnd* frame = wnd ? (wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(wnd) : wnd->GetParentFrame())
                         : nullptr;
  while (frame && frame->GetParentFrame()) frame = frame->GetParentFrame();
  return frame;
}

}  // namespace

CBCGPopupMenu::CBCGPopupMenu() = default;

CBCGPopupMenu::~CBCGPopupMenu() {
  if (s_pActive == this) s_pActive = nullptr;
  if (m_hMenu) DestroyMenu(m_hMenu);
}

BOOL CBCGPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL, BOOL bOwnMessage) {
  std::unique_ptr<CBCGPopupMenu> self(this);
  if (!hMenu || !IsMenu(hMenu)) return FALSE;
  m_hMenu = copy_popup(hMenu);
  // While the user customises, the entry stays as it is.
  if (!CBCGToolBar::IsCustomizeMode()) insert_user_tools(m_hMenu);
  m_pWndParent = pWndParent;
  m_ptLocation = CPoint(x, y);
  CFrameWnd* frame = frame_of(pWndParent);
  if (auto* kit = frame && frame->IsKindOf(RUNTIME_CLASS(CBCGMDIFrameWnd)) ? static_cast<CBCGMDIFrameWnd*>(frame) : nullptr)
    // In customise mode a popup the frame refused shows as it stands.
    if (!kit->OnShowPopupMenu(this) && !CBCGToolBar::IsCustomizeMode()) return FALSE;
  // The kit's rows: its menu row height, and the frame's images.
  tw::user::popup::Look look;
  look.row_height = CBCGToolBar::GetMenuButtonSize().cy;
  look.image_column = CBCGToolBar::GetMenuImageSize().cx + 6;
  CBCGMDIFrameWnd* kit = frame && frame->IsKindOf(RUNTIME_CLASS(CBCGMDIFrameWnd)) ? static_cast<CBCGMDIFrameWnd*>(frame) : nullptr;
  if (kit)
    look.draw_image = [kit](HDC hdc, const tw::user::menus::Item& item, RECT cell) {
      CBCGToolbarMenuButton button(item.submenu ? 0 : item.id, item.submenu, -1, item.text.c_str());
      // The image's own size, centred in its cell.
      const CSize image = CBCGToolBar::GetMenuImageSize();
      const int x = cell.left + (cell.right - cell.left - image.cx) / 2;
      const int y = cell.top + (cell.bottom - cell.top - image.cy) / 2;
      kit->OnDrawMenuImage(CDC::FromHandle(hdc), &button, CRect(x, y, x + image.cx, y + image.cy));
    };
  tw::user::popup::set_next_look(std::move(look));
  CBCGPopupMenu* outer = s_pActive;
  s_pActive = this;
  HWND owner = pWndParent ? pWndParent->GetSafeHwnd() : nullptr;
  const UINT cmd = static_cast<UINT>(TrackPopupMenu(m_hMenu, TPM_LEFTALIGN | TPM_RETURNCMD, x, y, 0, owner, nullptr));
  s_pActive = outer;
  CWnd* target = bOwnMessage ? pWndParent : static_cast<CWnd*>(frame);
  if (cmd && target && target->GetSafeHwnd()) target->PostMessage(WM_COMMAND, MAKEWPARAM(cmd, 0), 0);
  return TRUE;
}
