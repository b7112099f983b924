#pragma once
// The control channel's launches request (registered into user/ at start).
#include "user/internal/control_requests.h"

namespace tw::shell {

tw::user::control::Outcome control_launches();

}  // namespace tw::shell
