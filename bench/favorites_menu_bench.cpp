// Opening the Favorites menu after a change: the menu built from the
// favorites root and copied into the popup that shows it, as the frame
// does. The ids stop at 17899, so at most about 7,900 entries are built
// whatever the tree holds; a tree of 100,000 bookmarks may take at most
// twice the time of one of 7,900. BM_OpenMenu/7900 is that floor, measured
// in the same run; "x_floor" gives each size's time over it (the mean of
// the 7,900 runs so far), and "entries" the menu's items.
// Trees: bookmarks dealt to folders of 100 each below the root (flat: the
// bookmarks straight below it), splitting each level at 30 rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <windows.h>

#include "frame/FavoritesMenu.h"

namespace {

using Clock = std::chrono::steady_clock;

void BuildTree(CFavoriteFolder& root, int nBookmarks, bool bFlat) {
  CFavoriteFolder* pFolder = &root;
  for (int i = 0; i < nBookmarks; ++i) {
    if (!bFlat && i % 100 == 0) {
      auto p = std::make_unique<CFavoriteFolder>();
      p->m_strName.Format("Folder %d", i / 100);
      pFolder = static_cast<CFavoriteFolder*>(root.AdoptChild(std::move(p)));
    }
    CString name, url;
    name.Format("Article %d about things of some interest", i);
    url.Format("http://www.example.com/articles/%d/", i);
    pFolder->AdoptChild(std::make_unique<CFavoriteItem>(name, url));
  }
}

int CountItems(HMENU hMenu) {
  int n = 0;
  for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
    ++n;
    if (HMENU hSub = GetSubMenu(hMenu, i)) n += CountItems(hSub);
  }
  return n;
}

double g_floorSum[2] = {};
int g_floorRuns[2] = {};

void BM_OpenMenu(benchmark::State& state) {
  const int nBookmarks = static_cast<int>(state.range(0));
  const bool bFlat = state.range(1) != 0;
  CFavoriteFolder root;
  BuildTree(root, nBookmarks, bFlat);
  FavoritesMenuLook look;
  look.nMenuHeight = 30;
  int nEntries = 0;
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    FavoriteIconMap icons;
    HMENU hMenu = CreatePopupMenu();
    int nNumber = 0;
    BuildFavoritesMenu(root, hMenu, &nNumber, icons, TRUE, TRUE, 0, look);
    HMENU hPopup = CreatePopupMenu();
    CopyMenuItems(hMenu, 0, hPopup);
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.PauseTiming();
    nEntries = CountItems(hPopup);
    DestroyMenu(hPopup);
    DestroyMenu(hMenu);
    state.ResumeTiming();
  }
  const double mean = total / static_cast<double>(state.iterations());
  if (nBookmarks == 7900) {
    g_floorSum[bFlat] += mean;
    ++g_floorRuns[bFlat];
  }
  state.counters["ms"] = mean;
  state.counters["entries"] = nEntries;
  if (g_floorRuns[bFlat]) state.counters["x_floor"] = mean / (g_floorSum[bFlat] / g_floorRuns[bFlat]);
}
// The floor first, for each shape.
BENCHMARK(BM_OpenMenu)->Args({7900, 0})->Args({100000, 0})->Args({7900, 1})->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
