// Many tabs in the whole program: a running browser is handed N local pages
// (as a second start hands its arguments over), each opens as a tab and
// loads; then every tab is closed again. Reported: the time to open and
// load all N, the time to close them, the cost per tab of each, and the
// process's peak resident set. The cost is measured twice: as time passed
// (*_ms) and as the processor time the browser's process used meanwhile
// (*_cpu_ms), which other loads of the machine disturb less. Run at 50 and
// at 400 tabs in the same run: the 400-tab run also reports its costs per
// tab as multiples of the 50-tab run's (*_ratio) beside the ceiling they
// must stay under (ratio_ceiling, 1.3).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <string>

#include <windows.h>

#include "platform/testing/program.h"
#include "whole_program.h"

namespace {

using tw::testing::ControlClient;
using tw::testing::ProgramUnderTest;
using Clock = std::chrono::steady_clock;

constexpr int kSmall = 50;
constexpr int kLarge = 400;
constexpr double kRatioCeiling = 1.3;

// The small run's costs per tab, for the large run's ratios: open and
// close, time passed and processor time.
double g_small[4] = {};

void OpenAndCloseTabs(benchmark::State& state) {
  const int nTabs = static_cast<int>(state.range(0));
  double openSeconds = 0, closeSeconds = 0;
  double openCpu = 0, closeCpu = 0;
  long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto owner = NewProgramFolder();
    ProgramUnderTest& program = *owner;
    program.Write("Tarnwick.ini", "[Generic]\nInitialize=0\nQueryDefaultBrowser=0\nNewTabPosition=0\nSetTabCount=0\n");
    for (int i = 0; i < nTabs; ++i) {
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
    const auto tree = control.Tree();
    const tw::testing::WindowLine* clientLine = tw::testing::FindLine(tree, "MDIClient");
    if (!clientLine) {
      state.SkipWithError("no MDI client");
      break;
    }
    HWND client = clientLine->hwnd;
    state.ResumeTiming();

    const auto t0 = Clock::now();
    const double c0 = CpuMilliseconds(pid);
    for (int i = 0; i < nTabs; ++i) {
      const std::string url = "file://" + program.program_folder() + "/pages/p" + std::to_string(i) + ".html";
      control.SendCopyData(main, 0, 0, std::string(url) + '\0');
    }
    if (!PollUntil([&] { return DescribeChildren(control, client).titled == nTabs; }, 600, std::chrono::milliseconds(25))) {
      state.SkipWithError("the tabs did not all load");
      break;
    }
    const auto t1 = Clock::now();
    const double c1 = CpuMilliseconds(pid);
    peak = std::max(peak, PeakKilobytes(pid));
    for (const tw::testing::WindowLine& line : control.Tree())
      if (line.parent == client) control.Post(line.hwnd, WM_CLOSE, 0, 0);
    if (!PollUntil([&] { return DescribeChildren(control, client).count == 0; }, 600, std::chrono::milliseconds(25))) {
      state.SkipWithError("the tabs did not all close");
      break;
    }
    const auto t2 = Clock::now();
    const double c2 = CpuMilliseconds(pid);
    openCpu += c1 - c0;
    closeCpu += c2 - c1;
    openSeconds += std::chrono::duration<double>(t1 - t0).count();
    closeSeconds += std::chrono::duration<double>(t2 - t1).count();

    state.PauseTiming();
    control.Post(main, WM_CLOSE, 0, 0);
    program.WaitForExit(pid);
    owner.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["open_ms"] = openSeconds * 1000 / n;
    state.counters["close_ms"] = closeSeconds * 1000 / n;
    state.counters["open_ms_per_tab"] = openSeconds * 1000 / n / nTabs;
    state.counters["close_ms_per_tab"] = closeSeconds * 1000 / n / nTabs;
    state.counters["peak_MB"] = peak / 1024.0;
    const double perTab[4] = {openSeconds * 1000 / n / nTabs, closeSeconds * 1000 / n / nTabs,
                              openCpu / n / nTabs, closeCpu / n / nTabs};
    const char* const names[4] = {"open_ratio", "close_ratio", "open_cpu_ratio", "close_cpu_ratio"};
    state.counters["open_cpu_ms_per_tab"] = perTab[2];
    state.counters["close_cpu_ms_per_tab"] = perTab[3];
    if (nTabs == kSmall) {
      std::copy(std::begin(perTab), std::end(perTab), std::begin(g_small));
    } else {
      for (int i = 0; i < 4; ++i)
        if (g_small[i] > 0) state.counters[names[i]] = perTab[i] / g_small[i];
      state.counters["ratio_ceiling"] = kRatioCeiling;
    }
  }
}

// The small run first: the large one is measured against it. The small one
// runs more often, so that its processor time (counted in clock ticks) is
// as exact as the large one's.
BENCHMARK(OpenAndCloseTabs)->Arg(kSmall)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK(OpenAndCloseTabs)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
