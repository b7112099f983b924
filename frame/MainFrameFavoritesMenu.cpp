// The main frame's favorites menu and link bar: the menu built from the
// favorites root when it opens after a change, its commands, the link bar's
// buttons, pop-ups, tooltips and chevron, the keyword search, and the
// editing tool started from Organize Favorites.
#include <shellapi.h>

#include <bcgpopupmenu.h>

#include "browser/QuillmarView.h"
#include "core/Paths.h"
#include "core/StringResource.h"
#include "core/SystemUtil.h"
#include "core/URLText.h"
#include "favorites/FavoritesFile.h"
#include "favorites/KeywordSearch.h"
#include "favorites/SharedData.h"
#include "frame/MainFrame.h"
#include "frame/MainFrameOwner.h"
#include "res/resource.h"

namespace {

constexpr int kLinkTipBytes = 78;
constexpr int kLinkBandHeight = 22;
constexpr DWORD kLinkBarCtrlStyle = 0x9800;  // flat, list, transparent
constexpr DWORD kLinkBarStyle = 0x50002010;
constexpr int kMessagePane = 0;

// The ancestors of a node found by its place below a root.
BOOL FindNodePath(CFavoriteFolder& folder, const CFavoriteNode* pNode, std::vector<const CFavoriteFolder*>& path) {
  if (static_cast<int>(path.size()) >= FAVORITES_MAX_DEPTH) return FALSE;
  path.push_back(&folder);
  for (CFavoriteNode* pChild : folder.GetChildren()) {
    if (pChild == pNode) return TRUE;
    if (pChild->IsFolder() && FindNodePath(static_cast<CFavoriteFolder&>(*pChild), pNode, path)) return TRUE;
  }
  path.pop_back();
  return FALSE;
}

// The menu holds a favorites command, directly or deeper.
BOOL HoldsCommandIn(HMENU hMenu, UINT nFirst, UINT nLast) {
  const int nCount = GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i) {
    if (HMENU hSub = GetSubMenu(hMenu, i)) {
      if (HoldsCommandIn(hSub, nFirst, nLast)) return TRUE;
      continue;
    }
    const UINT nID = GetMenuItemID(hMenu, i);
    if (nID >= nFirst && nID <= nLast) return TRUE;
  }
  return FALSE;
}

int FindPlaceholder(HMENU hMenu) {
  const int nCount = GetMenuItemCount(hMenu);
  for (int i = 0; i < nCount; ++i)
    if (!GetSubMenu(hMenu, i) && GetMenuItemID(hMenu, i) == ID_FAV_FAVORITES) return i;
  return -1;
}

}  // namespace

// --- the menu --------------------------------------------------------------------------

void CMainFrame::SetFavoritesChanged() {
  m_bFavoritesMenuDirty = TRUE;
  m_nFavoritesSaveCountdown = 0;
}

void CMainFrame::OnLinksChanged() {
  RebuildLinkBar();
  m_nFavoritesSaveCountdown = 0;
}

FavoritesMenuLook CMainFrame::GetFavoritesMenuLook() const {
  FavoritesMenuLook look;
  look.bOpenThisFolder = m_settings.OpenThisFolder != 0;
  look.nMenuHeight = m_settings._MenuHeight;
  look.nScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  look.nRowHeight = CBCGToolBar::GetMenuButtonSize().cy;
  return look;
}

void CMainFrame::RebuildFavoritesMenu() {
  m_bFavoritesMenuDirty = FALSE;
  m_favoriteIcons.clear();
  if (m_hFavoritesMenu) DestroyMenu(m_hFavoritesMenu);
  m_hFavoritesMenu = nullptr;
  HMENU hResource = LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_FAVORITES_MENU));
  HMENU hPopup = hResource ? GetSubMenu(hResource, 0) : nullptr;
  if (hPopup) {
    // The popup is kept, its bar menu goes.
    RemoveMenu(hResource, 0, MF_BYPOSITION);
    m_hFavoritesMenu = hPopup;
  } else {
    m_hFavoritesMenu = CreatePopupMenu();
  }
  if (hResource) DestroyMenu(hResource);
  int nNumber = 0;
  BuildFavoritesMenu(m_favoritesRoot, m_hFavoritesMenu, &nNumber, m_favoriteIcons, TRUE, TRUE, 0,
                     GetFavoritesMenuLook());
}

