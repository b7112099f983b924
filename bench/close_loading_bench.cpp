// Closing ten browsers whose pages are still loading from servers that
// never answer, beside its floor measured in the same run: closing ten
// browsers whose pages have loaded. A close cancels its fetch and waits
// neither for the network nor for the fetch's thread.
#include <benchmark/benchmark.h>

#include <engine/browser.h>

#include <memory>
#include <vector>

#include "platform/testing/base.h"
#include "platform/testing/engine.h"
#include "platform/testing/http_server.h"
#include "platform/testing/user.h"

namespace {

constexpr int kBrowsers = 10;

void CloseTenBrowsers(benchmark::State& state, bool loading) {
  tw::testing::ManualClock clock;
  tw::testing::UserSession session;
  tw::testing::ServedPages pages;
  pages.Serve("http://loaded.test/", "<html><head><title>Loaded</title></head><body>page</body></html>");
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<tw::testing::SilentHttpServer>> servers;
    std::vector<std::unique_ptr<tw::engine::Browser>> browsers;
    for (int i = 0; i < kBrowsers; ++i) {
      browsers.push_back(std::make_unique<tw::engine::Browser>());
      if (loading) {
        servers.push_back(std::make_unique<tw::testing::SilentHttpServer>());
        browsers.back()->Navigate(servers.back()->Url("/never"));
      } else {
        browsers.back()->Navigate("http://loaded.test/");
        tw::testing::CompleteNavigation(*browsers.back());
      }
    }
    tw::testing::PumpMessages();
    for (auto& server : servers)
      if (!server->WaitForRequest()) state.SkipWithError("a request did not arrive");
    state.ResumeTiming();

    browsers.clear();

    state.PauseTiming();
    for (auto& server : servers)
      if (!server->WaitForClose()) state.SkipWithError("a fetch was not cancelled");
    servers.clear();
    if (!tw::testing::WaitForFetchWorkers(0)) state.SkipWithError("a fetch did not end");
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(CloseTenBrowsers, loading_pages, true)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(CloseTenBrowsers, floor_loaded_pages, false)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
