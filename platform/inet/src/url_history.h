#pragma once
// The in-process URL history class (see urlhist.h).
#include <urlhist.h>

namespace tw::inet {

HRESULT create_url_history(REFIID riid, void** ppv);

}  // namespace tw::inet