void CMainFrame::FillFavoritesPlaceholder(HMENU hMenu, int nPlace, CBCGPopupMenu* pMenuPopup) {
  if (nPlace >= 0) {
    if (m_bFavoritesMenuDirty || !m_hFavoritesMenu) RebuildFavoritesMenu();
    // The favorites take the placeholder's place: what the built menu holds
    // after its own placeholder.
    DeleteMenu(hMenu, static_cast<UINT>(nPlace), MF_BYPOSITION);
    const int nFrom = FindPlaceholder(m_hFavoritesMenu);
    HMENU hEntries = CreatePopupMenu();
    CopyMenuItems(m_hFavoritesMenu, nFrom >= 0 ? nFrom + 1 : 0, hEntries);
    // Whatever followed the placeholder stays after the favorites.
    HMENU hTail = CreatePopupMenu();
    CopyMenuItems(hMenu, nPlace, hTail);
    while (GetMenuItemCount(hMenu) > nPlace) DeleteMenu(hMenu, static_cast<UINT>(nPlace), MF_BYPOSITION);
    CopyMenuItems(hEntries, 0, hMenu);
    CopyMenuItems(hTail, 0, hMenu);
    DestroyMenu(hEntries);
    DestroyMenu(hTail);
    if (m_settings.SetFavoriteLength && pMenuPopup) pMenuPopup->SetMaxWidth(m_settings.FavoriteLength);
  }
}

BOOL CMainFrame::OnDrawMenuImage(CDC* pDC, const CBCGToolbarButton* pMenuButton, const CRect& rectImage) {
  if (!pDC || !pMenuButton || !m_settings._ShowMenuIcon) return FALSE;
  if (!m_imageListFavorites.GetSafeHandle() || m_imageListFavorites.GetImageCount() == 0) return FALSE;
  CImageList* pList = &m_imageListFavorites;
  int nImage = -1;
  const UINT nID = pMenuButton->m_nID;
  if (HMENU hSub = pMenuButton->GetPopupMenu()) {
    if (HoldsCommandIn(hSub, FAVORITES_FIRST_ID, FAVORITES_LAST_ID)) {
      const auto it = m_favoriteIcons.find(pMenuButton->m_strText);
      if (it != m_favoriteIcons.end()) nImage = it->second + 4;
    } else if (HoldsCommandIn(hSub, SCRIPT_FIRST_ID, SCRIPT_LAST_ID)) {
      nImage = 4;
    }
  } else if (FavoriteCommandToNumber(nID) >= 0) {
    if (pMenuButton->m_strText != LoadStringResource(IDS_OPEN_ALL_FOLDER_ITEMS)) nImage = 0;
  } else if (nID >= SCRIPT_FIRST_ID && nID <= SCRIPT_LAST_ID) {
    if (m_imageListScripts.GetSafeHandle() && m_imageListScripts.GetImageCount() > 0) {
      pList = &m_imageListScripts;
      nImage = 0;
    }
  }
  if (nImage < 0 || nImage >= pList->GetImageCount()) return FALSE;
  const int x = rectImage.left + (rectImage.Width() - 16) / 2;
  const int y = rectImage.top + (rectImage.Height() - 15) / 2;
  return ImageList_Draw(pList->GetSafeHandle(), nImage, pDC->GetSafeHdc(), x, y, ILD_TRANSPARENT);
}

void CMainFrame::OnFavoritesCommand(UINT nID) {
  SetFocus();
  std::vector<const CFavoriteFolder*> ancestors;
  CFavoriteNode* pNode = FindFavoriteByNumber(m_favoritesRoot, FavoriteCommandToNumber(nID), &ancestors);
  if (!pNode) return;
  if (pNode->IsFolder()) {
    OpenFavoriteFolder(static_cast<CFavoriteFolder&>(*pNode), ancestors);
    return;
  }
  BOOL bNewWindow = m_settings.FavoriteNewWindow != 0;
  if (IsShiftDown()) bNewWindow = !bNewWindow;
  OpenFavoriteItem(static_cast<CFavoriteItem&>(*pNode), ancestors, bNewWindow, m_settings.ActiveFavorites);
}

// --- opening ---------------------------------------------------------------------------

