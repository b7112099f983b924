#pragma once
// The virtual-key names that accelerator tables may use without including
// anything (VK_F1, VK_ESCAPE, ...), with the platform's values.
#include <cstddef>

namespace rc {

struct PredefinedName {
  const char* name;
  const char* value;
};

extern const PredefinedName kVirtualKeys[];
extern const std::size_t kVirtualKeyCount;

}  // namespace rc
