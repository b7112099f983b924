#pragma once
// The control channel's chooser requests, answered by the shell (contract in
// user/internal/control_requests.h; registered in registrations.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "user/internal/control_requests.h"

namespace tw::shell {

tw::user::control::Outcome control_chooser();
tw::user::control::Outcome control_answer_chooser(const std::vector<std::uint64_t>& args, const std::string& payload);
// The notification area's icons, and a click on one (control_tray.cpp).
tw::user::control::Outcome control_tray(HWND hwnd, const std::vector<std::uint64_t>& args);

}  // namespace tw::shell
