#include "platform/testing/kernel.h"

#include "kernel/internal/driver.h"

namespace tw::testing {

struct KernelDriverKey {
  static tw::kernel::DriverKey make() { return {}; }
};

std::string KernelObjects() { return tw::kernel::describe_objects(KernelDriverKey::make()); }

}  // namespace tw::testing
