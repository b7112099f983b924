#pragma once
// Finding the bookmark that best matches a typed text.
//
// The text is cut into words at blanks, tabs and the full-width blank of
// the ANSI code page (double-byte characters stay whole). A bookmark scores
// per word in its name (150), comment (80) and URL (20): a field that holds
// the word, compared upper-cased, adds its weight plus
// max(1, 100 * word length / field length); a word found in no field makes
// the bookmark's score 0.
#include <vector>

#include <afx.h>

#include "favorites/FavoriteNode.h"

// The words of the text, in order, empty ones dropped.
std::vector<CString> SplitKeywords(LPCTSTR lpszText);

// The score of a bookmark for words already upper-cased (0: no match).
int ScoreFavorite(const CFavoriteItem& item, const std::vector<CString>& upperWords);

// The best bookmark below the favorites root, or, only when none there
// scores, below the links root: the highest score, the first met depth-first
// in child order, replaced on an equal score only by a strictly larger visit
// count. NULL when nothing matches or the text has no word.
CFavoriteItem* FindFavoriteByKeywords(CFavoriteFolder& favorites, CFavoriteFolder& links, LPCTSTR lpszText);
