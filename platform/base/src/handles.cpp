#include "base/internal/handles.h"

#include <mutex>
#include <unordered_map>

#include <handleapi.h>
#include <winbase.h>

namespace tw::detail {
namespace {

// The program's own threads (a save flushed beside the UI thread) open,
// use and close handles too: the table is taken under its lock. An object's
// work (a file's flush) runs outside it.
struct Table {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<KernelObject>> objects;
  DWORD next = 4;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

HANDLE add_handle(std::shared_ptr<KernelObject> obj) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  DWORD v = t.next;
  t.next += 4;
  t.objects.emplace(v, std::move(obj));
  return ValueToHandle(v);
}

std::shared_ptr<KernelObject> find_handle(HANDLE h) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.objects.find(HandleToValue(h));
  return it == t.objects.end() ? nullptr : it->second;
}

bool remove_handle(HANDLE h) {
  auto& t = table();
  std::shared_ptr<KernelObject> obj;
  {
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(HandleToValue(h));
    if (it == t.objects.end()) return false;
    obj = std::move(it->second);
    t.objects.erase(it);
  }
  if (obj.use_count() == 1) obj->on_close();
  return true;
}

std::size_t open_handle_count() {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  return t.objects.size();
}

}  // namespace tw::detail

BOOL CloseHandle(HANDLE h) {
  if (!tw::detail::remove_handle(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
