#pragma once
// The system's Favorites folder: a tree of folders and Internet Shortcut
// (".url") files.
//
// Names written as files and folders are cleaned: '\\', '|', ':', '/', '?',
// '*', '<', '>', ',', ';' and '"' become '_' (double-byte characters stay
// whole), and a name that is empty, "." or ".." becomes "_", so that nothing
// leaves the chosen folder. Names equal ignoring case within one folder get
// " (2)", " (3)", ... so that no export overwrites its own file.
#include <afx.h>

#include "favorites/FavoriteNode.h"

// The cleaned name of a node (before the uniqueness rule).
CString CleanFavoriteFileName(LPCTSTR lpszName);

// Writes the links root's children into lpszFolder + lpszLinksName and then
// the favorites root's children into lpszFolder (which ends in '\\'). FALSE
// at the first folder or file that cannot be written, its path in
// *pstrFailed. Existing files of those names are overwritten.
BOOL ExportIEFavorites(LPCTSTR lpszFolder, LPCTSTR lpszLinksName, const CFavoriteFolder& favorites,
                       const CFavoriteFolder& links, CString* pstrFailed);

// Reads the folder (ending in '\\') into the target: sub-folders first, each
// as a new folder (a top-level one named exactly lpszLinksName goes into
// the links root itself), then the ".url" files (any case) as bookmarks
// named after the file without its extension, with the whole "URL" value of
// their "InternetShortcut" section. Folders nested deeper than the file
// format allows are left out.
void ImportIEFavorites(LPCTSTR lpszFolder, LPCTSTR lpszLinksName, CFavoriteFolder& target, CFavoriteFolder& links);
