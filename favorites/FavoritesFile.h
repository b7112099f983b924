#pragma once
// The favorites file ("Favorite.qkm"): both trees in one image.
//
//   0   11  "QKM-FORMAT" and 0x1A
//   11   2  version (the program writes 101)
//   13      the links tree, then the favorites tree
// A tree is the folder's record, a 32-bit child count, then per child a tag
// byte (2: a folder's tree; anything else: a bookmark's record).
//
// Reading never trusts the bytes: lengths and counts are bounded by what
// remains, folders nested deeper than FAVORITES_MAX_DEPTH are damage, and a
// tree is never written deeper than a reader accepts. Saving replaces the
// file only with a complete new image.
#include <string>

#include <afx.h>

#include "favorites/FavoriteNode.h"

// A folder's tree into the stream (the buffer twin writes version 101).
// FALSE, with nothing written, when the tree is deeper than a reader accepts.
BOOL WriteFavoriteTree(CFavoriteFile& file, const CFavoriteFolder& folder);
BOOL WriteFavoriteTree(CGrowBuffer& buffer, const CFavoriteFolder& folder);
// Reads a tree into the folder: its own record, then its children appended
// in stream order. FALSE on damage; the folder then holds what was read
// before it. nDepth is the folder's depth below its root.
BOOL ReadFavoriteTree(CFavoriteFile& file, CFavoriteFolder& folder, int nVersion, int nDepth = 0);
BOOL ReadFavoriteTree(CGrowBuffer& buffer, CFavoriteFolder& folder, int nVersion, int nDepth = 0);

// The whole image: magic, version 101, both trees. FALSE when a tree is too
// deep to be read back (the image is then empty).
BOOL WriteFavoritesImage(const CFavoriteFolder& links, const CFavoriteFolder& favorites, std::string& image);
// Reads an image into the roots: each root's children are deleted and its
// tree read. TRUE only for a whole image of a known version; on damage the
// roots hold what was read before it. The roots' flags end as 5 and 3.
BOOL ParseFavoritesImage(const void* pData, size_t nSize, CFavoriteFolder& links, CFavoriteFolder& favorites);

// The full path of the configured favorites file: a name longer than two
// characters whose second is not ':' and that does not start with "\\\\" lies
// in the user folder; any other name stands as it is.
CString GetFavoritesFilePath(LPCTSTR lpszName);
// The daily backup beside the file: the file name's extension (after its
// last '.') becomes "bak"; a name without one gets ".bak" appended. A '.'
// of a folder name never counts.
CString GetFavoritesBackupPath(LPCTSTR lpszPath);

enum FavoritesLoadResult {
  FAVORITES_LOADED,   // read whole
  FAVORITES_MISSING,  // the file cannot be opened; the roots are untouched
  FAVORITES_DAMAGED,  // wrong magic, unknown version, short or too deep
};
// Reads the file into the roots (see ParseFavoritesImage). Shows nothing.
FavoritesLoadResult LoadFavoritesFile(LPCTSTR lpszPath, CFavoriteFolder& links, CFavoriteFolder& favorites);

// Refreshes the daily backup, then replaces the file with the new image
// (written whole to "<path>.tmp" first). FALSE when the path is empty, a
// tree is too deep, or the new file could not be put in place: the old file
// is then unchanged. Shows nothing.
BOOL SaveFavoritesFile(LPCTSTR lpszPath, const CFavoriteFolder& links, const CFavoriteFolder& favorites);
// The same image to any path, without backup (the automation's save); the
// file is replaced only by a complete image.
BOOL WriteFavoritesFileTo(LPCTSTR lpszPath, const CFavoriteFolder& links, const CFavoriteFolder& favorites);

// The backup step alone: copies the file to the backup when there is none or
// the backup's local modification date is before today's.
void RefreshFavoritesBackup(LPCTSTR lpszPath);
