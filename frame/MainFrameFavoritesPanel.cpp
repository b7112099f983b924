// The main frame as the favorites panel's owner: the explorer bar, the
// panel's fill, the bookmarks it opens and Add to Favorites.
#include <algorithm>
#include <cstring>
#include <vector>

#include "browser/OleControlSite.h"
#include "browser/PageTitle.h"
#include "browser/QuillmarView.h"
#include "core/StringResource.h"
#include "favorites/SharedData.h"
#include "frame/MainFrame.h"
#include "frame/MainFrameOwner.h"
#include "options/FavoriteDialogs.h"
#include "res/resource.h"

// Creates the frame's two docking bars, fills the favorites tree, opens bookmarks and turns open
// tabs into new ones. Opening goes from a bookmark to its tree item, from there to the settings in
// effect for it, and then to a view that navigates under them. Adding first checks whether
// Markwright is running: if so, the pages are handed to it through a shared block, otherwise they
// go into the tree, either at once or by way of a folder dialog. Dialogs that point into the trees
// run with auto-save off, and the folder they return is looked up again before use.
BOOL CMainFrame::CreateExplorerBar() {
  m_wndExplorerBar.SetFavoritesHost(this);
  m_wndExplorerBar.SetListPanelHost(this);
  m_wndExplorerBar.SetWindowListHost(this);
  // Shown at the left; the kit's saved docking state may hide it again.
  if (!m_wndExplorerBar.Create(m_settings._ExplorerBarCaption, this, CSize(200, 200), TRUE, ID_VIEW_EXPLORER_BAR,
                               WS_CHILD | WS_VISIBLE | CBRS_LEFT))
    return FALSE;
  m_wndExplorerBar.EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndExplorerBar);
  // The tabs tell the Window List panel about themselves from now on.
  SetWindowListSink(&m_wndExplorerBar.GetWindowList());
  FillFavoritesTree();
  return TRUE;
}

BOOL CMainFrame::CreateOutputBar() {
  // Hidden at the bottom, with a border along its top; the kit's saved
  // docking state may show it again.
  if (!m_wndOutputBar.Create(m_settings._OutputCaption, this, CSize(300, 80), TRUE, ID_VIEW_OUTPUT_BAR,
                             WS_CHILD | CBRS_BOTTOM | CBRS_BORDER_TOP))
    return FALSE;
  m_wndOutputBar.EnableDocking(m_settings._OutputDockAny ? CBRS_ALIGN_ANY : CBRS_ALIGN_BOTTOM);
  DockControlBar(&m_wndOutputBar);
  // The pages' script errors kept until now, then each as it comes.
  for (INT_PTR i = 0; i < ROleControlSite::s_scriptErrorLines.GetSize(); ++i)
    m_wndOutputBar.AddString(ROleControlSite::s_scriptErrorLines[i]);
  // Emptied once shown, so that no line is listed twice. The sink is set only after this, which
  // keeps the earlier lines above the new ones.
  ROleControlSite::s_scriptErrorLines.RemoveAll();
  ROleControlSite::SetOutputLineSink([this](const CString& strLine) {
    // A line that arrives while the bar has no window is dropped.
    if (m_wndOutputBar.GetSafeHwnd()) m_wndOutputBar.AddString(strLine);
  });
  return TRUE;
}

// Callers need not know whether the explorer bar exists yet: without a tree window this does
// nothing.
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
  // The settings are found through the tree item, so a bookmark the tree does not hold opens
  // nothing and the caller gets nullptr.
  if (!hItem) return nullptr;
  SecurityRecord record;
  // The record counts only when this is TRUE; otherwise nullptr is passed on instead of the
  // structure.
  const BOOL bRecord = tree.GetEffectiveSettings(hItem, record);
  return OpenNewWindow(item.m_strURL, m_settings.ResolveActivation(nActivate), nullptr, FALSE, nullptr,
                       bRecord ? &record : nullptr);
}

