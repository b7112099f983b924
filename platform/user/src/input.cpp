// Synthesized input, capture and the cursor.
#include <algorithm>
#include <atomic>

#include <user/input.h>
#include <user/window.h>
#include <winbase.h>

#include "base/internal/fixme.h"
#include "user/internal/driver.h"
#include "user/internal/keyboard.h"
#include "user/internal/keystate.h"
#include "user/internal/loop.h"
#include "user/src/ops.h"
#include "user/internal/send.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"

namespace tw::user {
namespace {

UINT g_double_click_ms = 500;
std::atomic<bool> g_swap_buttons{false};

bool down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Reflects the key state at the time of the call, so it has to run after the key_event of the
// button concerned.
WPARAM mouse_keys() {
  WPARAM mk = 0;
  if (down(VK_LBUTTON)) mk |= MK_LBUTTON;
  if (down(VK_RBUTTON)) mk |= MK_RBUTTON;
  if (down(VK_MBUTTON)) mk |= MK_MBUTTON;
  if (down(VK_XBUTTON1)) mk |= MK_XBUTTON1;
  if (down(VK_XBUTTON2)) mk |= MK_XBUTTON2;
  if (down(VK_SHIFT)) mk |= MK_SHIFT;
  if (down(VK_CONTROL)) mk |= MK_CONTROL;
  return mk;
}

// The thread input is meant for: the foreground window's, else the caller.
ThreadState& input_thread() {
  ThreadState& self = this_thread();
  // When the caller has no active window, the first top-level window that is active in its own
  // thread decides; failing that, the caller receives the input.
  if (!self.active) {
    // Another thread of the process may hold the active window.
    for (Window* w : desktop_window().children)
      if (ThreadState* t = find_thread(w->thread); t && t->active == w->handle) return *t;
  }
  return self;
}

LONG clamp_x(LONG x) { return std::clamp<LONG>(x, 0, screen_width() - 1); }
LONG clamp_y(LONG y) { return std::clamp<LONG>(y, 0, screen_height() - 1); }

// A time of 0 means that the sender gave none, and the current tick count is used.
DWORD event_time(DWORD given) { return given ? given : static_cast<DWORD>(now_ticks()); }

void queue_mouse(UINT message, WPARAM wp, const MOUSEINPUT& mi) {
  InputEvent ev;
  ev.mouse = true;
  ev.message = message;
  ev.wParam = wp;
  // The event takes the current cursor position, so a move must be stored before it is queued.
  ev.pt = cursor_pos();
  ev.time = event_time(mi.time);
  ev.extra = mi.dwExtraInfo;
  post_input(input_thread(), ev);
}

void send_mouse(const MOUSEINPUT& mi) {
  if (mi.dwFlags & MOUSEEVENTF_MOVE) {
    POINT p = cursor_pos();
    if (mi.dwFlags & MOUSEEVENTF_ABSOLUTE) {
      // 0..65535 spans the screen, corner pixel to corner pixel.
      p.x = static_cast<LONG>((static_cast<long long>(mi.dx) * (screen_width() - 1) + 32767) / 65535);
      p.y = static_cast<LONG>((static_cast<long long>(mi.dy) * (screen_height() - 1) + 32767) / 65535);
    } else {
      p.x += mi.dx;
      p.y += mi.dy;
    }
    set_cursor_pos(POINT{clamp_x(p.x), clamp_y(p.y)});
    queue_mouse(WM_MOUSEMOVE, mouse_keys(), mi);
  }
  struct Button {
    DWORD flag;
    int vk;
    bool press;
    UINT message;
  };
  static constexpr Button kButtons[] = {
      {MOUSEEVENTF_LEFTDOWN, VK_LBUTTON, true, WM_LBUTTONDOWN},
      {MOUSEEVENTF_LEFTUP, VK_LBUTTON, false, WM_LBUTTONUP},
      {MOUSEEVENTF_RIGHTDOWN, VK_RBUTTON, true, WM_RBUTTONDOWN},
      {MOUSEEVENTF_RIGHTUP, VK_RBUTTON, false, WM_RBUTTONUP},
      {MOUSEEVENTF_MIDDLEDOWN, VK_MBUTTON, true, WM_MBUTTONDOWN},
      {MOUSEEVENTF_MIDDLEUP, VK_MBUTTON, false, WM_MBUTTONUP},
      {MOUSEEVENTF_XDOWN, 0, true, WM_XBUTTONDOWN},
      {MOUSEEVENTF_XUP, 0, false, WM_XBUTTONUP},
  };
  // The events name the physical buttons; with the buttons swapped the
  // left one acts as the right one and the other way round.
  const bool swapped = g_swap_buttons.load();
  for (const Button& b : kButtons) {
    if (!(mi.dwFlags & b.flag)) continue;
    int vk = b.vk;
    UINT message = b.message;
    if (swapped && (vk == VK_LBUTTON || vk == VK_RBUTTON)) {
      const bool left = vk == VK_LBUTTON;
      vk = left ? VK_RBUTTON : VK_LBUTTON;
      message = left ? (b.press ? WM_RBUTTONDOWN : WM_RBUTTONUP) : (b.press ? WM_LBUTTONDOWN : WM_LBUTTONUP);
    }
    WPARAM high = 0;
    if (!vk) {
      vk = (mi.mouseData & XBUTTON2) ? VK_XBUTTON2 : VK_XBUTTON1;
      high = static_cast<WPARAM>(vk == VK_XBUTTON2 ? XBUTTON2 : XBUTTON1) << 16;
    }
    tw::detail::key_event(vk, b.press);
    queue_mouse(message, mouse_keys() | high, mi);
  }
  if (mi.dwFlags & MOUSEEVENTF_WHEEL)
    queue_mouse(WM_MOUSEWHEEL, mouse_keys() | (static_cast<WPARAM>(static_cast<WORD>(mi.mouseData)) << 16), mi);
  if (mi.dwFlags & MOUSEEVENTF_HWHEEL)
    queue_mouse(WM_MOUSEHWHEEL, mouse_keys() | (static_cast<WPARAM>(static_cast<WORD>(mi.mouseData)) << 16), mi);
}

// The key a message names: left and right keys become the generic one.
BYTE message_key(BYTE vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return vk;
  }
}

void send_key(const KEYBDINPUT& ki) {
  const bool up = (ki.dwFlags & KEYEVENTF_KEYUP) != 0;
  bool ext = (ki.dwFlags & KEYEVENTF_EXTENDEDKEY) != 0;
  BYTE vk = static_cast<BYTE>(ki.wVk);
  WPARAM high = 0;
  BYTE scan = 0;
  if (ki.dwFlags & KEYEVENTF_UNICODE) {
    vk = VK_PACKET;
    // The character rides in the high word of wParam, and TranslateMessage takes it out again.
    high = static_cast<WPARAM>(ki.wScan) << 16;
  } else if (ki.dwFlags & KEYEVENTF_SCANCODE) {
    scan = static_cast<BYTE>(ki.wScan);
    // With KEYEVENTF_SCANCODE the key follows from the scan code, and wVk is ignored.
    vk = keys::vk_of_scan(scan, ext);
    if (!vk) {
      tw::detail::fixme("SendInput KEYEVENTF_SCANCODE of an unknown scan code");
      return;
    }
  } else {
    // A scan code given by the sender wins; otherwise it is derived from the key.
    scan = ki.wScan ? static_cast<BYTE>(ki.wScan) : keys::scan_code(vk);
  }
  const BYTE generic = message_key(vk);
  // Must be read before key_event changes the state. A press of a key already down is thereby
  // marked as a repeat.
  const bool was_down = vk != VK_PACKET && down(vk);
  const bool alt_before = down(VK_MENU);
  if (vk != VK_PACKET) tw::detail::key_event(vk, !up);
  // A release uses the state from before the event, so letting go of Alt itself still counts as an
  // Alt key and gives WM_SYSKEYUP. A press uses the state after it, so pressing Alt gives
  // WM_SYSKEYDOWN.
  const bool alt = up ? alt_before : down(VK_MENU);
  // F10 is always a system key. With Ctrl held as well, Alt does not make one.
  const bool sys = generic == VK_F10 || (alt && !down(VK_CONTROL));
  // Bits 0 to 15 hold the repeat count, always 1 here, and the scan code starts at bit 16. Bit 24
  // marks an extended key, 29 Alt, 30 a key that was down before, 31 a release. Releasing a plain
  // key with scan code 0x1E gives 0xC01E0001.
  LPARAM lp = 1 | (static_cast<LPARAM>(scan) << 16);
  if (ext) lp |= 1 << 24;
  if (alt && sys) lp |= 1 << 29;
  if (was_down || up) lp |= 1 << 30;
  if (up) lp |= static_cast<LPARAM>(1u << 31);
  InputEvent ev;
  ev.message = sys ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
  ev.wParam = generic | high;
  // Going through DWORD keeps the bits above 31 zero where LPARAM is 64 bits wide.
  ev.lParam = static_cast<LPARAM>(static_cast<DWORD>(lp));
  ev.pt = cursor_pos();
  ev.time = event_time(ki.time);
  ev.extra = ki.dwExtraInfo;
  post_input(input_thread(), ev);
}

}  // namespace

