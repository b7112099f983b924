/*
 * Lets the user edit the properties of favorites and folders and choose the folder that new
 * favorites go into. The two options dialogs work on copies: FromItem or FromFolder fills the
 * members, the data exchange moves them to and from the controls, and the model changes only when
 * the caller uses ToItem or ToFolder. Three dialogs share CFavoriteSettingsValues for their block
 * of settings. The two adding dialogs share CFavoriteFolderChooser: Open attaches it to the tree
 * control, Choose keeps the selected folder, and Close lets the control go before its window is
 * destroyed.
 */
#include "options/FavoriteDialogs.h"

#include <afxcmn_comboex.h>

#include "bars/FavoritesTree.h"
#include "core/StringResource.h"
#include "options/OpenURLDlg.h"
#include "res/resource.h"

namespace {

// Enable switches these controls together. They are the same ones that Exchange reads and writes,
// so a new setting belongs in both places.
const int kSettingsControls[] = {IDC_FAV_JAVASCRIPT, IDC_FAV_JAVA,  IDC_FAV_RUN_ACTIVEX, IDC_FAV_DOWNLOAD_ACTIVEX,
                                 IDC_FAV_PICTURE,    IDC_FAV_SOUND, IDC_FAV_VIDEO,       IDC_FAV_NAVIGATION_LOCK,
                                 IDC_FAV_REFRESH};

}  // namespace

// --- The nine settings --------------------------------------------------------

void CFavoriteSettingsValues::FromRecord(const SecurityRecord& r) {
  nJavaScript = r.JavaScript;
  nJava = r.Java;
  nRunActiveX = r.RunActiveX;
  nDownloadActiveX = r.DownloadActiveX;
  nPicture = r.Picture;
  nSound = r.Sound;
  nVideo = r.Video;
  nNavigationLock = r.NavigationLock;
  // The record holds seconds while the combo box works with a line number, so the value is
  // converted here and back in ToRecord.
  nRefresh = RefreshSecondsToIndex(r.AutoRefresh);
}

void CFavoriteSettingsValues::ToRecord(SecurityRecord& r) const {
  r.JavaScript = nJavaScript;
  r.Java = nJava;
  r.RunActiveX = nRunActiveX;
  r.DownloadActiveX = nDownloadActiveX;
  r.Picture = nPicture;
  r.Sound = nSound;
  r.Video = nVideo;
  r.NavigationLock = nNavigationLock;
  // A combo box with no line selected gives -1, which is stored as zero seconds and never reaches
  // the conversion.
  r.AutoRefresh = nRefresh < 0 ? 0 : RefreshIndexToSeconds(nRefresh);
}

void CFavoriteSettingsValues::Exchange(CDataExchange* pDX) {
  DDX_Check(pDX, IDC_FAV_JAVASCRIPT, nJavaScript);
  DDX_Check(pDX, IDC_FAV_JAVA, nJava);
  DDX_Check(pDX, IDC_FAV_RUN_ACTIVEX, nRunActiveX);
  DDX_Check(pDX, IDC_FAV_DOWNLOAD_ACTIVEX, nDownloadActiveX);
  DDX_Check(pDX, IDC_FAV_PICTURE, nPicture);
  DDX_Check(pDX, IDC_FAV_SOUND, nSound);
  DDX_Check(pDX, IDC_FAV_VIDEO, nVideo);
  DDX_Check(pDX, IDC_FAV_NAVIGATION_LOCK, nNavigationLock);
  // The exchange goes by position alone, so the order of the lines in FillRefreshList is part of
  // the meaning of nRefresh.
  DDX_CBIndex(pDX, IDC_FAV_REFRESH, nRefresh);
}

void CFavoriteSettingsValues::FillRefreshList(CWnd* pDialog) {
  HWND hList = ::GetDlgItem(pDialog->GetSafeHwnd(), IDC_FAV_REFRESH);
  for (LPCTSTR lpszItem : {"Never", "15 secs", "30 secs", "1 min", "2 mins", "5 mins"})
    ::SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem));
}

