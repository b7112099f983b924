// The up-down control: its model, its buddy and its window procedure.
#include "user/src/control_updown.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include <user/styles.h>
#include <user/window.h>

#include "base/internal/fixme.h"
#include "user/src/control_paint.h"
#include "user/internal/wnd.h"

namespace tw::user {

// The bounds are put in order first because std::clamp needs low <= high and the range may run
// downwards. With the default lower 100 and upper 0, 150 becomes 100 and -5 becomes 0.
int UpDownModel::clamp(int value) const { return std::clamp(value, std::min(lower, upper), std::max(lower, upper)); }

// The direction comes from where the target bound lies, so "up" can lower the number: in the
// default range 100 to 0, up from 50 gives 49. pos itself is left alone; user_step stores the
// result once the parent has agreed. When the answer is false, *next is not written.
bool UpDownModel::step(bool up, bool wrap, int* next) const {
  // A range of one value has no direction, and with wrap it would otherwise report a move onto
  // itself.
  if (lower == upper) return false;
  const int toward = up ? upper : lower;
  const int away = up ? lower : upper;
  const int dir = toward > away ? 1 : -1;
  const int from = clamp(pos);
  if (from == toward) {
    if (!wrap) return false;
    *next = away;
    return true;
  }
  *next = from + dir;
  return true;
}

// Base 16 ignores the thousands flag and pads to at least four digits: 255 gives 0x00FF.
std::string UpDownModel::format(int value, bool thousands) const {
  char buf[32];
  if (base == 16) {
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(value));
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%d", value);
  if (!thousands) return buf;
  std::string digits = buf, out;
  // The sign is set aside so that it doesn't count as a digit; -123 would otherwise come out as
  // "-,123".
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits left, itself included, are a multiple of three:
    // 1234567 gets one at i = 1 (six left) and one at i = 4 (three left), giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

// Commas and spaces are dropped wherever they stand, so grouped text from format reads back. On
// failure *value stays as it was.
bool UpDownModel::parse(const std::string& text, int* value) const {
  std::string s;
  for (char c : text)
    if (c != ',' && c != ' ') s += c;
  if (s.empty()) return false;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, base == 16 ? 16 : 10);
  if (!end || *end) return false;
  // The test is made on the wide value before it is narrowed to int, so a number too large for int
  // fails here instead of turning into another position.
  if (v < std::min(lower, upper) || v > std::max(lower, upper)) return false;
  *value = static_cast<int>(v);
  return true;
}

namespace {

DWORD style_of(HWND h) { return static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE)); }

// Each thread has its own map, so a model is found only on the thread that created its window. The
// models are held by pointer and stay in place when the map grows.
std::unordered_map<HWND, std::unique_ptr<UpDownModel>>& controls() {
  thread_local std::unordered_map<HWND, std::unique_ptr<UpDownModel>> map;
  return map;
}

UpDownModel* model_of(HWND hwnd) {
  auto it = controls().find(hwnd);
  return it == controls().end() ? nullptr : it->second.get();
}

// The buddies whose arrow keys step an up-down: buddy -> control, and the
// buddy's procedure before ours.
struct BuddyHook {
  HWND updown;
  WNDPROC previous;
};
std::unordered_map<HWND, BuddyHook>& hooks() {
  thread_local std::unordered_map<HWND, BuddyHook> map;
  return map;
}

