// Window snapshots for the control channel (contract in control_snapshot.h).
#include "user/src/control_snapshot.h"

#include <algorithm>

#include "gdi/internal/objects.h"
#include "gdi/internal/png.h"
#include "user/internal/paint.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"

namespace tw::user {

std::optional<std::string> snapshot_window(HWND hwnd) {
  ThreadState& t = this_thread();
  // The WM_PAINT the loop would send next, to every window of the thread;
  // bounded so a window that never validates cannot hold the request.
  for (int guard = 0; guard < 10000; ++guard) {
    MSG msg;
    if (!paint::take_paint(t, Filter{}, msg)) break;
    DispatchMessageA(&msg);
  }
  auto w = find_window(hwnd);
  if (!w || w->root || w->thread != t.id) return std::nullopt;
  Window* top = root_of(w.get());
  auto bm = tw::gdi::find_as<tw::gdi::Bitmap>(paint::surface_of(top), OBJ_BITMAP);
  if (!bm) return std::nullopt;
  const RECT tr = screen_rect(top);
  const RECT wr = screen_rect(w.get());
  const int left = std::max(0L, static_cast<long>(wr.left - tr.left));
  const int top_y = std::max(0L, static_cast<long>(wr.top - tr.top));
  const int right = std::min(static_cast<long>(bm->width), static_cast<long>(wr.right - tr.left));
  const int bottom = std::min(static_cast<long>(bm->height), static_cast<long>(wr.bottom - tr.top));
  if (right <= left || bottom <= top_y) return std::nullopt;
  return tw::gdi::encode_png(right - left, bottom - top_y, [&](int x, int y) {
    return tw::gdi::to_colorref(bm->at(left + x, top_y + y));
  });
}

}  // namespace tw::user
