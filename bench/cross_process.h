#pragma once
// What the benchmarks of calls from another process share: the floor they
// are measured beside (a bare cross-process SendMessage round trip), and a
// serving process with one small automation object.
#include <chrono>
#include <span>
#include <vector>

#include <unistd.h>

#include <windows.h>

#include <com/dispatch.h>
#include <com/object.h>

#include "platform/testing/child.h"

// Microseconds per bare round trip of a message to a window of another
// process: the floor that calls from another process are measured beside.
inline double SendFloorMicroseconds(HWND window, int rounds) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
  }
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  return took.count() / rounds;
}

// The object a serving child makes: GetCount (DISPID 20) answers 3.
class Counted : public tw::com::Dispatch<Counted> {
 public:
  static std::span<const tw::com::DispMember<Counted>> Members() {
    static const std::vector<tw::com::DispMember<Counted>> members = {
        {"GetCount", 20, tw::com::DispKind::Method, {}, [](Counted&, tw::com::DispCall& c) { return c.ReturnLong(3); }},
    };
    return members;
  }
};

class Factory : public tw::com::Object<IClassFactory> {
 public:
  STDMETHODIMP CreateInstance(IUnknown*, REFIID riid, void** ppv) override {
    return tw::com::CreateInstance<Counted>(riid, ppv);
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }

 protected:
  void* Find(REFIID riid) override {
    return IsEqualIID(riid, IID_IClassFactory) ? static_cast<IClassFactory*>(this) : nullptr;
  }
};

// The body of a serving child: a window of the class named, and the class
// object of clsid making Counted objects registered for any number of
// clients; tells "ready", then serves until its window's thread quits.
inline int ServeCounted(tw::testing::ChildProcess& me, const char* window_class, const CLSID& clsid) {
  alarm(0);  // the benchmark decides how long it runs
  CoInitialize(nullptr);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = window_class;
  RegisterClassA(&wc);
  CreateWindowExA(0, window_class, "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  IClassFactory* f = nullptr;
  tw::com::CreateInstance<Factory>(IID_IClassFactory, reinterpret_cast<void**>(&f));
  DWORD cookie = 0;
  if (FAILED(CoRegisterClassObject(clsid, f, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie))) return 1;
  me.Tell("ready");
  MSG m;
  while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  return 0;
}
