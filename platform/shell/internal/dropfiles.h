#pragma once
// Making drops as the shell does, for the test driver and the control
// channel's drop request (the public side is shell/dropfiles.h).
#include <string>
#include <vector>

#include <shellapi.h>

namespace tw::detail {

// The window that takes files dropped over `over`: itself or its nearest
// ancestor (through parents, not owners) with WS_EX_ACCEPTFILES; nullptr
// when none has it.
HWND drop_target(HWND over);

// A drop block as the shell hands it over: the drop record, then every
// path NUL-terminated, then one more NUL. nullptr when out of memory. The
// caller owns it until it posts it.
HDROP make_drop(const std::vector<std::string>& paths, POINT point, bool non_client);

struct Dropped {
  HWND target = nullptr;  // the window WM_DROPFILES went to; nullptr: nothing was dropped
  const char* why = "";   // when nothing was dropped
};

// Drops the paths at a point of over's client area: WM_DROPFILES is posted to
// the window that takes them, with the point in that window's client
// coordinates (non-client when it lies outside its client area). Nothing is
// dropped for an empty list, a window that does not exist, or when no window
// takes files there; a drop whose post fails is freed.
Dropped drop_files(HWND over, POINT client_point, const std::vector<std::string>& paths);

}  // namespace tw::detail
