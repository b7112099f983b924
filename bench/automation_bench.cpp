// The automation object of the running program as another process's client
// sees it: GetCount by a C++ client (a cached DISPID, and names then Invoke
// as a script without cached ids does) beside a bare cross-process
// SendMessage round trip to the main window measured in the same run
// (target: GetCount at most twice the floor).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <windows.h>

#include <com/dispatch.h>

#include "platform/testing/user.h"
#include "cross_process.h"
#include "whole_program.h"

namespace {

// The program, started once for every benchmark of the run with scripting
// on and three tabs, and the object this process holds.
struct Running {
  std::unique_ptr<tw::testing::ProgramUnderTest> program;
  std::optional<tw::testing::ScopedDesktopFolder> desktop;
  pid_t pid = -1;
  HWND main = nullptr;
  IDispatch* api = nullptr;
  DISPID get_count = DISPID_UNKNOWN;
  std::string failure;
};

Running& Program() {
  static Running r = [] {
    Running run;
    run.program = NewProgramFolder();
    const StartedOnThreePages started = StartOnThreePages(*run.program, "EnableScript=1\n");
    run.pid = started.pid;
    run.main = started.main;
    run.failure = started.failure;
    if (!run.failure.empty()) return run;
    run.desktop.emplace(run.program->desktop_folder());
    CoInitialize(nullptr);
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(u"Tarnwick.API", &clsid);
    if (SUCCEEDED(hr))
      hr = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&run.api));
    std::u16string name = u"GetCount";
    LPOLESTR names[] = {name.data()};
    if (SUCCEEDED(hr)) hr = run.api->GetIDsOfNames(IID_NULL, names, 1, 0, &run.get_count);
    if (FAILED(hr)) run.failure = "no object: " + std::to_string(static_cast<unsigned>(hr));
    return run;
  }();
  return r;
}

bool GetCount(IDispatch* api, DISPID id) {
  DISPPARAMS none{};
  VARIANT r;
  VariantInit(&r);
  const HRESULT hr = api->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &r, nullptr, nullptr);
  return hr == S_OK && r.vt == VT_I4 && r.lVal == 3;
}

template <class Body>
void Measure(benchmark::State& state, Body body) {
  Running& run = Program();
  if (!run.failure.empty()) {
    state.SkipWithError(run.failure.c_str());
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!body(run)) {
      state.SkipWithError("the call failed");
      return;
    }
  }
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  const double each = took.count() / static_cast<double>(state.iterations());
  const double floor = SendFloorMicroseconds(run.main, 2000);
  state.counters["floor_send_us"] = floor;
  state.counters["us_each"] = each;
  state.counters["times_floor"] = each / floor;
}

void BM_BareSendMessageToTheMainWindow(benchmark::State& state) {
  Measure(state, [](Running& run) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(run.main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
  });
}
BENCHMARK(BM_BareSendMessageToTheMainWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GetCount(benchmark::State& state) {
  Measure(state, [](Running& run) { return GetCount(run.api, run.get_count); });
}
BENCHMARK(BM_GetCount)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_NamesThenGetCount(benchmark::State& state) {
  Measure(state, [](Running& run) {
    std::u16string name = u"GetCount";
    LPOLESTR names[] = {name.data()};
    DISPID id = 0;
    return run.api->GetIDsOfNames(IID_NULL, names, 1, 0, &id) == S_OK && GetCount(run.api, id);
  });
}
BENCHMARK(BM_NamesThenGetCount)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
