// The main frame as the favorites panel's owner: the explorer bar, the
// panel's fill, the bookmarks it opens and Add to Favorites.
#include <cstring>

#include "browser/PageTitle.h"
#include "browser/QuillmarView.h"
#include "core/StringResource.h"
#include "favorites/SharedData.h"
#include "frame/MainFrame.h"
#include "frame/MainFrameOwner.h"
#include "options/FavoriteDialogs.h"
#include "res/resource.h"

namespace {

// At most 1023 bytes of the text and a zero.
void CopyShared(char* pDest, const CString& strText) {
  const size_t n = std::min<size_t>(static_cast<size_t>(strText.GetLength()), SharedData::kTextSize - 1);
  std::memcpy(pDest, static_cast<LPCTSTR>(strText), n);
  pDest[n] = '\0';
}

}  // namespace

BOOL CMainFrame::CreateExplorerBar() {
  m_wndExplorerBar.SetFavoritesHost(this);
  // Hidden until the View menu or the saved docking state shows it.
  if (!m_wndExplorerBar.Create(m_settings._ExplorerBarCaption, this, CSize(200, 200), TRUE, ID_VIEW_EXPLORER_BAR,
                               WS_CHILD | CBRS_LEFT))
    return FALSE;
  m_wndExplorerBar.EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndExplorerBar);
  ShowControlBar(&m_wndExplorerBar, FALSE, FALSE);
  FillFavoritesTree();
  return TRUE;
}

void CMainFrame::FillFavoritesTree() {
  if (GetFavoritesTree().GetSafeHwnd()) GetFavoritesTree().Fill();
}

void CMainFrame::OnFavoritesTreeChanged(BOOL bLinks) {
  // The menu is rebuilt when next opened and the auto-save countdown starts.
  if (!bLinks) m_bFavoritesMenuDirty = TRUE;
  m_nFavoritesSaveCountdown = 0;
}

CQuillmarView* CMainFrame::OpenFavorite(const CFavoriteItem& item, int nActivate) {
  CFavoritesTree& tree = GetFavoritesTree();
  HTREEITEM hItem = tree.FindNodeItem(&item);
  if (!hItem) return nullptr;
  SecurityRecord record;
  const BOOL bRecord = tree.GetEffectiveSettings(hItem, record);
  return OpenNewWindow(item.m_strURL, m_settings.ResolveActivation(nActivate), nullptr, FALSE, nullptr,
                       bRecord ? &record : nullptr);
}

void CMainFrame::NavigateFavoriteItem(CQuillmarView* pView, const CFavoriteItem& item) {
  if (!pView || !::IsWindow(pView->GetSafeHwnd()) || pView->IsNavigationLocked()) return;
  CFavoritesTree& tree = GetFavoritesTree();
  HTREEITEM hItem = tree.FindNodeItem(&item);
  if (!hItem) return;
  SecurityRecord record;
  if (!tree.GetEffectiveSettings(hItem, record)) {
    OnViewNavigating(pView, item.m_strURL);
    pView->NavigateURL(item.m_strURL);
    return;
  }
  // The view keeps Sound before Picture, the record Picture before Sound.
  pView->SetSecurity(record.JavaScript, record.Java, record.RunActiveX, record.DownloadActiveX, record.Sound,
                     record.Picture, record.Video);
  pView->ApplySecurity();
  if (m_settings.RefreshSettingChanged) pView->Refresh();
  OnViewNavigating(pView, item.m_strURL);
  pView->NavigateURL(item.m_strURL);
  pView->m_bPendingNavigationLock = record.NavigationLock;
  pView->m_nAutoRefresh = record.AutoRefresh;
  pView->m_nAutoRefreshCount = 0;
}

CString CMainFrame::GetViewTitle(CQuillmarView* pView) { return pView ? GetPageTitle(pView) : CString(); }

CString CMainFrame::GetViewURL(CQuillmarView* pView) { return pView ? pView->GetLocationURL() : CString(); }

BOOL CMainFrame::EditFavoriteOptions(CFavoriteItem& item) {
  CFavoriteOptionsDlg dlg(this);
  dlg.FromItem(item);
  if (dlg.DoModal() != IDOK) return FALSE;
  dlg.ToItem(item);
  return TRUE;
}

BOOL CMainFrame::EditFolderOptions(CFavoriteFolder& folder, BOOL bRoot) {
  CFolderOptionsDlg dlg(this);
  dlg.FromFolder(folder);
  dlg.m_bRoot = bRoot;
  dlg.m_pImages = &m_imageListFavorites;
  if (dlg.DoModal() != IDOK) return FALSE;
  dlg.ToFolder(folder);
  return TRUE;
}

void CMainFrame::ShowNextPanel(BOOL bForward) {
  if (bForward)
    m_wndExplorerBar.NextPanel();
  else
    m_wndExplorerBar.PrevPanel();
}

void CMainFrame::OnFavAddFavorites() {
  CQuillmarView* pView = GetActiveTabView();
  if (!pView) return;
  const CString strTitle = GetPageTitle(pView);
  const CString strURL = pView->GetLocationURL();
  if (IsMarkwrightRunning()) {
    CMainFrameOwner* pOwner = GetMainFrameOwner();
    SharedData* pShared = pOwner ? pOwner->GetSharedBlock() : nullptr;
    HWND hwndEditor = pShared ? pShared->GetEditorWindow() : nullptr;
    if (!hwndEditor || !::IsWindow(hwndEditor)) {
      MessageBox(LoadStringResource(IDS_PENNWOLD_COORDINATION_FAILED), nullptr, MB_ICONERROR);
      return;
    }
    ::SetForegroundWindow(hwndEditor);
    CopyShared(pShared->szTitle, strTitle);
    CopyShared(pShared->szURL, strURL);
    ::SendMessageA(hwndEditor, WM_MARKWRIGHT_ADD_PAGE, 0, 0);
    return;
  }
  CFavoritesTree& tree = GetFavoritesTree();
  const CFavoriteItem item(strTitle, strURL);
  if (!m_settings.SetCopyedFolder) {
    tree.InsertNode(item, m_settings.FavoriteAlwaysTop);
    return;
  }
  // The folder chooser of the Add to Favorites dialog is not there yet: the
  // bookmark goes where the dialog starts, the panel's selected folder.
  tree.AddNode(item, tree.GetSelectedItem());
}