// A nonzero answer from the parent forbids the step. Without a parent the answer is 0, so the step
// goes ahead.
LRESULT notify_parent(HWND hwnd, NMUPDOWN& nm) {
  nm.hdr.hwndFrom = hwnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  nm.hdr.code = UDN_DELTAPOS;
  HWND parent = GetParent(hwnd);
  return parent ? SendMessageA(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

void write_buddy(HWND hwnd, UpDownModel& m) {
  if (!(style_of(hwnd) & UDS_SETBUDDYINT) || !m.buddy || !IsWindow(m.buddy)) return;
  const std::string text = m.format(m.pos, !(style_of(hwnd) & UDS_NOTHOUSANDS));
  SetWindowTextA(m.buddy, text.c_str());
}

// Takes the buddy's number as the position; false when its text is none.
bool read_buddy(HWND hwnd, UpDownModel& m) {
  // With no buddy text to consult, the stored position stands and counts as good, so the position
  // queries report no error.
  if (!(style_of(hwnd) & UDS_SETBUDDYINT) || !m.buddy || !IsWindow(m.buddy)) return true;
  char text[64] = {};
  GetWindowTextA(m.buddy, text, sizeof text);
  int value = 0;
  if (!m.parse(text, &value)) return false;
  m.pos = value;
  return true;
}

// A step the user asked for: read the buddy, ask the parent, move, tell.
void user_step(HWND hwnd, bool up) {
  UpDownModel* m = model_of(hwnd);
  if (!m) return;
  // The result is ignored on purpose: text that is no number in range leaves the last good
  // position as the starting point.
  read_buddy(hwnd, *m);
  int next = 0;
  const bool moves = m->step(up, (style_of(hwnd) & UDS_WRAP) != 0, &next);
  NMUPDOWN nm{};
  nm.iPos = m->pos;
  nm.iDelta = up ? 1 : -1;
  // The parent is told even when the position is at its end and cannot move; moves is looked at
  // afterwards.
  if (notify_parent(hwnd, nm)) return;
  // The parent's handler may have destroyed the control and its model with it, so the pointer is
  // looked up again before use.
  m = model_of(hwnd);
  if (!m || !moves) return;
  m->pos = next;
  write_buddy(hwnd, *m);
  ctl::repaint(hwnd);
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  const UINT scroll = (style_of(hwnd) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  // The position travels in 16 bits here, so 70000 arrives as 4464; UDM_GETPOS32, sent to the
  // control named in lParam, gives it whole.
  SendMessageA(parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(next)), reinterpret_cast<LPARAM>(hwnd));
  SendMessageA(parent, scroll, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(next)), reinterpret_cast<LPARAM>(hwnd));
}

LRESULT CALLBACK buddy_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto it = hooks().find(hwnd);
  if (it == hooks().end()) return DefWindowProcA(hwnd, msg, wp, lp);
  // A copy, because the entry can vanish while the message is handled: WM_NCDESTROY erases it
  // below, yet the previous procedure is still needed for the final call.
  const BuddyHook hook = it->second;
  if (msg == WM_KEYDOWN && (wp == VK_UP || wp == VK_DOWN) && IsWindow(hook.updown) &&
      (style_of(hook.updown) & UDS_ARROWKEYS)) {
    user_step(hook.updown, wp == VK_UP);
    return 0;
  }
  if (msg == WM_NCDESTROY) hooks().erase(hwnd);
  return CallWindowProcA(hook.previous, hwnd, msg, wp, lp);
}

void unhook(HWND buddy) {
  auto it = hooks().find(buddy);
  if (it == hooks().end()) return;
  // Our procedure stays when another was put over it; without its entry it
  // only passes messages on.
  if (IsWindow(buddy) && reinterpret_cast<WNDPROC>(GetWindowLongPtrA(buddy, GWLP_WNDPROC)) == buddy_proc) {
    SetWindowLongPtrA(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
    hooks().erase(it);
  }
}

// Puts the control onto the buddy's edge and narrows the buddy.
void align(HWND hwnd, HWND buddy) {
  const DWORD style = style_of(hwnd);
  if (!(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return;
  HWND parent = GetParent(hwnd);
  RECT b{}, self{};
  GetWindowRect(buddy, &b);
  GetWindowRect(hwnd, &self);
  // MoveWindow takes a child's place in its parent's client coordinates, while GetWindowRect gives
  // screen ones.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&b), 2);
  const int width = static_cast<int>(self.right - self.left);
  const int height = static_cast<int>(b.bottom - b.top);
  if (style & UDS_ALIGNRIGHT) {
    // The buddy gives up the control's width and its outer edge becomes the control's: a buddy
    // from 0 to 100 with a control 16 wide ends at 84, and the control fills 84 to 100. A buddy
    // narrower than the control shrinks to zero width, not below. Right wins if both styles are
    // set.
    MoveWindow(buddy, b.left, b.top, std::max(0, static_cast<int>(b.right - b.left) - width), height, TRUE);
    MoveWindow(hwnd, b.right - width, b.top, width, height, TRUE);
  } else {
    MoveWindow(buddy, b.left + width, b.top, std::max(0, static_cast<int>(b.right - b.left) - width), height, TRUE);
    MoveWindow(hwnd, b.left, b.top, width, height, TRUE);
  }
}

// Answers with the former buddy. A null or dead handle just detaches the old one.
HWND set_buddy(HWND hwnd, UpDownModel& m, HWND buddy) {
  const HWND old = m.buddy;
  if (old) unhook(old);
  m.buddy = buddy && IsWindow(buddy) ? buddy : nullptr;
  if (!m.buddy) return old;
  align(hwnd, m.buddy);
  // A buddy that already has an entry is only pointed at this control. Saving its procedure again
  // could record buddy_proc as its own predecessor, and the forwarding call would then recurse
  // without end.
  if (!hooks().count(m.buddy)) {
    const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m.buddy, GWLP_WNDPROC));
    // The entry must be in place before the procedure is swapped, since buddy_proc without one
    // falls back to DefWindowProcA.
    hooks()[m.buddy] = BuddyHook{hwnd, previous};
    SetWindowLongPtrA(m.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buddy_proc));
  } else {
    hooks()[m.buddy].updown = hwnd;
  }
  return old;
}

