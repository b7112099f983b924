#pragma once
// What each thread that uses windows or queues owns: its message queue
// (posted messages, the quit request, input waiting to be routed), its
// timers, its hooks, and its focus, active window and capture.
//
// Other threads only post (PostMessage, PostThreadMessage, SendInput) and
// the socket thread queues the calls of other processes (xproc.h): the
// queue parts under `mutex` are the shared ones; wake is signalled on every
// post. Everything else belongs to the thread itself.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include <user/input.h>
#include <user/queue.h>

namespace tw::user {

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  std::uint64_t due = 0;    // tick of the layer's clock
  std::uint64_t order = 0;  // set order: equal due ticks fire in it
};

struct Hook {
  HHOOK handle = nullptr;
  int type = 0;
  HOOKPROC proc = nullptr;
  bool live = true;
};
using HookPtr = std::shared_ptr<Hook>;

// A keyboard or mouse event as SendInput made it, routed when first taken.
struct InputEvent {
  bool mouse = false;
  UINT message = 0;  // client-area form: WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEWHEEL, WM_KEYDOWN...
  WPARAM wParam = 0;  // mouse: MK_ flags (wheel delta / X button in the high word); key: the key
  LPARAM lParam = 0;  // key: the key message's lParam
  POINT pt{};         // screen
  DWORD time = 0;
  ULONG_PTR extra = 0;
  std::uint64_t seq = 0;
  // After routing:
  bool routed = false;
  bool dropped = false;
  MSG msg{};
  int hit = HTCLIENT;
};

struct CrossCall;  // a call of another process (xproc_link.h)

inline std::int64_t steady_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct ThreadState {
  explicit ThreadState(DWORD thread_id) : id(thread_id) {}
  const DWORD id;

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<MSG> posted;
  std::deque<InputEvent> input;
  bool quit = false;
  int quit_code = 0;
  std::uint64_t input_seq = 0;
  std::deque<std::shared_ptr<CrossCall>> cross_calls;  // run before posted messages
  // Set from any thread to make the thread look at the control channel's
  // pending waits again (work off the thread ended, a wait's bound came).
  bool look_again = false;

  // Real time (steady_ms) the thread last looked at its queue: other
  // processes take a thread that has not for a while as hung.
  std::atomic<std::int64_t> pumped_ms{steady_ms()};
  int cross_depth = 0;  // handlers of other processes' sends running

  std::vector<Timer> timers;
  std::uint64_t timer_order = 0;
  UINT_PTR next_thread_timer = 1;

  std::vector<HookPtr> hooks;  // most recently installed first

  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  bool app_active = false;
  bool alt_alone = false;  // Alt went down and no other key since

  MSG last{};  // the last message returned by GetMessage / PeekMessage
  ULONG_PTR last_extra = 0;

  struct Click {
    bool valid = false;
    UINT message = 0;
    HWND hwnd = nullptr;
    POINT pt{};
    DWORD time = 0;
  } last_click;
};

// The calling thread's state, made on first use.
ThreadState& this_thread();
// nullptr when the thread never used windows or queues.
ThreadState* find_thread(DWORD id);
// Hands the shared queue to the thread (PostMessage from any thread).
void post_to(ThreadState& t, const MSG& msg);
void post_input(ThreadState& t, InputEvent ev);

// The cursor (screen), shared by the desktop's threads.
POINT cursor_pos();
void set_cursor_pos(POINT p);

}  // namespace tw::user
