#pragma once
// The cursor's shape. SetCursor replaces the shape shown (NULL: none) and
// returns the earlier one; GetCursor returns the shape shown. The shape is
// kept per thread, as each thread's input state keeps its own; nothing is
// drawn, tests read it back with GetCursor.
#include <wintypes.h>

HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
