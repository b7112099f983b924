#pragma once
// The in-process Internet zone manager class (see urlmon.h).
#include <urlmon.h>

namespace tw::inet {

HRESULT create_zone_manager(REFIID riid, void** ppv);

}  // namespace tw::inet

namespace tw::inet {

// A zone's policy for a URL action as GetZoneActionPolicy gives it for the
// default scope; `fallback` when the zone has none.
DWORD zone_action_policy(DWORD zone, DWORD action, DWORD fallback);

}  // namespace tw::inet
