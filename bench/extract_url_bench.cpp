// Extract URL's list: 10,000 links of which half repeat, taken once each,
// sorted and added checked, beside the same for 1,000 in the same run; the
// larger fill should take at most 15 times the smaller.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/URLList.h"
#include "options/ExtractURLDlg.h"
#include "platform/testing/user.h"

namespace {

using Clock = std::chrono::steady_clock;

void MakeLinks(CURLList& links, int nCount) {
  // Half of them repeat an earlier one; the order is mixed.
  for (int i = 0; i < nCount; ++i) {
    const int n = (i % 2) ? (i * 7919) % (nCount / 2) : i / 2;
    links.Add(("http://host" + std::to_string(n % 97) + ".test/dir/page" + std::to_string(n) + ".html").c_str());
  }
}

double FillMs(CCheckListBox& list, const CURLList& links) {
  const auto start = Clock::now();
  FillExtractedURLs(list, &links, nullptr, FALSE);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_ExtractURLFill(benchmark::State& state) {
  tw::testing::UserSession session;
  CWnd parent;
  parent.CreateEx(0, nullptr, "bench", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr);
  CCheckListBox list;
  list.Create("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL,
              CRect(0, 0, 550, 400), &parent, 1132);
  CURLList small, large;
  MakeLinks(small, 1000);
  MakeLinks(large, 10000);
  double small_ms = 0, large_ms = 0;
  for (auto _ : state) {
    small_ms += FillMs(list, small);
    large_ms += FillMs(list, large);
    if (list.GetCount() != 5000) state.SkipWithError("not 5,000 lines");
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["fill_1000_ms"] = small_ms / n;
  state.counters["fill_10000_ms"] = large_ms / n;
  state.counters["ratio"] = large_ms / small_ms;
  state.counters["ratio_floor"] = 15;
  list.DestroyWindow();
  parent.DestroyWindow();
}
BENCHMARK(BM_ExtractURLFill)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