void CMainFrame::NavigateFavoriteItem(CQuillmarView* pView, const CFavoriteItem& item) {
  // A locked tab stays on its page, and a view whose window is gone is not navigated.
  if (!pView || !::IsWindow(pView->GetSafeHwnd()) || pView->IsNavigationLocked()) return;
  CFavoritesTree& tree = GetFavoritesTree();
  HTREEITEM hItem = tree.FindNodeItem(&item);
  if (!hItem) return;
  SecurityRecord record;
  const BOOL bRecord = tree.GetEffectiveSettings(hItem, record);
  NavigateUnderFavoriteSecurity(pView, item.m_strURL, bRecord ? &record : nullptr, TRUE);
}

// Without a record the view navigates with whatever settings it already has. With one, the
// switches are set and applied before the navigation, so that the new page loads under them, while
// the lock and the refresh interval are stored after it.
void CMainFrame::NavigateUnderFavoriteSecurity(CQuillmarView* pView, const CString& strURL,
                                               const SecurityRecord* pRecord, BOOL bRefresh) {
  if (pRecord) {
    // The view keeps Sound before Picture, the record Picture before Sound.
    pView->SetSecurity(pRecord->JavaScript, pRecord->Java, pRecord->RunActiveX, pRecord->DownloadActiveX,
                       pRecord->Sound, pRecord->Picture, pRecord->Video);
    pView->ApplySecurity();
    if (bRefresh && m_settings.RefreshSettingChanged) pView->Refresh();
  }
  OnViewNavigating(pView, strURL);
  pView->NavigateURL(strURL);
  if (pRecord) {
    pView->m_bPendingNavigationLock = pRecord->NavigationLock;
    pView->m_nAutoRefresh = pRecord->AutoRefresh;
    // The count starts over, so that what had run up under the previous page does not shorten the
    // new interval.
    pView->m_nAutoRefreshCount = 0;
  }
}

CString CMainFrame::GetViewTitle(CQuillmarView* pView) { return pView ? GetPageTitle(pView) : CString(); }

CString CMainFrame::GetViewURL(CQuillmarView* pView) { return pView ? pView->GetLocationURL() : CString(); }

