#pragma once
// The process's table of kernel object handles. Values are multiples of 4,
// never 0, and never reused while the process runs.
#include <memory>

#include <wintypes.h>

namespace tw::detail {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // Called once when the last handle to the object closes.
  virtual void on_close() {}
};

HANDLE add_handle(std::shared_ptr<KernelObject> obj);
std::shared_ptr<KernelObject> find_handle(HANDLE h);
template <class T>
std::shared_ptr<T> find_handle_as(HANDLE h) {
  return std::dynamic_pointer_cast<T>(find_handle(h));
}
bool remove_handle(HANDLE h);
std::size_t open_handle_count();

}  // namespace tw::detail
