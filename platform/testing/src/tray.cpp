// Test driver of the notification area.
#include <cstdio>

#include <windows.h>

#include "platform/testing/shell.h"
#include "shell/internal/notifyicon.h"

namespace tw::testing {

// Makes the key value that the calls into the notification area's internals take as an argument.
struct TrayDriverKey {
  static ::tw::detail::TrayKey make() { return {}; }
};

std::vector<TrayIcon> ShownTrayIcons() {
  std::vector<TrayIcon> out;
  for (const ::tw::detail::TrayIconRecord& r : ::tw::detail::tray_icons(TrayDriverKey::make()))
    out.push_back(TrayIcon{r.hwnd, r.id, r.callback_message, r.icon, r.tip});
  return out;
}

// Lines are separated, not ended, by newlines. Window 0x10 with id 1, message 0x401, tip Hi and an
// icon gives: 0x00000010 #1 msg=0x401 "Hi" icon
std::string DescribeTrayIcons() {
  std::string out;
  for (const TrayIcon& t : ShownTrayIcons()) {
    char head[64];
    std::snprintf(head, sizeof head, "0x%08X #%u msg=0x%X ",
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(t.hwnd)), t.id, t.callback_message);
    if (!out.empty()) out += '\n';
    out += head;
    out += '"' + t.tip + '"';
    if (t.icon) out += " icon";
  }
  return out;
}

// The id travels in wParam and the mouse message in lParam. The message is posted, so the owner
// sees it when it next pumps. An unknown icon, a zero callback message or a failed post gives
// false.
bool ClickTrayIcon(HWND hwnd, UINT id, UINT mouse_message) {
  for (const TrayIcon& t : ShownTrayIcons())
    if (t.hwnd == hwnd && t.id == id)
      return t.callback_message != 0 &&
             PostMessageA(hwnd, t.callback_message, static_cast<WPARAM>(id), static_cast<LPARAM>(mouse_message));
  return false;
}

void ClearTrayIcons() { ::tw::detail::clear_tray_icons(TrayDriverKey::make()); }

}  // namespace tw::testing
