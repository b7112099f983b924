#pragma once
// The favorites as menus: the cascade under the main menu's Favorites
// entry, the pop-up of a link-bar folder and the chevron's menu, and the
// way back from a command id to its node.
//
// Running numbers: the favorites root takes 0 for its own "open all" entry
// (shown or not), then its children in order take the next numbers, a
// bookmark (separators too) one, a folder its own open-all number followed
// by its children's. A number n is the command 10000 + n, but the kit keeps
// 16910-16917 for itself: from there on the ids are 8 higher, and nothing
// gets an id above 17899.
#include <map>
#include <vector>

#include <afxwin.h>

#include "favorites/FavoriteNode.h"

enum : UINT {
  FAVORITES_FIRST_ID = 10000,
  FAVORITES_LAST_ID = 17899,
  FAVORITES_KIT_FIRST_ID = 16910,
  FAVORITES_KIT_LAST_ID = 16917,
  LINKBAR_FIRST_ID = 18000,
  LINKBAR_LAST_ID = 19699,
  SCRIPT_FIRST_ID = 19700,
  SCRIPT_LAST_ID = 19999,
};
// The links root's children that get a button: the ids above 19699 are the
// scripts'.
enum : int { LINKBAR_MAX_BUTTONS = LINKBAR_LAST_ID - LINKBAR_FIRST_ID + 1 };

// The command of a running number; 0 when it has none (beyond 17899).
UINT FavoriteNumberToCommand(int nNumber);
// The running number of a command; -1 for an id outside the range or one
// of the kit's.
int FavoriteCommandToNumber(UINT nID);

// A folder's menu text (as built, mnemonic included) to its m_nIcon.
using FavoriteIconMap = std::map<CString, int>;

// What the menus are built with.
struct FavoritesMenuLook {
  BOOL bOpenThisFolder = TRUE;  // the "open all" entries are shown
  int nMenuHeight = 0;          // _MenuHeight
  int nScreenHeight = 768;
  int nRowHeight = 0;  // the kit's menu row height; 0: its default
};

// The rows a menu level shows before "&More...": _MenuHeight above 0 gives
// at least 10 of them, below 0 no limit (INT_MAX); 0 fits the screen, less
// the reserved rows (10 at depth 0, 8 deeper, one fewer without the open-all
// entries), at least 10.
int FavoritesMenuRowLimit(const FavoritesMenuLook& look, int nDepth);

// Appends the folder's entries to the menu from running number *pNumber on
// (advanced past the folder). With bOpenAll the folder's number is its own
// open-all entry (shown with bOpenThisFolder, string 172 and a separator).
// With bSplit a level longer than its row limit ends with a separator and
// "&More..." holding the rest. Stops once the ids would pass 17899.
void BuildFavoritesMenu(const CFavoriteFolder& folder, HMENU hMenu, int* pNumber, FavoriteIconMap& icons,
                        BOOL bSplit, BOOL bOpenAll, int nDepth, const FavoritesMenuLook& look);

// The node of a running number below the root (a folder's open-all number
// gives the folder, 0 the root itself), NULL past the tree. pAncestors gets
// the folders from the root down to the node's folder.
CFavoriteNode* FindFavoriteByNumber(CFavoriteFolder& root, int nNumber,
                                    std::vector<const CFavoriteFolder*>* pAncestors = nullptr);

// The pop-up of a link-bar folder (or, for the chevron, of the links root
// without open-all entries): ids from 1 on, each in nodes[id] with its
// ancestors; id 1 is the folder's open-all entry, shown only with bOpenAll.
struct FavoritePopupEntry {
  CFavoriteNode* pNode = nullptr;
  std::vector<const CFavoriteFolder*> ancestors;
};
void BuildFavoritePopup(CFavoriteFolder& folder, HMENU hMenu, BOOL bOpenAll,
                        std::vector<const CFavoriteFolder*>& ancestors, std::vector<FavoritePopupEntry>& nodes);

// Deep copies of the items of hSource from position nFrom on, appended to
// hDest.
void CopyMenuItems(HMENU hSource, int nFrom, HMENU hDest);

// The first nBytes bytes of the text, a double-byte character that would be
// cut left out whole.
CString CutTextWhole(const CString& strText, int nBytes);
