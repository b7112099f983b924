#pragma once
// Test driver of the DDE library: the service names registered on the
// desktop, by every process on it.
#include <string>
#include <vector>

#include <wintypes.h>

#include "platform/testing/test_mode.h"

namespace tw::testing {

struct DdeService {
  DWORD pid = 0;       // the process that registered it
  DWORD instance = 0;  // its DDE instance id in that process
  std::string name;    // as its string handle spells it
};

// The live registrations of the desktop, in registration order; those of
// processes that ended are gone.
std::vector<DdeService> RegisteredDdeServices();
// The names alone, joined by ' ': "Exemplar Other"; "" when none.
std::string DescribeDdeServices();

}  // namespace tw::testing