bool swap_buttons() { return g_swap_buttons.load(); }
void set_swap_buttons(bool swapped) { g_swap_buttons.store(swapped); }

// Does nothing unless hwnd holds the capture. The field is cleared before the message, so the
// handler already sees no capture and may set a new one.
void release_capture_of(HWND hwnd) {
  ThreadState& t = this_thread();
  if (!hwnd || t.capture != hwnd) return;
  t.capture = nullptr;
  deliver(hwnd, WM_CAPTURECHANGED, 0, 0);
}

void cancel_capture_mode() {
  ThreadState& t = this_thread();
  const HWND holder = IsWindow(t.capture) ? t.capture : nullptr;
  if (!holder) return;
  SendMessageA(holder, WM_CANCELMODE, 0, 0);
  release_capture_of(holder);
}

UINT double_click_ms() { return g_double_click_ms; }

}  // namespace tw::user

using namespace tw::user;

UINT SendInput(UINT count, LPINPUT inputs, int size) {
  // A size other than that of INPUT is refused outright, since the array could not be stepped
  // through correctly. A null array is accepted when count is 0.
  if (size != static_cast<int>(sizeof(INPUT)) || (count && !inputs)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  UINT done = 0;
  for (UINT i = 0; i < count; ++i) {
    switch (inputs[i].type) {
      case INPUT_MOUSE: send_mouse(inputs[i].mi); break;
      case INPUT_KEYBOARD: send_key(inputs[i].ki); break;
      // The continue belongs to the loop and skips the increment, so such a record is missing from
      // the returned count.
      default: tw::detail::fixme("SendInput INPUT_HARDWARE"); continue;
    }
    ++done;
  }
  return done;
}

void keybd_event(BYTE vk, BYTE scan, DWORD flags, ULONG_PTR extra) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  // A scan code of 0 makes send_key look it up from the key.
  in.ki.wScan = scan;
  in.ki.dwFlags = flags;
  in.ki.dwExtraInfo = extra;
  SendInput(1, &in, sizeof in);
}

