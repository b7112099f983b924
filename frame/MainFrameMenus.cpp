// The menus whose lists change at run time: each placeholder filled when
// the kit is about to show its popup, the bars' context menu, the standard
// toolbar's drop-down buttons, the customise sheet, the window manager and
// the user toolbars.
#include <algorithm>

#include <bcgcustomize.h>
#include <bcgpopupmenu.h>

#include "browser/QuillmarView.h"
#include "core/MenuText.h"
#include "core/StringResource.h"
#include "frame/FavoritesMenu.h"
#include "frame/MainFrame.h"
#include "frame/MainFrameMenus.h"
#include "res/resource.h"

namespace {

// Fills menus at the moment they open and adds the user toolbars' and customising commands.
// OnShowPopupMenu first collects the popup's submenus and then runs FillMenuLevel on the popup and
// on each one that still exists. A level is recognised by a placeholder command in it, which is
// replaced by entries whose IDs are a fixed first ID plus the position in the list, so the texts
// must keep the order of the lists they come from. Popups loaded from resources are temporary:
// their items are copied into the menu on show and the loaded handle is then destroyed.
constexpr char kMnemonics[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Bounds both recursions below, the one that builds script folders and the one that collects
// submenus.
constexpr int kMaxMenuDepth = 16;

// DeleteMenu also destroys the submenus of the items. The menu handle itself survives, which
// matters because the open popup goes on using it.
void RemoveAllItems(HMENU hMenu) {
  while (GetMenuItemCount(hMenu) > 0) DeleteMenu(hMenu, 0, MF_BYPOSITION);
}

void RemoveTrailingSeparators(HMENU hMenu) {
  for (int n = GetMenuItemCount(hMenu); n > 0; --n) {
    if (!(GetMenuState(hMenu, static_cast<UINT>(n - 1), MF_BYPOSITION) & MF_SEPARATOR)) break;
    DeleteMenu(hMenu, static_cast<UINT>(n - 1), MF_BYPOSITION);
  }
}

// The first popup of a menu resource, taken out of its bar (the caller
// destroys it); NULL when the resource is missing.
HMENU LoadResourcePopup(UINT nResourceID) {
  HMENU hResource = LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(nResourceID));
  if (!hResource) return nullptr;
  HMENU hPopup = GetSubMenu(hResource, 0);
  // RemoveMenu detaches the popup without destroying it; otherwise DestroyMenu on the bar would
  // take the popup along.
  if (hPopup) RemoveMenu(hResource, 0, MF_BYPOSITION);
  DestroyMenu(hResource);
  return hPopup;
}

// The standard toolbar's buttons that become drop-down buttons.
struct DropDownButton {
  // The command of the button to look for on the toolbar. It can differ from nCommand, which the
  // new button sends.
  UINT nReplaced;
  UINT nCommand;  // zero when the button only opens its menu
  UINT nMenu;
  UINT nLabel;
};
constexpr DropDownButton kDropDownButtons[] = {
    {ID_VIEW_BACK, ID_VIEW_BACK, IDR_BACK_MENU, IDS_TOOLBAR_BACK},
    {ID_VIEW_FORWARD, ID_VIEW_FORWARD, IDR_FORWARD_MENU, IDS_TOOLBAR_FORWARD},
    {ID_TOOLBAR_TEXT_SIZE, 0, IDR_TEXT_SIZE_MENU, IDS_TOOLBAR_TEXT_SIZE},
    {ID_TOOLBAR_ENCODE, 0, IDR_ENCODE_MENU, IDS_TOOLBAR_ENCODE},
    {ID_TOOLBAR_NEW_WINDOW, ID_FILE_NEW_WINDOW, IDR_NEW_WINDOW_MENU, IDS_TOOLBAR_NEW_WINDOW},
    {ID_TOOLBAR_CLOSED_URL, ID_FILE_OPEN_LAST_CLOSED_PAGE, IDR_CLOSED_PAGES_MENU, IDS_PANEL_CLOSED_URL},
    {ID_TOOLBAR_AUTO_REFRESH, 0, IDR_AUTO_REFRESH_MENU, IDS_TOOLBAR_AUTO_REFRESH},
    {ID_TOOLBAR_LOAD_SNAPSHOT, 0, IDR_LOAD_SNAPSHOT_MENU, IDS_TOOLBAR_LOAD_SNAPSHOT},
};

}  // namespace

