// The program's exit beside the layer demo's: from WM_CLOSE posted to the
// main window to the process gone, for tarnwick and for twdemo (a window
// and a file written) in the same run, turn about. Tarnwick's user folder is
// a returning user's: its settings saved before, and either nothing else
// (the exit writes the settings, the lists, the kit's layout and the bars'
// docking state for the first time) or every file of an earlier run of the
// same folder in place (an exit after a session that changed nothing).
// exit_ratio is tarnwick's time over the demo's; the target is at most 3.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <windows.h>

#include "platform/testing/program.h"
#include "whole_program.h"

namespace {

using tw::testing::ProgramUnderTest;
using Clock = std::chrono::steady_clock;

// Starts the program, waits for its window and channel, posts WM_CLOSE and
// returns the seconds until the process ended; negative on failure.
double TimeExit(ProgramUnderTest& program, const char* cls, const char* property, int expected_code,
                std::string* why) {
  const pid_t pid = program.Start();
  HWND main = program.WaitForWindow(cls, property);
  if (!main || !program.WaitForChannel(pid) || !program.Control(pid).Ping()) {
    *why = program.Report();
    return -1;
  }
  const auto t0 = Clock::now();
  program.Control(pid).Post(main, WM_CLOSE, 0, 0);
  const std::optional<int> code = program.WaitForExit(pid);
  const auto t1 = Clock::now();
  if (code != expected_code) {
    *why = "exit code " + (code ? std::to_string(*code) : std::string("(none)")) + "\n" + program.Report();
    return -1;
  }
  return std::chrono::duration<double>(t1 - t0).count();
}

void ExitBesideTheLayerDemo(benchmark::State& state, bool files_in_place) {
  double program_seconds = 0, demo_seconds = 0;
  for (auto _ : state) {
    std::string why;
    state.PauseTiming();
    auto owner = NewProgramFolder();
    owner->Write("Tarnwick.ini", "[Generic]\r\nInitialize=0\r\nQueryDefaultBrowser=0\r\n");
    if (files_in_place && TimeExit(*owner, "", "Tarnwick-Mutex", 0, &why) < 0) {
      state.SkipWithError(why.c_str());
      break;
    }
    state.ResumeTiming();
    const double p = TimeExit(*owner, "", "Tarnwick-Mutex", 0, &why);
    ProgramUnderTest demo(TW_TWDEMO_PATH);
    const double d = p < 0 ? -1 : TimeExit(demo, "TwDemoFrame", "TwDemo-Instance", 7, &why);
    if (p < 0 || d < 0) {
      state.SkipWithError(why.c_str());
      break;
    }
    program_seconds += p;
    demo_seconds += d;
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0 && demo_seconds > 0) {
    state.counters["tarnwick_exit_ms"] = program_seconds * 1000 / n;
    state.counters["demo_exit_ms"] = demo_seconds * 1000 / n;
    state.counters["exit_ratio"] = program_seconds / demo_seconds;
    state.counters["ratio_target"] = 3;
  }
}

void BM_ExitFirstSaveBesideTheLayerDemo(benchmark::State& state) { ExitBesideTheLayerDemo(state, false); }
void BM_ExitFilesInPlaceBesideTheLayerDemo(benchmark::State& state) { ExitBesideTheLayerDemo(state, true); }

BENCHMARK(BM_ExitFirstSaveBesideTheLayerDemo)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ExitFilesInPlaceBesideTheLayerDemo)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
