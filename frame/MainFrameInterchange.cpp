// The main frame's favorites file commands and its imports and exports of
// favorites: the system's Favorites folder and bookmark files.
#include <memory>

#include <afxdlgs.h>
#include <objbase.h>
#include <shlobj.h>

#include "core/StringResource.h"
#include "favorites/IEFavorites.h"
#include "favorites/NetscapeBookmarks.h"
#include "favorites/SharedData.h"
#include "frame/MainFrame.h"
#include "res/resource.h"

namespace {

// Changes the favorites file and moves favorites in and out of the system's Favorites folder and
// bookmark files. Each command handler only gathers choices, then passes a path to a worker that
// does the transfer and reports the outcome in a message box. The imports and the change of file
// are refused while Markwright runs; the exports are not. An import fills either the favorites
// root directly or a detached folder that joins the root only after success, and then marks the
// menu dirty, resets the save countdown and refills the tree.
CString WithBackslash(LPCTSTR lpszFolder) {
  CString str = lpszFolder;
  // The empty test comes first because an empty string has no last character to look at. "C:\Fav"
  // becomes "C:\Fav\", while "C:\" stays as it is.
  if (str.IsEmpty() || str[str.GetLength() - 1] != '\\') str += '\\';
  return str;
}

// The folder belongs to the returned pointer until AdoptChild takes it; if that never happens, it
// is freed along with everything imported into it.
std::unique_ptr<CFavoriteFolder> NewFolder(UINT nName) {
  auto pFolder = std::make_unique<CFavoriteFolder>();
  pFolder->m_strName = LoadStringResource(nName);
  return pFolder;
}

int CALLBACK SelectInitialFolder(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData) {
  // The chooser can take a selection only once it is initialised. TRUE says that lpData is a path
  // string and not an item list.
  if (uMsg == BFFM_INITIALIZED && lpData) ::SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE, lpData);
  return 0;
}

// The shell's folder chooser titled string 197, opening on lpszInitial when
// one is given. TRUE with the chosen folder; FALSE when the user cancelled
// or the choice is no folder of the file system.
BOOL BrowseForFolder(HWND hWndOwner, LPCTSTR lpszInitial, CString& strFolder) {
  // Kept in a local variable because info only points to the text, which must last until the
  // chooser closes.
  const CString strTitle = LoadStringResource(IDS_SELECT_FOLDER);
  BROWSEINFO info{};
  info.hwndOwner = hWndOwner;
  info.lpszTitle = strTitle;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  // Without an initial folder no callback is set, and the chooser opens at its default place.
  if (lpszInitial && *lpszInitial) {
    info.lpfn = SelectInitialFolder;
    info.lParam = reinterpret_cast<LPARAM>(lpszInitial);
  }
  LPITEMIDLIST pList = SHBrowseForFolder(&info);
  if (!pList) return FALSE;
  // SHGetPathFromIDList is given no buffer size; it expects room for MAX_PATH characters.
  char szPath[MAX_PATH] = {};
  const BOOL bPath = SHGetPathFromIDList(pList, szPath);
  // The list is the caller's to free, and freeing it before the test covers both outcomes. On
  // FALSE strFolder keeps its old value.
  CoTaskMemFree(pList);
  if (!bPath) return FALSE;
  strFolder = szPath;
  return TRUE;
}

