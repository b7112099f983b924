#pragma once
// What WaitForSingleObject and WaitForMultipleObjects need of a handle. A
// handle-table object of any area becomes waitable by deriving from this
// next to tw::detail::KernelObject.
#include <wintypes.h>

namespace tw::kernel {

class Waitable {
 public:
  enum class Poll { kSignaled, kAbandoned, kBusy, kFailed };

  virtual ~Waitable() = default;
  // 0 when the handle may be waited on, else the wait's error
  // (ERROR_ACCESS_DENIED without SYNCHRONIZE, ERROR_INVALID_HANDLE for an
  // object that cannot be waited on).
  virtual DWORD wait_error() const = 0;
  // Without blocking: when the object is signalled, satisfies the wait for
  // the thread (a mutex becomes its own) and says how; kBusy otherwise.
  // kFailed has set the last error.
  virtual Poll poll(DWORD thread) = 0;
  // Gives back what poll took, when a wait for all objects cannot take them
  // all at once.
  virtual void undo(DWORD thread, Poll taken) = 0;
  // The same for every handle of one object.
  virtual const void* identity() const = 0;
};

}  // namespace tw::kernel
