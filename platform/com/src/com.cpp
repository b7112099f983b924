/*
 * Counts COM initialisation per thread, creates objects by CLSID, and manages task memory and
 * storage media. CoCreateInstance refuses a thread whose count is zero. Test classes and
 * registered classes share one lookup, and a local server is the fallback.
 */
#include <cstdlib>
#include <memory>
#include <vector>

#include <objbase.h>
#include <winmem.h>

#include "com/internal/classes.h"

namespace tw::com {
namespace {

thread_local int t_init_count = 0;

std::vector<InprocClass>& extra() {
  static std::vector<InprocClass> v;
  return v;
}

// Each CLSID is allocated separately, so pointers held in extra() survive this vector's growth.
std::vector<std::unique_ptr<CLSID>>& extra_ids() {
  static std::vector<std::unique_ptr<CLSID>> v;
  return v;
}

// Extra classes are searched first, so a test can replace a registered class of the same CLSID.
CreateFn find_class(REFCLSID clsid) {
  for (const auto& c : extra())
    if (IsEqualCLSID(*c.clsid, clsid)) return c.create;
  for (const auto& c : inproc_classes())
    if (IsEqualCLSID(*c.clsid, clsid)) return c.create;
  return nullptr;
}

}  // namespace

void register_extra_class(REFCLSID clsid, CreateFn create) {
  extra_ids().push_back(std::make_unique<CLSID>(clsid));
  extra().push_back({extra_ids().back().get(), create});
}

void unregister_extra_class(REFCLSID clsid) {
  auto& v = extra();
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (IsEqualCLSID(*it->clsid, clsid)) {
      v.erase(it);
      return;
    }
  }
}

bool thread_initialised() { return t_init_count > 0; }

}  // namespace tw::com

HRESULT CoInitialize(LPVOID) { return CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(LPVOID, DWORD) {
  // A nested call returns S_FALSE, yet still counts and needs its own CoUninitialize.
  return tw::com::t_init_count++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (tw::com::t_init_count > 0) --tw::com::t_init_count;
}

HRESULT OleInitialize(LPVOID r) { return CoInitialize(r); }
void OleUninitialize() { CoUninitialize(); }

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!tw::com::thread_initialised()) return CO_E_NOTINITIALIZED;
  // With both context flags set, an in-process class wins and create_remote runs only when none is
  // found.
  auto create = (context & CLSCTX_INPROC_SERVER) ? tw::com::find_class(clsid) : nullptr;
  if (create) {
    if (outer) return CLASS_E_NOAGGREGATION;
    return create(riid, ppv);
  }
  if (!(context & CLSCTX_LOCAL_SERVER)) return REGDB_E_CLASSNOTREG;
  if (outer) return CLASS_E_NOAGGREGATION;
  return tw::com::create_remote(clsid, riid, ppv);
}

HRESULT CoGetClassObject(REFCLSID, DWORD, LPVOID, REFIID, LPVOID* ppv) {
  if (ppv) *ppv = nullptr;
  return REGDB_E_CLASSNOTREG;
}

// A request for zero bytes becomes one, since malloc(0) may return null.
LPVOID CoTaskMemAlloc(SIZE_T bytes) { return std::malloc(bytes ? bytes : 1); }
LPVOID CoTaskMemRealloc(LPVOID p, SIZE_T bytes) { return std::realloc(p, bytes ? bytes : 1); }
void CoTaskMemFree(LPVOID p) { std::free(p); }

void ReleaseStgMedium(STGMEDIUM* medium) {
  if (!medium) return;
  // The object in pUnkForRelease answers for the data, so the handle must not be freed here as
  // well.
  if (medium->pUnkForRelease) {
    medium->pUnkForRelease->Release();
  } else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal) {
    GlobalFree(medium->hGlobal);
  } else if (medium->tymed == TYMED_FILE && medium->lpszFileName) {
    CoTaskMemFree(medium->lpszFileName);
  } else if (medium->tymed == TYMED_ISTREAM && medium->pstm) {
    reinterpret_cast<IUnknown*>(medium->pstm)->Release();
  }
  // With both fields reset, a second call on the same medium does nothing.
  medium->tymed = TYMED_NULL;
  medium->pUnkForRelease = nullptr;
}
