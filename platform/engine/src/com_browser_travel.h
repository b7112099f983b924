#pragma once
// The travel log as ITravelLogStg: a snapshot of the browser's back and
// forward entries taken when enumerated (an enumeration is not changed by
// later navigations). The owner is held for the storage's lifetime.
#include <tlogstg.h>

#include <engine/travel_log.h>

namespace tw::engine::com {

HRESULT CreateTravelLogStg(const TravelLog& log, IUnknown* owner, REFIID riid, void** ppv);

}  // namespace tw::engine::com
