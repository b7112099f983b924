#pragma once
// Test driver for named kernel objects (mutexes, shared memory).
//
// Tests point the process at a desktop of their own with ScopedDesktopFolder
// (platform/testing/user.h); every object they name lives there.
#include <string>

namespace tw::testing {

// The named objects of the current desktop, sorted, one line each:
//   mutex Exemplar-Mutex
//   section Exemplar-Shared-Data 2056
// An object whose processes all ended without closing it ends in
// " (left over)" until its name is next created or opened. Empty when none.
std::string KernelObjects();

// For its lifetime GetProcAddress does not find that export of the layer's
// module, as on a system whose module lacks it.
class ScopedMissingExport {
 public:
  ScopedMissingExport(std::string module, std::string name);
  ~ScopedMissingExport();
  ScopedMissingExport(const ScopedMissingExport&) = delete;
  ScopedMissingExport& operator=(const ScopedMissingExport&) = delete;

 private:
  std::string m_module, m_name;
};

}  // namespace tw::testing
