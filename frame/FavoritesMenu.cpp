// The favorites menus: the cascade of the favorites root, the pop-ups of
// the link bar, and the running numbers that lead a command back to its
// node.
#include "frame/FavoritesMenu.h"

#include <algorithm>
#include <climits>

#include "core/StringResource.h"
#include "core/URLText.h"
#include "res/resource.h"

namespace {

// 16917 - 16910 + 1 = 8 ids to step over.
constexpr int kKitIdCount = FAVORITES_KIT_LAST_ID - FAVORITES_KIT_FIRST_ID + 1;
constexpr int kDefaultRowHeight = 21;

// Holds references, so it must not outlive the BuildFavoritesMenu call that fills it.
struct MenuBuild {
  FavoriteIconMap& icons;
  const FavoritesMenuLook& look;
  CString strOpenAll;
  CString strMore;
};

// The children of the folder from nFirst on, into hMenu; returns FALSE once
// the ids ran out.
BOOL BuildLevel(const CFavoriteFolder& folder, int nFirst, HMENU hMenu, int* pNumber, MenuBuild& build, BOOL bSplit,
                int nDepth);

BOOL BuildFolder(const CFavoriteFolder& folder, HMENU hMenu, int* pNumber, MenuBuild& build, BOOL bSplit,
                 BOOL bOpenAll, int nDepth) {
  // Without bOpenAll the folder takes no number, and this one goes to its first child.
  if (!FavoriteNumberToCommand(*pNumber)) return FALSE;
  if (bOpenAll) {
    if (build.look.bOpenThisFolder) {
      AppendMenu(hMenu, MF_STRING, FavoriteNumberToCommand(*pNumber), build.strOpenAll);
      AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    }
    // Counted even when the entry is hidden: FindNumber gives every folder a number, and the two
    // must agree.
    ++*pNumber;
  }
  return BuildLevel(folder, 0, hMenu, pNumber, build, bSplit, nDepth);
}

BOOL BuildLevel(const CFavoriteFolder& folder, int nFirst, HMENU hMenu, int* pNumber, MenuBuild& build, BOOL bSplit,
                int nDepth) {
  const int nLimit = FavoritesMenuRowLimit(build.look, nDepth);
  CString strUsed;
  const std::vector<CFavoriteNode*>& children = folder.GetChildren();
  for (int i = nFirst, nCount = 0; i < static_cast<int>(children.size()); ++i, ++nCount) {
    // With a limit of 10, 25 children show as 0-9, then a submenu with 10-19, then one inside it
    // with 20-24. The recursive call handles the whole rest, so this level returns right after it.
    if (bSplit && nCount >= nLimit) {
      // The rest go one level down; they keep their numbers.
      HMENU hMore = CreatePopupMenu();
      const BOOL bGoOn = BuildLevel(folder, i, hMore, pNumber, build, TRUE, nDepth + 1);
      AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
      AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hMore), build.strMore);
      return bGoOn;
    }
    const CFavoriteNode& node = *children[static_cast<std::size_t>(i)];
    const CString strText = MakeMenuText(node.m_strName, TRUE, &strUsed);
    if (node.IsFolder()) {
      const auto& sub = static_cast<const CFavoriteFolder&>(node);
      build.icons[strText] = sub.m_nIcon;
      HMENU hSub = CreatePopupMenu();
      const BOOL bGoOn = BuildFolder(sub, hSub, pNumber, build, bSplit, TRUE, nDepth + 1);
      // Attached even when the ids ran out, so that the part already built is shown and is
      // destroyed together with its parent menu.
      AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), strText);
      if (!bGoOn) return FALSE;
      continue;
    }
    const UINT nID = FavoriteNumberToCommand(*pNumber);
    if (!nID) return FALSE;
    if (node.IsSeparator())
      AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenu(hMenu, MF_STRING, nID, strText);
    // A separator uses up a number too, although its id is not given to the menu.
    ++*pNumber;
    if (!FavoriteNumberToCommand(*pNumber)) return FALSE;
  }
  return TRUE;
}

