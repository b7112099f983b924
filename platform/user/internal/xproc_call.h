#pragma once
// Calls of a layer service between processes: a request with bytes for a
// window of another process, run on that window's thread wherever it pumps
// (its own loop, every modal loop, a wait for a send of its own), and
// answered with bytes. The DDE library's conversations travel this way.
//
// A service owns a family of operations (op >> 16) and registers the one
// function that serves them; it answers on the window's thread, with the
// window the caller named.
#include <cstdint>
#include <string>
#include <string_view>

#include <wintypes.h>

namespace tw::user::xproc {

using CallServer = std::string (*)(HWND hwnd, std::uint32_t op, std::string_view payload);
// Sets the server of the family's operations (any thread, before calls come).
void register_call_server(std::uint16_t family, CallServer server);

enum class CallResult {
  kDone,     // *reply holds the server's answer
  kGone,     // no such window, no server, or its process cannot be reached
  kTimeout,  // no answer within the time
  kDropped,  // the receiver found the request damaged
};
// Sends the request to hwnd's thread and waits for the answer at most
// timeout_ms, running the calls other processes make to this thread
// meanwhile. A window of this process is served at once, on this thread.
// The bound of a call that has none of its own: that of a plain send to
// another process.
std::uint32_t call_bound();
CallResult call(HWND hwnd, std::uint32_t op, std::string_view payload, UINT timeout_ms, std::string* reply);

}  // namespace tw::user::xproc
