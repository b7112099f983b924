// The control channel's launches request: what this process asked to start
// (contract in user/internal/control_protocol.h).
#include <string>

#include "shell/internal/launch.h"
#include "shell/src/control_launches.h"
#include "user/internal/control_channel.h"

namespace tw::shell {

using namespace tw::user::control;

Outcome control_launches() {
  const std::vector<tw::detail::LaunchRecord> all = tw::detail::launch_history();
  std::string out = "launches " + std::to_string(all.size());
  for (const tw::detail::LaunchRecord& r : all) {
    const std::string& file = r.api == "ShellExecute" ? r.file : r.application;
    out += "\n" + r.api + " " + tw::detail::quote_text(file) + " " + tw::detail::quote_text(r.command_line) +
           " show " + std::to_string(r.show);
  }
  return {Status::kOk, out};
}

}  // namespace tw::shell