void CFavoriteSettingsValues::Enable(CWnd* pDialog, BOOL bEnable) {
  // Disabled controls still take part in Exchange, so the nine values are kept while the
  // individual settings are switched off.
  for (int nID : kSettingsControls) ::EnableWindow(::GetDlgItem(pDialog->GetSafeHwnd(), nID), bEnable);
}

// --- Favorite Options -----------------------------------------------------------

BEGIN_MESSAGE_MAP(CFavoriteOptionsDlg, CDialog)
ON_BN_CLICKED(IDC_FAV_INDIVIDUAL, &CFavoriteOptionsDlg::OnIndividual)
ON_BN_CLICKED(IDC_FAV_RESET, &CFavoriteOptionsDlg::OnReset)
ON_BN_CLICKED(IDC_FAV_BROWSE, &CFavoriteOptionsDlg::OnBrowse)
END_MESSAGE_MAP()

CFavoriteOptionsDlg::CFavoriteOptionsDlg(CWnd* pParent) : CDialog(IDD_FAVORITE_OPTIONS, pParent) {}

void CFavoriteOptionsDlg::FromItem(const CFavoriteItem& item) {
  m_strName = item.m_strName;
  m_strURL = item.m_strURL;
  m_strComment = item.m_strComment;
  m_nVisitCount = item.m_nVisitCount;
  m_bIndividual = item.m_bIndividual;
  m_settings.FromRecord(item.m_security);
}

void CFavoriteOptionsDlg::ToItem(CFavoriteItem& item) const {
  item.m_strName = m_strName;
  item.m_strURL = m_strURL;
  item.m_strComment = m_strComment;
  item.m_nVisitCount = m_nVisitCount;
  item.m_bIndividual = m_bIndividual;
  // The settings are written even when m_bIndividual is off, so the choices are still there when
  // it is switched on again.
  m_settings.ToRecord(item.m_security);
}

void CFavoriteOptionsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_FAV_NAME, m_strName);
  DDX_Text(pDX, IDC_FAV_URL, m_strURL);
  DDX_Text(pDX, IDC_FAV_COMMENT, m_strComment);
  DDX_Text(pDX, IDC_FAV_VISIT_COUNT, m_nVisitCount);
  DDX_Check(pDX, IDC_FAV_INDIVIDUAL, m_bIndividual);
  m_settings.Exchange(pDX);
}

BOOL CFavoriteOptionsDlg::OnInitDialog() {
  // The base call runs the exchange that selects the refresh line, and a line can be selected only
  // once it exists. The other way round, the combo box would open with nothing selected.
  CFavoriteSettingsValues::FillRefreshList(this);
  CDialog::OnInitDialog();
  CFavoriteSettingsValues::Enable(this, m_bIndividual);
  return TRUE;
}

void CFavoriteOptionsDlg::OnIndividual() {
  // The click has changed only the control. This brings its state into m_bIndividual before it is
  // used.
  UpdateData(TRUE);
  CFavoriteSettingsValues::Enable(this, m_bIndividual);
}

void CFavoriteOptionsDlg::OnReset() {
  // The UpdateData(FALSE) below rewrites every control, so what the user has typed is read first;
  // otherwise resetting the count would undo those edits.
  UpdateData(TRUE);
  m_nVisitCount = 0;
  UpdateData(FALSE);
}

void CFavoriteOptionsDlg::OnBrowse() {
  // The open dialog starts from the address as typed so far, and the other fields are read along
  // with it because they are all written back at the end.
  UpdateData(TRUE);
  COpenURLDlg dlg(this);
  dlg.m_strURL = m_strURL;
  dlg.m_pHistory = m_pURLHistory;
  dlg.m_bAutoComplete = m_bAutoComplete;
  // A cancelled choice leaves the address and the controls as they are.
  if (dlg.DoModal() != IDOK) return;
  m_strURL = dlg.m_strURL;
  UpdateData(FALSE);
}

// --- Folder Options -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFolderOptionsDlg, CDialog)
ON_BN_CLICKED(IDC_FAV_INDIVIDUAL, &CFolderOptionsDlg::OnIndividual)
END_MESSAGE_MAP()

