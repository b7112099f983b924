// The DDE server of the running program as another process's client sees
// it: WWW_ListWindows on an open conversation beside its floor, a bare
// cross-process SendMessage round trip to the main window measured in the
// same run (target: at most twice the floor), and a whole connect, request
// and disconnect.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <windows.h>

#include "cross_process.h"
#include "whole_program.h"

namespace {

// DDEML requires a callback even from a pure client. The requests here are synchronous and return
// their data from the call itself, so there is nothing to handle and null answers every
// transaction.
HDDEDATA CALLBACK NoServer(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

// The program, started once for every benchmark of the run, with three tabs.
struct Running {
  std::unique_ptr<tw::testing::ProgramUnderTest> program;
  pid_t pid = -1;
  HWND main = nullptr;
  std::string failure;
};

// The function's static runs the start once, at the first call. A failed start is kept too, so
// each benchmark finds the same failure text and skips instead of starting the program again.
Running& Program() {
  static Running r = [] {
    Running run;
    run.program = NewProgramFolder();
    const StartedOnThreePages started = StartOnThreePages(*run.program, "");
    run.pid = started.pid;
    run.main = started.main;
    run.failure = started.failure;
    return run;
  }();
  return r;
}

class Client {
 public:
  Client() { DdeInitializeA(&m_inst, NoServer, APPCMD_CLIENTONLY, 0); }
  ~Client() { DdeUninitialize(m_inst); }
  // DdeConnect no longer needs the two string handles once it returns, so they are freed whether
  // or not it succeeded. The caller owns the conversation, which is null on failure.
  HCONV Connect(const char* topic) {
    HSZ s = DdeCreateStringHandleA(m_inst, "Tarnwick", CP_WINANSI), t = DdeCreateStringHandleA(m_inst, topic, CP_WINANSI);
    HCONV c = DdeConnect(m_inst, s, t, nullptr);
    DdeFreeStringHandle(m_inst, s);
    DdeFreeStringHandle(m_inst, t);
    return c;
  }
  // Made at the first request and kept for the client's life, so later requests in a timed loop
  // don't pay for creating the handle.
  HSZ Item() {
    if (!m_item) m_item = DdeCreateStringHandleA(m_inst, "WWW_ListWindows", CP_WINANSI);
    return m_item;
  }
  // One request; false when no data came.
  bool List(HCONV conv) {
    // A request sends no data, hence the null and 0. The call blocks until the answer comes or
    // 5000 ms pass.
    HDDEDATA h = DdeClientTransaction(nullptr, 0, conv, Item(), CF_TEXT, XTYP_REQUEST, 5000, nullptr);
    if (!h) return false;
    // With a null buffer DdeGetData copies nothing and returns only the size of the data.
    benchmark::DoNotOptimize(DdeGetData(h, nullptr, 0, 0));
    DdeFreeDataHandle(h);
    return true;
  }

 private:
  DWORD m_inst = 0;
  HSZ m_item = nullptr;
};

// The floor is taken after the caller's timed loop, so its 2000 round trips don't enter the
// measured time. With 90 us each over a floor of 60, times_floor is 1.5.
void ReportBesideFloor(benchmark::State& state, double microseconds_each) {
  const double floor = SendFloorMicroseconds(Program().main, 2000);
  state.counters["floor_send_us"] = floor;
  state.counters["us_each"] = microseconds_each;
  state.counters["times_floor"] = microseconds_each / floor;
}

void BM_BareSendMessageToTheMainWindow(benchmark::State& state) {
  Running& run = Program();
  if (!run.failure.empty()) {
    state.SkipWithError(run.failure.c_str());
    return;
  }
  for (auto _ : state) {
    DWORD_PTR result = 0;
    benchmark::DoNotOptimize(SendMessageTimeoutA(run.main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result));
  }
}
// Real time is needed because the work is done in the other process, and this thread's CPU time
// would miss the wait.
BENCHMARK(BM_BareSendMessageToTheMainWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ListWindowsOnAnOpenConversation(benchmark::State& state) {
  Running& run = Program();
  if (!run.failure.empty()) {
    state.SkipWithError(run.failure.c_str());
    return;
  }
  Client client;
  HCONV conv = client.Connect("WWW_ListWindows");
  if (!conv) {
    state.SkipWithError("no conversation");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!client.List(conv)) {
      state.SkipWithError("no data");
      break;
    }
  }
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  // Comes after the clock is read, so closing the conversation is not part of the figure.
  DdeDisconnect(conv);
  ReportBesideFloor(state, took.count() / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ListWindowsOnAnOpenConversation)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ConnectRequestDisconnect(benchmark::State& state) {
  Running& run = Program();
  if (!run.failure.empty()) {
    state.SkipWithError(run.failure.c_str());
    return;
  }
  // Made outside the loop: DDEML's initialization is not measured, only the connect, request and
  // disconnect.
  Client client;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    HCONV conv = client.Connect("WWW_ListWindows");
    if (!conv || !client.List(conv)) {
      state.SkipWithError("no conversation or no data");
      break;
    }
    DdeDisconnect(conv);
  }
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  ReportBesideFloor(state, took.count() / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ConnectRequestDisconnect)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
