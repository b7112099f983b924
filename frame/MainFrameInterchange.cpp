// The main frame's imports and exports of favorites: the system's
// Favorites folder and bookmark files.
#include <memory>

#include "core/StringResource.h"
#include "favorites/IEFavorites.h"
#include "favorites/NetscapeBookmarks.h"
#include "favorites/SharedData.h"
#include "frame/MainFrame.h"
#include "res/resource.h"

namespace {

CString WithBackslash(LPCTSTR lpszFolder) {
  CString str = lpszFolder;
  if (str.IsEmpty() || str[str.GetLength() - 1] != '\\') str += '\\';
  return str;
}

std::unique_ptr<CFavoriteFolder> NewFolder(UINT nName) {
  auto pFolder = std::make_unique<CFavoriteFolder>();
  pFolder->m_strName = LoadStringResource(nName);
  return pFolder;
}

}  // namespace

BOOL CMainFrame::ImportIEFavoritesFrom(LPCTSTR lpszFolder, BOOL bNewFolder) {
  // The tool owns the file while it runs: whatever were added here would be
  // lost at its next change report.
  if (IsMarkwrightRunning()) {
    MessageBox(LoadStringResource(IDS_FAVORITES_PENNWOLD_RUNNING), nullptr, MB_ICONERROR);
    return FALSE;
  }
  auto pFolder = NewFolder(IDS_IE_IMPORT_FOLDER);
  ImportIEFavorites(WithBackslash(lpszFolder), LoadStringResource(IDS_LINKS_FOLDER),
                    bNewFolder ? *pFolder : m_favoritesRoot, m_linksRoot);
  MessageBox(LoadStringResource(IDS_FAVORITES_IMPORTED), nullptr, MB_ICONINFORMATION);
  if (bNewFolder) m_favoritesRoot.AdoptChild(std::move(pFolder));
  m_bFavoritesMenuDirty = TRUE;
  m_nFavoritesSaveCountdown = 0;
  FillFavoritesTree();
  return TRUE;
}

BOOL CMainFrame::ImportNetscapeBookmarksFrom(LPCTSTR lpszPath, BOOL bNewFolder) {
  if (IsMarkwrightRunning()) {
    MessageBox(LoadStringResource(IDS_FAVORITES_PENNWOLD_RUNNING), nullptr, MB_ICONERROR);
    return FALSE;
  }
  auto pFolder = NewFolder(IDS_NETSCAPE_FOLDER);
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
