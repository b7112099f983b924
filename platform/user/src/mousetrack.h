#pragma once
// mousetrack.cpp: told by the router of each mouse move it routes.
#include <wintypes.h>

namespace tw::user {

// The cursor is at pt (screen): ends a leave request the point is outside of.
void mouse_track_moved(POINT pt);

}  // namespace tw::user
