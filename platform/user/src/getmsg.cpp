// Taking, translating and dispatching messages.
#include <algorithm>

#include <user/input.h>
#include <user/queue.h>
#include <user/window.h>
#include <winbase.h>
#include <winnls.h>

#include "user/internal/keyboard.h"
#include "user/internal/loop.h"
#include "user/internal/send.h"
#include "user/internal/wnd.h"

using namespace tw::user;

namespace {

// The message loop calls that a program makes: fetching with a filter, turning key presses into
// characters, and dispatching. GetMessageA and PeekMessageA share take_message and differ in
// whether they wait. TranslateMessage posts the characters back to the queue, so they arrive as
// later messages. DispatchMessageA calls a timer procedure directly and delivers other messages to
// their window.
bool valid_filter(HWND hwnd) {
  // Null stands for any window and -1 for messages that belong to no window, so neither is looked
  // up.
  if (!hwnd || hwnd == reinterpret_cast<HWND>(-1)) return true;
  return find_or_fail(hwnd) != nullptr;
}

// A timer procedure is called only when it belongs to one of the thread's
// timers: a WM_TIMER that someone posted with any lParam calls nothing.
TIMERPROC known_timer_proc(const ThreadState& t, LPARAM lp) {
  for (const Timer& timer : t.timers)
    if (reinterpret_cast<LPARAM>(timer.proc) == lp) return timer.proc;
  return nullptr;
}

bool down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

void post_chars(const MSG* msg, bool sys, const char* bytes, int n) {
  // One message per byte, so a double-byte character arrives as two. The BYTE cast keeps 0xE9 from
  // being sign-extended into 0xFFFFFFE9.
  for (int i = 0; i < n; ++i)
    post(msg->hwnd, sys ? WM_SYSCHAR : WM_CHAR, static_cast<BYTE>(bytes[i]), msg->lParam);
}

}  // namespace

// Returns -1 for a bad argument, which a loop testing only for nonzero takes as a message. A wait
// can end without a message that fits the filter, hence the loop around it.
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT min, UINT max) {
  if (!msg) return -1;
  if (!valid_filter(hwnd)) return -1;
  ThreadState& t = this_thread();
  Filter f{hwnd, min, max};
  while (!take_message(t, f, true, false, *msg)) backend().wait(t, earliest_timer(t));
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT flags) {
  if (!msg || !valid_filter(hwnd)) return FALSE;
  return take_message(this_thread(), Filter{hwnd, min, max}, (flags & PM_REMOVE) != 0, false, *msg) ? TRUE : FALSE;
}

BOOL WaitMessage() {
  wait_for_work(this_thread());
  return TRUE;
}

void PostQuitMessage(int code) {
  ThreadState& t = this_thread();
  {
    std::lock_guard lock(t.mutex);
    // Quitting is a flag and not a queued message, so a second call merely replaces the exit code.
    t.quit = true;
    t.quit_code = code;
  }
  t.wake.notify_all();
}

// TRUE means that this was a key message, even when it produced no character.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  switch (msg->message) {
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      break;
    default:
      return FALSE;
  }
  const bool sys = msg->message == WM_SYSKEYDOWN;
  const BYTE vk = static_cast<BYTE>(LOWORD(msg->wParam));
  if (vk == VK_PACKET) {
    // A VK_PACKET press carries its character in the high word of wParam, where send_key put it.
    WCHAR ch = static_cast<WCHAR>(HIWORD(msg->wParam));
    char bytes[4] = {};
    int n = WideCharToMultiByte(CP_ACP, 0, &ch, 1, bytes, sizeof bytes, nullptr, nullptr);
    post_chars(msg, sys, bytes, n);
    return TRUE;
  }
  // For Caps Lock the low bit counts, which is its toggle state; the other keys are tested for
  // being held.
  int ch = keys::char_of(vk, down(VK_SHIFT), down(VK_CONTROL), down(VK_MENU), (GetKeyState(VK_CAPITAL) & 1) != 0);
  if (ch) {
    char c = static_cast<char>(ch);
    post_chars(msg, sys, &c, 1);
  }
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    if (TIMERPROC proc = known_timer_proc(this_thread(), msg->lParam))
      proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(now_ticks()));
    // A WM_TIMER with an lParam never reaches a window procedure, whether or not a timer procedure
    // was found.
    return 0;
  }
  if (!msg->hwnd) return 0;
  return deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam, Delivery::Posted);
}

LONG GetMessageTime() { return static_cast<LONG>(this_thread().last.time); }

DWORD GetMessagePos() {
  const POINT& p = this_thread().last.pt;
  // x goes into the low word and y into the high one: (10, 20) gives 0x0014000A.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

LPARAM GetMessageExtraInfo() { return static_cast<LPARAM>(this_thread().last_extra); }
