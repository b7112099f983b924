#pragma once
// A mutex as this process sees it: the owning thread of this process and
// its count, over the desktop-wide ownership lock of the object's file.
#include <cstdint>
#include <memory>
#include <mutex>

#include <wintypes.h>

#include "kernel/src/objects.h"
#include "kernel/src/waitable.h"

namespace tw::kernel {

class Mutex final : public ObjectState {
 public:
  explicit Mutex(std::unique_ptr<ObjectFile> file);
  // Still owned here: the file closes with its held word set, so the next
  // owner on the desktop finds the mutex abandoned.
  ~Mutex() override;

  // Takes the mutex for the thread if it is free or already the thread's.
  Waitable::Poll try_take(DWORD thread);
  // Undoes one try_take that returned taken.
  void untake(DWORD thread, Waitable::Poll taken);
  // False when the thread does not own it.
  bool release(DWORD thread);

 private:
  void let_go(bool abandoned);

  std::mutex m_lock;
  DWORD m_owner = 0;
  std::uint32_t m_count = 0;
};

}  // namespace tw::kernel
