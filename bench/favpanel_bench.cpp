// The favorites panel's fill over large trees: a tenth folders, nested 8
// deep, the bookmarks spread over the folders (the shape of the favorites
// benchmarks). BM_FillPanel times one Fill of the panel; after each cycle,
// outside the timed part, its floor inserts the same items in the same
// places straight into a plain tree control (the texts and parents known
// beforehand). "fill_ms" and "floor_ms" are their means, "x_floor" the fill
// over its floor, "us_per_knode" the fill per thousand nodes to compare sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <afxwin.h>

#include "bars/FavoritesTree.h"
#include "platform/testing/user.h"
#include "favorites_tree.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class Host : public CFavoritesTreeHost {
 public:
  CFavoriteFolder favorites{"Favorites", "", FAVORITES_ROOT_FLAGS};
  CFavoriteFolder links{"Links", "", LINKS_ROOT_FLAGS};
  CFavoriteFolder& GetFavoritesRoot() override { return favorites; }
  CFavoriteFolder& GetLinksRoot() override { return links; }
  CImageList* GetFavoritesImages() override { return nullptr; }
  void OnFavoritesTreeChanged(BOOL) override {}
  CQuillmarView* OpenFavoriteItem(const CFavoriteItem&, int) override { return nullptr; }
  void NavigateFavoriteItem(CQuillmarView*, const CFavoriteItem&) override {}
  CQuillmarView* GetActiveFavoritesView() override { return nullptr; }
  CString GetViewTitle(CQuillmarView*) override { return CString(); }
  CString GetViewURL(CQuillmarView*) override { return CString(); }
  void BeforeOpenFolder() override {}
  void OpenTranslatedPage(LPCTSTR, BOOL) override {}
  void OpenArchivedPage(LPCTSTR) override {}
  BOOL EditFavoriteOptions(CFavoriteItem&) override { return FALSE; }
  BOOL EditFolderOptions(CFavoriteFolder&, BOOL) override { return FALSE; }
  void ShowNextPanel(BOOL) override {}
};

// The items in insertion order: the index of the parent (-1 top level) and
// the text, as the fill meets them.
struct Flat {
  int parent;
  CString text;
};

void Flatten(const CFavoriteFolder& folder, int self, std::vector<Flat>& out) {
  std::vector<std::pair<const CFavoriteFolder*, int>> pending{{&folder, self}};
  while (!pending.empty()) {
    auto [f, index] = pending.back();
    pending.pop_back();
    for (const CFavoriteNode* child : f->GetChildren()) {
      out.push_back({index, child->m_strName});
      if (child->IsFolder())
        pending.emplace_back(static_cast<const CFavoriteFolder*>(child), static_cast<int>(out.size()) - 1);
    }
  }
}

double Floor(CWnd& parent, const std::vector<Flat>& items) {
  CTreeCtrl tree;
  tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 400), &parent, 2);
  std::vector<HTREEITEM> handles(items.size());
  const auto start = Clock::now();
  for (size_t i = 0; i < items.size(); ++i) {
    HTREEITEM hParent = items[i].parent < 0 ? TVI_ROOT : handles[static_cast<size_t>(items[i].parent)];
    handles[i] = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, items[i].text, 0, 0, 0,
                                 0, static_cast<LPARAM>(i), hParent, TVI_LAST);
  }
  const double ms = Ms(Clock::now() - start);
  tree.DestroyWindow();
  return ms;
}

void BM_FillPanel(benchmark::State& state) {
  tw::testing::UserSession session;
  const int nodes = static_cast<int>(state.range(0));
  Host host;
  BuildBenchTree(host.favorites, nodes);
  std::vector<Flat> flat{{-1, host.favorites.m_strName}};
  Flatten(host.favorites, 0, flat);
  flat.push_back({-1, host.links.m_strName});
  CWnd parent;
  parent.CreateEx(0, nullptr, "bench", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 500, nullptr, nullptr);
  CFavoritesTree tree;
  tree.SetHost(&host);
  tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 400), &parent, 1);
  double fill = 0, floor = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    tree.Fill();
    fill += Ms(Clock::now() - start);
    state.PauseTiming();
    floor += Floor(parent, flat);
    state.ResumeTiming();
  }
  tree.DeleteAllItems();
  const double cycles = static_cast<double>(state.iterations());
  state.counters["fill_ms"] = fill / cycles;
  state.counters["floor_ms"] = floor / cycles;
  state.counters["x_floor"] = fill / floor;
  state.counters["us_per_knode"] = 1000.0 * (fill / cycles) / (nodes / 1000.0);
  tree.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace

BENCHMARK(BM_FillPanel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