// Counts down *pLeft over the folder's numbers; the node where it reaches 0.
CFavoriteNode* FindNumber(CFavoriteFolder& folder, int* pLeft, std::vector<const CFavoriteFolder*>* pAncestors,
                          int nDepth) {
  // Numbers run in tree order. For a root holding A, folder F with B, then C, they are root 0, A
  // 1, F 2, B 3, C 4. Looking for 3, the count falls to 2 at the root, 1 at A and 0 at F, so B is
  // returned with root and F as ancestors.
  if (*pLeft == 0) return &folder;
  --*pLeft;
  // A folder at the depth limit can be found itself, but its children are not entered. Returning
  // before the push keeps pAncestors balanced.
  if (nDepth >= FAVORITES_MAX_DEPTH) return nullptr;
  if (pAncestors) pAncestors->push_back(&folder);
  for (CFavoriteNode* pChild : folder.GetChildren()) {
    if (pChild->IsFolder()) {
      if (CFavoriteNode* pFound = FindNumber(static_cast<CFavoriteFolder&>(*pChild), pLeft, pAncestors, nDepth + 1))
        return pFound;
      continue;
    }
    if (*pLeft == 0) return pChild;
    --*pLeft;
  }
  // Popped only when nothing was found; a hit returns earlier and leaves the path in place.
  if (pAncestors) pAncestors->pop_back();
  return nullptr;
}

}  // namespace

UINT FavoriteNumberToCommand(int nNumber) {
  if (nNumber < 0) return 0;
  UINT nID = FAVORITES_FIRST_ID + static_cast<UINT>(nNumber);
  // Number 6909 gives 16909, and 6910 gives 16918. The last number with a command is 7891, for id
  // 17899.
  if (nID >= FAVORITES_KIT_FIRST_ID) nID += kKitIdCount;
  return nID <= FAVORITES_LAST_ID ? nID : 0;
}

int FavoriteCommandToNumber(UINT nID) {
  if (nID < FAVORITES_FIRST_ID || nID > FAVORITES_LAST_ID) return -1;
  if (nID >= FAVORITES_KIT_FIRST_ID && nID <= FAVORITES_KIT_LAST_ID) return -1;
  const int nNumber = static_cast<int>(nID - FAVORITES_FIRST_ID);
  return nID > FAVORITES_KIT_LAST_ID ? nNumber - kKitIdCount : nNumber;
}

int FavoritesMenuRowLimit(const FavoritesMenuLook& look, int nDepth) {
  if (look.nMenuHeight > 0) return std::max(look.nMenuHeight, 10);
  if (look.nMenuHeight < 0) return INT_MAX;
  const int nRow = look.nRowHeight > 0 ? look.nRowHeight : kDefaultRowHeight;
  // At 768 pixels and 21 per row, depth 0 gives (768 - 210) / 21 = 26 rows and deeper levels (768
  // - 168) / 21 = 28.
  int nReserved = nDepth == 0 ? 10 : 8;
  if (!look.bOpenThisFolder) --nReserved;
  return std::max((look.nScreenHeight - nRow * nReserved) / nRow, 10);
}

void BuildFavoritesMenu(const CFavoriteFolder& folder, HMENU hMenu, int* pNumber, FavoriteIconMap& icons,
                        BOOL bSplit, BOOL bOpenAll, int nDepth, const FavoritesMenuLook& look) {
  MenuBuild build{icons, look, LoadStringResource(IDS_OPEN_ALL_FOLDER_ITEMS), LoadStringResource(IDS_FAVORITES_MORE)};
  BuildFolder(folder, hMenu, pNumber, build, bSplit, bOpenAll, nDepth);
}

CFavoriteNode* FindFavoriteByNumber(CFavoriteFolder& root, int nNumber,
                                    std::vector<const CFavoriteFolder*>* pAncestors) {
  if (nNumber < 0) return nullptr;
  if (pAncestors) pAncestors->clear();
  int nLeft = nNumber;
  return FindNumber(root, &nLeft, pAncestors, 0);
}

