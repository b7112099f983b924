// The progress bar: its model and its window procedure.
#include "user/src/control_progress.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <user/styles.h>
#include <user/window.h>

#include "base/internal/fixme.h"
#include "user/src/control_paint.h"
#include "user/internal/wnd.h"

namespace tw::user {

namespace {

// A range given backwards still keeps the position between its two ends.
int clamp_to(int value, int a, int b) { return std::clamp(value, std::min(a, b), std::max(a, b)); }

}  // namespace

LRESULT ProgressModel::set_range(int new_low, int new_high) {
  const LRESULT old = MAKELONG(low, high);
  low = new_low;
  high = new_high;
  pos = clamp_to(pos, low, high);
  return old;
}

LRESULT ProgressModel::set_pos(int value) {
  const int old = pos;
  pos = clamp_to(value, low, high);
  return old;
}

LRESULT ProgressModel::delta_pos(int delta) {
  const int old = pos;
  pos = clamp_to(static_cast<int>(std::clamp<std::int64_t>(std::int64_t{pos} + delta, INT32_MIN, INT32_MAX)), low,
                 high);
  return old;
}

// Past the maximum the bar starts over from the minimum, carrying the
// overshoot; below the minimum (a negative step) it starts over from the
// maximum. Done in 64 bits so that extreme ranges and steps cannot overflow.
LRESULT ProgressModel::step_it() {
  const int old = pos;
  const std::int64_t lo = std::min(low, high), hi = std::max(low, high);
  const std::int64_t span = hi - lo;
  std::int64_t next = std::int64_t{pos} + step;
  if (span == 0) {
    next = lo;
  } else if (next > hi) {
    next = lo + (next - lo) % span;
  } else if (next < lo) {
    next = hi - (lo - next) % span;
  }
  pos = static_cast<int>(next);
  return old;
}

namespace {

// Per thread, as windows are touched only on their own thread; entries of
// windows that went without WM_NCDESTROY (a test reset) go when the next
// bar is made.
std::unordered_map<HWND, std::unique_ptr<ProgressModel>>& bars() {
  thread_local std::unordered_map<HWND, std::unique_ptr<ProgressModel>> map;
  return map;
}

LRESULT on_nccreate(HWND hwnd, WPARAM wp, LPARAM lp) {
  auto& map = bars();
  for (auto it = map.begin(); it != map.end();) it = IsWindow(it->first) ? std::next(it) : map.erase(it);
  map[hwnd] = std::make_unique<ProgressModel>();
  return DefWindowProcA(hwnd, WM_NCCREATE, wp, lp);
}

LRESULT get_range(const ProgressModel& m, bool low, PBRANGE* out) {
  if (out) *out = PBRANGE{m.low, m.high};
  return low ? m.low : m.high;
}

LRESULT set_step(ProgressModel& m, int step) {
  const int old = m.step;
  m.step = step;
  return old;
}

LRESULT on_ncdestroy(HWND hwnd) {
  bars().erase(hwnd);
  return DefWindowProcA(hwnd, WM_NCDESTROY, 0, 0);
}

// The control's own messages that are not here yet announce themselves.
LRESULT unknown(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= WM_USER && msg < WM_USER + 0x100)
    tw::detail::fixme("progress bar WM_USER+" + std::to_string(msg - WM_USER));
  return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT progress_message(HWND hwnd, ProgressModel& m, UINT msg, WPARAM wp, LPARAM lp);

LRESULT CALLBACK progress_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) return on_nccreate(hwnd, wp, lp);
  auto it = bars().find(hwnd);
  if (it == bars().end()) return DefWindowProcA(hwnd, msg, wp, lp);
  ProgressModel& m = *it->second;
  const ProgressModel before = m;
  const LRESULT result = progress_message(hwnd, m, msg, wp, lp);
  if (bars().count(hwnd) && (m.pos != before.pos || m.low != before.low || m.high != before.high))
    ctl::repaint(hwnd);
  return result;
}

LRESULT progress_message(HWND hwnd, ProgressModel& m, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: return ctl::paint_progress(hwnd, nullptr, m);
    case WM_PRINTCLIENT: return ctl::paint_progress(hwnd, reinterpret_cast<HDC>(wp), m);
    case PBM_SETRANGE: return m.set_range(LOWORD(lp), HIWORD(lp));
    case PBM_SETRANGE32: return m.set_range(static_cast<int>(wp), static_cast<int>(lp));
    case PBM_GETRANGE: return get_range(m, wp != 0, reinterpret_cast<PBRANGE*>(lp));
    case PBM_SETPOS: return m.set_pos(static_cast<int>(wp));
    case PBM_GETPOS: return m.pos;
    case PBM_DELTAPOS: return m.delta_pos(static_cast<int>(wp));
    case PBM_SETSTEP: return set_step(m, static_cast<int>(wp));
    case PBM_STEPIT: return m.step_it();
    case WM_NCDESTROY: return on_ncdestroy(hwnd);
    default: return unknown(hwnd, msg, wp, lp);
  }
}

}  // namespace

void register_progress_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = progress_proc;
  wc.lpszClassName = PROGRESS_CLASSA;
  register_system_class(wc);
}

}  // namespace tw::user
