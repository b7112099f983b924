#pragma once
// Test driver of control containment: an in-process COM class that exists
// for the lifetime of the object, so that a test can host a control of its
// own through CWnd::CreateControl.
#include <objbase.h>

namespace tw::testing {

using CreateComObject = HRESULT (*)(REFIID riid, void** ppv);

class ScopedInprocClass {
 public:
  ScopedInprocClass(REFCLSID clsid, CreateComObject create);
  ~ScopedInprocClass();
  ScopedInprocClass(const ScopedInprocClass&) = delete;
  ScopedInprocClass& operator=(const ScopedInprocClass&) = delete;

 private:
  CLSID m_clsid;
};

}  // namespace tw::testing
