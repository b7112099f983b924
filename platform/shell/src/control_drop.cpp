// The control channel's drop request: files dropped on a window of this
// process as the shell would drop them (contract in user/internal/control_requests.h).
#include <cstdio>
#include <string>
#include <vector>

#include <fileapi.h>
#include <shellapi.h>
#include <winbase.h>
#include <winmem.h>
#include <wintypes.h>
#include <winuser.h>

#include "shell/internal/dropfiles.h"
#include "shell/src/control_drop.h"

namespace tw::shell {
namespace {

using namespace tw::user::control;

// The paths of the payload, one per line; empty lines are skipped.
std::vector<std::string> paths_of(const std::string& payload) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at <= payload.size()) {
    std::size_t end = payload.find('\n', at);
    if (end == std::string::npos) end = payload.size();
    std::string line = payload.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(std::move(line));
    at = end + 1;
  }
  return out;
}

}  // namespace

Outcome control_drop(HWND hwnd, const std::vector<std::uint64_t>& a, const std::string& payload) {
  if (!is_our_window(hwnd)) return {Status::kNoSuchWindow, "no such window"};
  if (!a.empty() && a.size() != 2) return {Status::kBadRequest, "drop takes x y or no point"};
  const std::vector<std::string> paths = paths_of(payload);
  if (paths.empty()) return {Status::kBadRequest, "drop takes one path or more"};
  const POINT pt = request_point(hwnd, a);
  const tw::detail::Dropped d = tw::detail::drop_files(hwnd, pt, paths);
  if (!d.target) return {Status::kUnsupported, d.why};
  char reply[32];
  std::snprintf(reply, sizeof reply, "dropped 0x%08X", static_cast<unsigned>(HandleToValue(d.target)));
  return {Status::kOk, reply, true};
}

}  // namespace tw::shell
