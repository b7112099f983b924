// The session lists in the whole program.
// - Restoring the previous run's 200 pages at start-up ("LastWnd.ini" with
//   RestoreLog on) beside opening the same 200 pages from the command line,
//   alternately in the same run: from the start of the process until every
//   tab shows its page's title. restore_x_command_line is the restore's
//   mean over the command line's; its ceiling is 1.2.
// - Opening and closing 1,000 tabs in turn with MaxClosedURL 1000, so that
//   every close adds to a closed-page list that keeps growing: the time of
//   the last 100 closes over the first 100 (ceiling 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/testing/program.h"
#include "whole_program.h"

namespace {

using tw::testing::ControlClient;
using tw::testing::ProgramUnderTest;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 200;
constexpr double kRestoreCeiling = 1.2;
constexpr int kCycles = 1000;
constexpr int kWindow = 100;
constexpr double kCloseCeiling = 2.0;

constexpr char kSettings[] = "[Generic]\nInitialize=0\nQueryDefaultBrowser=0\nNewTabPosition=0\nSetTabCount=0\n";

std::string PageText(int i) {
  std::ostringstream page;
  page << "<html><head><title>Page " << i << "</title></head><body><h1>Page " << i << "</h1>";
  for (int p = 0; p < 20; ++p) page << "<p>Some text of paragraph " << p << ".</p>";
  page << "</body></html>";
  return page.str();
}

HWND ClientOf(const ControlClient& control) {
  const auto tree = control.Tree();
  const tw::testing::WindowLine* line = tw::testing::FindLine(tree, "MDIClient");
  return line ? line->hwnd : nullptr;
}

// From the start of the process until all pages show: restored, or given
// on the command line. Seconds, or a negative value on failure.
double StartWithPages(bool bRestore, std::string* pError) {
  auto owner = NewProgramFolder();
  ProgramUnderTest& program = *owner;
  std::vector<std::string> urls;
  std::ostringstream last;
  last << "[LastWindow]\r\nCount=" << kPages << "\r\n";
  for (int i = 0; i < kPages; ++i) {
    program.Write("pages/p" + std::to_string(i) + ".html", PageText(i));
    urls.push_back("file://" + program.program_folder() + "/pages/p" + std::to_string(i) + ".html");
    last << "Item" << i << "_URL=\"" << urls.back() << "\"\r\nItem" << i << "_Security=63\r\nItem" << i
         << "_AutoRefresh=0\r\n";
  }
  program.Write("Tarnwick.ini", std::string(kSettings) + (bRestore ? "RestoreLog=1\n" : "RestoreLog=0\n"));
  if (bRestore) program.Write("LastWnd.ini", last.str());
  const auto t0 = Clock::now();
  const pid_t pid = program.Start(bRestore ? std::vector<std::string>{} : urls);
  HWND main = program.WaitForWindow("", "Tarnwick-Mutex");
  if (!main || !program.WaitForChannel(pid)) {
    *pError = program.Report();
    return -1;
  }
  ControlClient control = program.Control(pid);
  HWND client = ClientOf(control);
  if (!client ||
      !PollUntil([&] { return DescribeChildren(control, client).titled == kPages; }, 600, std::chrono::milliseconds(5))) {
    *pError = "the pages did not all show";
    return -1;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  control.Post(main, WM_CLOSE, 0, 0);
  program.WaitForExit(pid);
  return seconds;
}

void BM_RestoreBesideCommandLine(benchmark::State& state) {
  double restore = 0, commandLine = 0;
  std::string error;
  for (auto _ : state) {
    const double r = StartWithPages(true, &error);
    const double c = r < 0 ? -1 : StartWithPages(false, &error);
    if (r < 0 || c < 0) {
      state.SkipWithError(error.c_str());
      break;
    }
    restore += r;
    commandLine += c;
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0 && commandLine > 0) {
    state.counters["restore_ms"] = restore * 1000 / n;
    state.counters["command_line_ms"] = commandLine * 1000 / n;
    state.counters["restore_x_command_line"] = restore / commandLine;
    state.counters["ceiling"] = kRestoreCeiling;
  }
}

void BM_CloseWithAGrowingClosedList(benchmark::State& state) {
  double first = 0, last = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto owner = NewProgramFolder();
    ProgramUnderTest& program = *owner;
    program.Write("Tarnwick.ini", std::string(kSettings) + "MaxClosedURL=1000\nTerminateAddClosedURL=0\n");
    program.Write("pages/p.html", PageText(0));
    const std::string url = "file://" + program.program_folder() + "/pages/p.html";
    const pid_t pid = program.Start();
    HWND main = program.WaitForWindow("", "Tarnwick-Mutex");
    if (!main || !program.WaitForChannel(pid)) {
      state.SkipWithError(program.Report().c_str());
      break;
    }
    ControlClient control = program.Control(pid);
    HWND client = ClientOf(control);
    state.ResumeTiming();
    bool ok = client != nullptr;
    for (int i = 0; i < kCycles && ok; ++i) {
      control.SendCopyData(main, 0, 0, url + '\0');
      ok = PollUntil([&] { return DescribeChildren(control, client).titled == 1; }, 60, std::chrono::microseconds(200));
      HWND child = nullptr;
      for (const tw::testing::WindowLine& line : control.Tree())
        if (line.parent == client) child = line.hwnd;
      if (!ok || !child) break;
      const auto t0 = Clock::now();
      control.Post(child, WM_CLOSE, 0, 0);
      ok = PollUntil([&] { return DescribeChildren(control, client).count == 0; }, 60, std::chrono::microseconds(200));
      const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
      if (i < kWindow) first += seconds;
      if (i >= kCycles - kWindow) last += seconds;
    }
    state.PauseTiming();
    if (!ok) {
      state.SkipWithError("a tab did not open or close");
      break;
    }
    control.Post(main, WM_CLOSE, 0, 0);
    program.WaitForExit(pid);
    // Every close was recorded: the list written at exit holds them all.
    std::ifstream closed(program.program_folder() + "/CloseURL.ini", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(closed)), std::istreambuf_iterator<char>());
    if (text.find("Count=" + std::to_string(kCycles) + "\r\n") == std::string::npos) {
      state.SkipWithError("the closed pages were not all recorded");
      break;
    }
    owner.reset();
    state.ResumeTiming();
  }
  if (first > 0) {
    const double n = static_cast<double>(state.iterations());
    state.counters["first_100_ms"] = first * 1000 / n;
    state.counters["last_100_ms"] = last * 1000 / n;
    state.counters["last_x_first"] = last / first;
    state.counters["ceiling"] = kCloseCeiling;
  }
}

BENCHMARK(BM_RestoreBesideCommandLine)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CloseWithAGrowingClosedList)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