// --- labels and lists ------------------------------------------------------------------

TCHAR MenuEntryMnemonic(int nIndex) {
  // The array's size includes the terminating zero, hence the minus one: 36 usable places. Index 9
  // gives '9', 10 gives 'A', 35 gives 'Z', and 36 or a negative index gives '?'.
  if (nIndex < 0 || nIndex >= static_cast<int>(sizeof kMnemonics) - 1) return '?';
  return kMnemonics[nIndex];
}

CString MakeMenuEntryLabel(int nIndex, LPCTSTR lpszText) {
  return FormatNumberedMenuEntry(MenuEntryMnemonic(nIndex), lpszText);
}

CString MakeSnapshotEntryLabel(int nIndex, LPCTSTR lpszText) {
  CString strLabel;
  // Unlike the other lists this one prints the whole number: index 12 gives "&12: name", whose
  // access key is the 1.
  strLabel.Format(_T("&%d: %s"), nIndex, static_cast<LPCTSTR>(EscapeMenuAmpersands(lpszText)));
  return strLabel;
}

// Returns how many entries were added. Five texts with a cap of 3 add three entries, with IDs
// nFirstID to nFirstID + 2; a command handler gets the list position back by subtracting nFirstID.
int AppendMenuEntries(HMENU hMenu, const std::vector<CString>& texts, UINT nFirstID, int nCap) {
  int nAdded = 0;
  for (const CString& strText : texts) {
    if (nAdded >= nCap) break;
    AppendMenu(hMenu, MF_STRING, nFirstID + static_cast<UINT>(nAdded), MakeMenuEntryLabel(nAdded, strText));
    ++nAdded;
  }
  return nAdded;
}

CString ScriptDisplayName(LPCTSTR lpszPath) {
  CString strName = lpszPath ? lpszPath : "";
  // The folder part is cut before the dot is looked for, so that a dot in a folder name does not
  // count. "C:\a.b\run.user.js" gives "run.user", "C:\a.b\run" gives "run", and a null path gives
  // an empty name.
  const int nSlash = std::max(strName.ReverseFind('\\'), strName.ReverseFind('/'));
  if (nSlash >= 0) strName = strName.Mid(nSlash + 1);
  const int nDot = strName.ReverseFind('.');
  if (nDot >= 0) strName = strName.Left(nDot);
  return strName;
}

namespace {

void AppendScriptLevel(HMENU hMenu, const std::vector<ScriptMenuEntry>& entries, int nDepth) {
  int i = 0;
  for (const ScriptMenuEntry& entry : entries) {
    // The number restarts on each level and advances even for an entry that is skipped below, so
    // it is only a label and not the script's index.
    const CString strLabel = MakeMenuEntryLabel(i++, entry.strName);
    if (entry.bFolder) {
      HMENU hSub = CreatePopupMenu();
      // A folder at the depth limit still appears, but with an empty submenu.
      if (nDepth < kMaxMenuDepth) AppendScriptLevel(hSub, entry.children, nDepth + 1);
      AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), strLabel);
    } else if (entry.nIndex >= 0 && SCRIPT_FIRST_ID + static_cast<UINT>(entry.nIndex) <= SCRIPT_LAST_ID) {
      // The ID comes from the script's own index, not from its place in the menu, so nested
      // scripts keep distinct commands. An index beyond the ID range gets no item.
      AppendMenu(hMenu, MF_STRING, SCRIPT_FIRST_ID + static_cast<UINT>(entry.nIndex), strLabel);
    }
  }
}

}  // namespace