LRESULT on_nccreate(HWND hwnd, WPARAM wp, LPARAM lp) {
  auto& map = controls();
  // Models whose windows no longer exist are swept out whenever a new control is made.
  for (auto it = map.begin(); it != map.end();) it = IsWindow(it->first) ? std::next(it) : map.erase(it);
  map[hwnd] = std::make_unique<UpDownModel>();
  return DefWindowProcA(hwnd, WM_NCCREATE, wp, lp);
}

LRESULT on_create(HWND hwnd, UpDownModel& m) {
  if (style_of(hwnd) & UDS_AUTOBUDDY) {
    // The sibling just before this one in Z order becomes the buddy; if there is none, the control
    // starts without one.
    HWND before = GetWindow(hwnd, GW_HWNDPREV);
    if (before) set_buddy(hwnd, m, before);
  }
  return 0;
}

// Which arrow a client point is on: the upper (or right) half is "up".
bool on_up_half(HWND hwnd, LPARAM lp) {
  RECT r{};
  GetClientRect(hwnd, &r);
  // The casts through short keep the sign of client coordinates, which can be negative.
  const int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
  if (style_of(hwnd) & UDS_HORZ) return x >= (r.right - r.left) / 2;
  return y < (r.bottom - r.top) / 2;
}

LRESULT paint_updown(HWND hwnd, HDC given, const UpDownModel& m) {
  const bool horizontal = (style_of(hwnd) & UDS_HORZ) != 0;
  return ctl::paint(hwnd, given, [&](HDC hdc, RECT r) {
    FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT first = r, second = r;
    if (horizontal) {
      first.right = second.left = (r.left + r.right) / 2;
    } else {
      first.bottom = second.top = (r.top + r.bottom) / 2;
    }
    // first: the up arrow (vertical) or the left, "down" arrow (horizontal).
    const bool first_pressed = horizontal ? m.pressed_down : m.pressed_up;
    // The halves swap roles between orientations: up is the first half when vertical but the
    // second when horizontal, matching on_up_half.
    const bool second_pressed = horizontal ? m.pressed_up : m.pressed_down;
    DrawEdge(hdc, &first, first_pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    DrawEdge(hdc, &second, second_pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    HGDIOBJ old_brush = SelectObject(hdc, GetSysColorBrush(COLOR_BTNTEXT));
    HGDIOBJ old_pen = SelectObject(hdc, GetStockObject(NULL_PEN));
    // dir 1 points up or right, -1 down or left. In a vertical half 16 wide and 10 high, s is 2
    // and the centre (8, 5), so dir 1 puts the base at y = 6 and the tip at y = 4.
    const auto arrow = [&](const RECT& b, int dir) {
      const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
      const int s = std::max(1, static_cast<int>(std::min(b.right - b.left, b.bottom - b.top) / 4));
      POINT p[3];
      if (!horizontal) {
        p[0] = {cx - s, cy + dir * s / 2};
        p[1] = {cx + s, cy + dir * s / 2};
        p[2] = {cx, cy - dir * s / 2};
      } else {
        p[0] = {cx - dir * s / 2, cy - s};
        p[1] = {cx - dir * s / 2, cy + s};
        p[2] = {cx + dir * s / 2, cy};
      }
      Polygon(hdc, p, 3);
    };
    arrow(first, horizontal ? -1 : 1);
    arrow(second, horizontal ? 1 : -1);
    SelectObject(hdc, old_pen);
    SelectObject(hdc, old_brush);
  });
}

LRESULT updown_message(HWND hwnd, UpDownModel& m, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: return on_create(hwnd, m);
    case WM_PAINT: return paint_updown(hwnd, nullptr, m);
    case WM_PRINTCLIENT: return paint_updown(hwnd, reinterpret_cast<HDC>(wp), m);
    case WM_LBUTTONDOWN: {
      const bool up = on_up_half(hwnd, lp);
      (up ? m.pressed_up : m.pressed_down) = true;
      ctl::repaint(hwnd);
      // Sending to the parent may end in this control's destruction, so m must not be touched
      // after this call.
      user_step(hwnd, up);
      return 0;
    }
    case WM_LBUTTONUP:
      m.pressed_up = m.pressed_down = false;
      ctl::repaint(hwnd);
      return 0;
    case UDM_SETRANGE:
      // The 16-bit form packs upper in the low word and lower in the high word, both signed.
      // Neither range message moves pos; a later step or set clamps it.
      m.upper = static_cast<short>(LOWORD(lp));
      m.lower = static_cast<short>(HIWORD(lp));
      return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(m.upper), static_cast<WORD>(m.lower));
    case UDM_SETRANGE32:
      m.lower = static_cast<int>(wp);
      m.upper = static_cast<int>(lp);
      return 0;
    case UDM_GETRANGE32:
      if (wp) *reinterpret_cast<int*>(wp) = m.lower;
      if (lp) *reinterpret_cast<int*>(lp) = m.upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      // Reading first makes the returned old position the one the buddy shows, including a number
      // the user typed.
      read_buddy(hwnd, m);
      const int old = m.pos;
      m.pos = m.clamp(msg == UDM_SETPOS ? static_cast<short>(LOWORD(lp)) : static_cast<int>(lp));
      write_buddy(hwnd, m);
      return msg == UDM_SETPOS ? static_cast<LRESULT>(static_cast<WORD>(old)) : old;
    }
    case UDM_GETPOS: {
      const bool ok = read_buddy(hwnd, m);
      // A high word of 1 says the buddy's text could not be taken; the low word then holds the
      // last good position.
      return MAKELONG(static_cast<WORD>(m.pos), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
      const bool ok = read_buddy(hwnd, m);
      // The flag reports an error, hence the inversion.
      if (lp) *reinterpret_cast<BOOL*>(lp) = ok ? FALSE : TRUE;
      return m.pos;
    }
    case UDM_SETBUDDY: return reinterpret_cast<LRESULT>(set_buddy(hwnd, m, reinterpret_cast<HWND>(wp)));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(m.buddy);
    case UDM_SETBASE: {
      if (wp != 10 && wp != 16) return 0;
      const int old = m.base;
      m.base = static_cast<int>(wp);
      return old;
    }
    case UDM_GETBASE: return m.base;
    case WM_NCDESTROY:
      // The buddy gets its procedure back before the model goes, because m is a reference into the
      // map entry erased next.
      if (m.buddy) unhook(m.buddy);
      controls().erase(hwnd);
      return DefWindowProcA(hwnd, msg, wp, lp);
    default:
      if (msg >= WM_USER && msg < WM_USER + 0x100)
        tw::detail::fixme("up-down control WM_USER+" + std::to_string(msg - WM_USER));
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

LRESULT CALLBACK updown_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // This comes before the lookup because WM_NCCREATE is what makes the model. Messages without a
  // model, before it or after WM_NCDESTROY, get default handling.
  if (msg == WM_NCCREATE) return on_nccreate(hwnd, wp, lp);
  UpDownModel* m = model_of(hwnd);
  if (!m) return DefWindowProcA(hwnd, msg, wp, lp);
  return updown_message(hwnd, *m, msg, wp, lp);
}

}  // namespace

// Empty for a window that has no up-down model on the calling thread.
std::string describe_updown(HWND hwnd) {
  UpDownModel* m = model_of(hwnd);
  if (!m) return {};
  std::string out = "range " + std::to_string(m->lower) + " " + std::to_string(m->upper) + "\n";
  // The position as the control answers it: a buddy's text counts.
  const LRESULT pos = SendMessageA(hwnd, UDM_GETPOS32, 0, 0);
  out += "pos " + std::to_string(static_cast<int>(pos)) + "\n";
  out += "buddy " + std::to_string(m->buddy ? GetDlgCtrlID(m->buddy) : 0) + "\n";
  return out;
}

void register_updown_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = updown_proc;
  wc.lpszClassName = UPDOWN_CLASSA;
  register_system_class(wc);
}

}  // namespace tw::user
