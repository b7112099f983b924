#include "user/internal/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

#include <user/messages.h>
#include <user/window.h>
#include <winbase.h>

#include "base/internal/process_end.h"

namespace tw::user {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> g_requested{false};
std::atomic<bool> g_installed{false};
std::atomic<DWORD> g_ui_thread{0};
pid_t g_pid = 0;
int g_pipe[2] = {-1, -1};

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

void default_reaction() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int s : kSignals) sigaction(s, &dfl, nullptr);
}

void on_signal(int sig) {
  const int saved = errno;
  if (getpid() != g_pid) {
    // A child forked without exec: the signal is its own.
    default_reaction();
    raise(sig);
  } else {
    // The next one ends the process at once, should the UI thread never
    // come back to its queue.
    default_reaction();
    g_requested.store(true);
    const char byte = 1;
    if (write(g_pipe[1], &byte, 1) < 0) {
      // The pipe is full: the watcher is awake anyway.
    }
  }
  errno = saved;
}

// Wakes the UI thread's wait once the handler wrote to the pipe. Taking the
// queue's mutex before notifying means a thread that checked the flag just
// before it was set is already waiting when the notice comes.
void watch() {
  char byte;
  for (;;) {
    const ssize_t n = read(g_pipe[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    if (ThreadState* t = find_thread(g_ui_thread.load())) {
      { std::lock_guard lock(t->mutex); }
      t->wake.notify_all();
    }
  }
}

BOOL CALLBACK collect_own(HWND hwnd, LPARAM lp) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == GetCurrentProcessId()) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
  return TRUE;
}

}  // namespace

void end_session_on_signals() {
  if (g_installed.exchange(true)) return;
  if (pipe2(g_pipe, O_CLOEXEC) != 0) {
    g_installed = false;
    return;
  }
  fcntl(g_pipe[1], F_SETFL, fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
  g_pid = getpid();
  g_ui_thread = this_thread().id;
  std::thread(watch).detach();
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  sigemptyset(&sa.sa_mask);
  for (int s : kSignals) sigaddset(&sa.sa_mask, s);
  sa.sa_flags = SA_RESTART;
  for (int s : kSignals) sigaction(s, &sa, nullptr);
}

void request_session_end() {
  if (!g_installed.load()) return;
  g_requested.store(true);
  const char byte = 1;
  if (write(g_pipe[1], &byte, 1) < 0) {
    // The pipe is full: the watcher is awake anyway.
  }
}

bool session_end_requested(const ThreadState& t) { return g_requested.load() && t.id == g_ui_thread.load(); }

void run_requested_session_end(ThreadState& t) {
  if (t.id != g_ui_thread.load() || !g_requested.exchange(false)) return;
  std::vector<HWND> windows;
  EnumWindows(collect_own, reinterpret_cast<LPARAM>(&windows));
  for (HWND hwnd : windows)
    if (IsWindow(hwnd)) SendMessageA(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_CRITICAL);
  for (HWND hwnd : windows)
    if (IsWindow(hwnd)) SendMessageA(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_CRITICAL);
  tw::detail::end_process_now(0);
}

}  // namespace tw::user
