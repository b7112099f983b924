// Waiting on kernel objects. A wait tests its objects, and while it may go
// on, tests again after short real pauses: the objects of other processes
// give no wake-up of their own, and a pause of a few milliseconds is far
// below what a waiting user or program can tell.
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <synchapi.h>
#include <winbase.h>

#include "base/internal/clock.h"
#include "base/internal/fixme.h"
#include "base/internal/handles.h"
#include "kernel/src/waitable.h"

namespace tw::kernel {
namespace {

using Poll = Waitable::Poll;

constexpr std::uint32_t kFirstPauseMs = 1;
constexpr std::uint32_t kLongestPauseMs = 10;

class Wait {
 public:
  explicit Wait(bool all) : m_all(all) {}

  // False with the last error set when a handle cannot be waited on.
  bool add(HANDLE handle) {
    std::shared_ptr<tw::detail::KernelObject> object = tw::detail::find_handle(handle);
    if (!object) {
      SetLastError(ERROR_INVALID_HANDLE);
      return false;
    }
    auto* waitable = dynamic_cast<Waitable*>(object.get());
    if (!waitable) {
      // Processes, threads and files can be waited on by the platform.
      tw::detail::fixme("WaitForSingleObject on a handle that is not a mutex");
      SetLastError(ERROR_INVALID_HANDLE);
      return false;
    }
    if (DWORD err = waitable->wait_error()) {
      SetLastError(err);
      return false;
    }
    m_keep.push_back(std::move(object));
    m_objects.push_back(waitable);
    return true;
  }

  bool has_duplicates() const {
    std::vector<const void*> ids;
    for (Waitable* w : m_objects) ids.push_back(w->identity());
    std::sort(ids.begin(), ids.end());
    return std::adjacent_find(ids.begin(), ids.end()) != ids.end();
  }

  // The wait's result when it is decided now.
  std::optional<DWORD> attempt() { return m_all ? attempt_all() : attempt_any(); }

 private:
  std::optional<DWORD> attempt_any() {
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
      switch (m_objects[i]->poll(m_thread)) {
        case Poll::kSignaled:
          return WAIT_OBJECT_0 + static_cast<DWORD>(i);
        case Poll::kAbandoned:
          return WAIT_ABANDONED_0 + static_cast<DWORD>(i);
        case Poll::kFailed:
          return WAIT_FAILED;
        case Poll::kBusy:
          break;
      }
    }
    return std::nullopt;
  }

  std::optional<DWORD> attempt_all() {
    std::vector<Poll> taken;
    for (Waitable* w : m_objects) {
      Poll p = w->poll(m_thread);
      if (p == Poll::kBusy || p == Poll::kFailed) {
        DWORD err = GetLastError();
        for (std::size_t i = taken.size(); i-- > 0;) m_objects[i]->undo(m_thread, taken[i]);
        if (p == Poll::kBusy) return std::nullopt;
        SetLastError(err);
        return WAIT_FAILED;
      }
      taken.push_back(p);
    }
    for (std::size_t i = 0; i < taken.size(); ++i)
      if (taken[i] == Poll::kAbandoned) return WAIT_ABANDONED_0 + static_cast<DWORD>(i);
    return WAIT_OBJECT_0;
  }

  bool m_all;
  DWORD m_thread = GetCurrentThreadId();
  std::vector<std::shared_ptr<tw::detail::KernelObject>> m_keep;  // alive while we wait
  std::vector<Waitable*> m_objects;
};

DWORD run(Wait& wait, DWORD milliseconds) {
  if (std::optional<DWORD> now = wait.attempt()) return *now;
  if (milliseconds == 0) return WAIT_TIMEOUT;

  tw::detail::Clock& clock = tw::detail::clock();
  if (clock.manual()) {
    // A test's clock: no real waiting. Nothing in this process can change
    // while we would wait, so a finite wait lets its time pass and looks once
    // more (another process may have moved meanwhile); an endless one could
    // only hang the test.
    if (milliseconds == INFINITE) {
      tw::detail::fixme("WaitForSingleObject INFINITE on the manual clock");
      SetLastError(ERROR_POSSIBLE_DEADLOCK);
      return WAIT_FAILED;
    }
    clock.sleep(milliseconds);
    if (std::optional<DWORD> later = wait.attempt()) return *later;
    return WAIT_TIMEOUT;
  }

  // Real time bounds the wait (a driven clock stands still meanwhile); on
  // the driven clock the time waited then passes.
  using Steady = std::chrono::steady_clock;
  const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(milliseconds);
  std::uint32_t pause = kFirstPauseMs;
  for (;;) {
    std::uint32_t step = pause;
    if (milliseconds != INFINITE) {
      const Steady::time_point now = Steady::now();
      if (now >= deadline) {
        clock.waited(milliseconds);
        return WAIT_TIMEOUT;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
      step = static_cast<std::uint32_t>(std::min<long long>(pause, left));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(step));
    if (std::optional<DWORD> later = wait.attempt()) return *later;
    pause = std::min(pause * 2, kLongestPauseMs);
  }
}

}  // namespace
}  // namespace tw::kernel

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  tw::kernel::Wait wait(false);
  if (!wait.add(handle)) return WAIT_FAILED;
  return tw::kernel::run(wait, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  tw::kernel::Wait wait(wait_all != FALSE);
  for (DWORD i = 0; i < count; ++i)
    if (!wait.add(handles[i])) return WAIT_FAILED;
  if (wait_all && wait.has_duplicates()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  return tw::kernel::run(wait, milliseconds);
}