CFolderOptionsDlg::CFolderOptionsDlg(CWnd* pParent) : CDialog(IDD_FOLDER_OPTIONS, pParent) {}

void CFolderOptionsDlg::FromFolder(const CFavoriteFolder& folder) {
  m_strName = folder.m_strName;
  m_strComment = folder.m_strComment;
  m_nIcon = folder.m_nIcon;
  m_bIndividual = folder.m_bIndividual;
  m_settings.FromRecord(folder.m_security);
}

void CFolderOptionsDlg::ToFolder(CFavoriteFolder& folder) const {
  // A root keeps its name and icon, in line with the two controls that OnInitDialog disables for
  // it. Its comment and settings can still change.
  if (!m_bRoot) {
    folder.m_strName = m_strName;
    // Only the nine lines of the icon list are accepted; -1, for no selection, leaves the folder's
    // icon alone.
    if (m_nIcon >= 0 && m_nIcon <= 8) folder.m_nIcon = m_nIcon;
  }
  folder.m_strComment = m_strComment;
  folder.m_bIndividual = m_bIndividual;
  m_settings.ToRecord(folder.m_security);
}

void CFolderOptionsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_FAV_NAME, m_strName);
  DDX_Text(pDX, IDC_FAV_COMMENT, m_strComment);
  DDX_CBIndex(pDX, IDC_FAV_ICON, m_nIcon);
  DDX_Check(pDX, IDC_FAV_INDIVIDUAL, m_bIndividual);
  m_settings.Exchange(pDX);
}

BOOL CFolderOptionsDlg::OnInitDialog() {
  // The icon is kept aside while the list is filled, then selected.
  const int nIcon = m_nIcon;
  // The base call exchanges data before the icon list has lines, so -1 asks it to select none. The
  // real index goes back just before UpdateData(FALSE), when the lines exist.
  m_nIcon = -1;
  CFavoriteSettingsValues::FillRefreshList(this);
  CDialog::OnInitDialog();
  CComboBoxEx icons;
  if (icons.Attach(::GetDlgItem(m_hWnd, IDC_FAV_ICON))) {
    if (m_pImages) icons.SetImageList(m_pImages);
    const UINT names[] = {IDS_ICON_DEFAULT, IDS_ICON_RED,   IDS_ICON_PURPLE, IDS_ICON_BLUE, IDS_ICON_WATER,
                          IDS_ICON_GREEN,   IDS_ICON_WHITE, IDS_ICON_GRAY,   IDS_ICON_BLACK};
    for (int i = 0; i < 9; ++i) {
      const CString strName = LoadStringResource(names[i]);
      COMBOBOXEXITEM item = {};
      item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
      item.iItem = i;
      // The structure wants a pointer that is not const, though inserting only reads the text.
      // strName lives until the end of this pass, so the pointer holds through InsertItem.
      item.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(strName));
      // The folder icons start at picture 4 of the image list: icon 0 shows picture 4 and icon 8
      // picture 12. The folder tree below uses the same shift.
      item.iImage = i + 4;
      item.iSelectedImage = i + 4;
      icons.InsertItem(&item);
    }
    // The control belongs to the dialog. Without this the destructor of the local icons object
    // would destroy the window.
    icons.Detach();
  }
  m_nIcon = nIcon;
  UpdateData(FALSE);
  CFavoriteSettingsValues::Enable(this, m_bIndividual);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FAV_NAME), !m_bRoot);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FAV_ICON), !m_bRoot);
  return TRUE;
}

void CFolderOptionsDlg::OnIndividual() {
  UpdateData(TRUE);
  CFavoriteSettingsValues::Enable(this, m_bIndividual);
}

// --- New folder ---------------------------------------------------------------------------

CNewFolderDlg::CNewFolderDlg(CWnd* pParent) : CDialog(IDD_NEW_FOLDER, pParent) {}

void CNewFolderDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_FAV_TITLE, m_strName);
}

// --- The folder tree of Add to Favorites and Add All ----------------------------------