void AppendScriptEntries(HMENU hMenu, const std::vector<ScriptMenuEntry>& entries) {
  AppendScriptLevel(hMenu, entries, 0);
}

// Gives a position and not an ID, so it holds only until the menu changes. Submenus are passed
// over, and a null menu gives -1 like a command that is not found.
int FindMenuCommand(HMENU hMenu, UINT nID) {
  const int nCount = hMenu ? GetMenuItemCount(hMenu) : 0;
  for (int i = 0; i < nCount; ++i)
    if (!GetSubMenu(hMenu, i) && GetMenuItemID(hMenu, i) == nID) return i;
  return -1;
}

// The list goes to the end of the menu, not to the placeholder's position. With bSeparator, "Edit,
// separator, placeholder" becomes "Edit, separator, entries", or just "Edit" when there are no
// texts.
void FillListPlaceholder(HMENU hMenu, int nPlace, const std::vector<CString>& texts, UINT nFirstID, int nCap,
                         BOOL bSeparator) {
  if (nPlace < 0) return;
  DeleteMenu(hMenu, static_cast<UINT>(nPlace), MF_BYPOSITION);
  // The static items end without a separator; the list brings its own.
  if (bSeparator) RemoveTrailingSeparators(hMenu);
  if (texts.empty()) return;
  if (bSeparator) AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuEntries(hMenu, texts, nFirstID, nCap);
}

void FillSecurityGroupMenu(HMENU hMenu, const std::vector<CString>& names) {
  // Without names the menu stays as it is, placeholder included.
  if (names.empty()) return;
  RemoveAllItems(hMenu);
  AppendMenuEntries(hMenu, names, SECURITY_GROUP_FIRST_ID, SECURITY_GROUP_MENU_CAP);
}

void FillSnapshotMenu(HMENU hMenu, HMENU hListMenu, const std::vector<CString>& names) {
  RemoveAllItems(hMenu);
  // The list menu's first two items: Delete All Snapshots and a separator.
  if (hListMenu) {
    // CopyMenuItems is given a whole menu, so the list is copied to a scratch menu and cut to two
    // items there, which leaves hListMenu unchanged.
    HMENU hHead = CreatePopupMenu();
    CopyMenuItems(hListMenu, 0, hHead);
    while (GetMenuItemCount(hHead) > 2) DeleteMenu(hHead, 2, MF_BYPOSITION);
    CopyMenuItems(hHead, 0, hMenu);
    DestroyMenu(hHead);
  }
  int i = 0;
  for (const CString& strName : names) {
    if (i >= SNAPSHOT_MENU_CAP) break;
    AppendMenu(hMenu, MF_STRING, SNAPSHOT_FIRST_ID + static_cast<UINT>(i), MakeSnapshotEntryLabel(i, strName));
    ++i;
  }
}

// Without a source menu the target ends up empty, which is how a frame with no active tab shows no
// travel entries. Otherwise at most nItems items are copied, by way of a scratch menu so that the
// source stays whole.
void FillTravelMenu(HMENU hMenu, HMENU hStatic, int nItems) {
  RemoveAllItems(hMenu);
  if (!hStatic) return;
  HMENU hItems = CreatePopupMenu();
  CopyMenuItems(hStatic, 0, hItems);
  while (GetMenuItemCount(hItems) > nItems) DeleteMenu(hItems, static_cast<UINT>(nItems), MF_BYPOSITION);
  CopyMenuItems(hItems, 0, hMenu);
  DestroyMenu(hItems);
}

// --- the lists of the frame -------------------------------------------------------------

std::vector<CString> CMainFrame::GetClosedPageMenuTexts() const {
  return std::vector<CString>(m_closedTitles.begin(), m_closedTitles.end());
}

std::vector<CString> CMainFrame::GetSnapshotNames() const {
  std::vector<CString> names;
  for (const CWindowSnapshot& snapshot : m_snapshots) names.push_back(snapshot.strName);
  return names;
}