// Yes: into a new folder; No: into the favorites root; FALSE on Cancel.
BOOL AskImportTarget(CWnd* pWnd, UINT nQuestion, BOOL& bNewFolder) {
  switch (pWnd->MessageBox(LoadStringResource(nQuestion), nullptr, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
      bNewFolder = TRUE;
      return TRUE;
    case IDNO:
      bNewFolder = FALSE;
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// FALSE only when the registry key cannot be opened. A missing value, or one that is not a string,
// still gives TRUE with an empty folder, and BrowseForFolder then opens without an initial
// selection.
BOOL CMainFrame::GetSystemFavoritesFolder(CString& strFolder) {
  HKEY hKey = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, _T("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"),
                   0, KEY_READ, &hKey) != ERROR_SUCCESS)
    return FALSE;
  char szValue[MAX_PATH + 1] = {};
  // One less than the buffer holds: registry strings may come without a terminator, and the last
  // zero byte then ends the text.
  DWORD dwSize = MAX_PATH;
  DWORD dwType = 0;
  if (RegQueryValueEx(hKey, _T("Favorites"), nullptr, &dwType, reinterpret_cast<LPBYTE>(szValue), &dwSize) !=
          ERROR_SUCCESS ||
      (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
    szValue[0] = '\0';
  RegCloseKey(hKey);
  char szExpanded[4096] = {};
  const DWORD dwLength = ExpandEnvironmentStrings(szValue, szExpanded, sizeof szExpanded);
  // The length counts the terminator, so an empty value gives 1 and is accepted. 0 means failure
  // and more than 4096 means the text did not fit; both fall back to the unexpanded value.
  strFolder = dwLength > 0 && dwLength <= sizeof szExpanded ? CString(szExpanded) : CString(szValue);
  return TRUE;
}

void CMainFrame::OnFileChangeFavorites() {
  // Checked here as well as in the update handler, since Markwright may have started after the
  // menu item was last enabled.
  if (IsMarkwrightRunning()) {
    MessageBox(LoadStringResource(IDS_CHANGE_FAVORITES_PENNWOLD), nullptr, MB_ICONERROR);
    return;
  }
  CFileDialog dlg(TRUE, _T("qkm"), nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                  LoadStringResource(IDS_FAVORITES_FILE_FILTER), this);
  // The dialog keeps only a pointer to this text, so the copy must live until DoModal returns.
  const CString strInitial = m_settings.FavoriteDir;
  dlg.m_ofn.lpstrInitialDir = strInitial.IsEmpty() ? nullptr : static_cast<LPCTSTR>(strInitial);
  if (dlg.DoModal() != IDOK) return;
  // Remembered on OK, before the change of file is tried and whatever comes of it.
  m_settings.FavoriteDir = dlg.GetFolderPath();
  ChangeFavoritesFile(dlg.GetPathName(), TRUE);
}

void CMainFrame::OnUpdateFileChangeFavorites(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsMarkwrightRunning()); }

void CMainFrame::OnImportIEFavorites() {
  BOOL bNewFolder = FALSE;
  if (!AskImportTarget(this, IDS_IMPORT_IE_FOLDER_ASK, bNewFolder)) return;
  CString strInitial, strFolder;
  // The chooser opens only if the system folder could be read from the registry; otherwise the
  // command ends without a message.
  if (!GetSystemFavoritesFolder(strInitial) || !BrowseForFolder(m_hWnd, strInitial, strFolder)) return;
  CWaitCursor wait;
  ImportIEFavoritesFrom(strFolder, bNewFolder);
}

void CMainFrame::OnExportIEFavorites() {
  CString strInitial, strFolder;
  if (!GetSystemFavoritesFolder(strInitial) || !BrowseForFolder(m_hWnd, strInitial, strFolder)) return;
  CWaitCursor wait;
  ExportIEFavoritesTo(strFolder);
}

void CMainFrame::OnImportNetscapeBookmarks() {
  BOOL bNewFolder = FALSE;
  if (!AskImportTarget(this, IDS_IMPORT_NETSCAPE_FOLDER_ASK, bNewFolder)) return;
  CFileDialog dlg(TRUE, _T("html"), nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                  LoadStringResource(IDS_BOOKMARKS_OPEN_FILTER), this);
  if (dlg.DoModal() != IDOK) return;
  CWaitCursor wait;
  ImportNetscapeBookmarksFrom(dlg.GetPathName(), bNewFolder);
}

void CMainFrame::OnExportNetscapeBookmarks() {
  CFileDialog dlg(FALSE, _T("html"), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                  LoadStringResource(IDS_HTML_FILE_FILTER), this);
  if (dlg.DoModal() != IDOK) return;
  CWaitCursor wait;
  ExportNetscapeBookmarksTo(dlg.GetPathName());
}

BOOL CMainFrame::ImportIEFavoritesFrom(LPCTSTR lpszFolder, BOOL bNewFolder) {
  // The tool owns the file while it runs: whatever were added here would be
  // lost at its next change report.
  if (IsMarkwrightRunning()) {
    MessageBox(LoadStringResource(IDS_FAVORITES_PENNWOLD_RUNNING), nullptr, MB_ICONERROR);
    return FALSE;
  }
  // Made in both cases, but without bNewFolder nothing is put into it and it is freed on return.
  auto pFolder = NewFolder(IDS_IE_IMPORT_FOLDER);
  ImportIEFavorites(WithBackslash(lpszFolder), LoadStringResource(IDS_LINKS_FOLDER),
                    bNewFolder ? *pFolder : m_favoritesRoot, m_linksRoot);
  MessageBox(LoadStringResource(IDS_FAVORITES_IMPORTED), nullptr, MB_ICONINFORMATION);
  // Ownership passes to the root here, so pFolder is empty afterwards and must not be used again.
  if (bNewFolder) m_favoritesRoot.AdoptChild(std::move(pFolder));
  m_bFavoritesMenuDirty = TRUE;
  m_nFavoritesSaveCountdown = 0;
  // A "Links" folder fills the links root: its buttons change too.
  RebuildLinkBar();
  FillFavoritesTree();
  return TRUE;
}

BOOL CMainFrame::ImportNetscapeBookmarksFrom(LPCTSTR lpszPath, BOOL bNewFolder) {
  if (IsMarkwrightRunning()) {
    MessageBox(LoadStringResource(IDS_FAVORITES_PENNWOLD_RUNNING), nullptr, MB_ICONERROR);
    return FALSE;
  }
  auto pFolder = NewFolder(IDS_NETSCAPE_FOLDER);
  // Only the favorites target is passed in, not the links root, which is why the link bar is not
  // rebuilt here as it is after the other import.
  switch (ImportNetscapeBookmarks(bNewFolder ? *pFolder : m_favoritesRoot, lpszPath)) {
    case NETSCAPE_NOT_FOUND:
      MessageBox(LoadStringResource(IDS_BOOKMARKS_FILE_NOT_FOUND), nullptr, MB_ICONERROR);
      return FALSE;
    case NETSCAPE_PARSE_FAILED:
      MessageBox(LoadStringResource(IDS_BOOKMARKS_PARSE_FAILED), nullptr, MB_ICONERROR);
      // What reached the root before the failure is part of the favorites
      // now: the menu shows it like the rest.
      if (!bNewFolder) {
        m_bFavoritesMenuDirty = TRUE;
        m_nFavoritesSaveCountdown = 0;
        FillFavoritesTree();
      }
      // With bNewFolder, the partly filled folder is freed here and the favorites stay as they
      // were.
      return FALSE;
    case NETSCAPE_IMPORTED:
      break;
  }
  MessageBox(LoadStringResource(IDS_BOOKMARKS_IMPORTED), nullptr, MB_ICONINFORMATION);
  if (bNewFolder) m_favoritesRoot.AdoptChild(std::move(pFolder));
  m_bFavoritesMenuDirty = TRUE;
  m_nFavoritesSaveCountdown = 0;
  FillFavoritesTree();
  return TRUE;
}

BOOL CMainFrame::ExportIEFavoritesTo(LPCTSTR lpszFolder) {
  CString strFailed;
  if (!ExportIEFavorites(WithBackslash(lpszFolder), LoadStringResource(IDS_LINKS_FOLDER), m_favoritesRoot,
                         m_linksRoot, &strFailed)) {
    // The export puts what it could not create into strFailed, which completes the message.
    MessageBox(LoadStringResource(IDS_CREATE_FILE_FAILED) + strFailed, nullptr, MB_ICONERROR);
    return FALSE;
  }
  MessageBox(LoadStringResource(IDS_FAVORITES_EXPORTED), nullptr, MB_ICONINFORMATION);
  return TRUE;
}

BOOL CMainFrame::ExportNetscapeBookmarksTo(LPCTSTR lpszPath) {
  // A file that could not be written whole is reported, never finished.
  if (!ExportNetscapeBookmarks(lpszPath, m_favoritesRoot)) {
    CString strText;
    strText.Format(LoadStringResource(IDS_BOOKMARKS_EXPORT_FAILED), lpszPath);
    MessageBox(strText, nullptr, MB_ICONERROR);
    return FALSE;
  }
  MessageBox(LoadStringResource(IDS_BOOKMARKS_EXPORTED), nullptr, MB_ICONINFORMATION);
  return TRUE;
}