HTREEITEM CFavoriteFolderChooser::Insert(CFavoriteFolder* pFolder, int nImage, HTREEITEM hParent) {
  // Each line carries the pointer of its folder, which Choose and NewFolder read back. The tree
  // does not own the folders, so they must stay alive as long as the dialog uses it.
  HTREEITEM hItem = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, pFolder->m_strName,
                                      nImage, nImage, 0, 0, reinterpret_cast<LPARAM>(pFolder), hParent, TVI_LAST);
  // The starting folder is selected as soon as its line exists, which saves a search afterwards;
  // Open scrolls to it at the end.
  if (hItem && pFolder == m_pInitial) m_tree.SelectItem(hItem);
  return hItem;
}

void CFavoriteFolderChooser::Open(CWnd* pDialog) {
  // Clearing the result first means that a cancelled dialog, or a return just below, leaves no
  // folder from an earlier use.
  m_pResult = nullptr;
  if (!m_pPanel || !m_pPanel->GetHost() || !m_tree.Attach(::GetDlgItem(pDialog->GetSafeHwnd(), IDC_FAV_FOLDER_TREE)))
    return;
  m_tree.ModifyStyle(0, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
  if (m_bSingleExpand) m_tree.ModifyStyle(0, TVS_SINGLEEXPAND | TVS_TRACKSELECT);
  CFavoritesTreeHost* pHost = m_pPanel->GetHost();
  m_tree.SetImageList(pHost->GetFavoritesImages(), TVSIL_NORMAL);
  m_tree.DeleteAllItems();
  // The number beside each root is its picture in the image list, below the range of the ordinary
  // folder icons.
  const std::pair<CFavoriteFolder*, int> roots[] = {{&pHost->GetFavoritesRoot(), 2}, {&pHost->GetLinksRoot(), 3}};
  for (auto [pRoot, nImage] : roots) {
    HTREEITEM hRoot = Insert(pRoot, nImage, TVI_ROOT);
    // Folders only, in order, without deep recursion.
    std::vector<std::pair<CFavoriteFolder*, HTREEITEM>> pending{{pRoot, hRoot}};
    while (!pending.empty()) {
      // pending works as a stack. All subfolders of one folder are inserted before the next folder
      // is taken, so siblings keep their stored order although the branches are visited from the
      // last one back.
      auto [pFolder, hFolder] = pending.back();
      pending.pop_back();
      for (CFavoriteNode* pChild : pFolder->GetChildren()) {
        if (!pChild->IsFolder()) continue;
        auto* pSub = static_cast<CFavoriteFolder*>(pChild);
        // A folder whose line could not be inserted is not followed further. Its subfolders would
        // otherwise get a null parent, which the tree takes as the top level.
        if (HTREEITEM hSub = Insert(pSub, pSub->m_nIcon + 4, hFolder)) pending.emplace_back(pSub, hSub);
      }
    }
    // This has to wait until the subfolders are in, because an item without children does not
    // expand. The links root is not expanded here.
    if (pRoot == m_pInitial && pRoot == &pHost->GetFavoritesRoot()) m_tree.Expand(hRoot, TVE_EXPAND);
  }
  if (HTREEITEM hSelected = m_tree.GetSelectedItem()) m_tree.EnsureVisible(hSelected);
}

void CFavoriteFolderChooser::Close() {
  // Detaching leaves the window itself to the dialog. The test makes this harmless when Open never
  // attached the tree or when it was already let go.
  if (m_tree.GetSafeHwnd()) m_tree.Detach();
}

BOOL CFavoriteFolderChooser::Choose() {
  // With no tree attached or nothing selected the answer is FALSE, and the OnOK methods then leave
  // the dialog open.
  HTREEITEM hItem = m_tree.GetSafeHwnd() ? m_tree.GetSelectedItem() : nullptr;
  if (!hItem) return FALSE;
  m_pResult = reinterpret_cast<CFavoriteFolder*>(m_tree.GetItemData(hItem));
  return TRUE;
}

void CFavoriteFolderChooser::NewFolder(CWnd* pDialog) {
  if (!m_pPanel || !m_tree.GetSafeHwnd()) return;
  CNewFolderDlg dlg(pDialog);
  // An empty name is treated like a Cancel.
  if (dlg.DoModal() != IDOK || dlg.m_strName.IsEmpty()) return;
  // With nothing selected the new folder goes to the favorites root in the model, and under the
  // first root line in this tree.
  HTREEITEM hSelected = m_tree.GetSelectedItem();
  const CFavoriteNode* pTarget =
      hSelected ? reinterpret_cast<CFavoriteNode*>(m_tree.GetItemData(hSelected)) : &m_pPanel->GetHost()->GetFavoritesRoot();
  // The folder goes into the model at once; it stays after a Cancel.
  CFavoriteNode* pNew = m_pPanel->AddNode(CFavoriteFolder(dlg.m_strName, "", 0), m_pPanel->FindNodeItem(pTarget));
  // If the model did not take the folder, no line is added, so the tree does not offer a folder
  // that does not exist.
  if (!pNew) return;
  // This tree is separate from the panel's, so it needs a line of its own for the new folder.
  // Picture 4 is icon 0 with the usual shift.
  HTREEITEM hNew = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, pNew->m_strName, 4, 4,
                                     0, 0, reinterpret_cast<LPARAM>(pNew), hSelected ? hSelected : m_tree.GetRootItem(),
                                     TVI_LAST);
  // With the new folder selected, pressing OK next chooses it.
  if (hNew) m_tree.SelectItem(hNew);
}

