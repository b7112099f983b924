// The main frame's favorites: the file read at start, saved at exit,
// switched and read again after the editing tool changed it.
#include "core/StringResource.h"
#include "favorites/FavoritesFile.h"
#include "favorites/FavoritesSort.h"
#include "frame/MainFrame.h"
#include "res/resource.h"

void CMainFrame::LoadFavoritesAtStart() {
  LoadFavorites();
  if (m_settings.SortFavorite)
    SortFavorites(m_favoritesRoot, m_settings.SortType, m_settings.SortPreferred, m_settings.FixedFolderSort);
}

BOOL CMainFrame::LoadFavorites() {
  const CString strPath = GetFavoritesFilePath(m_settings.FavoriteFile);
  switch (LoadFavoritesFile(strPath, m_linksRoot, m_favoritesRoot)) {
    case FAVORITES_LOADED:
      m_strDamagedFavoritesPath.Empty();
      return TRUE;
    case FAVORITES_MISSING:
      // A file that is not there yet is no failure: the next save makes it.
      m_strDamagedFavoritesPath.Empty();
      return FALSE;
    case FAVORITES_DAMAGED:
      break;
  }
  // What was read stays on show, but the file itself is kept as it is: a
  // save would replace it with the part that could be read.
  m_strDamagedFavoritesPath = strPath;
  MessageBox(LoadStringResource(IDS_FAVORITES_LOAD_FAILED), nullptr, MB_ICONERROR);
  return FALSE;
}

BOOL CMainFrame::IsFavoritesFileDamaged() const {
  return !m_strDamagedFavoritesPath.IsEmpty() &&
         GetFavoritesFilePath(m_settings.FavoriteFile).CompareNoCase(m_strDamagedFavoritesPath) == 0;
}

BOOL CMainFrame::SaveFavorites() {
  if (IsFavoritesFileDamaged()) return FALSE;
  return SaveFavoritesFile(GetFavoritesFilePath(m_settings.FavoriteFile), m_linksRoot, m_favoritesRoot);
}

BOOL CMainFrame::WriteFavoritesFile(LPCTSTR lpszPath) {
  return WriteFavoritesFileTo(lpszPath, m_linksRoot, m_favoritesRoot);
}

BOOL CMainFrame::ChangeFavoritesFile(LPCTSTR lpszName, BOOL bSaveFirst) {
  // A file that failed to load has nothing of its own to save; any other
  // save must succeed, or the load below would drop the unsaved changes.
  if (bSaveFirst && !IsFavoritesFileDamaged() && !SaveFavorites()) {
    CString strText;
    strText.Format(LoadStringResource(IDS_FAVORITES_SAVE_FAILED),
                   static_cast<LPCTSTR>(GetFavoritesFilePath(m_settings.FavoriteFile)));
    MessageBox(strText, nullptr, MB_ICONERROR);
    return FALSE;
  }
  m_settings.FavoriteFile = lpszName;
  LoadFavorites();
  // The panel's items pointed at the nodes just replaced.
  FillFavoritesTree();
  // The menu is built anew when it next opens; the countdown starts again.
  m_bFavoritesMenuDirty = TRUE;
  m_nFavoritesSaveCountdown = 0;
  RebuildLinkBar();
  return !IsFavoritesFileDamaged();
}

LRESULT CMainFrame::OnFavoritesChanged(WPARAM, LPARAM) {
  LoadFavorites();
  FillFavoritesTree();
  m_bFavoritesMenuDirty = TRUE;
  m_nFavoritesSaveCountdown = 0;
  RebuildLinkBar();
  return 0;
}
