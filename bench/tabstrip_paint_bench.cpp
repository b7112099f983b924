// The tab strip's painting: a full repaint of a strip of 20 tabs and of one
// of 200, and the redraw of one tab whose state (its lock) changed among
// 200. Each is measured in the same run as a mean over many paints, in
// both looks. Reported beside their ceilings: "x_full20" of the 200-tab
// full repaint over the 20-tab one (at most 12), and of the one-tab redraw
// among 200 over the 20-tab full repaint (at most 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <afxwin.h>
#include <bcgvisual.h>

#include "browser/TabWnd.h"
#include "core/Settings.h"
#include "platform/testing/base.h"
#include "platform/testing/user.h"

namespace {

using Clock = std::chrono::steady_clock;

struct StripOf {
  CSettings settings;
  CWnd parent;
  CBCGTabWnd strip;
  std::vector<std::unique_ptr<CWnd>> pages;

  explicit StripOf(int nTabs) {
    g_pSettings = &settings;
    settings.ShowTabIcon = TRUE;
    parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 300, nullptr,
                    nullptr);
    strip.Create(CBCGTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 960, 250), &parent, 1);
    for (int i = 0; i < nTabs; ++i) {
      auto page = std::make_unique<CWnd>();
      const std::string label = "Page number " + std::to_string(i);
      page->Create(AfxRegisterWndClass(0), label.c_str(), WS_CHILD, CRect(0, 0, 10, 10), &parent,
                   100 + static_cast<UINT>(i));
      strip.InsertTab(page.get(), label.c_str());
      pages.push_back(std::move(page));
    }
    strip.SetTabLocked(1, TRUE);
    strip.UpdateWindow();
  }
  ~StripOf() {
    strip.DestroyWindow();
    for (auto& page : pages) page->DestroyWindow();
    parent.DestroyWindow();
    g_pSettings = nullptr;
  }
  double FullRepaintUs(int nTimes) {
    const auto start = Clock::now();
    for (int i = 0; i < nTimes; ++i) {
      strip.Invalidate();
      strip.UpdateWindow();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / nTimes;
  }
  double OneTabUs(int nTimes) {
    const auto start = Clock::now();
    for (int i = 0; i < nTimes; ++i) {
      strip.SetTabLocked(0, i % 2 == 0);
      strip.UpdateWindow();
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / nTimes;
  }
};

void BM_StripPaint(benchmark::State& state) {
  tw::testing::ManualClock clock;
  tw::testing::UserSession session;
  const bool xp = state.range(0) != 0;
  CBCGVisualManager::SetDefaultManager(xp ? RUNTIME_CLASS(CBCGVisualManagerXP) : RUNTIME_CLASS(CBCGVisualManager));
  constexpr int kPaints = 200;
  double full20 = 0, full200 = 0, one200 = 0;
  {
    StripOf small(20), large(200);
    for (auto _ : state) {
      full20 += small.FullRepaintUs(kPaints);
      full200 += large.FullRepaintUs(kPaints);
      one200 += large.OneTabUs(kPaints);
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["full20_us"] = full20 / n;
  state.counters["full200_us"] = full200 / n;
  state.counters["one_tab200_us"] = one200 / n;
  state.counters["full200_x_full20"] = full200 / full20;
  state.counters["full200_ceiling"] = 12;
  state.counters["one_tab200_x_full20"] = one200 / full20;
  state.counters["one_tab200_ceiling"] = 1;
  state.SetLabel(xp ? "XP look" : "classic look");
  CBCGVisualManager::SetDefaultManager(RUNTIME_CLASS(CBCGVisualManager));
}

}  // namespace

BENCHMARK(BM_StripPaint)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
