#pragma once
// Checks shared by the variant and safe-array code.
#include <oaidl.h>

namespace tw::com {

// A type a variant may hold without VT_BYREF or VT_ARRAY.
bool valid_base_type(VARTYPE base);
// A type a variant may hold, modifiers included.
bool valid_variant_type(VARTYPE vt);
// *out = an owned copy of what the VT_BYREF variant src points at.
HRESULT deref_copy(VARIANT* out, const VARIANT* src);

}  // namespace tw::com
