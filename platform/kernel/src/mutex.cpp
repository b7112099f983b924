/*
 * Keeps mutex ownership on two levels: a thread and its count inside this process, guarded by
 * m_lock, and a lock on the object's file that shuts out other processes. CreateMutexA and
 * OpenMutexA turn a name into shared state and wrap it in a handle; waits reach that state through
 * the handle's poll and undo, ReleaseMutex through release. A held word in the file is set while
 * the mutex is owned and outlives an owner that vanishes, which is how the next taker learns that
 * the mutex was abandoned.
 */
#include "kernel/src/mutex.h"

#include <synchapi.h>
#include <winbase.h>

#include "base/internal/handles.h"

namespace tw::kernel {

Mutex::Mutex(std::unique_ptr<ObjectFile> file) : ObjectState(ObjectType::kMutex, std::move(file)) {}

Mutex::~Mutex() = default;

// The owner's repeated take only raises the count and leaves the file alone, so one final release
// frees the file lock.
Waitable::Poll Mutex::try_take(DWORD thread) {
  std::lock_guard lock(m_lock);
  if (m_owner == thread) {
    ++m_count;
    return Waitable::Poll::kSignaled;
  }
  // Another thread of this process owns it. The file lock could not tell: it belongs to the open
  // file, which all threads here share, and would be granted again.
  if (m_owner != 0) return Waitable::Poll::kBusy;
  bool abandoned = false;
  if (ObjectFile* f = file()) {
    switch (f->try_lock_owner()) {
      case ObjectFile::Lock::kBusy:
        return Waitable::Poll::kBusy;
      case ObjectFile::Lock::kFailed:
        SetLastError(ERROR_ACCESS_DENIED);
        return Waitable::Poll::kFailed;
      case ObjectFile::Lock::kTaken:
        break;
    }
    // Read before it is overwritten: a free lock with the held word still set means the last owner
    // went away without letting go.
    abandoned = f->read_held();
    f->write_held(true);
  }
  // Set only once the file lock is ours, so a busy or failed attempt leaves the mutex unowned
  // here.
  m_owner = thread;
  m_count = 1;
  return abandoned ? Waitable::Poll::kAbandoned : Waitable::Poll::kSignaled;
}

// If the thread already owned the mutex once, the take made the count 2 and this brings it back to
// 1, still owned. Only a take from free reaches 0 and lets go.
void Mutex::untake(DWORD thread, Waitable::Poll taken) {
  std::lock_guard lock(m_lock);
  if (m_owner != thread) return;
  // An abandoned mutex stays abandoned for the wait that really takes it.
  if (--m_count == 0) let_go(taken == Waitable::Poll::kAbandoned);
}

bool Mutex::release(DWORD thread) {
  std::lock_guard lock(m_lock);
  if (m_owner != thread || m_count == 0) return false;
  if (--m_count == 0) let_go(false);
  return true;
}

// The caller holds m_lock.
void Mutex::let_go(bool abandoned) {
  m_owner = 0;
  if (ObjectFile* f = file()) {
    // Written before the unlock: afterwards another process may already own the mutex, and this
    // write would wipe out its mark.
    f->write_held(abandoned);
    f->unlock_owner();
  }
}

namespace {

// One handle: the shared state and the access the handle was opened with.
class MutexHandle final : public tw::detail::KernelObject, public Waitable {
 public:
  MutexHandle(std::shared_ptr<Mutex> mutex, DWORD access) : m_mutex(std::move(mutex)), m_access(access) {}

  Mutex* mutex() const { return m_mutex->ours() ? m_mutex.get() : nullptr; }

  DWORD wait_error() const override {
    if (!m_mutex->ours()) return ERROR_INVALID_HANDLE;
    return (m_access & SYNCHRONIZE) ? 0 : ERROR_ACCESS_DENIED;
  }
  Poll poll(DWORD thread) override { return m_mutex->try_take(thread); }
  void undo(DWORD thread, Poll taken) override { m_mutex->untake(thread, taken); }
  // Handles that share one Mutex give the same identity, which shows when a wait names one object
  // twice.
  const void* identity() const override { return m_mutex.get(); }

 private:
  std::shared_ptr<Mutex> m_mutex;
  DWORD m_access;
};

std::shared_ptr<ObjectState> make_mutex(std::unique_ptr<ObjectFile> file, DWORD*) {
  return std::make_shared<Mutex>(std::move(file));
}

// The cast is unchecked, so state must be a Mutex; both callers ask for that type or build one.
HANDLE add(std::shared_ptr<ObjectState> state, DWORD access) {
  return tw::detail::add_handle(std::make_shared<MutexHandle>(std::static_pointer_cast<Mutex>(state), access));
}

}  // namespace
}  // namespace tw::kernel

using tw::kernel::Mutex;
using tw::kernel::ObjectName;
using tw::kernel::ObjectType;

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL initial_owner, LPCSTR name) {
  ObjectName parsed;
  DWORD error = 0;
  if (!tw::kernel::parse_name(name, &parsed, &error)) {
    SetLastError(error);
    return nullptr;
  }
  std::shared_ptr<tw::kernel::ObjectState> state;
  bool existed = false;
  if (parsed.unnamed()) {
    // Without a file there is no desktop-wide lock or held word; m_owner and m_count alone decide.
    state = std::make_shared<Mutex>(nullptr);
  } else {
    tw::kernel::NewObject fresh{ObjectType::kMutex, 0, 0, parsed.text};
    tw::kernel::Opened opened = tw::kernel::open_named(parsed, ObjectType::kMutex, &fresh, tw::kernel::make_mutex);
    if (!opened.state) {
      SetLastError(opened.error);
      return nullptr;
    }
    state = opened.state;
    existed = opened.existed;
  }
  // Only the creator becomes the first owner. A new mutex is free on the
  // whole desktop, so the take cannot be refused.
  if (initial_owner && !existed) static_cast<Mutex*>(state.get())->try_take(GetCurrentThreadId());
  HANDLE h = tw::kernel::add(std::move(state), MUTEX_ALL_ACCESS);
  // Set last, so that nothing the earlier calls left behind hides whether the mutex is new.
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

HANDLE OpenMutexA(DWORD access, BOOL, LPCSTR name) {
  ObjectName parsed;
  // The last error is already set when this returns false.
  if (!tw::kernel::parse_name_to_open(name, &parsed)) return nullptr;
  tw::kernel::Opened opened = tw::kernel::open_named(parsed, ObjectType::kMutex, nullptr, tw::kernel::make_mutex);
  if (!opened.state) {
    SetLastError(opened.error);
    return nullptr;
  }
  return tw::kernel::add(std::move(opened.state), access);
}

BOOL ReleaseMutex(HANDLE handle) {
  auto h = tw::detail::find_handle_as<tw::kernel::MutexHandle>(handle);
  Mutex* mutex = h ? h->mutex() : nullptr;
  if (!mutex) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!mutex->release(GetCurrentThreadId())) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  return TRUE;
}
