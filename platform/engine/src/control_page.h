#pragma once
// The control channel's page request, answered by the engine (contract in
// user/internal/control_requests.h; registered in registrations.cpp).
#include <string>

#include "user/internal/control_requests.h"

namespace tw::engine {

tw::user::control::Outcome control_page(HWND hwnd, const std::string& payload);

}  // namespace tw::engine