BOOL CMainFrame::OpenFavoriteItem(CFavoriteItem& item, const std::vector<const CFavoriteFolder*>& ancestors,
                                  BOOL bNewWindow, int nActivate) {
  const SecurityRecord* pRecord = GetEffectiveSecurity(item, ancestors);
  CQuillmarView* pView = bNewWindow ? nullptr : GetActiveBrowserView();
  BOOL bOpened = FALSE;
  if (pView) {
    if (!pView->GetSafeHwnd() || pView->IsNavigationLocked()) return FALSE;
    NavigateUnderFavoriteSecurity(pView, item.m_strURL, pRecord, FALSE);
    bOpened = TRUE;
  } else {
    bOpened = OpenNewWindow(item.m_strURL, m_settings.ResolveActivation(nActivate), nullptr, FALSE, nullptr,
                            pRecord) != nullptr;
  }
  ++item.m_nVisitCount;
  return bOpened;
}

void CMainFrame::CloseAllBeforeOpenFolder() {
  if (!m_settings.CloseBeforeOpenFolder) return;
  std::vector<CQuillmarView*> views;
  GetTabViews(views);
  for (CQuillmarView* pView : views) {
    if (!pView || (m_settings.DoNotCloseNavigateLocked && pView->IsNavigationLocked())) continue;
    if (CFrameWnd* pFrame = pView->GetParentFrame()) pFrame->SendMessage(WM_CLOSE);
  }
}

void CMainFrame::OpenFavoriteFolder(CFavoriteFolder& folder, const std::vector<const CFavoriteFolder*>& ancestors) {
  CloseAllBeforeOpenFolder();
  std::vector<const CFavoriteFolder*> path = ancestors;
  path.push_back(&folder);
  for (CFavoriteNode* pChild : folder.GetChildren()) {
    if (pChild->GetType() != FAVORITE_ITEM || pChild->IsSeparator()) continue;
    auto& item = static_cast<CFavoriteItem&>(*pChild);
    OpenNewWindow(item.m_strURL, FALSE, nullptr, FALSE, nullptr, GetEffectiveSecurity(item, path));
    ++item.m_nVisitCount;
  }
}

void CMainFrame::OpenFavoriteByKeyword(LPCTSTR lpszText, BOOL bNewWindow) {
  if (!lpszText || !*lpszText) return;
  CFavoriteItem* pItem = FindFavoriteByKeywords(m_favoritesRoot, m_linksRoot, lpszText);
  if (!pItem) {
    if (m_wndStatusBar.GetSafeHwnd())
      m_wndStatusBar.SetPaneText(kMessagePane, LoadStringResource(IDS_FAVORITE_NOT_FOUND));
    MessageBeep(MB_OK);
    return;
  }
  std::vector<const CFavoriteFolder*> ancestors;
  if (!FindNodePath(m_favoritesRoot, pItem, ancestors)) {
    ancestors.clear();
    FindNodePath(m_linksRoot, pItem, ancestors);
  }
  OpenFavoriteItem(*pItem, ancestors, bNewWindow, m_settings.ActiveAddressBar);
}

// --- the link bar ----------------------------------------------------------------------