// The item is written only after OK; Cancel returns FALSE and changes nothing. The dialog gets the
// URL history as a pointer to the frame's own list, so it must not outlive the frame.
BOOL CMainFrame::EditFavoriteOptions(CFavoriteItem& item) {
  CFavoriteOptionsDlg dlg(this);
  dlg.FromItem(item);
  dlg.m_pURLHistory = &m_urlHistory;
  dlg.m_bAutoComplete = m_settings.UseFileDialogAutoComplete != 0;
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

// Gives the block that the hand-over needs, or nullptr once the user has been told of the failure.
// Callers can therefore simply stop on nullptr, without a message of their own.
SharedData* CMainFrame::BringEditorForward() {
  CMainFrameOwner* pOwner = GetMainFrameOwner();
  SharedData* pShared = pOwner ? pOwner->GetSharedBlock() : nullptr;
  if (!BringMarkwrightToFront(pShared)) {
    MessageBox(LoadStringResource(IDS_PENNWOLD_COORDINATION_FAILED), nullptr, MB_ICONERROR);
    return nullptr;
  }
  return pShared;
}

void CMainFrame::OnFavAddFavorites() {
  CQuillmarView* pView = GetActiveTabView();
  if (!pView) return;
  const CString strTitle = GetPageTitle(pView);
  const CString strURL = pView->GetLocationURL();
  if (IsMarkwrightRunning()) {
    if (SharedData* pShared = BringEditorForward()) HandPageToMarkwright(pShared, 0, strTitle, strURL);
    // Reached whether or not the hand-over worked: while Markwright runs, this command leaves the
    // tree alone.
    return;
  }
  CFavoritesTree& tree = GetFavoritesTree();
  if (!m_settings.SetCopyedFolder) {
    tree.InsertNode(CFavoriteItem(strTitle, strURL), m_settings.FavoriteAlwaysTop);
    return;
  }
  CAddFavoriteDlg dlg(this);
  dlg.m_strTitle = strTitle;
  dlg.m_strURL = strURL;
  // The tab's switches, in the dialog's order (Picture before Sound).
  CFavoriteSettingsValues& v = dlg.m_settings;
  v.nJavaScript = pView->m_bJavaScript;
  v.nJava = pView->m_bJava;
  v.nRunActiveX = pView->m_bRunActiveX;
  v.nDownloadActiveX = pView->m_bDownloadActiveX;
  v.nPicture = pView->m_bPicture;
  v.nSound = pView->m_bSound;
  v.nVideo = pView->m_bVideo;
  v.nNavigationLock = pView->IsNavigationLocked();
  v.nRefresh = RefreshSecondsToIndex(pView->m_nAutoRefresh);
  dlg.m_folders.m_pPanel = &tree;
  dlg.m_folders.m_pInitial = GetPanelFolder();
  dlg.m_folders.m_bSingleExpand = m_settings.SingleExpand;
  // OK without a chosen folder adds nothing, just like Cancel.
  if (RunWithoutAutoSave(dlg) != IDOK || !dlg.m_folders.m_pResult) return;
  // Title and address come from the dialog, not from the tab, because the user may have edited
  // them there.
  CFavoriteItem item(dlg.m_strTitle, dlg.m_strURL);
  item.m_strComment = dlg.m_strComment;
  item.m_bIndividual = dlg.m_bIndividual;
  dlg.m_settings.ToRecord(item.m_security);
  // The dialog returns a node, while AddNode needs its tree item; if the tree has no item for that
  // folder, nothing is added.
  if (HTREEITEM hFolder = tree.FindNodeItem(dlg.m_folders.m_pResult)) tree.AddNode(item, hFolder);
}

// Where the add dialogs start: the selected folder, the parent folder of a selected bookmark, or
// the favorites root when neither yields a folder. The result is never null, and the caller does
// not own it.
CFavoriteFolder* CMainFrame::GetPanelFolder() {
  CFavoritesTree& tree = GetFavoritesTree();
  HTREEITEM hItem = tree.GetSelectedItem();
  CFavoriteNode* pNode = tree.GetItemNode(hItem);
  if (pNode && !pNode->IsFolder()) pNode = tree.GetItemNode(tree.GetParentItem(hItem));
  return pNode && pNode->IsFolder() ? static_cast<CFavoriteFolder*>(pNode) : &m_favoritesRoot;
}

INT_PTR CMainFrame::RunWithoutAutoSave(CDialog& dlg) {
  // No auto-save while the dialog holds pointers into the trees.
  const int nAutoSave = m_settings.FavoriteAutoSave;
  m_settings.FavoriteAutoSave = 0;
  const INT_PTR nResult = dlg.DoModal();
  // Restored after Cancel as well as OK, since this line is reached whatever the dialog returned.
  m_settings.FavoriteAutoSave = nAutoSave;
  return nResult;
}

void CMainFrame::OnFavAddAll() {
  std::vector<CQuillmarView*> views;
  GetAllBrowserViews(&views);
  if (IsMarkwrightRunning()) {
    SharedData* pShared = BringEditorForward();
    if (!pShared) return;
    for (size_t i = 0; i < views.size(); ++i) {
      // Pages are numbered by their place in the view list: three views go over as 0, 1 and 2. The
      // single page of OnFavAddFavorites goes as 0.
      HandPageToMarkwright(pShared, static_cast<int>(i), GetPageTitle(views[i]), views[i]->GetLocationURL());
    }
    return;
  }
  CFavoritesTree& tree = GetFavoritesTree();
  if (!m_settings.SetCopyedFolder) {
    for (CQuillmarView* pView : views)
      tree.InsertNode(CFavoriteItem(GetPageTitle(pView), pView->GetLocationURL()), m_settings.FavoriteAlwaysTop);
    return;
  }
  CAddAllDlg dlg(this);
  dlg.m_folders.m_pPanel = &tree;
  dlg.m_folders.m_pInitial = GetPanelFolder();
  dlg.m_folders.m_bSingleExpand = m_settings.SingleExpand;
  if (RunWithoutAutoSave(dlg) != IDOK || !dlg.m_folders.m_pResult) return;
  // Looked up once for the whole batch; without a tree item for the folder no page is added.
  HTREEITEM hFolder = tree.FindNodeItem(dlg.m_folders.m_pResult);
  if (!hFolder) return;
  for (CQuillmarView* pView : views) tree.AddNode(CFavoriteItem(GetPageTitle(pView), pView->GetLocationURL()), hFolder);
}
