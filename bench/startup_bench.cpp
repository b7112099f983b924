// Start-up and exit of the whole program: from starting the process to an
// idle main window (the UI thread answers the control channel), then from
// WM_CLOSE back to the shell. Two user folders: an empty one (the first-run
// welcome dialog is answered with OK, the default-browser question with No) and one holding every list file at a
// realistic size. Peak memory is the process's high-water resident set,
// read just before the close.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <windows.h>

#include "platform/testing/program.h"
#include "whole_program.h"

namespace {

using tw::testing::ProgramUnderTest;
using Clock = std::chrono::steady_clock;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A user folder of a regular user: settings already saved, a few hundred
// history entries, 50 search engines, 200 closed pages.
void WriteFullUserFolder(ProgramUnderTest& program) {
  program.Write("Tarnwick.ini", "[Generic]\nInitialize=0\nQueryDefaultBrowser=0\n");
  std::ostringstream history;
  history << "[History]\nSearchCount=50\nURLCount=300\n";
  for (int i = 0; i < 50; ++i) history << "Search-data" << i << "=" << Quoted("word " + std::to_string(i)) << "\n";
  for (int i = 0; i < 300; ++i)
    history << "URL-data" << i << "=" << Quoted("http://site" + std::to_string(i) + ".example.com/page.html") << "\n";
  program.Write("History.ini", history.str());
  std::ostringstream search;
  search << "[SearchEngine]\nSearchEngineCount=50\n";
  for (int i = 0; i < 50; ++i) {
    const std::string k = "SearchEngine" + std::to_string(i) + "_";
    search << k << "Name=" << Quoted("Engine " + std::to_string(i)) << "\n"
           << k << "First=" << Quoted("http://search" + std::to_string(i) + ".example.com/?q=") << "\n"
           << k << "Last=\n" << k << "Lock=0\n" << k << "Encode=2\n" << k << "Shortcut=0\n" << k << "Icon=" << i % 12
           << "\n";
  }
  program.Write("Search.ini", search.str());
  std::ostringstream closed;
  closed << "[ClosedURL]\nCount=200\n";
  for (int i = 0; i < 200; ++i) {
    closed << "URL" << i << "=" << Quoted("http://closed" + std::to_string(i) + ".example.org/") << "\n"
           << "Name" << i << "=" << Quoted("Closed page " + std::to_string(i)) << "\n";
  }
  program.Write("CloseURL.ini", closed.str());
}

void StartAndExit(benchmark::State& state, bool full) {
  double startSeconds = 0, exitSeconds = 0;
  long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto owner = NewProgramFolder();
    ProgramUnderTest& program = *owner;
    if (full) WriteFullUserFolder(program);
    state.ResumeTiming();

    const auto t0 = Clock::now();
    const pid_t pid = program.Start();
    if (!full) {
      HWND welcome = program.WaitForCaption("Welcome to Tarnwick!");
      if (!welcome || !program.WaitForChannel(pid) || !program.Control(pid).Command(welcome, IDOK)) {
        state.SkipWithError(program.Report().c_str());
        break;
      }
      // Then the default-browser question: "No".
      HWND question = program.WaitForCaption("Default Browser");
      if (!question || !program.Control(pid).Command(question, IDCANCEL)) {
        state.SkipWithError(program.Report().c_str());
        break;
      }
    }
    HWND main = program.WaitForWindow("", "Tarnwick-Mutex");
    if (!main || !program.WaitForChannel(pid) || !program.Control(pid).Ping()) {
      state.SkipWithError(program.Report().c_str());
      break;
    }
    const auto t1 = Clock::now();
    peak = std::max(peak, PeakKilobytes(pid));
    program.Control(pid).Post(main, WM_CLOSE, 0, 0);
    if (!program.WaitForExit(pid)) {
      state.SkipWithError(program.Report().c_str());
      break;
    }
    const auto t2 = Clock::now();
    startSeconds += std::chrono::duration<double>(t1 - t0).count();
    exitSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.PauseTiming();  // the folder's clean-up is not part of it
    owner.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["start_ms"] = startSeconds * 1000 / n;
    state.counters["exit_ms"] = exitSeconds * 1000 / n;
    state.counters["peak_MB"] = peak / 1024.0;
  }
}

void BM_StartAndExitEmptyUserFolder(benchmark::State& state) { StartAndExit(state, false); }
void BM_StartAndExitFullUserFolder(benchmark::State& state) { StartAndExit(state, true); }

BENCHMARK(BM_StartAndExitEmptyUserFolder)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_StartAndExitFullUserFolder)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
