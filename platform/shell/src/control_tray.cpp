// The control channel's tray request: the icons of this process's
// notification area, and the user acting on one (contract in
// user/internal/control_protocol.h).
#include <winuser.h>

#include <cstdio>

#include "shell/internal/notifyicon.h"
#include "shell/src/control_chooser.h"
#include "user/internal/control_channel.h"

namespace tw::shell {

struct ControlTrayKey {
  static tw::detail::TrayKey make() { return {}; }
};

using namespace tw::user::control;

Outcome control_tray(HWND hwnd, const std::vector<std::uint64_t>& args) {
  const std::vector<tw::detail::TrayIconRecord> icons = tw::detail::tray_icons(ControlTrayKey::make());
  if (args.empty()) {
    std::string out;
    for (const tw::detail::TrayIconRecord& r : icons) {
      char head[64];
      std::snprintf(head, sizeof head, "0x%08X #%u msg=0x%X ", static_cast<unsigned>(HandleToValue(r.hwnd)), r.id,
                    r.callback_message);
      if (!out.empty()) out += '\n';
      out += head + tw::detail::quote_text(r.tip);
      if (r.icon) out += " icon";
    }
    return {Status::kOk, out};
  }
  if (args.size() != 2) return {Status::kBadRequest, "tray takes {} or {id, mouse message}"};
  for (const tw::detail::TrayIconRecord& r : icons) {
    if (r.hwnd != hwnd || r.id != args[0]) continue;
    if (!r.callback_message) return {Status::kUnsupported, "the icon has no callback message"};
    if (!PostMessageA(hwnd, r.callback_message, static_cast<WPARAM>(r.id), static_cast<LPARAM>(args[1])))
      return {Status::kUnsupported, "the post failed"};
    return {Status::kOk, "", true};
  }
  return {Status::kUnsupported, "no such icon"};
}

}  // namespace tw::shell
