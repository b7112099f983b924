// A script chosen from the Script menu of the running program, as a user
// chooses it: the menu opened from the menu bar, then the script's mnemonic
// key, through the control channel. Timed from the key to the script's
// first call arriving at the program (its OutputAddString line showing in
// the output bar, waited for in the program), beside the host's bare
// start-up measured in the same run: an empty script run by WinExec from
// this process to its exit. No target; reported only.
#include <benchmark/benchmark.h>

#include <dirent.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <windows.h>

#include "platform/testing/base.h"
#include "platform/testing/shell.h"
#include "platform/testing/user.h"
#include "whole_program.h"

namespace {

constexpr int kHostRuns = 5;

std::string HandleText(HWND hwnd) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%08llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(hwnd)));
  return buf;
}

// True while a child of the process runs (a host it started).
bool HasChild(pid_t parent) {
  DIR* proc = opendir("/proc");
  if (!proc) return false;
  bool found = false;
  while (dirent* e = readdir(proc)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long ppid = 0;
    if (std::sscanf(text.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && ppid == parent && state != 'Z') {
      found = true;
      break;
    }
  }
  closedir(proc);
  return found;
}

// The program with scripting on and one script, the layer's host beside
// it; the benchmark's process on its desktop.
struct Running {
  std::unique_ptr<tw::testing::ProgramUnderTest> program;
  std::optional<tw::testing::ScopedDesktopFolder> desktop;
  std::optional<tw::testing::ScopedScriptHost> host;
  tw::testing::TempFolder folder;
  tw::testing::Launches launches;
  pid_t pid = -1;
  HWND main = nullptr;
  HWND list = nullptr;  // the output bar's list, once a run has shown it
  int lines = 0;        // lines the script's runs added
  std::string failure;

  tw::testing::ControlClient Control() const { return program->Control(pid); }

  // Opens the Script menu from the menu bar; false when it did not open.
  bool OpenScriptMenu() const {
    return Control().Keys("Alt+R") && Control().Wait({"window class \"#32768\" visible"}, 10000);
  }

  // Until the output bar's list shows the lines of every run so far.
  bool WaitForLines() {
    if (list) return static_cast<bool>(Control().Wait({"line " + HandleText(list) + " count " + std::to_string(lines)}, 30000));
    auto isList = [](const tw::testing::WindowLine& w) { return w.cls == "ListBox"; };
    return Control().WaitForView(
        isList,
        [&](const tw::testing::ProgramView& v) {
          HWND bar = nullptr;
          for (const tw::testing::WindowLine& w : v.tree)
            if (w.id == 32804 && w.cls != "ListBox") bar = w.hwnd;
          for (const tw::testing::WindowLine& w : v.tree)
            if (bar && w.parent == bar && w.cls == "ListBox") {
              const std::string* d = v.Description(w.hwnd);
              if (d && d->find("\ncount " + std::to_string(lines) + "\n") != std::string::npos) {
                list = w.hwnd;
                return true;
              }
            }
          return false;
        },
        30000);
  }

  // Once the hosts the program started have ended, and it is idle.
  bool Settle() const {
    return PollUntil([&] { return !HasChild(pid); }, 30, std::chrono::microseconds(500)) &&
           Control().Wait({"idle"}, 10000);
  }
};

Running& Program() {
  static std::unique_ptr<Running> r = [] {
    auto made = std::make_unique<Running>();
    Running& run = *made;
    run.program = NewProgramFolder();
    tw::testing::ProgramUnderTest& program = *run.program;
    program.Write("Tarnwick.ini", "[Generic]\nInitialize=0\nQueryDefaultBrowser=0\nAlertQuit=0\nEnableScript=1\n");
    program.Write("scripts/first.js", "new ActiveXObject(\"Tarnwick.API\").OutputAddString(\"called\");\n");
    const std::filesystem::path host = TW_WSCRIPT_PATH;
    program.Place(host.string(), "twwscript");
    program.Place((host.parent_path() / "twwscript-runtime").string(), "twwscript-runtime");
    run.folder.write("empty.js", "WScript.Quit(0);\n");
    run.pid = program.Start();
    run.main = program.WaitForWindow("", "Tarnwick-Mutex");
    if (!run.main || !program.WaitForChannel(run.pid)) {
      run.failure = program.Report();
      return made;
    }
    run.desktop.emplace(program.desktop_folder());
    run.host.emplace(TW_WSCRIPT_PATH);
    run.launches.StartForReal();
    // One run to make the output bar's list and find it.
    ++run.lines;
    if (!run.OpenScriptMenu() || !run.Control().Keys("0") || !run.WaitForLines() || !run.Settle())
      run.failure = "the script's line did not show\n" + program.Report();
    return made;
  }();
  return *r;
}

// WinExec of the empty script to its exit, in milliseconds; -1 when it did
// not run.
double HostStartUpMilliseconds(Running& run) {
  const std::string line = "wscript.exe \"" + run.folder.win("empty.js") + "\"";
  const DWORD before = tw::testing::Launches::LastRealProcess();
  const auto start = std::chrono::steady_clock::now();
  const UINT started = WinExec(line.c_str(), SW_SHOWNORMAL);
  const DWORD pid = tw::testing::Launches::LastRealProcess();
  if (started != 33 || pid == before || !tw::testing::Launches::WaitForRealProcess(pid, 120000)) return -1;
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return tw::testing::Launches::ExitCodeOf(pid) == 0 ? took.count() : -1;
}

void BM_ScriptMenuKeyToFirstCall(benchmark::State& state) {
  Running& run = Program();
  if (!run.failure.empty()) {
    state.SkipWithError(run.failure.c_str());
    return;
  }
  double total = 0;
  for (auto _ : state) {
    if (!run.OpenScriptMenu()) {
      state.SkipWithError("the Script menu did not open");
      return;
    }
    ++run.lines;
    const auto start = std::chrono::steady_clock::now();
    if (!run.Control().Keys("0") || !run.WaitForLines()) {
      state.SkipWithError("the script's line did not show");
      return;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    total += took.count() * 1000;
    if (!run.Settle()) {
      state.SkipWithError("the host did not end");
      return;
    }
  }
  double host = 0;
  for (int i = 0; i < kHostRuns; ++i) {
    const double once = HostStartUpMilliseconds(run);
    if (once < 0) {
      state.SkipWithError("the empty script did not run");
      return;
    }
    host += once / kHostRuns;
  }
  const double each = total / static_cast<double>(state.iterations());
  state.counters["ms_each"] = each;
  state.counters["host_startup_ms"] = host;
  state.counters["times_host_startup"] = each / host;
}
BENCHMARK(BM_ScriptMenuKeyToFirstCall)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
