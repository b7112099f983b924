#include "com/src/classes.h"

namespace tw::com {

// Rows: {&CLSID_x, &create_x}, declared in the area's own src header.
static const InprocClass kClasses[] = {
    {nullptr, nullptr},
};

std::span<const InprocClass> inproc_classes() { return std::span(kClasses).subspan(1); }

}  // namespace tw::com
