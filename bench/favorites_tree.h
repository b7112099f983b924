#pragma once
// A favorites tree of a heavy user for the benchmarks: a tenth of the nodes
// are folders in chains of 8 below the root, the bookmarks are dealt to the
// folders in turn.
#include <memory>
#include <vector>

#include "favorites/FavoriteNode.h"

inline void BuildBenchTree(CFavoriteFolder& root, int nodes) {
  const int folders = nodes / 10;
  std::vector<CFavoriteFolder*> all;
  all.reserve(static_cast<size_t>(folders));
  for (int i = 0; i < folders; ++i) {
    CFavoriteFolder* parent = (i % 8 == 0) ? &root : all.back();
    auto p = std::make_unique<CFavoriteFolder>();
    p->m_strName.Format("Folder %d", i);
    all.push_back(static_cast<CFavoriteFolder*>(parent->AdoptChild(std::move(p))));
  }
  for (int i = 0; i < nodes - folders; ++i) {
    CFavoriteFolder* parent = all.empty() ? &root : all[static_cast<size_t>(i) % all.size()];
    CString name, url;
    name.Format("Article %d about things of some interest", i);
    url.Format("http://www.example.com/articles/%d/a-page-title.html", i);
    auto p = std::make_unique<CFavoriteItem>(name, url);
    p->m_nVisitCount = i % 97;
    parent->AdoptChild(std::move(p));
  }
}
