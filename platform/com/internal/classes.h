#pragma once
// The layer's in-process COM classes. The com area knows none of them
// itself: each area that implements a class registers it here when the
// process starts (from a static object of that area's registrations.cpp),
// and CoCreateInstance finds it by its CLSID.
#include <span>

#include <objbase.h>

namespace tw::com {

using CreateFn = HRESULT (*)(REFIID riid, void** ppv);

struct InprocClass {
  const CLSID* clsid;
  CreateFn create;
};

// Adds a class for the life of the process; clsid names a constant that
// outlives it. Called before main, so it takes no lock.
void register_inproc_class(const CLSID* clsid, CreateFn create);
std::span<const InprocClass> inproc_classes();

// Test driver: classes a test adds for the duration of the test.
void register_extra_class(REFCLSID clsid, CreateFn create);
void unregister_extra_class(REFCLSID clsid);

// An object of a local server that another process, or this one, has
// registered (remote.cpp); REGDB_E_CLASSNOTREG when none runs.
HRESULT create_remote(REFCLSID clsid, REFIID riid, void** ppv);

// True when the calling thread has initialised COM.
bool thread_initialised();

}  // namespace tw::com
