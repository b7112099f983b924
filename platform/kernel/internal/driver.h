#pragma once
// Entry points of the kernel objects that only the test driver calls.
#include <string>

namespace tw::testing {
struct KernelDriverKey;
}

namespace tw::kernel {

class DriverKey {
  friend struct tw::testing::KernelDriverKey;
  DriverKey() = default;
};

// The objects of the current desktop, sorted by name, one line each:
// "mutex <name>" or "section <name> <size>", with " (left over)" for a file
// that no process holds any more.
std::string describe_objects(DriverKey);

}  // namespace tw::kernel
