// Test driver of COM's local servers.
#include "platform/testing/com.h"

#include <cstring>

#include "com/internal/remote_wire.h"
#include "user/internal/desktop_files.h"
#include "user/internal/xproc_call.h"

namespace tw::testing {
namespace {

// A file that cannot be read or decoded gives an empty list, the same as no servers.
std::vector<com::servers::Entry> entries() {
  std::string bytes;
  if (!user::desktop::read_file(com::servers::kFileName, bytes)) return {};
  auto e = com::servers::decode(bytes);
  return e ? *e : std::vector<com::servers::Entry>{};
}

}  // namespace

std::string DescribeComServers() {
  std::string out;
  for (const auto& e : entries()) {
    // The list may name processes that have ended; pid and start together identify the one meant.
    if (!user::desktop::alive(user::desktop::Process{e.pid, e.start})) continue;
    if (!out.empty()) out += ' ';
    out += e.progid.empty() ? "-" : e.progid;
  }
  return out;
}

// Goes to the first entry with this class id. No such entry, a failed call and an empty answer all
// come back as (failed).
std::string CallComServerRaw(REFCLSID clsid, std::uint32_t kind, std::string_view bytes) {
  for (const auto& e : entries()) {
    if (std::memcmp(e.clsid, &clsid, sizeof e.clsid) != 0) continue;
    std::string answer;
    // The family fills the upper 16 bits of the code, so kind has to fit in the lower 16.
    const auto r = user::xproc::call(ValueToHandle<HWND>(e.window), (std::uint32_t{com::wire::kFamily} << 16) | kind,
                                     bytes, user::xproc::call_bound(), &answer);
    // The server answers a call it cannot read with nothing.
    return r == user::xproc::CallResult::kDone && !answer.empty() ? answer : "(failed)";
  }
  return "(failed)";
}

}  // namespace tw::testing