std::vector<CString> CMainFrame::GetProxyTitles() const { return m_proxies.GetTitles(); }
std::vector<CString> CMainFrame::GetSkinNames() const { return m_skinList.GetNames(); }

// --- the popups -------------------------------------------------------------------------

BOOL CMainFrame::OnShowPopupMenu(CBCGPopupMenu* pMenuPopup) {
  HMENU hMenu = pMenuPopup ? pMenuPopup->GetHMenu() : nullptr;
  if (!hMenu) return CBCGMDIFrameWnd::OnShowPopupMenu(pMenuPopup);
  // The submenus the popup holds now open as levels of their own: they are
  // filled the same way (the lists' own submenus are not looked into).
  std::vector<HMENU> submenus;
  // Must run before the filling: afterwards the submenus of the inserted lists would be collected
  // too.
  CollectSubmenus(hMenu, submenus, 0);
  if (!FillMenuLevel(hMenu, pMenuPopup)) return FALSE;
  // Filling the popup may have emptied it and destroyed the submenus collected before, so each
  // handle is tested first.
  for (HMENU hSub : submenus)
    if (IsMenu(hSub)) FillMenuLevel(hSub, nullptr);
  return CBCGMDIFrameWnd::OnShowPopupMenu(pMenuPopup);
}

void CMainFrame::CollectSubmenus(HMENU hMenu, std::vector<HMENU>& submenus, int nDepth) {
  if (nDepth >= kMaxMenuDepth) return;
  const int nCount = GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i) {
    if (HMENU hSub = GetSubMenu(hMenu, i)) {
      // A submenu is stored before its own children, so OnShowPopupMenu fills outer levels first
      // and can then skip the handles that this destroyed.
      submenus.push_back(hSub);
      CollectSubmenus(hSub, submenus, nDepth + 1);
    }
  }
}

