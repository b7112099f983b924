#include "platform/testing/shell.h"

#include "shell/internal/launch.h"
#include "shell/internal/special_folders.h"

namespace tw::testing {

using tw::detail::LaunchDecision;
using tw::detail::LaunchObserver;
using tw::detail::LaunchRecord;

Launches::Launches() {
  m_previous = new LaunchObserver(tw::detail::set_launch_observer([this](const LaunchRecord& r) {
    m_all.push_back(Launch{r.api, r.application, r.command_line, r.argv, r.show, r.folder, r.verb, r.file});
    LaunchDecision d;
    // One queued error is used up per launch, oldest first, and it takes precedence over m_real.
    if (!m_failures.empty()) {
      d.fail_with = m_failures.front();
      m_failures.erase(m_failures.begin());
    } else {
      d.start_for_real = m_real;
    }
    return d;
  }));
}

Launches::~Launches() {
  auto* previous = static_cast<LaunchObserver*>(m_previous);
  tw::detail::set_launch_observer(std::move(*previous));
  delete previous;
}

void Launches::FailNext(DWORD error) { m_failures.push_back(error); }

bool Launches::EndProcess(DWORD process_id, DWORD exit_code) {
  return tw::detail::end_pretended_process(process_id, exit_code);
}

bool Launches::WaitForRealProcess(DWORD process_id, int timeout_ms) {
  return tw::detail::wait_real_process(process_id, timeout_ms);
}

DWORD Launches::LastRealProcess() { return tw::detail::last_real_process(); }

std::optional<DWORD> Launches::ExitCodeOf(DWORD process_id) { return tw::detail::real_process_exit_code(process_id); }

ScopedScriptHost::ScopedScriptHost(const std::string& linux_path) { tw::detail::set_script_host_program(linux_path); }

ScopedScriptHost::~ScopedScriptHost() { tw::detail::set_script_host_program(""); }

std::vector<std::string> SplitCommandLine(std::string_view line) { return tw::detail::split_command_line(line); }

ShellDesktop::ShellDesktop(const std::string& linux_folder)
    : m_previous(tw::detail::desktop_folder_override()) {
  tw::detail::desktop_folder_override() = linux_folder;
}

ShellDesktop::~ShellDesktop() { tw::detail::desktop_folder_override() = m_previous; }

}  // namespace tw::testing
