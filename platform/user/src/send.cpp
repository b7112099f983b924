// Sending and posting.
#include "user/internal/send.h"

#include <user/queue.h>
#include <user/window.h>
#include <winbase.h>

#include "base/internal/fixme.h"
#include "user/internal/control_channel.h"
#include "user/internal/loop.h"
#include "user/internal/wnd.h"
#include "user/src/xproc.h"

namespace tw::user {
namespace {

MessageObserver& observer() {
  static MessageObserver o;
  return o;
}

}  // namespace

// Posting them would hand the receiver a dangling pointer.
bool sync_only(UINT msg) {
  // PostMessageA and PostThreadMessageA refuse these with ERROR_MESSAGE_SYNC_ONLY; post itself
  // does not look.
  switch (msg) {
    case WM_CREATE:
    case WM_NCCREATE:
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
    case WM_COPYDATA:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_NCCALCSIZE:
    case WM_HELP:
    case WM_MDICREATE:
      return true;
    default:
      return false;
  }
}

namespace {

// Time and cursor position are those of the posting, not of the retrieval. The tick count is cut
// to 32 bits, so it wraps.
MSG make_msg(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wp;
  m.lParam = lp;
  m.time = static_cast<DWORD>(now_ticks());
  m.pt = cursor_pos();
  return m;
}

// This process's top-level windows, in the desktop's Z order.
std::vector<HWND> top_level_windows() {
  std::vector<HWND> out;
  // A handle that find_window does not know belongs to another process and is left out.
  for (HWND h : xproc::top_level()) {
    if (find_window(h))
      out.push_back(h);
    else
      tw::detail::fixme("HWND_BROADCAST to the windows of other processes");
  }
  return out;
}

}  // namespace

// An empty function turns observation off, which is how reset_thread uses it.
void set_message_observer(MessageObserver o, DriverKey) { observer() = std::move(o); }

LRESULT deliver(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, Delivery how) {
  WindowPtr w = find_window(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Tested before the thread, so a send to a root window gives 0 without setting an error.
  if (w->root) return 0;  // the desktop's procedure is not ours
  if (w->thread != this_thread().id) {
    // FIXME: a send to another thread should wait for that thread to run it.
    tw::detail::fixme("SendMessage to a window of another thread");
    return 0;
  }
  // Observers run before the procedure, so a message is seen ahead of those its handler sends in
  // turn.
  if (observer()) observer()(hwnd, msg, wp, lp, how);
  control::observe(hwnd, msg, wp, lp, how);
  // Taken after the observers ran, and only for this call: a handler that replaces its own
  // procedure changes the next message, not this one.
  WNDPROC proc = w->proc;
  if (!proc) return 0;
  return proc(hwnd, msg, wp, lp);
}

bool post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // A message without a window goes to the calling thread's own queue.
  if (!hwnd) {
    post_to(this_thread(), make_msg(nullptr, msg, wp, lp));
    return true;
  }
  WindowPtr w = find_window(hwnd);
  if (!w || w->root) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  // The message goes to the thread that owns the window, which need not be the caller.
  ThreadState* t = find_thread(w->thread);
  if (!t) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  post_to(*t, make_msg(hwnd, msg, wp, lp));
  return true;
}

}  // namespace tw::user

using namespace tw::user;

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (hwnd == HWND_BROADCAST) {
    // The list is fixed before the first send. If a handler destroys a later window, deliver finds
    // it gone and the rest still get the message.
    for (HWND h : top_level_windows()) deliver(h, msg, wp, lp);
    return 0;
  }
  // Windows of this process come first. When no process knows the handle, deliver sets
  // ERROR_INVALID_WINDOW_HANDLE and returns 0.
  if (!find_window(hwnd))
    if (auto remote = xproc::find(hwnd))
      return xproc::send(*remote, msg, wp, lp, SMTO_NORMAL, xproc::plain_send_bound(), nullptr);
  return deliver(hwnd, msg, wp, lp);
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Checked before the target, so such a message fails even for a broadcast or a bad handle.
  if (sync_only(msg)) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return FALSE;
  }
  if (hwnd == HWND_BROADCAST) {
    for (HWND h : top_level_windows()) post(h, msg, wp, lp);
    // Success even when single posts fail.
    return TRUE;
  }
  // NULL must skip the lookup: it means the calling thread, which post handles.
  if (hwnd && !find_window(hwnd))
    if (auto remote = xproc::find(hwnd)) return xproc::post(*remote, msg, wp, lp) ? TRUE : FALSE;
  return post(hwnd, msg, wp, lp) ? TRUE : FALSE;
}

BOOL PostThreadMessageA(DWORD thread_id, UINT msg, WPARAM wp, LPARAM lp) {
  if (sync_only(msg)) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return FALSE;
  }
  // A thread gets its state on first use of this layer; until then there is no queue to post to.
  ThreadState* t = find_thread(thread_id);
  if (!t) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  post_to(*t, make_msg(nullptr, msg, wp, lp));
  return TRUE;
}

LRESULT SendMessageTimeoutA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT flags, UINT timeout_ms,
                            DWORD_PTR* result) {
  // flags and timeout_ms matter only on this path; a window of this process has its procedure
  // called directly.
  if (hwnd != HWND_BROADCAST && !find_window(hwnd)) {
    if (auto remote = xproc::find(hwnd)) {
      bool ok = false;
      LRESULT r = xproc::send(*remote, msg, wp, lp, flags, timeout_ms, &ok);
      // On failure the caller's *result is left as it was.
      if (ok && result) *result = static_cast<DWORD_PTR>(r);
      return ok ? 1 : 0;
    }
  }
  // SendMessageA's 0 could be a handler's answer as well as a failure, so the handle is checked
  // beforehand.
  if (hwnd != HWND_BROADCAST && !find_or_fail(hwnd)) return 0;
  LRESULT r = SendMessageA(hwnd, msg, wp, lp);
  if (result) *result = static_cast<DWORD_PTR>(r);
  return 1;
}

BOOL SendNotifyMessageA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (hwnd != HWND_BROADCAST && !find_window(hwnd))
    if (auto remote = xproc::find(hwnd)) return xproc::notify(*remote, msg, wp, lp) ? TRUE : FALSE;
  if (hwnd != HWND_BROADCAST && !find_or_fail(hwnd)) return FALSE;
  // For a window of this process the handler has finished before this returns; its answer is
  // discarded.
  SendMessageA(hwnd, msg, wp, lp);
  return TRUE;
}

// Only sends of other processes run on behalf of another thread.
BOOL InSendMessage() { return this_thread().cross_depth > 0 ? TRUE : FALSE; }
// A depth rather than a flag, since such sends can nest.
DWORD InSendMessageEx(LPVOID) { return this_thread().cross_depth > 0 ? ISMEX_SEND : ISMEX_NOSEND; }
