// Calls of a local server's member from a node script run by the layer's
// script host ("wscript.exe"): N calls of a trivial member (GetCount-like)
// timed inside the script, beside N bare cross-process SendMessage round
// trips to a window of the same serving process from this process,
// measured in the same run (target: a call at most four times the floor).
// The host's start-up (WinExec to the end of an empty script, and to the
// answer of a script's first call) is reported apart. Last, the same calls
// of the running program's automation object "Tarnwick.API" (GetCount of
// three tabs) beside SendMessage round trips to its main window.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <windows.h>

#include <com/dispatch.h>
#include <com/object.h>

#include "platform/testing/base.h"
#include "platform/testing/child.h"
#include "platform/testing/registry.h"
#include "platform/testing/shell.h"
#include "platform/testing/user.h"
#include "cross_process.h"
#include "whole_program.h"

namespace {

// {5C7E9A22-3D4B-4C8F-9E16-0A2B4D6F8E11}
constexpr CLSID kClsid = {0x5C7E9A22, 0x3D4B, 0x4C8F, {0x9E, 0x16, 0x0A, 0x2B, 0x4D, 0x6F, 0x8E, 0x11}};
constexpr char kClsidText[] = "{5C7E9A22-3D4B-4C8F-9E16-0A2B4D6F8E11}";
constexpr int kCalls = 20000;

int Serve(tw::testing::ChildProcess& me) { return ServeCounted(me, "ScriptBenchServer", kClsid); }

struct Bench {
  tw::testing::TempFolder folder;
  tw::testing::ScopedDesktopFolder desktop{folder.linux_of("desktop")};
  tw::testing::ScopedRegistry registry;
  tw::testing::ScopedScriptHost host{TW_WSCRIPT_PATH};
  tw::testing::Launches launches;
  std::unique_ptr<tw::testing::ChildProcess> child;
  HWND window = nullptr;
  std::string failure;
};

Bench& Running() {
  static std::unique_ptr<Bench> b = [] {
    auto bench = std::make_unique<Bench>();
    bench->launches.StartForReal();
    bench->registry.SetString(std::string("HKCR\\Exemplar.Counted\\CLSID"), "", kClsidText);
    bench->child = std::make_unique<tw::testing::ChildProcess>(Serve);
    if (bench->child->Hear() != "ready") bench->failure = "the server did not start";
    bench->window = FindWindowA("ScriptBenchServer", nullptr);
    bench->folder.write("calls.js",
                        "var o = new ActiveXObject(WScript.Arguments.Named('progid'));\n"
                        "var n = Number(WScript.Arguments.Named('n')), sum = o.GetCount();\n"
                        "var start = process.hrtime.bigint();\n"
                        "for (var i = 0; i < n; ++i) sum += o.GetCount();\n"
                        "var took = Number(process.hrtime.bigint() - start) / 1000;\n"
                        "WScript.Echo(sum === 3 * (n + 1) ? took / n : -1);\n");
    bench->folder.write("empty.js", "WScript.Quit(0);\n");
    bench->folder.write("first.js", "WScript.Quit(new ActiveXObject('Exemplar.Counted').GetCount());\n");
    return bench;
  }();
  return *b;
}

// Runs the script to its end; its exit code (-1: it did not run) and what
// it wrote to its output.
int RunScript(Bench& b, const std::string& name, const std::string& arguments, std::string* out) {
  const std::string line = "wscript.exe \"" + b.folder.win(name) + "\" " + arguments;
  std::fflush(stdout);
  const int file = open(b.folder.linux_of("out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int saved = fcntl(1, F_DUPFD_CLOEXEC, 3);
  dup2(file, 1);
  const DWORD before = tw::testing::Launches::LastRealProcess();
  const UINT started = WinExec(line.c_str(), SW_SHOWNORMAL);
  dup2(saved, 1);
  close(saved);
  close(file);
  const DWORD pid = tw::testing::Launches::LastRealProcess();
  if (started != 33 || pid == before || !tw::testing::Launches::WaitForRealProcess(pid, 120000)) return -1;
  if (out) *out = b.folder.read("out.txt");
  return static_cast<int>(tw::testing::Launches::ExitCodeOf(pid).value_or(0xFFFFFFFF));
}

// The script's figure: microseconds a call, or -1 when it wrote none.
double Figure(const std::string& out) {
  char* end = nullptr;
  const double v = std::strtod(out.c_str(), &end);
  return end == out.c_str() ? -1 : v;
}

// Runs calls.js against the object of the ProgID each iteration and reports
// its microseconds a call beside the floor of SendMessage round trips to the
// window, the same number of them.
void MeasureCalls(benchmark::State& state, Bench& b, const std::string& progid, HWND floor_window,
                  const std::string& failure) {
  double each = 0;
  for (auto _ : state) {
    std::string out;
    if (RunScript(b, "calls.js", "/progid:" + progid + " /n:" + std::to_string(kCalls), &out) != 0 ||
        Figure(out) < 0) {
      state.SkipWithError((failure + out).c_str());
      return;
    }
    each = Figure(out);
  }
  const double floor = SendFloorMicroseconds(floor_window, kCalls);
  state.counters["us_each"] = each;
  state.counters["floor_send_us"] = floor;
  state.counters["times_floor"] = each / floor;
}

void BM_NodeScriptGetCount(benchmark::State& state) {
  Bench& b = Running();
  if (!b.failure.empty()) {
    state.SkipWithError(b.failure.c_str());
    return;
  }
  MeasureCalls(state, b, "Exemplar.Counted", b.window, "the script failed: ");
}
BENCHMARK(BM_NodeScriptGetCount)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// WinExec to the end of a script: one that does nothing, and one whose
// first call's answer is its exit code.
void StartUp(benchmark::State& state, const char* script, int code) {
  Bench& b = Running();
  if (!b.failure.empty()) {
    state.SkipWithError(b.failure.c_str());
    return;
  }
  for (auto _ : state) {
    if (RunScript(b, script, "", nullptr) != code) {
      state.SkipWithError("the script failed");
      return;
    }
  }
}
void BM_HostStartUpEmptyScript(benchmark::State& state) { StartUp(state, "empty.js", 0); }
void BM_HostStartUpToFirstCall(benchmark::State& state) { StartUp(state, "first.js", 3); }
BENCHMARK(BM_HostStartUpEmptyScript)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostStartUpToFirstCall)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// The program, started with scripting on and three tabs; the benchmark's
// process moves to its desktop.
struct Program {
  std::unique_ptr<tw::testing::ProgramUnderTest> program;
  std::optional<tw::testing::ScopedDesktopFolder> desktop;
  HWND main = nullptr;
  std::string failure;
};

Program& RunningProgram() {
  static Program p = [] {
    Program run;
    run.program = NewProgramFolder();
    const StartedOnThreePages started = StartOnThreePages(*run.program, "EnableScript=1\n");
    run.main = started.main;
    run.failure = started.failure;
    if (run.failure.empty()) run.desktop.emplace(run.program->desktop_folder());
    return run;
  }();
  return p;
}

void BM_NodeScriptGetCountOfTheProgram(benchmark::State& state) {
  Bench& b = Running();
  Program& p = RunningProgram();
  if (!p.failure.empty()) {
    state.SkipWithError(p.failure.c_str());
    return;
  }
  MeasureCalls(state, b, "Tarnwick.API", p.main, "no Tarnwick.API object answered; the script said: ");
}
BENCHMARK(BM_NodeScriptGetCountOfTheProgram)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
