#include "user/internal/thread.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <map>

#include <winbase.h>

namespace tw::user {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<DWORD, std::unique_ptr<ThreadState>> threads;
};

Registry& registry() {
  static Registry r;
  return r;
}

// A forked child runs on a new thread id: its cached state must be looked up
// again.
std::atomic<unsigned> g_fork_generation{0};

std::mutex g_cursor_mutex;
POINT g_cursor{0, 0};

}  // namespace

ThreadState& this_thread() {
  thread_local ThreadState* t_state = nullptr;
  thread_local unsigned t_generation = 0;
  static const bool at_fork = [] {
    pthread_atfork(nullptr, nullptr, [] { ++g_fork_generation; });
    return true;
  }();
  (void)at_fork;
  // After a fork the child's generation differs from the cached one, which forces a new lookup
  // under its new id.
  if (!t_state || t_generation != g_fork_generation.load(std::memory_order_relaxed)) {
    t_generation = g_fork_generation.load(std::memory_order_relaxed);
    DWORD id = GetCurrentThreadId();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto& slot = r.threads[id];
    if (!slot) slot = std::make_unique<ThreadState>(id);
    t_state = slot.get();
  }
  return *t_state;
}

ThreadState* find_thread(DWORD id) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.threads.find(id);
  return it == r.threads.end() ? nullptr : it->second.get();
}

void post_to(ThreadState& t, const MSG& msg) {
  {
    std::lock_guard lock(t.mutex);
    t.posted.push_back(msg);
  }
  t.wake.notify_all();
}

void post_input(ThreadState& t, InputEvent ev) {
  {
    std::lock_guard lock(t.mutex);
    // Incremented first, so numbers start at 1; take_input relies on 0 being unused.
    ev.seq = ++t.input_seq;
    t.input.push_back(ev);
  }
  t.wake.notify_all();
}

POINT cursor_pos() {
  std::lock_guard lock(g_cursor_mutex);
  return g_cursor;
}

void set_cursor_pos(POINT p) {
  std::lock_guard lock(g_cursor_mutex);
  g_cursor = p;
}

}  // namespace tw::user
