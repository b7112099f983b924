// The MDI client window: its children, which of them is active, the
// maximised state, arrangement and the frame menu.
#include "mfc/src/mdi_client.h"

#include <afxwin.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "user/internal/wnd.h"

namespace tw::mfc {
namespace {

// Asked by DefMDIChildProc when a child is being destroyed.
constexpr UINT kChildGoing = WM_USER + 0x7F01;

struct ClientState {
  HWND active = nullptr;
  bool maximized = false;
  HMENU window_menu = nullptr;
  UINT first_id = 0;
  // Each maximised child's rectangle before it was maximised.
  std::unordered_map<HWND, RECT> restore;
};
// Handlers keep a reference to their entry while they send messages that can re-enter the
// procedure. That works because unordered_map leaves its elements in place when others are
// inserted; a container that moves its elements would break it.
std::unordered_map<HWND, ClientState>& clients() {
  static std::unordered_map<HWND, ClientState> map;
  return map;
}

// Checks handles that arrive as message parameters. A window nested deeper, or a direct child made
// without WS_EX_MDICHILD, does not pass.
bool is_mdi_child(HWND client, HWND child) {
  return child && ::IsWindow(child) && ::GetParent(child) == client &&
         (::GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD);
}

// The children in Z order (top first).
std::vector<HWND> children_of(HWND client) {
  // The handles are copied first, so callers can reorder or move the windows while walking the
  // list.
  std::vector<HWND> out;
  for (HWND c = ::GetWindow(client, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
    if (::GetWindowLongA(c, GWL_EXSTYLE) & WS_EX_MDICHILD) out.push_back(c);
  return out;
}

// The child's frame around its client area, as offsets.
RECT frame_insets(HWND child) {
  // Example: a window at (100,100)-(500,400) whose client area starts at screen (108,130) and
  // measures 384 by 262 gives left 8, top 30, right 500-492 = 8 and bottom 400-392 = 8.
  RECT w, c;
  ::GetWindowRect(child, &w);
  ::GetClientRect(child, &c);
  POINT origin{0, 0};
  ::ClientToScreen(child, &origin);
  return RECT{origin.x - w.left, origin.y - w.top, w.right - (origin.x + c.right), w.bottom - (origin.y + c.bottom)};
}

// SetWindowPos places a child in its parent's coordinates, so the screen rectangle is converted,
// as two points, before it is stored for a later restore.
RECT rect_in_client(HWND child) {
  RECT r;
  ::GetWindowRect(child, &r);
  ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<LPPOINT>(&r), 2);
  return r;
}

// Gives the child the maximised style and makes it cover the client; the
// client's maximised state is the caller's.
void place_maximized(HWND client, ClientState& s, HWND child) {
  if (::GetWindowLongA(child, GWL_STYLE) & WS_MAXIMIZE) return;
  s.restore[child] = rect_in_client(child);
  RECT area;
  ::GetClientRect(client, &area);
  const RECT in = frame_insets(child);
  ::SetWindowLongA(child, GWL_STYLE, ::GetWindowLongA(child, GWL_STYLE) | WS_MAXIMIZE);
  ::SetWindowPos(child, nullptr, area.left - in.left, area.top - in.top,
                 area.right - area.left + in.left + in.right, area.bottom - area.top + in.top + in.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void maximize_child(HWND client, ClientState& s, HWND child) {
  place_maximized(client, s, child);
  s.maximized = true;
}

// Makes a maximised child cover the client as it is now (it may have been
// maximised while hidden, or before the client changed size); its
// rectangle before maximising is kept.
void refit_maximized(HWND client, ClientState& s, HWND child) {
  const auto keep = s.restore.find(child);
  const RECT before = keep != s.restore.end() ? keep->second : rect_in_client(child);
  ::SetWindowLongA(child, GWL_STYLE, ::GetWindowLongA(child, GWL_STYLE) & ~static_cast<LONG>(WS_MAXIMIZE));
  maximize_child(client, s, child);
  s.restore[child] = before;
}

void restore_child(ClientState& s, HWND child) {
  if (!(::GetWindowLongA(child, GWL_STYLE) & WS_MAXIMIZE)) return;
  auto it = s.restore.find(child);
  const RECT r = it != s.restore.end() ? it->second : rect_in_client(child);
  if (it != s.restore.end()) s.restore.erase(it);
  ::SetWindowLongA(child, GWL_STYLE, ::GetWindowLongA(child, GWL_STYLE) & ~static_cast<LONG>(WS_MAXIMIZE));
  ::SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool focus_within(HWND frame) {
  HWND focus = ::GetFocus();
  return focus && (focus == frame || ::IsChild(frame, focus));
}

void activate(HWND client, ClientState& s, HWND child) {
  if (child == s.active) return;
  const HWND old = s.active;
  const bool was_max = s.maximized && old && ::IsWindow(old);
  HWND frame = ::GetParent(client);
  const bool take_focus = focus_within(frame) || ::GetActiveWindow() == frame;
  if (old && ::IsWindow(old)) {
    ::SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    ::SendMessageA(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
  }
  s.active = child;
  if (!child) {
    s.maximized = false;
    return;
  }
  if (was_max) {
    restore_child(s, old);
    if (::GetWindowLongA(child, GWL_STYLE) & WS_MAXIMIZE)
      refit_maximized(client, s, child);
    else
      maximize_child(client, s, child);
  }
  ::SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::SendMessageA(child, WM_NCACTIVATE, TRUE, 0);
  ::SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
  if (take_focus && s.active == child && !focus_within(child)) ::SetFocus(child);
}

// The child after `from` in Z order (or before, with prev), skipping
// `from` itself; NULL when it is the only one.
HWND neighbour(HWND client, HWND from, bool prev) {
  // Hidden and disabled children are passed over, so `from` itself may be missing from the list;
  // the topmost candidate is then the answer.
  auto list = children_of(client);
  list.erase(std::remove_if(list.begin(), list.end(),
                            [](HWND c) { return !::IsWindowVisible(c) || !::IsWindowEnabled(c); }),
             list.end());
  auto it = std::find(list.begin(), list.end(), from);
  if (list.empty() || (list.size() == 1 && it != list.end())) return nullptr;
  if (it == list.end()) return list.front();
  // With A, B, C from the top and `from` = A, forward gives B and prev gives C. If `from` is the
  // last, prev takes the one above it, which exists because a list holding just `from` has already
  // returned.
  if (prev) return list.back() == from ? *(list.end() - 2) : list.back();
  ++it;
  return it == list.end() ? list.front() : *it;
}

// Children's ids run from the first id without a gap: a new child takes
// the next one, and the child holding the last id takes over the id of a
// child that goes. renumber gives every child (but the one going) its id
// afresh, the first made first, when the ids had a gap already.
void renumber(HWND client, const ClientState& s, HWND going = nullptr) {
  if (!s.first_id) return;
  auto list = children_of(client);
  std::reverse(list.begin(), list.end());  // the first made keeps the first id
  UINT id = s.first_id;
  for (HWND c : list)
    if (c != going) ::SetWindowLongA(c, GWL_ID, static_cast<LONG>(id++));
}

void close_id_gap(HWND client, const ClientState& s, HWND going) {
  if (!s.first_id) return;
  const auto list = children_of(client);  // still with the one going
  const LONG gone = ::GetWindowLongA(going, GWL_ID);
  const LONG last = static_cast<LONG>(s.first_id + list.size() - 1);
  if (gone == last) return;
  for (HWND c : list)
    if (c != going && ::GetWindowLongA(c, GWL_ID) == last) {
      ::SetWindowLongA(c, GWL_ID, gone);
      return;
    }
  // A child left without telling the client.
  renumber(client, s, going);
}

HWND create_child(HWND client, ClientState& s, const MDICREATESTRUCTA* mcs) {
  DWORD style = mcs->style | WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                WS_MAXIMIZEBOX;
  const bool maximize = (style & WS_MAXIMIZE) || (s.maximized && s.active);
  // A child made without WS_VISIBLE stays hidden and inactive: the active
  // child keeps its activation (and the focus) until the hidden one is
  // shown and activated by its maker.
  const bool visible = (style & WS_VISIBLE) != 0;
  style &= ~static_cast<DWORD>(WS_MAXIMIZE | WS_VISIBLE);
  RECT area;
  ::GetClientRect(client, &area);
  const int count = static_cast<int>(children_of(client).size());
  const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
  int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
  if (x == CW_USEDEFAULT) x = y = (count % 8) * step;
  if (cx == CW_USEDEFAULT) {
    cx = (area.right - area.left) * 3 / 4;
    cy = (area.bottom - area.top) * 3 / 4;
  }
  const UINT id = s.first_id ? s.first_id + static_cast<UINT>(count) : 0;
  const bool id_taken = id && ::GetDlgItem(client, static_cast<int>(id));
  HWND child = ::CreateWindowExA(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle, style, x, y, cx, cy, client,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                 static_cast<HINSTANCE>(mcs->hOwner), const_cast<MDICREATESTRUCTA*>(mcs));
  if (!child) return nullptr;
  if (id_taken) renumber(client, s);
  if (!visible) {
    // Made ready to take the active one's maximised place when it is
    // activated; the active one stays as it is.
    if (maximize) place_maximized(client, s, child);
    return child;
  }
  ::ShowWindow(child, SW_SHOW);
  if (maximize) {
    if (s.active && s.maximized) restore_child(s, s.active);
    maximize_child(client, s, child);
  }
  activate(client, s, child);
  return child;
}

void destroy_child(HWND client, ClientState& s, HWND child) {
  if (!is_mdi_child(client, child)) return;
  if (s.active == child) {
    HWND next = neighbour(client, child, false);
    if (next)
      activate(client, s, next);
    else
      activate(client, s, nullptr);
  }
  ::DestroyWindow(child);
  s.restore.erase(child);
}

void arrange(HWND client, ClientState& s, bool cascade, UINT how) {
  // A maximised child must lose that state first, or its style and the flag would contradict the
  // size it is given below.
  if (s.active && s.maximized) {
    restore_child(s, s.active);
    s.maximized = false;
  }
  auto list = children_of(client);
  // The disabled children drop out just when MDITILE_SKIPDISABLED is given, for cascading as for
  // tiling.
  std::erase_if(list, [how](HWND c) {
    return !::IsWindowVisible(c) || ::IsIconic(c) || ((how & MDITILE_SKIPDISABLED) && !::IsWindowEnabled(c));
  });
  if (list.empty()) return;
  RECT area;
  ::GetClientRect(client, &area);
  const int w = area.right - area.left, h = area.bottom - area.top;
  const int n = static_cast<int>(list.size());
  if (cascade) {
    const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
    // The bottom of the Z order goes first, so the active child ends on top.
    for (int i = 0; i < n; ++i) {
      HWND c = list[static_cast<size_t>(n - 1 - i)];
      ::SetWindowPos(c, nullptr, i * step, i * step, w * 3 / 4, h * 3 / 4, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return;
  }
  // Tile: columns of rows (vertical) or rows of columns (horizontal).
  int cols = 1;
  while (cols * cols < n) ++cols;
  // Five windows need 3 columns, as 2*2 < 5, and (5+2)/3 = 2 rows. The horizontal flag swaps these
  // to 2 columns and 3 rows.
  int rows = (n + cols - 1) / cols;
  if (how & MDITILE_HORIZONTAL) std::swap(cols, rows);
  for (int i = 0; i < n; ++i) {
    // Continuing with five: vertical tiling fills columns downwards, so i = 4 lands in column 2,
    // row 0; horizontal fills rows across, so it lands in column 0, row 2. The last cells stay
    // empty.
    const int col = (how & MDITILE_HORIZONTAL) ? i % cols : i / rows;
    const int row = (how & MDITILE_HORIZONTAL) ? i / cols : i % rows;
    ::SetWindowPos(list[static_cast<size_t>(i)], nullptr, col * w / cols, row * h / rows, w / cols, h / rows,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The minimised children in rows from the client's bottom left corner,
// left to right, a row above when one is full, in the children's order.
void arrange_icons(HWND client) {
  RECT area;
  ::GetClientRect(client, &area);
  const int cx = ::GetSystemMetrics(SM_CXMINIMIZED), cy = ::GetSystemMetrics(SM_CYMINIMIZED);
  const int per_row = std::max(1, static_cast<int>((area.right - area.left) / cx));
  int i = 0;
  for (HWND c : children_of(client)) {
    if (!::IsIconic(c)) continue;
    const int x = area.left + (i % per_row) * cx;
    const int y = area.bottom - (i / per_row + 1) * cy;
    ::SetWindowPos(c, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ++i;
  }
}

LRESULT CALLBACK mdi_client_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ClientState& s = clients()[hwnd];
  switch (msg) {
    case WM_CREATE: {
      s = ClientState{};
      auto* cs = reinterpret_cast<LPCREATESTRUCTA>(lParam);
      if (auto* ccs = static_cast<LPCLIENTCREATESTRUCT>(cs->lpCreateParams)) {
        s.window_menu = static_cast<HMENU>(ccs->hWindowMenu);
        s.first_id = ccs->idFirstChild;
      }
      return 0;
    }
    case WM_NCDESTROY:
      clients().erase(hwnd);
      return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_MDICREATE:
      return reinterpret_cast<LRESULT>(create_child(hwnd, s, reinterpret_cast<const MDICREATESTRUCTA*>(lParam)));
    case WM_MDIDESTROY:
      destroy_child(hwnd, s, reinterpret_cast<HWND>(wParam));
      return 0;
    case kChildGoing: {
      HWND child = reinterpret_cast<HWND>(wParam);
      if (s.active == child) activate(hwnd, s, neighbour(hwnd, child, false));
      s.restore.erase(child);
      close_id_gap(hwnd, s, child);
      return 0;
    }
    case WM_MDIACTIVATE: {
      HWND child = reinterpret_cast<HWND>(wParam);
      if (is_mdi_child(hwnd, child)) activate(hwnd, s, child);
      return 0;
    }
    case WM_MDIGETACTIVE:
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = s.active && s.maximized;
      return reinterpret_cast<LRESULT>(s.active);
    case WM_MDINEXT: {
      HWND from = wParam ? reinterpret_cast<HWND>(wParam) : s.active;
      if (!from) return 0;
      HWND next = neighbour(hwnd, from, lParam != 0);
      if (!next) return 0;
      activate(hwnd, s, next);
      // Going forward sends the one left to the back of the order.
      if (!lParam) ::SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      return 0;
    }
    case WM_MDIMAXIMIZE: {
      HWND child = reinterpret_cast<HWND>(wParam);
      if (!is_mdi_child(hwnd, child)) return 0;
      if (child != s.active) activate(hwnd, s, child);
      maximize_child(hwnd, s, child);
      return 0;
    }
    case WM_MDIRESTORE: {
      HWND child = reinterpret_cast<HWND>(wParam);
      if (!is_mdi_child(hwnd, child)) return 0;
      restore_child(s, child);
      if (child == s.active) s.maximized = false;
      return 0;
    }
    case WM_MDICASCADE:
      arrange(hwnd, s, true, static_cast<UINT>(wParam));
      return 1;
    case WM_MDITILE:
      arrange(hwnd, s, false, static_cast<UINT>(wParam));
      return 1;
    case WM_MDIICONARRANGE:
      arrange_icons(hwnd);
      return 0;
    case WM_MDISETMENU: {
      HWND frame = ::GetParent(hwnd);
      HMENU old = ::GetMenu(frame);
      if (lParam) s.window_menu = reinterpret_cast<HMENU>(lParam);
      if (wParam) ::SetMenu(frame, reinterpret_cast<HMENU>(wParam));
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_MDIREFRESHMENU:
      return reinterpret_cast<LRESULT>(::GetMenu(::GetParent(hwnd)));
    case WM_SETFOCUS:
      if (s.active && ::IsWindow(s.active)) ::SetFocus(s.active);
      return 0;
    case WM_SIZE:
      if (s.active && s.maximized) refit_maximized(hwnd, s, s.active);
      return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    default:
      return ::DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

void register_mdi_client_class() {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = mdi_client_proc;
  // CMDIFrameWnd::CreateClient creates its window by this name.
  wc.lpszClassName = "MDIClient";
  // A class of the platform: it outlives the test sessions' clean-ups.
  tw::user::register_system_class(wc);
}

}  // namespace tw::mfc

// --- the default procedures ---------------------------------------------------------------

LRESULT WINAPI DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Without a client, as during the frame's own creation, everything goes to DefWindowProc.
  if (hWndMDIClient && ::IsWindow(hWndMDIClient)) {
    switch (uMsg) {
      case WM_SETFOCUS:
        ::SetFocus(hWndMDIClient);
        return 0;
      case WM_SIZE: {
        RECT r;
        ::GetClientRect(hWnd, &r);
        ::MoveWindow(hWndMDIClient, 0, 0, r.right, r.bottom, TRUE);
        return 0;
      }
      case WM_COMMAND:
        // A zero lParam marks a menu or accelerator command; a control's notification carries its
        // handle there.
        if (lParam == 0) {
          HWND child = ::GetDlgItem(hWndMDIClient, LOWORD(wParam));
          if (child && (::GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD)) {
            ::SendMessageA(hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
            return 0;
          }
        }
        break;
      default:
        break;
    }
  }
  return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Turns what happens to a child into requests to its client, which owns the activation and
// maximised state.
LRESULT WINAPI DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  HWND client = ::GetParent(hWnd);
  auto active = [client] { return reinterpret_cast<HWND>(::SendMessageA(client, WM_MDIGETACTIVE, 0, 0)); };
  switch (uMsg) {
    case WM_CLOSE:
      ::SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
      return 0;
    case WM_SETFOCUS:
    case WM_CHILDACTIVATE:
      // The test ends the loop: activate() itself sets the focus on the child, and that message
      // must not ask for activation again.
      if (active() != hWnd) ::SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
      return 0;
    case WM_MOUSEACTIVATE:
      if (active() != hWnd) ::SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
      return MA_ACTIVATE;
    case WM_DESTROY:
      ::SendMessageA(client, tw::mfc::kChildGoing, reinterpret_cast<WPARAM>(hWnd), 0);
      break;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of a system command internally, so they are masked off
      // before comparing.
      switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE:
          ::SendMessageA(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hWnd), 0);
          return 0;
        case SC_RESTORE:
          ::SendMessageA(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hWnd), 0);
          return 0;
        case SC_NEXTWINDOW:
          ::SendMessageA(client, WM_MDINEXT, 0, 0);
          return 0;
        case SC_PREVWINDOW:
          ::SendMessageA(client, WM_MDINEXT, 0, 1);
          return 0;
        case SC_CLOSE:
          ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
          return 0;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

BOOL WINAPI TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg) {
  if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
  // Ctrl without Alt; AltGr, which reports as both, is thus left for typing.
  if (!(::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000)) return FALSE;
  HWND child = reinterpret_cast<HWND>(::SendMessageA(hWndClient, WM_MDIGETACTIVE, 0, 0));
  // A key that is not taken here stays with the caller for further translation.
  if (!child || !::IsWindowEnabled(child)) return FALSE;
  const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
  WPARAM command;
  switch (lpMsg->wParam) {
    case VK_F4: command = SC_CLOSE; break;
    case VK_F6:
    case VK_TAB: command = shift ? SC_PREVWINDOW : SC_NEXTWINDOW; break;
    default: return FALSE;
  }
  ::SendMessageA(child, WM_SYSCOMMAND, command, 0);
  return TRUE;
}

HWND WINAPI CreateMDIWindowA(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                             int nHeight, HWND hWndParent, HINSTANCE hInstance, LPARAM lParam) {
  // hWndParent has to be the client window, not the frame. The structure can live on the stack
  // because SendMessage returns after the child has been made.
  MDICREATESTRUCTA mcs{lpClassName, lpWindowName, hInstance, X, Y, nWidth, nHeight, dwStyle, lParam};
  return reinterpret_cast<HWND>(::SendMessageA(hWndParent, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
}
