#pragma once
// The control channel's snapshot of a window: the PNG of its whole window
// rectangle (frame included) cut from its top-level window's surface, after
// the thread's due painting, so it shows what a user would see. nullopt for
// a window that is not one of the thread's, or one with no pixels (hidden
// or empty).
#include <optional>
#include <string>

#include <wintypes.h>

namespace tw::user {

std::optional<std::string> snapshot_window(HWND hwnd);

}  // namespace tw::user
