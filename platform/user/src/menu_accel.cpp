// Accelerator tables and the translation of keys into commands.
#include <user/input.h>
#include <user/keystate.h>
#include <user/queue.h>
#include <user/window.h>
#include <winbase.h>
#include <winerror.h>

#include <optional>
#include <vector>

#include "user/internal/menu_table.h"

using namespace tw::user::menus;

namespace {

constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;
// WM_SYSKEYDOWN / WM_SYSCHAR lParam: the Alt key was down.
constexpr LPARAM kContextCode = 1 << 29;

bool down(int vk) { return GetKeyState(vk) < 0; }

// The first entry that the message stands for, or nullopt.
std::optional<ACCEL> match(const std::vector<ACCEL>& entries, const MSG& msg) {
  bool virtkey = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (!virtkey && !character) return std::nullopt;
  bool sys = msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR;
  bool alt = down(VK_MENU) || (sys && (msg.lParam & kContextCode));
  BYTE held = static_cast<BYTE>((down(VK_SHIFT) ? FSHIFT : 0) | (down(VK_CONTROL) ? FCONTROL : 0) |
                                (alt ? FALT : 0));
  WORD key = static_cast<WORD>(msg.wParam);
  for (const ACCEL& a : entries) {
    if (a.key != key) continue;
    if (virtkey && (a.fVirt & FVIRTKEY) && (a.fVirt & kModifiers) == held) return a;
    // A character already carries Shift and Ctrl; only Alt is compared.
    if (character && !(a.fVirt & FVIRTKEY) && ((a.fVirt & FALT) != 0) == alt) return a;
  }
  return std::nullopt;
}

// Lets the window update the menu as if the user opened it, then tells
// whether the command may be sent. Returns true when the command is not in
// the window's menu.
bool menu_allows(HWND hwnd, WORD id) {
  HMENU bar = GetMenu(hwnd);
  std::vector<std::pair<HMENU, std::size_t>> path;
  {
    auto guard = lock();
    Menu* m = bar ? find(bar) : nullptr;
    if (!m || !path_to_command(*m, id, path)) return true;
  }
  bool enabled = IsWindowEnabled(hwnd);
  if (enabled && !GetCapture()) {
    SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    for (const auto& [popup, position] : path) {
      if (!IsWindow(hwnd)) return false;
      SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(position, FALSE));
    }
  }
  if (!IsWindow(hwnd) || !enabled || IsIconic(hwnd)) return false;
  // The handlers may have changed the menu: look at the item as it is now.
  UINT state = GetMenuState(GetMenu(hwnd), id, MF_BYCOMMAND);
  return state == static_cast<UINT>(-1) || !(state & (MF_GRAYED | MF_DISABLED));
}

}  // namespace

HACCEL CreateAcceleratorTableA(LPACCEL entries, int count) {
  if (!entries || count < 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<ACCEL> copy(entries, entries + count);
  // Only the documented bits are kept (the platform marks its last entry
  // with 0x80 internally; a copy never shows it).
  for (ACCEL& a : copy) a.fVirt &= FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;
  return create_accelerators(std::move(copy))->handle;
}

int CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count) {
  auto guard = lock();
  Accelerators* t = find_accelerators(table);
  if (!t) return 0;
  int n = static_cast<int>(t->entries.size());
  if (!entries) return n;
  if (count < n) n = count < 0 ? 0 : count;
  for (int i = 0; i < n; ++i) entries[i] = t->entries[static_cast<std::size_t>(i)];
  return n;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  auto guard = lock();
  if (!find_accelerators(table)) return FALSE;
  destroy_accelerators(table);
  return TRUE;
}

int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::vector<ACCEL> entries;
  {
    auto guard = lock();
    Accelerators* t = find_accelerators(table);
    if (!t) return 0;
    entries = t->entries;  // a handler may destroy the table
  }
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  std::optional<ACCEL> hit = match(entries, *msg);
  if (!hit) return 0;
  if (menu_allows(hwnd, hit->cmd)) SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(hit->cmd, 1), 0);
  return 1;
}
