#pragma once
// The control channel's OLE drag request, answered by the shell (contract
// in user/internal/control_requests.h; registered in registrations.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "user/internal/control_requests.h"

namespace tw::shell {

tw::user::control::Outcome control_ole_drag(HWND hwnd, const std::vector<std::uint64_t>& args,
                                            const std::string& payload);

}  // namespace tw::shell
