#pragma once
// The in-process Internet zone manager class (see urlmon.h).
#include <urlmon.h>

namespace tw::inet {

HRESULT create_zone_manager(REFIID riid, void** ppv);

}  // namespace tw::inet