void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extra) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // The unsigned arguments carry signed distances: 0xFFFFFFFF becomes -1, one pixel to the left in
  // a relative move.
  in.mi.dx = static_cast<LONG>(dx);
  in.mi.dy = static_cast<LONG>(dy);
  in.mi.mouseData = data;
  in.mi.dwFlags = flags;
  in.mi.dwExtraInfo = extra;
  SendInput(1, &in, sizeof in);
}

// Only a window of the calling thread can take the capture. Null is returned on refusal and also
// when nobody held it before.
HWND SetCapture(HWND hwnd) {
  ThreadState& t = this_thread();
  HWND old = IsWindow(t.capture) ? t.capture : nullptr;
  WindowPtr w = find_or_fail(hwnd);
  if (!w || w->thread != t.id) return nullptr;
  t.capture = hwnd;
  // The old holder is told after the change, with the new window in lParam. Capturing the same
  // window again sends nothing.
  if (old && old != hwnd) deliver(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  release_capture_of(this_thread().capture);
  return TRUE;
}

HWND GetCapture() {
  ThreadState& t = this_thread();
  return IsWindow(t.capture) ? t.capture : nullptr;
}

BOOL GetCursorPos(LPPOINT pt) {
  if (!pt) return FALSE;
  *pt = cursor_pos();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  set_cursor_pos(POINT{clamp_x(x), clamp_y(y)});
  // The zeroed record gives the move the current time and no extra information. It is queued even
  // if the position did not change.
  MOUSEINPUT mi{};
  queue_mouse(WM_MOUSEMOVE, mouse_keys(), mi);
  return TRUE;
}

UINT GetDoubleClickTime() { return double_click_ms(); }

BOOL SetDoubleClickTime(UINT ms) {
  // 0 restores the default of 500 ms. The value is shared by all threads.
  tw::user::g_double_click_ms = ms ? ms : 500;
  return TRUE;
}