// pMenuPopup is null for submenus, which then get their entries but no width limit. One
// placeholder is handled per level: the first in the order of kListPlaceholders that the menu
// contains. A menu without any is left alone and gives TRUE.
BOOL CMainFrame::FillMenuLevel(HMENU hMenu, CBCGPopupMenu* pMenuPopup) {
  auto setMaxWidth = [pMenuPopup](int nWidth) {
    if (pMenuPopup) pMenuPopup->SetMaxWidth(nWidth);
  };
  // The back and forward lists: the popup's first item.
  if (GetMenuItemCount(hMenu) > 0 && !GetSubMenu(hMenu, 0)) {
    const UINT nFirst = GetMenuItemID(hMenu, 0);
    if (nFirst == ID_VIEW_BACK_1_TIME || nFirst == ID_VIEW_FORWARD_1_TIME) {
      // The active tab lists its travel log; a tab whose log cannot be read
      // or holds no titled entry shows the static items, no tab nothing.
      const BOOL bBack = nFirst == ID_VIEW_BACK_1_TIME;
      const UINT nResource = bBack ? IDR_BACK_MENU : IDR_FORWARD_MENU;
      CQuillmarView* pView = GetActiveTabView();
      // The popup is loaded twice because the view builds its list in one copy; the other stays
      // untouched as the fallback.
      HMENU hStatic = pView ? LoadResourcePopup(nResource) : nullptr;
      HMENU hLog = pView ? LoadResourcePopup(nResource) : nullptr;
      BOOL bListed = FALSE;
      if (hLog) {
        CMenu menu;
        menu.Attach(hLog);
        bListed = (bBack ? pView->BuildBackMenu(&menu) : pView->BuildForwardMenu(&menu)) && GetMenuItemCount(hLog) > 0;
        // The menu object would destroy hLog at the end of this block, but the handle is still
        // needed for the copy below.
        menu.Detach();
      }
      if (bListed)
        FillTravelMenu(hMenu, hLog, GetMenuItemCount(hLog));
      else
        FillTravelMenu(hMenu, hStatic);
      // LoadResourcePopup took both popups out of their bars, so nothing else would free them.
      if (hStatic) DestroyMenu(hStatic);
      if (hLog) DestroyMenu(hLog);
      setMaxWidth(LIST_MENU_MAX_WIDTH);
      return TRUE;
    }
  }
  if (FindMenuCommand(hMenu, ID_WINDOW_CLOSE_ALL) >= 0) {
    setMaxWidth(LIST_MENU_MAX_WIDTH);
    return TRUE;
  }
  static const UINT kListPlaceholders[] = {ID_SCRIPT_SCRIPTS, ID_FAV_FAVORITES,   ID_VIEW_TOOLBARS,
                                           ID_WINDOW_LOAD_WINDOW_SNAPSHOT, ID_PROXY_PROXIES, ID_VIEW_SKIN,
                                           ID_FILE_CLOSED_PAGES, ID_SEC_SECURITY_GROUP};
  for (UINT nID : kListPlaceholders) {
    const int nPlace = FindMenuCommand(hMenu, nID);
    if (nPlace < 0) continue;
    // While the user customises, the placeholders stay as they are.
    if (CBCGToolBar::IsCustomizeMode()) return pMenuPopup == nullptr;
    switch (nID) {
      case ID_SCRIPT_SCRIPTS: {
        DeleteMenu(hMenu, static_cast<UINT>(nPlace), MF_BYPOSITION);
        RemoveTrailingSeparators(hMenu);
        const std::vector<ScriptMenuEntry> scripts = GetScriptMenuEntries();
        // With no scripts the menu also gets no separator, so it does not end in one.
        if (!scripts.empty()) {
          AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
          AppendScriptEntries(hMenu, scripts);
        }
        break;
      }
      case ID_FAV_FAVORITES:
        FillFavoritesPlaceholder(hMenu, nPlace, pMenuPopup);
        break;
      case ID_VIEW_TOOLBARS: {
        CMenu bars;
        bars.Attach(LoadResourcePopup(IDR_BARS_MENU));
        if (bars.GetSafeHmenu()) {
          SetupToolbarMenu(bars, USER_TOOLBAR_FIRST_ID, USER_TOOLBAR_LAST_ID);
          RemoveAllItems(hMenu);
          // The items are copied because bars destroys the loaded popup when this block ends. If
          // the resource is missing, the placeholder stays.
          CopyMenuItems(bars.GetSafeHmenu(), 0, hMenu);
        }
        break;
      }
      case ID_WINDOW_LOAD_WINDOW_SNAPSHOT: {
        HMENU hList = LoadResourcePopup(IDR_SNAPSHOT_MENU);
        FillSnapshotMenu(hMenu, hList, GetSnapshotNames());
        if (hList) DestroyMenu(hList);
        setMaxWidth(LIST_MENU_MAX_WIDTH);
        break;
      }
      case ID_PROXY_PROXIES:
        FillListPlaceholder(hMenu, nPlace, GetProxyTitles(), PROXY_FIRST_ID, PROXY_MENU_CAP, TRUE);
        setMaxWidth(LIST_MENU_MAX_WIDTH);
        break;
      case ID_VIEW_SKIN:
        // The skins follow the static items without a separator, unlike the proxies and the closed
        // pages.
        FillListPlaceholder(hMenu, nPlace, GetSkinNames(), SKIN_FIRST_ID, SKIN_MENU_CAP, FALSE);
        setMaxWidth(LIST_MENU_MAX_WIDTH);
        break;
      case ID_FILE_CLOSED_PAGES:
        FillListPlaceholder(hMenu, nPlace, GetClosedPageMenuTexts(), CLOSED_PAGES_FIRST_ID, CLOSED_PAGE_MENU_CAP, TRUE);
        setMaxWidth(LIST_MENU_MAX_WIDTH);
        break;
      case ID_SEC_SECURITY_GROUP:
        FillSecurityGroupMenu(hMenu, GetSecurityGroupNames());
        setMaxWidth(LIST_MENU_MAX_WIDTH);
        break;
      default:
        break;
    }
    return TRUE;
  }
  return TRUE;
}

