// DeleteCacheEntries over the user's URL cache (kept in its file, as in a
// run of the program): one cookie in ten stays. The target: 100,000 entries
// take at most 12 times as long as 10,000, the floor measured in the same
// run.
#include <benchmark/benchmark.h>

#include <string>

#include <wininet.h>

#include "core/UsageData.h"
#include "platform/testing/inet.h"
#include "platform/testing/registry.h"

namespace {

void Fill(int nEntries) {
  for (int i = 0; i < nEntries; ++i) {
    const std::string n = std::to_string(i);
    if (i % 10 == 0)
      tw::testing::AddUrlCacheEntry("Cookie:user@site" + n + ".test/", NORMAL_CACHE_ENTRY | COOKIE_CACHE_ENTRY);
    else
      tw::testing::AddUrlCacheEntry("http://site" + std::to_string(i % 997) + ".test/page/" + n, NORMAL_CACHE_ENTRY,
                                    4096);
  }
}

void BM_DeleteCacheEntries(benchmark::State& state) {
  tw::testing::ScopedRegistry registry;
  const int nEntries = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    DeleteCookieEntries();
    Fill(nEntries);
    state.ResumeTiming();
    if (!DeleteCacheEntries()) state.SkipWithError("DeleteCacheEntries failed");
  }
  state.counters["entries"] = nEntries;
}
// 10,000 entries is the floor; 100,000 is held to 12 times it.
BENCHMARK(BM_DeleteCacheEntries)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
