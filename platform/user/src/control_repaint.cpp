// The control channel's repaint request: a window painted again at once and,
// on a display, its pixels sent until the server has them, answered with
// the time each part took (contract in control_protocol.h).
#include <chrono>
#include <string>

#include <user/paint.h>
#include <user/queue.h>
#include <user/window.h>

#include "user/internal/control_requests.h"
#include "user/internal/presenter.h"

namespace tw::user::control {

Outcome repaint(HWND hwnd, const std::vector<std::uint64_t>& args) {
  if (!is_our_window(hwnd)) return {Status::kNoSuchWindow, ""};
  if (!args.empty() && args.size() != 3) return {Status::kBadRequest, "repaint takes {} or {message, wParam, lParam}"};
  if (!args.empty() && args[0] > 0xFFFFFFFFull) return {Status::kBadRequest, "not a message number"};
  const HWND top = GetAncestor(hwnd, GA_ROOT);
  const auto t0 = std::chrono::steady_clock::now();
  if (args.empty()) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  } else {
    SendMessageA(hwnd, static_cast<UINT>(args[0]), static_cast<WPARAM>(args[1]), static_cast<LPARAM>(args[2]));
    // The window may be gone after its message; what it left to paint is
    // painted then, in the window that showed it.
    if (IsWindow(top)) RedrawWindow(top, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  presenter::Hooks* p = presenter::hooks();
  const std::int64_t copy = p ? p->show_now() : -1;
  const auto whole =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
  std::string answer = "whole " + std::to_string(whole);
  answer += copy >= 0 ? " copy " + std::to_string(copy) : std::string(" headless");
  return {Status::kOk, answer};
}

}  // namespace tw::user::control
