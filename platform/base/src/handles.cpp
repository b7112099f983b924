#include "base/internal/handles.h"

#include <unordered_map>

#include <handleapi.h>
#include <winbase.h>

namespace tw::detail {
namespace {

struct Table {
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
  DWORD v = t.next;
  t.next += 4;
  t.objects.emplace(v, std::move(obj));
  return ValueToHandle(v);
}

std::shared_ptr<KernelObject> find_handle(HANDLE h) {
  auto& t = table();
  auto it = t.objects.find(HandleToValue(h));
  return it == t.objects.end() ? nullptr : it->second;
}

bool remove_handle(HANDLE h) {
  auto& t = table();
  auto it = t.objects.find(HandleToValue(h));
  if (it == t.objects.end()) return false;
  auto obj = std::move(it->second);
  t.objects.erase(it);
  if (obj.use_count() == 1) obj->on_close();
  return true;
}

std::size_t open_handle_count() { return table().objects.size(); }

}  // namespace tw::detail

BOOL CloseHandle(HANDLE h) {
  if (!tw::detail::remove_handle(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
