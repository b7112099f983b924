#pragma once
// The asking side of the control channel (control_channel.h), for twctl and
// the test driver: one connection per request to a process's desktop
// socket, one answer, every wait bounded. Needs no windows of its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wintypes.h>

#include "user/internal/control_protocol.h"

namespace tw::user::control {

struct Reply {
  Status status = Status::kOk;
  std::string payload;
};

struct Request {
  Op op = Op::kPing;
  HWND hwnd = nullptr;
  std::vector<std::uint64_t> args;
  std::string payload;
};

// Asks process pid of the current desktop and waits up to timeout_ms for
// the answer. nullopt, with the reason in *error, when the process cannot
// be reached (no socket, another user, gone), or no answer came in time.
std::optional<Reply> ask(DWORD pid, const Request& request, std::uint32_t timeout_ms, std::string* error = nullptr);

// Writes bytes as they are (the test driver's damaged requests) and waits
// for the first answer, whatever request it answers.
std::optional<Reply> ask_with_bytes(DWORD pid, std::string_view bytes, std::uint32_t timeout_ms,
                                    std::string* error = nullptr);

// The processes that have a socket on the current desktop, by process id.
std::vector<DWORD> processes_with_sockets();

// The process a window belongs to: a top-level window's from the desktop's
// table, any other's by asking each process in turn. 0 when none knows it.
DWORD owner_of(HWND hwnd, std::uint32_t timeout_ms);

}  // namespace tw::user::control
