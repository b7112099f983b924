// Menus on windows: the menu bar of a top-level window, popup tracking.
//
// A top-level window keeps its menu where a child keeps its id (GWLP_ID), as
// on the platform, so the window code needs no field of its own for it.
#include <user/window.h>
#include <winbase.h>
#include <winerror.h>

#include "user/internal/menu_table.h"

using namespace tw::user::menus;

namespace {

bool is_child(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) != 0; }

}  // namespace

BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (is_child(hwnd)) {
    SetLastError(ERROR_CHILD_WINDOW_MENU);
    return FALSE;
  }
  if (menu) {
    auto guard = lock();
    if (!find(menu)) return FALSE;
  }
  SetWindowLongPtrA(hwnd, GWLP_ID, reinterpret_cast<LONG_PTR>(menu));
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (is_child(hwnd)) return nullptr;
  return reinterpret_cast<HMENU>(GetWindowLongPtrA(hwnd, GWLP_ID));
}

// Nothing is painted yet; the bar shows the menu as it is at the next paint.
BOOL DrawMenuBar(HWND hwnd) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return TRUE;
}
