#pragma once
// The layer's in-process COM classes. Each area that implements a class adds
// one row to the table in classes.cpp.
#include <span>

#include <objbase.h>

namespace tw::com {

using CreateFn = HRESULT (*)(REFIID riid, void** ppv);

struct InprocClass {
  const CLSID* clsid;
  CreateFn create;
};

std::span<const InprocClass> inproc_classes();

// Test driver: classes a test adds for the duration of the test.
void register_extra_class(REFCLSID clsid, CreateFn create);
void unregister_extra_class(REFCLSID clsid);

// True when the calling thread has initialised COM.
bool thread_initialised();

}  // namespace tw::com