// --- the kit's registered messages -----------------------------------------------------

LRESULT CMainFrame::OnToolbarContextMenu(WPARAM, LPARAM lParam) {
  CMenu bars;
  bars.Attach(LoadResourcePopup(IDR_BARS_MENU));
  if (!bars.GetSafeHmenu()) return 0;
  SetupToolbarMenu(bars, USER_TOOLBAR_FIRST_ID, USER_TOOLBAR_LAST_ID);
  // The message packs two signed 16-bit screen coordinates. Without the casts, a click at x =
  // -200, on a monitor left of the main one, would arrive as 65336.
  const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  (new CBCGPopupMenu)->Create(this, point.x, point.y, bars.GetSafeHmenu());
  return 0;
}

// Only the two forms of the standard toolbar are handled; a reset of any other bar leaves its
// buttons alone.
LRESULT CMainFrame::OnToolbarReset(WPARAM wParam, LPARAM) {
  const UINT nResourceID = static_cast<UINT>(wParam);
  if (nResourceID != IDR_MAINFRAME && nResourceID != IDR_TOOLBAR_SMALL) return 0;
  for (const DropDownButton& row : kDropDownButtons) {
    const int nIndex = m_wndToolBar.CommandToIndex(row.nReplaced);
    // A button that is not on the toolbar is skipped and the remaining rows are still tried.
    if (nIndex < 0) continue;
    HMENU hPopup = LoadResourcePopup(row.nMenu);
    if (!hPopup) continue;
    // The image is taken from the old button, so this must come before ReplaceButton removes it.
    const CBCGToolbarMenuButton button(row.nCommand, hPopup, m_wndToolBar.GetButton(nIndex)->GetImage(),
                                       LoadStringResource(row.nLabel));
    DestroyMenu(hPopup);
    m_wndToolBar.ReplaceButton(row.nReplaced, button);
  }
  return 0;
}

// --- customise, the window manager and the user toolbars ------------------------------

void CMainFrame::OnToolsCustomize() {
  CBCGToolbarCustomize sheet(this, TRUE,
                             BCGCUSTOMIZE_MENU_SHADOWS | BCGCUSTOMIZE_TEXT_LABELS | BCGCUSTOMIZE_LOOK_2000 |
                                 BCGCUSTOMIZE_MENU_ANIMATIONS);
  // Has to come before DoModal, so that the sheet offers to create user toolbars when it opens.
  sheet.EnableUserDefinedToolbars();
  sheet.DoModal();
}

void CMainFrame::OnWindowManager() { ShowWindowsDialog(); }

void CMainFrame::OnViewUserToolbar(UINT nID) {
  // The command's distance from the first ID is the toolbar's index: USER_TOOLBAR_FIRST_ID + 2
  // means index 2. A command without a toolbar behind it does nothing.
  CBCGToolBar* pBar = GetUserToolbarByIndex(static_cast<int>(nID - USER_TOOLBAR_FIRST_ID));
  if (!pBar || !pBar->GetSafeHwnd()) return;
  // Switches the bar by its window style: a visible bar is hidden and a hidden one shown. The last
  // argument asks for this at once and not delayed.
  ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
  RecalcLayout();
}

void CMainFrame::OnUpdateViewUserToolbar(CCmdUI* pCmdUI) {
  CBCGToolBar* pBar = GetUserToolbarByIndex(static_cast<int>(pCmdUI->m_nID - USER_TOOLBAR_FIRST_ID));
  // The IDs cover a fixed range, so one may have no toolbar; its item is then greyed, in line with
  // OnViewUserToolbar ignoring it.
  if (!pBar || !pBar->GetSafeHwnd()) {
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) ? 1 : 0);
}
