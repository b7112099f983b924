// Leave tracking for TrackMouseEvent.
#include <user/mousetrack.h>

#include <user/input.h>
#include <user/messages.h>
#include <user/queue.h>
#include <user/window.h>

#include "base/internal/fixme.h"
#include "user/internal/presenter.h"
#include "user/src/mousetrack.h"
#include "user/src/ops.h"

namespace tw::user {
namespace {

// The routing runs on the thread that takes the input, so each thread
// keeps its own request.
thread_local HWND g_tracked = nullptr;

// A point where hit_test gives another window, or this window's own frame, counts as outside.
bool inside_client(HWND hwnd, POINT pt) {
  int hit = HTNOWHERE;
  return hit_test(pt, &hit) == hwnd && hit == HTCLIENT;
}

// A request serves once: it is cleared here, and the window must call TrackMouseEvent again to
// hear of the next leave.
void leave(HWND hwnd) {
  g_tracked = nullptr;
  PostMessageA(hwnd, WM_MOUSELEAVE, 0, 0);
}

}  // namespace

void mouse_track_moved(POINT pt) {
  if (!g_tracked) return;
  // A window destroyed while tracked just loses its request; no message is posted.
  if (!IsWindow(g_tracked)) {
    g_tracked = nullptr;
    return;
  }
  if (!inside_client(g_tracked, pt)) leave(g_tracked);
}

namespace presenter {

void pointer_left() {
  if (g_tracked && IsWindow(g_tracked)) leave(g_tracked);
  else g_tracked = nullptr;
}

}  // namespace presenter
}  // namespace tw::user

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme) {
  using tw::user::g_tracked;
  if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  if (tme->dwFlags & TME_QUERY) {
    tme->dwFlags = g_tracked ? TME_LEAVE : 0;
    tme->hwndTrack = g_tracked;
    tme->dwHoverTime = 0;
    return TRUE;
  }
  if (tme->dwFlags & (TME_HOVER | TME_NONCLIENT)) tw::detail::fixme("TrackMouseEvent TME_HOVER/TME_NONCLIENT");
  if (!(tme->dwFlags & TME_LEAVE)) return TRUE;
  if (tme->dwFlags & TME_CANCEL) {
    // A cancel that names another window leaves the current request alone.
    if (g_tracked == tme->hwndTrack) g_tracked = nullptr;
    return TRUE;
  }
  if (!IsWindow(tme->hwndTrack)) return FALSE;
  g_tracked = tme->hwndTrack;
  POINT pt{};
  GetCursorPos(&pt);
  // If the cursor is already outside, the leave is posted at once instead of waiting for a mouse
  // move.
  if (!tw::user::inside_client(g_tracked, pt)) tw::user::leave(g_tracked);
  return TRUE;
}