BOOL CMainFrame::CreateLinkBar() {
  if (!m_wndLinkBar.CreateEx(this, kLinkBarCtrlStyle, kLinkBarStyle, CRect(0, 0, 0, 0), ID_VIEW_LINK_BAR))
    return FALSE;
  m_wndLinkBar.SetBorders(0, 0, 0, 0);
  m_wndLinkBar.SetWindowText(m_settings._LinkBarText);
  m_wndLinkBar.SetBarStyle(m_wndLinkBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  return TRUE;
}

void CMainFrame::RebuildLinkBar() {
  if (!m_wndLinkBar.GetSafeHwnd()) return;
  const BOOL bIcons = m_settings.ShowLinkBarIcon != 0;
  const CSize sizeImage(bIcons ? 16 : 0, 15);
  m_wndLinkBar.SetLockedSizes(CSize(sizeImage.cx + 7, sizeImage.cy + 7), sizeImage);
  m_wndLinkBar.RemoveAllButtons();
  const std::vector<CFavoriteNode*>& links = m_linksRoot.GetChildren();
  const int nButtons = std::min(static_cast<int>(links.size()), static_cast<int>(LINKBAR_MAX_BUTTONS));
  for (int i = 0; i < nButtons; ++i) {
    const CFavoriteNode& node = *links[static_cast<std::size_t>(i)];
    if (node.IsSeparator()) {
      m_wndLinkBar.InsertSeparator();
      continue;
    }
    // The bar draws the kit's shared images only; the favorites images
    // are the menus'.
    auto* pButton = new CBCGToolbarButton(LINKBAR_FIRST_ID + static_cast<UINT>(i), -1,
                                          MakeMenuText(node.m_strName, FALSE, nullptr));
    pButton->m_bText = TRUE;
    m_wndLinkBar.InsertButton(pButton);
  }
  m_wndLinkBar.AdjustLayout();
  if (!m_wndReBar.GetSafeHwnd()) return;
  CReBarCtrl& rebar = m_wndReBar.GetReBarCtrl();
  const int nBand = rebar.IDToIndex(ID_VIEW_LINK_BAR);
  if (nBand < 0) return;
  UINT cxIdeal = 0;
  for (int i = 0; i < m_wndLinkBar.GetCount(); ++i) {
    CRect rect;
    m_wndLinkBar.GetItemRect(i, &rect);
    cxIdeal += static_cast<UINT>(rect.Width());
  }
  REBARBANDINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
  rebar.GetBandInfo(static_cast<UINT>(nBand), &info);
  info.fMask = RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
  info.fStyle |= RBBS_USECHEVRON;
  info.cxMinChild = 0;
  info.cyMinChild = kLinkBandHeight;
  info.cxIdeal = cxIdeal;
  rebar.SetBandInfo(static_cast<UINT>(nBand), &info);
}

void CMainFrame::OpenLinkPopupEntry(FavoritePopupEntry& entry) {
  if (!entry.pNode) return;
  if (entry.pNode->IsFolder()) {
    OpenFavoriteFolder(static_cast<CFavoriteFolder&>(*entry.pNode), entry.ancestors);
    return;
  }
  BOOL bNewWindow = m_settings.LinksBarNewWindow != 0;
  if (IsShiftDown()) bNewWindow = !bNewWindow;
  OpenFavoriteItem(static_cast<CFavoriteItem&>(*entry.pNode), entry.ancestors, bNewWindow,
                   m_settings.ActiveLinksBar);
}

void CMainFrame::OnLinkBarCommand(UINT nID) {
  SetFocus();
  const int nIndex = static_cast<int>(nID - LINKBAR_FIRST_ID);
  if (nIndex < 0 || nIndex >= LINKBAR_MAX_BUTTONS) return;
  CFavoriteNode* pNode = m_linksRoot.GetChild(nIndex);
  if (!pNode) return;
  if (pNode->IsFolder()) {
    DropLinkBarFolderMenu(m_wndLinkBar.CommandToIndex(nID));
    return;
  }
  FavoritePopupEntry entry{pNode, {&m_linksRoot}};
  OpenLinkPopupEntry(entry);
}

UINT CMainFrame::DropLinkBarFolderMenu(int nButton) {
  if (nButton < 0 || nButton >= m_wndLinkBar.GetCount()) return 0;
  const int nIndex = static_cast<int>(m_wndLinkBar.GetItemID(nButton) - LINKBAR_FIRST_ID);
  CFavoriteNode* pNode = m_linksRoot.GetChild(nIndex);
  if (!pNode || !pNode->IsFolder()) return 0;
  CRect rect;
  m_wndLinkBar.GetItemRect(nButton, &rect);
  m_wndLinkBar.ClientToScreen(&rect);
  std::vector<FavoritePopupEntry> nodes;
  std::vector<const CFavoriteFolder*> ancestors{&m_linksRoot};
  // The ids are the pop-up's own, not commands: the frame's update
  // handlers must not see them.
  CMenu menu;
  menu.CreatePopupMenu();
  BuildFavoritePopup(static_cast<CFavoriteFolder&>(*pNode), menu.GetSafeHmenu(), m_settings.OpenThisFolder != 0,
                     ancestors, nodes);
  const UINT nCommand = static_cast<UINT>(
      ::TrackPopupMenu(menu.GetSafeHmenu(), TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, rect.left, rect.bottom + 1, 0, m_hWnd,
                       nullptr));
  if (nCommand > 0 && nCommand < nodes.size()) OpenLinkPopupEntry(nodes[nCommand]);
  return nCommand;
}

CString CMainFrame::GetLinkBarTip(UINT nID) {
  if (nID < LINKBAR_FIRST_ID || nID > LINKBAR_LAST_ID) return CString();
  const CFavoriteNode* pNode = m_linksRoot.GetChild(static_cast<int>(nID - LINKBAR_FIRST_ID));
  if (!pNode || pNode->GetType() != FAVORITE_ITEM) return CString();
  return CutTextWhole(static_cast<const CFavoriteItem*>(pNode)->m_strURL, kLinkTipBytes);
}

HMENU CMainFrame::BuildChevronMenu(int nVisible, std::vector<FavoritePopupEntry>* pNodes) {
  HMENU hMenu = CreatePopupMenu();
  std::vector<const CFavoriteFolder*> ancestors;
  pNodes->clear();
  BuildFavoritePopup(m_linksRoot, hMenu, FALSE, ancestors, *pNodes);
  for (int i = 0; i < nVisible && GetMenuItemCount(hMenu) > 0; ++i) DeleteMenu(hMenu, 0, MF_BYPOSITION);
  return hMenu;
}

BOOL CMainFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
  if (pHeader && pHeader->code == TTN_GETDISPINFOA && pHeader->idFrom >= LINKBAR_FIRST_ID &&
      pHeader->idFrom <= LINKBAR_LAST_ID) {
    auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    const CString strTip = GetLinkBarTip(static_cast<UINT>(pHeader->idFrom));
    lstrcpynA(pInfo->szText, strTip, static_cast<int>(sizeof pInfo->szText));
    pInfo->lpszText = pInfo->szText;
    if (pResult) *pResult = 0;
    return TRUE;
  }
  if (pHeader && pHeader->code == RBN_CHEVRONPUSHED && m_wndReBar.GetSafeHwnd() &&
      pHeader->hwndFrom == m_wndReBar.GetReBarCtrl().GetSafeHwnd()) {
    auto* pChevron = reinterpret_cast<NMREBARCHEVRON*>(lParam);
    CReBarCtrl& rebar = m_wndReBar.GetReBarCtrl();
    if (static_cast<int>(pChevron->uBand) == rebar.IDToIndex(ID_VIEW_LINK_BAR)) {
      CRect rectBand;
      rebar.GetRect(pChevron->uBand, &rectBand);
      CRect rectBar;
      m_wndLinkBar.GetClientRect(&rectBar);
      // The first button that does not fit, in the bar's own coordinates.
      int nVisible = 0;
      for (int i = 0; i < m_wndLinkBar.GetCount(); ++i) {
        CRect rect;
        m_wndLinkBar.GetItemRect(i, &rect);
        if (rect.right > rectBar.right) {
          nVisible = i;
          break;
        }
      }
      std::vector<FavoritePopupEntry> nodes;
      HMENU hMenu = BuildChevronMenu(nVisible, &nodes);
      rebar.ClientToScreen(&rectBand);
      const UINT nCommand = static_cast<UINT>(::TrackPopupMenu(
          hMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, rectBand.right - 10, rectBand.bottom, 0, m_hWnd, nullptr));
      DestroyMenu(hMenu);
      if (nCommand > 0 && nCommand < nodes.size()) OpenLinkPopupEntry(nodes[nCommand]);
      if (pResult) *pResult = 0;
      return TRUE;
    }
  }
  return CBCGMDIFrameWnd::OnNotify(wParam, lParam, pResult);
}

