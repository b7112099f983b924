#pragma once
// The style and id names dialog scripts use, known to the compiler without
// any header (the platform's values).
#include <cstddef>

#include "vkeys.h"

namespace rc {

extern const PredefinedName kDialogNames[];
extern const std::size_t kDialogNameCount;

}  // namespace rc
