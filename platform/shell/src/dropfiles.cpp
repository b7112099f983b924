// Dropped files: the drop block the receiver reads and frees, and making a
// drop on the window that takes it.
#include "shell/internal/dropfiles.h"

#include <cstring>

#include <fileapi.h>
#include <shellapi.h>
#include <winbase.h>
#include <winmem.h>
#include <wintypes.h>
#include <winuser.h>

namespace tw::detail {
namespace {

// The block's head, laid out as the shell lays it out: the offset of the
// first path, the point, whether it lies outside the client area, and
// whether the paths are wide (never here).
struct DropRecord {
  DWORD files;
  POINT point;
  BOOL non_client;
  BOOL wide;
};

// The block behind a drop, locked; nullptr for a handle that names none.
class LockedDrop {
 public:
  explicit LockedDrop(HDROP drop) : m_handle(reinterpret_cast<HGLOBAL>(drop)) {
    const SIZE_T size = drop ? GlobalSize(m_handle) : 0;
    if (size < sizeof(DropRecord) + 1) return;
    m_bytes = static_cast<const char*>(GlobalLock(m_handle));
    if (!m_bytes) return;
    m_size = size;
    std::memcpy(&m_record, m_bytes, sizeof m_record);
    if (m_record.files < sizeof(DropRecord) || m_record.files >= m_size || m_record.wide) Release();
  }
  ~LockedDrop() { Release(); }
  LockedDrop(const LockedDrop&) = delete;
  LockedDrop& operator=(const LockedDrop&) = delete;

  explicit operator bool() const { return m_bytes != nullptr; }
  const DropRecord& record() const { return m_record; }

  // The paths in order, each as its bytes; a block cut short ends the list.
  template <class Each>
  void ForEach(Each each) const {
    std::size_t at = m_record.files;
    UINT index = 0;
    while (at < m_size && m_bytes[at] != '\0') {
      const void* nul = std::memchr(m_bytes + at, '\0', m_size - at);
      if (!nul) return;
      const std::size_t len = static_cast<const char*>(nul) - (m_bytes + at);
      if (!each(index++, m_bytes + at, len)) return;
      at += len + 1;
    }
  }

 private:
  void Release() {
    if (m_bytes) GlobalUnlock(m_handle);
    m_bytes = nullptr;
  }
  HGLOBAL m_handle;
  const char* m_bytes = nullptr;
  std::size_t m_size = 0;
  DropRecord m_record{};
};

}  // namespace

HWND drop_target(HWND over) {
  for (HWND w = over; w && IsWindow(w);) {
    if (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) return w;
    if (!(GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) return nullptr;
    w = GetAncestor(w, GA_PARENT);
  }
  return nullptr;
}

HDROP make_drop(const std::vector<std::string>& paths, POINT point, bool non_client) {
  std::size_t size = sizeof(DropRecord) + 1;
  for (const std::string& p : paths) size += std::strlen(p.c_str()) + 1;
  HGLOBAL block = GlobalAlloc(GHND, size);
  char* bytes = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!bytes) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  const DropRecord record{sizeof(DropRecord), point, non_client ? TRUE : FALSE, FALSE};
  std::memcpy(bytes, &record, sizeof record);
  std::size_t at = sizeof record;
  for (const std::string& p : paths) {
    // A path ends at its first NUL, as the shell's list would end it.
    const std::size_t len = std::strlen(p.c_str());
    std::memcpy(bytes + at, p.c_str(), len + 1);
    at += len + 1;
  }
  bytes[at] = '\0';
  GlobalUnlock(block);
  return reinterpret_cast<HDROP>(block);
}

Dropped drop_files(HWND over, POINT client_point, const std::vector<std::string>& paths) {
  if (paths.empty()) return {nullptr, "no files to drop"};
  if (!over || !IsWindow(over)) return {nullptr, "no such window"};
  HWND target = drop_target(over);
  if (!target) return {nullptr, "no window there accepts files"};
  POINT at = client_point;
  ClientToScreen(over, &at);
  ScreenToClient(target, &at);
  RECT client{};
  GetClientRect(target, &client);
  HDROP drop = make_drop(paths, at, !PtInRect(&client, at));
  if (!drop) return {nullptr, "out of memory"};
  if (!PostMessageA(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
    DragFinish(drop);
    return {nullptr, "the drop could not be posted"};
  }
  return {target, ""};
}

}  // namespace tw::detail

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  if (!IsWindow(hwnd)) return;
  const LONG ex = GetWindowLongA(hwnd, GWL_EXSTYLE);
  SetWindowLongA(hwnd, GWL_EXSTYLE, accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~WS_EX_ACCEPTFILES));
}

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT cch) {
  tw::detail::LockedDrop d(drop);
  if (!d) return 0;
  UINT result = 0;
  d.ForEach([&](UINT i, const char* path, std::size_t len) {
    if (index == 0xFFFFFFFFu) {
      result = i + 1;
      return true;
    }
    if (i != index) return true;
    if (!buffer) {
      result = static_cast<UINT>(len);
    } else if (cch > 0) {
      result = static_cast<UINT>(len < cch - 1 ? len : cch - 1);
      std::memcpy(buffer, path, result);
      buffer[result] = '\0';
    }
    return false;
  });
  return result;
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  tw::detail::LockedDrop d(drop);
  if (point) *point = d ? d.record().point : POINT{0, 0};
  return d && !d.record().non_client;
}

void DragFinish(HDROP drop) {
  if (drop) GlobalFree(reinterpret_cast<HGLOBAL>(drop));
}
