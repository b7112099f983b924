#include "favorites/FavoritesSort.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

struct SortOptions {
  int nType;
  int nPreferred;
  bool bFixed;  // folders keep their order
};

struct Entry {
  CFavoriteNode* pNode;
  CString strKey;  // the name sort's key
};

// The highest visit count of a bookmark below the folder, stored as the
// folder's key; with fixed folders each child folder's key is minus its
// position.
int PrepareCountKeys(CFavoriteFolder& folder, const SortOptions& options) {
  int nHighest = 0;
  int i = 0;
  for (CFavoriteNode* pChild : folder.GetChildren()) {
    if (pChild->IsFolder()) {
      auto& child = *static_cast<CFavoriteFolder*>(pChild);
      const int nBelow = PrepareCountKeys(child, options);
      if (options.bFixed) child.m_nVisitCount = -i;
      nHighest = std::max(nHighest, nBelow);
    } else {
      nHighest = std::max(nHighest, pChild->m_nVisitCount);
    }
    ++i;
  }
  if (!options.bFixed) folder.m_nVisitCount = nHighest;
  return nHighest;
}

bool RanksBefore(const Entry& a, const Entry& b, const SortOptions& options) {
  if (options.nType == 0) return a.pNode->m_nVisitCount > b.pNode->m_nVisitCount;
  const int n = a.strKey.CompareNoCase(b.strKey);
  return options.nType == 2 ? n < 0 : n > 0;
}

bool SameKey(const Entry& a, const Entry& b, const SortOptions& options) {
  return options.nType == 0 && a.pNode->m_nVisitCount == b.pNode->m_nVisitCount;
}

void QuickSort(std::vector<Entry>& v, int lo, int hi, const SortOptions& options) {
  if (hi <= 0) return;
  // The smaller side is sorted by a call, the larger by the loop, so that
  // no order of the children nests the calls deeper than log2 of their count.
  while (lo < hi) {
    const Entry pivot = v[static_cast<size_t>((lo + hi) / 2)];
    int j = lo, k = hi;
    for (;;) {
      while (j < hi && RanksBefore(v[static_cast<size_t>(j)], pivot, options)) ++j;
      while (k > lo && RanksBefore(pivot, v[static_cast<size_t>(k)], options)) --k;
      if (j >= k) break;
      if (!SameKey(v[static_cast<size_t>(j)], v[static_cast<size_t>(k)], options))
        std::swap(v[static_cast<size_t>(j)], v[static_cast<size_t>(k)]);
      ++j;
      --k;
    }
    if (j - 1 - lo < hi - (k + 1)) {
      if (lo < j - 1) QuickSort(v, lo, j - 1, options);
      lo = k + 1;
    } else {
      if (k + 1 < hi) QuickSort(v, k + 1, hi, options);
      hi = j - 1;
    }
  }
}

void SortList(CFavoriteFolder& folder, const SortOptions& options) {
  auto& children = folder.GetChildren();
  for (CFavoriteNode* pChild : children)
    if (pChild->IsFolder()) SortList(*static_cast<CFavoriteFolder*>(pChild), options);
  // Keys are fixed before the sort moves anything: a folder's position key
  // is where it stood, not where the sort has put it for the moment.
  std::vector<Entry> entries;
  entries.reserve(children.size());
  for (size_t p = 0; p < children.size(); ++p) {
    Entry e{children[p], children[p]->m_strName};
    if (options.nType != 0 && options.bFixed && children[p]->IsFolder())
      e.strKey.Format("%05d", options.nType == 2 ? static_cast<int>(p) : 60000 - static_cast<int>(p));
    entries.push_back(std::move(e));
  }
  QuickSort(entries, 0, static_cast<int>(entries.size()) - 1, options);
  for (size_t p = 0; p < children.size(); ++p) children[p] = entries[p].pNode;
  if (options.nPreferred == 1)
    std::stable_partition(children.begin(), children.end(), [](CFavoriteNode* p) { return !p->IsFolder(); });
  else if (options.nPreferred != 0)
    std::stable_partition(children.begin(), children.end(), [](CFavoriteNode* p) { return p->IsFolder(); });
}

}  // namespace

void SortFavorites(CFavoriteFolder& root, int nSortType, int nSortPreferred, BOOL bFixedFolderSort) {
  const SortOptions options{nSortType, nSortPreferred, bFixedFolderSort && nSortPreferred != 0};
  if (nSortType == 0) PrepareCountKeys(root, options);
  SortList(root, options);
}