void BuildFavoritePopup(CFavoriteFolder& folder, HMENU hMenu, BOOL bOpenAll,
                        std::vector<const CFavoriteFolder*>& ancestors, std::vector<FavoritePopupEntry>& nodes) {
  if (nodes.empty()) nodes.emplace_back();  // id 0 is no command
  // An id is the index of its entry, so each push has to follow directly on reading the size.
  const UINT nOpenAll = static_cast<UINT>(nodes.size());
  // Stored even without the open-all entry, so the ids of the children do not depend on bOpenAll.
  // The entry keeps its own copy of the ancestors, which change as the walk goes on.
  nodes.push_back({&folder, ancestors});
  if (bOpenAll) {
    AppendMenu(hMenu, MF_STRING, nOpenAll, LoadStringResource(IDS_OPEN_ALL_FOLDER_ITEMS));
    AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
  }
  if (static_cast<int>(ancestors.size()) >= FAVORITES_MAX_DEPTH) return;
  ancestors.push_back(&folder);
  CString strUsed;
  for (CFavoriteNode* pChild : folder.GetChildren()) {
    const CString strText = MakeMenuText(pChild->m_strName, TRUE, &strUsed);
    if (pChild->IsFolder()) {
      HMENU hSub = CreatePopupMenu();
      BuildFavoritePopup(static_cast<CFavoriteFolder&>(*pChild), hSub, bOpenAll, ancestors, nodes);
      AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), strText);
      continue;
    }
    const UINT nID = static_cast<UINT>(nodes.size());
    nodes.push_back({pChild, ancestors});
    if (pChild->IsSeparator())
      AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenu(hMenu, MF_STRING, nID, strText);
  }
  ancestors.pop_back();
}

void CopyMenuItems(HMENU hSource, int nFrom, HMENU hDest) {
  const int nCount = GetMenuItemCount(hSource);
  for (int i = std::max(nFrom, 0); i < nCount; ++i) {
    const UINT nState = GetMenuState(hSource, static_cast<UINT>(i), MF_BYPOSITION);
    if (nState & MF_SEPARATOR) {
      AppendMenu(hDest, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    CString strText;
    // The length leaves out the terminator, hence the + 1 for the buffer.
    const int nLength = GetMenuStringA(hSource, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION);
    if (nLength > 0) {
      GetMenuStringA(hSource, static_cast<UINT>(i), strText.GetBuffer(nLength + 1), nLength + 1, MF_BYPOSITION);
      strText.ReleaseBuffer();
    }
    if (HMENU hSub = GetSubMenu(hSource, i)) {
      // A submenu handle shared by two menus would be destroyed with the first of them, so each
      // level gets a menu of its own.
      HMENU hCopy = CreatePopupMenu();
      CopyMenuItems(hSub, 0, hCopy);
      AppendMenu(hDest, MF_POPUP | (nState & MF_GRAYED), reinterpret_cast<UINT_PTR>(hCopy), strText);
    } else {
      AppendMenu(hDest, MF_STRING | (nState & (MF_GRAYED | MF_CHECKED)), GetMenuItemID(hSource, i), strText);
    }
  }
}

CString CutTextWhole(const CString& strText, int nBytes) {
  if (strText.GetLength() <= nBytes) return strText;
  const auto* p = reinterpret_cast<const unsigned char*>(static_cast<LPCTSTR>(strText));
  int n = 0;
  while (n < nBytes) {
    // Walks from the start because a trail byte can look like a lead byte. For "abc" and a
    // double-byte character cut at 4, 3 + 2 passes 4 and "abc" remains. A lead byte at the very
    // end counts as one byte.
    const int nChar = IsDBCSLeadByte(p[n]) && p[n + 1] ? 2 : 1;
    if (n + nChar > nBytes) break;
    n += nChar;
  }
  return strText.Left(n);
}
