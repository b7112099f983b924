#pragma once
// The start-up sort of the favorites tree (the links tree is never sorted).
//
// nSortType: 0 by visit count, highest first; 1 by name, Z to A; 2 by name,
// A to Z (names compared byte-wise with ASCII letters folded).
// nSortPreferred: 0 folders and bookmarks mixed; 1 bookmarks before
// folders; any other value folders before bookmarks.
// bFixedFolderSort with a non-zero nSortPreferred keeps the folders in the
// order they had: each folder is keyed by its position before the sort.
// For the count sort a folder's key is otherwise the highest visit count of
// a bookmark below it. Only the children's order and the folders' keys
// (m_nVisitCount of folders) change.
#include "favorites/FavoriteNode.h"

void SortFavorites(CFavoriteFolder& root, int nSortType, int nSortPreferred, BOOL bFixedFolderSort);