// --- the editing tool ------------------------------------------------------------------

void CMainFrame::OnFavOrganizeFavorites() {
  CMainFrameOwner* pOwner = GetMainFrameOwner();
  SharedData* pShared = pOwner ? pOwner->GetSharedBlock() : nullptr;
  if (IsMarkwrightRunning()) {
    BringMarkwrightToFront(pShared);
    return;
  }
  m_nFavoritesSaveCountdown = 99999;
  // The tool edits the file: unsaved changes must be in it first, or its
  // change report would bring back the file without them.
  if (!IsFavoritesFileDamaged() && !SaveFavorites()) {
    CString strText;
    strText.Format(LoadStringResource(IDS_FAVORITES_SAVE_FAILED),
                   static_cast<LPCTSTR>(GetFavoritesFilePath(m_settings.FavoriteFile)));
    MessageBox(strText, nullptr, MB_ICONERROR);
    return;
  }
  const CString strProgram = GetAppPath() + _T("Markwright.exe");
  const CString strParameter = _T("\"") + GetFavoritesFilePath(m_settings.FavoriteFile) + _T("\"");
  const auto nResult = reinterpret_cast<INT_PTR>(
      ShellExecute(m_hWnd, _T("open"), strProgram, strParameter, nullptr, SW_SHOWNORMAL));
  if (nResult <= 32) MessageBox(LoadStringResource(IDS_MARKWRIGHT_LAUNCH_FAILED), nullptr, MB_ICONERROR);
}