// --- Add to Favorites --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAddFavoriteDlg, CDialog)
ON_BN_CLICKED(IDC_FAV_NEW_FOLDER, &CAddFavoriteDlg::OnNewFolder)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAddFavoriteDlg::CAddFavoriteDlg(CWnd* pParent) : CDialog(IDD_ADD_FAVORITE, pParent) {}

void CAddFavoriteDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_FAV_TITLE, m_strTitle);
  DDX_Text(pDX, IDC_FAV_URL, m_strURL);
  DDX_Text(pDX, IDC_FAV_COMMENT, m_strComment);
  DDX_Check(pDX, IDC_FAV_INDIVIDUAL, m_bIndividual);
  m_settings.Exchange(pDX);
}

BOOL CAddFavoriteDlg::OnInitDialog() {
  // As in the options dialog, the refresh lines must be there before the base call selects one.
  CFavoriteSettingsValues::FillRefreshList(this);
  CDialog::OnInitDialog();
  m_folders.Open(this);
  return TRUE;
}

void CAddFavoriteDlg::OnOK() {
  // The folder is taken while the tree is still attached, since CDialog::OnOK ends the dialog.
  // Without a folder the dialog stays open.
  if (!m_folders.Choose()) return;
  CDialog::OnOK();
}

void CAddFavoriteDlg::OnNewFolder() { m_folders.NewFolder(this); }

void CAddFavoriteDlg::OnDestroy() {
  // WM_DESTROY reaches the dialog before its child windows are destroyed, so the tree can still be
  // detached here. Left attached, m_tree would outlast the window it stands for.
  m_folders.Close();
  CDialog::OnDestroy();
}

// --- Add All ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAddAllDlg, CDialog)
ON_BN_CLICKED(IDC_FAV_NEW_FOLDER, &CAddAllDlg::OnNewFolder)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAddAllDlg::CAddAllDlg(CWnd* pParent) : CDialog(IDD_ADD_ALL, pParent) {}

BOOL CAddAllDlg::OnInitDialog() {
  // This dialog has no refresh list to fill, so the base call can come first.
  CDialog::OnInitDialog();
  m_folders.Open(this);
  return TRUE;
}

void CAddAllDlg::OnOK() {
  // The caller gets IDOK only when a folder has been stored in the chooser.
  if (!m_folders.Choose()) return;
  CDialog::OnOK();
}

void CAddAllDlg::OnNewFolder() { m_folders.NewFolder(this); }

void CAddAllDlg::OnDestroy() {
  // Comes before the base call for the same reason as in CAddFavoriteDlg.
  m_folders.Close();
  CDialog::OnDestroy();
}
