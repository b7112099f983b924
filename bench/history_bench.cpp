// The History panel's expansion of one site folder of N pages: the shell's
// history folder read, each page's name and item list taken, and the items
// inserted sorted by title. BM_ExpandHistoryFolder runs a history whose one
// site holds 1,000 pages and then one whose site holds 10,000, each in a
// fresh history of its own; every cycle expands the folder (timed) and
// collapses it again (not timed). "small_ms" and "large_ms" are the means
// of the two expansions, "x_small" the large one over the small one, its
// floor: a folder ten times larger may take at most 15 times as long.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <afxwin.h>

#include "bars/HistoryTree.h"
#include "platform/testing/base.h"
#include "platform/testing/history.h"
#include "platform/testing/registry.h"
#include "platform/testing/user.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The mean time of expanding the one site folder of a history of that many
// pages, over the given number of cycles.
double ExpandSite(CWnd& parent, int pages, int cycles) {
  tw::testing::ScopedRegistry registry;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const std::uint64_t base = (static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  std::vector<int> order(static_cast<size_t>(pages));
  for (int i = 0; i < pages; ++i) order[static_cast<size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  std::vector<tw::testing::HistoryVisitAt> visits;
  for (int i = 0; i < pages; ++i) {
    char url[64], title[64];
    std::snprintf(url, sizeof url, "http://site.test/page%d.html", order[static_cast<size_t>(i)]);
    std::snprintf(title, sizeof title, "Page number %05d of the site", order[static_cast<size_t>(i)]);
    // One visit a second before now, the newest last.
    visits.push_back({url, title, base - static_cast<std::uint64_t>(pages - i) * 10000000ULL});
  }
  tw::testing::AddHistoryVisits(visits);
  CHistoryTree tree;
  tree.Create(WS_CHILD | WS_VISIBLE | TVS_TRACKSELECT | TVS_FULLROWSELECT, CRect(0, 0, 200, 400), &parent, 15);
  HTREEITEM hToday = tree.GetRootItem();
  tree.Expand(hToday, TVE_EXPAND);
  HTREEITEM hSite = tree.GetChildItem(hToday);
  double total = 0;
  for (int i = 0; i < cycles; ++i) {
    const auto start = Clock::now();
    tree.Expand(hSite, TVE_EXPAND);
    total += Ms(Clock::now() - start);
    tree.Expand(hSite, TVE_COLLAPSE | TVE_COLLAPSERESET);
  }
  tree.DestroyWindow();
  return total / cycles;
}

void BM_ExpandHistoryFolder(benchmark::State& state) {
  tw::testing::UserSession session;
  tw::testing::TempFolder folder;
  tw::testing::ScopedProgramFile program(folder.linux_of("tarnwick"));
  CWnd parent;
  parent.CreateEx(0, nullptr, "bench", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 500, nullptr, nullptr);
  double small = 0, large = 0;
  for (auto _ : state) {
    small = ExpandSite(parent, 1000, 5);
    large = ExpandSite(parent, 10000, 5);
  }
  state.counters["small_ms"] = small;
  state.counters["large_ms"] = large;
  state.counters["x_small"] = large / small;
  parent.DestroyWindow();
}

}  // namespace

BENCHMARK(BM_ExpandHistoryFolder)->Unit(benchmark::kMillisecond)->Iterations(1);
