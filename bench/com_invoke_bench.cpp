// A call of a local server's member from another process, as an automation
// client makes it: Invoke of a member answering a number (a cached DISPID),
// and GetIDsOfNames with Invoke as a script without cached ids does, each
// beside a bare cross-process SendMessage round trip to a window of the
// same serving process, measured in the same run (target: the Invoke at most
// twice the floor).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include <windows.h>

#include <com/dispatch.h>
#include <com/object.h>

#include "platform/testing/base.h"
#include "platform/testing/child.h"
#include "platform/testing/user.h"
#include "cross_process.h"

namespace {

// {5C7E9A21-3D4B-4C8F-9E16-0A2B4D6F8E10}
constexpr CLSID kClsid = {0x5C7E9A21, 0x3D4B, 0x4C8F, {0x9E, 0x16, 0x0A, 0x2B, 0x4D, 0x6F, 0x8E, 0x10}};

int Serve(tw::testing::ChildProcess& me) { return ServeCounted(me, "ComBenchServer", kClsid); }

struct Server {
  ~Server() {
    if (object) object->Release();
  }
  tw::testing::TempFolder folder;
  tw::testing::ScopedDesktopFolder desktop{folder.linux_of("desktop")};
  std::unique_ptr<tw::testing::ChildProcess> child;
  HWND window = nullptr;
  IDispatch* object = nullptr;
  std::string failure;
};

Server& Running() {
  // Ends with the run: the object first, then the serving child.
  static std::unique_ptr<Server> s = [] {
    auto server = std::make_unique<Server>();
    CoInitialize(nullptr);
    server->child = std::make_unique<tw::testing::ChildProcess>(Serve);
    if (server->child->Hear() != "ready") server->failure = "the server did not start";
    server->window = FindWindowA("ComBenchServer", nullptr);
    if (FAILED(CoCreateInstance(kClsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&server->object))))
      server->failure = "no object";
    return server;
  }();
  return *s;
}

bool GetCount(IDispatch* object, DISPID id) {
  DISPPARAMS none{};
  VARIANT r;
  VariantInit(&r);
  const HRESULT hr = object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &r, nullptr, nullptr);
  return hr == S_OK && r.vt == VT_I4 && r.lVal == 3;
}

template <class Body>
void Measure(benchmark::State& state, Body body) {
  Server& s = Running();
  if (!s.failure.empty()) {
    state.SkipWithError(s.failure.c_str());
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!body(s)) {
      state.SkipWithError("the call failed");
      return;
    }
  }
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  const double each = took.count() / static_cast<double>(state.iterations());
  const double floor = SendFloorMicroseconds(s.window, 2000);
  state.counters["floor_send_us"] = floor;
  state.counters["us_each"] = each;
  state.counters["times_floor"] = each / floor;
}

void BM_BareSendMessage(benchmark::State& state) {
  Measure(state, [](Server& s) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(s.window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
  });
}
BENCHMARK(BM_BareSendMessage)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_InvokeGetCount(benchmark::State& state) {
  Measure(state, [](Server& s) { return GetCount(s.object, 20); });
}
BENCHMARK(BM_InvokeGetCount)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_NamesThenInvokeGetCount(benchmark::State& state) {
  Measure(state, [](Server& s) {
    std::u16string name = u"GetCount";
    LPOLESTR names[] = {name.data()};
    DISPID id = 0;
    return s.object->GetIDsOfNames(IID_NULL, names, 1, 0, &id) == S_OK && GetCount(s.object, id);
  });
}
BENCHMARK(BM_NamesThenInvokeGetCount)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
