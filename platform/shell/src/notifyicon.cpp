// The notification area: icons per process, named by window and id.
#include "shell/internal/notifyicon.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>

#include <shellapi.h>
#include <winuser.h>

#include "base/internal/fixme.h"

namespace tw::detail {
namespace {

// The mutex guards icons, in which a pair of window and id occurs at most once, because NIM_ADD
// refuses a pair already there.
struct Area {
  std::mutex mutex;
  std::vector<TrayIconRecord> icons;
};

Area& area() {
  static Area a;
  return a;
}

// Called with the area locked.
void forget_gone(Area& a) {
  // A window can be destroyed without a NIM_DELETE. Its records are dropped before the list is
  // read or searched, so they neither show up nor match a later lookup.
  std::erase_if(a.icons, [](const TrayIconRecord& r) { return !IsWindow(r.hwnd); });
}

std::string tip_of(const NOTIFYICONDATAA& d) {
  // szTip may be filled to its end without a NUL, so the search stops at the array's size and the
  // text is then cut to one byte less.
  const char* end = static_cast<const char*>(std::memchr(d.szTip, '\0', sizeof d.szTip));
  return std::string(d.szTip, end ? static_cast<std::size_t>(end - d.szTip) : sizeof d.szTip - 1);
}

// Fields whose flag is not set keep their value: NIM_MODIFY with NIF_TIP alone leaves icon and
// callback message as they were.
void apply(TrayIconRecord& r, const NOTIFYICONDATAA& d) {
  if (d.uFlags & NIF_MESSAGE) r.callback_message = d.uCallbackMessage;
  if (d.uFlags & NIF_ICON) r.icon = d.hIcon;
  if (d.uFlags & NIF_TIP) r.tip = tip_of(d);
  if (d.uFlags & NIF_STATE) fixme("Shell_NotifyIcon NIF_STATE");
  if (d.uFlags & NIF_INFO) fixme("Shell_NotifyIcon NIF_INFO");
  if (d.uFlags & ~UINT{NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_STATE | NIF_INFO}) fixme("Shell_NotifyIcon flags");
}

}  // namespace

std::vector<TrayIconRecord> tray_icons(TrayKey) {
  Area& a = area();
  std::lock_guard lock(a.mutex);
  forget_gone(a);
  return a.icons;
}

void clear_tray_icons(TrayKey) {
  Area& a = area();
  std::lock_guard lock(a.mutex);
  a.icons.clear();
}

}  // namespace tw::detail

BOOL Shell_NotifyIconA(DWORD dwMessage, PNOTIFYICONDATAA lpData) {
  using namespace tw::detail;
  if (!lpData || lpData->cbSize < sizeof(NOTIFYICONDATAA)) return FALSE;
  if (dwMessage == NIM_SETFOCUS || dwMessage == NIM_SETVERSION) {
    fixme(dwMessage == NIM_SETFOCUS ? "Shell_NotifyIcon NIM_SETFOCUS" : "Shell_NotifyIcon NIM_SETVERSION");
    return FALSE;
  }
  if (dwMessage != NIM_ADD && dwMessage != NIM_MODIFY && dwMessage != NIM_DELETE) return FALSE;
  Area& a = area();
  std::lock_guard lock(a.mutex);
  forget_gone(a);
  // Searched after forget_gone, since erasing from the vector invalidates iterators.
  auto it = std::find_if(a.icons.begin(), a.icons.end(), [&](const TrayIconRecord& r) {
    return r.hwnd == lpData->hWnd && r.id == lpData->uID;
  });
  switch (dwMessage) {
    case NIM_ADD: {
      if (it != a.icons.end() || !IsWindow(lpData->hWnd)) return FALSE;
      TrayIconRecord r;
      r.hwnd = lpData->hWnd;
      r.id = lpData->uID;
      apply(r, *lpData);
      a.icons.push_back(std::move(r));
      return TRUE;
    }
    case NIM_MODIFY:
      if (it == a.icons.end()) return FALSE;
      apply(*it, *lpData);
      return TRUE;
    // Just NIM_DELETE comes here; other messages were turned away before the lock.
    default:
      if (it == a.icons.end()) return FALSE;
      a.icons.erase(it);
      return TRUE;
  }
}
