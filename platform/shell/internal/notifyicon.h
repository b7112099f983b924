#pragma once
// The notification area inside the layer: what the test driver reads of it.
#include <string>
#include <vector>

#include <wintypes.h>

namespace tw::testing {
struct TrayDriverKey;
}
namespace tw::shell {
struct ControlTrayKey;
}

namespace tw::detail {

class TrayKey {
  friend struct tw::testing::TrayDriverKey;
  friend struct tw::shell::ControlTrayKey;
  TrayKey() = default;
};

struct TrayIconRecord {
  HWND hwnd = nullptr;
  UINT id = 0;
  UINT callback_message = 0;  // 0: none was given
  HICON icon = nullptr;
  std::string tip;
};

// The icons shown, in the order they were added; icons of windows that are
// gone are forgotten first.
std::vector<TrayIconRecord> tray_icons(TrayKey);
// Forgets every icon.
void clear_tray_icons(TrayKey);

}  // namespace tw::detail
