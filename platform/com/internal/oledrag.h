#pragma once
// oledrag.cpp: the plan of the next drag, set by the test driver.
#include <functional>

#include <oledrag.h>

namespace tw::com {

// Runs a drag of data over the target registered on hwnd or its nearest
// registered ancestor, at the screen point: DragEnter, DragOver, then Drop
// (or DragLeave when the target answers DROPEFFECT_NONE). The effect, within
// ok; DROPEFFECT_NONE when no window on the way has a target.
DWORD drag_over_window(HWND hwnd, POINT screen, IDataObject* data, DWORD ok);

// Called by DoDragDrop instead of cancelling, once, when set; returns the
// effect. The driver clears it when it goes.
void set_drag_plan(std::function<DWORD(IDataObject* data, DWORD ok)> plan);

}  // namespace tw::com
