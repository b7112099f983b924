#pragma once
// Test driver of COM's local servers.
#include <cstdint>
#include <string>
#include <string_view>

#include <objbase.h>

namespace tw::testing {

// The ProgIDs of the desktop's running servers, in registration order,
// separated by blanks ("-" for a class without one).
std::string DescribeComServers();

// Sends bytes as a call of the given kind (1 create, 2 names, 3 invoke,
// 4 release) to the running server of clsid, as a damaged client would;
// the answer's bytes, or "(failed)" when the call failed.
std::string CallComServerRaw(REFCLSID clsid, std::uint32_t kind, std::string_view bytes);

}  // namespace tw::testing
