// The Window List panel's cost in the whole program: a running browser is
// handed 200 local pages, each opens as a tab and loads, then every tab is
// closed again; once with the Window List panel hidden (the bar closed) and
// once with it shown. Reported for each: the time to open and close all
// 200 (time passed and the browser's processor time); the shown run also
// reports its costs as multiples of the hidden run's (*_ratio) beside the
// ceiling they must stay under (ratio_ceiling, 1.3).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <windows.h>

#include "platform/testing/program.h"
#include "whole_program.h"

namespace {

using tw::testing::ControlClient;
using tw::testing::ProgramUnderTest;
using Clock = std::chrono::steady_clock;

constexpr int kTabs = 200;
constexpr double kRatioCeiling = 1.3;
// The View menu's Window List command: shows the bar on that panel, or
// hides the bar when the panel already shows.
constexpr WPARAM kViewWindowList = 33052;

// The hidden run's costs: time passed and processor time.
double g_hidden[2] = {};

// Whether the Window List panel (the tree view with id 13) shows.
bool PanelShown(const ControlClient& control) {
  for (const tw::testing::WindowLine& w : control.Tree())
    if (w.cls == "SysTreeView32" && w.id == 13) return w.visible;
  return false;
}

void OpenAndCloseTabs(benchmark::State& state) {
  const bool shown = state.range(0) != 0;
  double seconds = 0, cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto owner = NewProgramFolder();
    ProgramUnderTest& program = *owner;
    program.Write("Tarnwick.ini",
                  "[Generic]\nInitialize=0\nQueryDefaultBrowser=0\nNewTabPosition=0\nSetTabCount=0\nExplorerPage=2\n");
    for (int i = 0; i < kTabs; ++i) {
      std::ostringstream page;
      page << "<html><head><title>Page " << i << "</title></head><body><h1>Page " << i << "</h1>";
      for (int p = 0; p < 20; ++p) page << "<p>Some text of paragraph " << p << " with <a href=\"x" << p << ".html\">a link</a>.</p>";
      page << "</body></html>";
      program.Write("pages/p" + std::to_string(i) + ".html", page.str());
    }
    const pid_t pid = program.Start();
    HWND main = program.WaitForWindow("", "Tarnwick-Mutex");
    if (!main || !program.WaitForChannel(pid)) {
      state.SkipWithError(program.Report().c_str());
      break;
    }
    ControlClient control = program.Control(pid);
    for (int tries = 0; tries < 3 && PanelShown(control) != shown; ++tries) {
      control.Command(main, kViewWindowList);
      control.Idle();
    }
    if (PanelShown(control) != shown) {
      state.SkipWithError("the panel would not show or hide");
      break;
    }
    const tw::testing::WindowLine* clientLine = tw::testing::FindLine(control.Tree(), "MDIClient");
    if (!clientLine) {
      state.SkipWithError("no MDI client");
      break;
    }
    HWND client = clientLine->hwnd;
    state.ResumeTiming();

    const auto t0 = Clock::now();
    const double c0 = CpuMilliseconds(pid);
    for (int i = 0; i < kTabs; ++i) {
      const std::string url = "file://" + program.program_folder() + "/pages/p" + std::to_string(i) + ".html";
      control.SendCopyData(main, 0, 0, url + '\0');
    }
    if (!PollUntil([&] { return DescribeChildren(control, client).titled == kTabs; }, 600,
                   std::chrono::milliseconds(25))) {
      state.SkipWithError("the tabs did not all load");
      break;
    }
    for (const tw::testing::WindowLine& line : control.Tree())
      if (line.parent == client) control.Post(line.hwnd, WM_CLOSE, 0, 0);
    if (!PollUntil([&] { return DescribeChildren(control, client).count == 0; }, 600,
                   std::chrono::milliseconds(25))) {
      state.SkipWithError("the tabs did not all close");
      break;
    }
    seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    cpu += CpuMilliseconds(pid) - c0;

    state.PauseTiming();
    control.Post(main, WM_CLOSE, 0, 0);
    program.WaitForExit(pid);
    owner.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  if (n <= 0) return;
  const double costs[2] = {seconds * 1000 / n, cpu / n};
  state.counters["open_close_ms"] = costs[0];
  state.counters["open_close_cpu_ms"] = costs[1];
  if (!shown) {
    g_hidden[0] = costs[0];
    g_hidden[1] = costs[1];
  } else {
    if (g_hidden[0] > 0) state.counters["ms_ratio"] = costs[0] / g_hidden[0];
    if (g_hidden[1] > 0) state.counters["cpu_ratio"] = costs[1] / g_hidden[1];
    state.counters["ratio_ceiling"] = kRatioCeiling;
  }
}

// Hidden first: the shown run is measured against it.
BENCHMARK(OpenAndCloseTabs)->ArgName("shown")->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(OpenAndCloseTabs)->ArgName("shown")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
