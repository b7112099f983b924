// Painting of the progress bar: a sunken well on the face colour, filled
// from the left (from the bottom with PBS_VERTICAL) in the highlight colour,
// in blocks unless PBS_SMOOTH.
#include <algorithm>

#include "user/src/control_paint.h"
#include "user/src/control_progress.h"

namespace tw::user::ctl {

LRESULT paint_progress(HWND hwnd, HDC given, const ProgressModel& m) {
  return paint(hwnd, given, [hwnd, &m](HDC hdc, RECT r) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    InflateRect(&r, -1, -1);
    const int low = m.low, high = m.high, pos = m.pos;
    if (high <= low || r.right <= r.left || r.bottom <= r.top) return;
    const bool vertical = (style & PBS_VERTICAL) != 0;
    const int length = vertical ? r.bottom - r.top : r.right - r.left;
    const int filled = static_cast<int>(static_cast<long long>(pos - low) * length / (high - low));
    HBRUSH bar = GetSysColorBrush(COLOR_HIGHLIGHT);
    if (style & PBS_SMOOTH) {
      RECT f = r;
      if (vertical)
        f.top = r.bottom - filled;
      else
        f.right = r.left + filled;
      FillRect(hdc, &f, bar);
      return;
    }
    const int block = std::max(2, (vertical ? r.right - r.left : r.bottom - r.top) * 2 / 3);
    for (int at = 0; at < filled; at += block + 2) {
      const int end = std::min(at + block, length);
      RECT f = vertical ? RECT{r.left, r.bottom - end, r.right, r.bottom - at} : RECT{r.left + at, r.top, r.left + end, r.bottom};
      FillRect(hdc, &f, bar);
    }
  });
}

}  // namespace tw::user::ctl
