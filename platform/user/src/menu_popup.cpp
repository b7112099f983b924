// Tracking a popup menu: its levels, the notifications to the owner, and the
// menu loop that takes keyboard and mouse input on the thread's own queue.
#include "user/src/mnemonic.h"
#include "user/internal/menu_popup.h"

#include <algorithm>
#include <cctype>

#include <winuser.h>
#include <winbase.h>
#include <winerror.h>

#include "user/internal/msgbox.h"
#include "user/internal/send.h"
#include "user/internal/wnd.h"
#include "user/src/ops.h"

namespace tw::user::popup {
namespace {

// Points to the Tracker on the stack of TrackPopupMenuEx and is null when this thread tracks no
// menu.
thread_local Tracker* g_current = nullptr;

// Kept per thread and used up by the next menu that the thread tracks; the handler and the strict
// flag are shared by all threads.
Look& next_look() {
  thread_local Look look;
  return look;
}

Handler& handler() {
  static Handler h;
  return h;
}
bool g_strict = false;

bool notify(const Tracker& t) { return !(t.flags & TPM_NONOTIFY); }

bool selectable(const menus::Item& item) { return !(item.type & MFT_SEPARATOR); }
// A grayed item can be highlighted but not chosen, hence two tests.
bool choosable(const menus::Item& item) {
  return selectable(item) && !item.submenu && !(item.state & MFS_GRAYED);
}

// Returns a copy, so that a level can be used without the lock and does not shift when the owner
// changes the menu while it is open.
std::vector<menus::Item> items_of(HMENU menu) {
  auto guard = menus::lock();
  menus::Menu* m = menus::find(menu);
  return m ? m->items : std::vector<menus::Item>{};
}

// Opens menu as a new level at the screen point, aligned as flags say.
void open_level(Tracker& t, HMENU menu, int position, POINT at, UINT flags) {
  // Sent before the items are copied, because the owner may fill or change the menu in its
  // handler.
  if (notify(t)) SendMessageA(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, FALSE));
  Level level;
  level.menu = menu;
  level.items = items_of(menu);
  const SIZE size = layout(level);
  int x = at.x, y = at.y;
  if (flags & TPM_RIGHTALIGN) x -= size.cx;
  else if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
  if (flags & TPM_BOTTOMALIGN) y -= size.cy;
  else if (flags & TPM_VCENTERALIGN) y -= size.cy / 2;
  // Kept on the screen.
  x = std::clamp(x, 0, std::max(0, screen_width() - static_cast<int>(size.cx)));
  // Screen height 600, menu height 200 and y 500 give 400. The inner max keeps the upper bound
  // from going below zero when the menu is taller than the screen, which std::clamp does not
  // allow.
  y = std::clamp(y, 0, std::max(0, screen_height() - static_cast<int>(size.cy)));
  level.window = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kMenuClass, "", WS_POPUP, x, y, size.cx, size.cy,
                                 t.owner, nullptr, nullptr, nullptr);
  // The window is still hidden here; it is shown only once its level is in the list, so messages
  // caused by showing it can find the level.
  t.levels.push_back(std::move(level));
  SetWindowPos(t.levels.back().window, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void close_level(Tracker& t) {
  // Taken off the list before the window goes, so that messages sent during the destruction no
  // longer find this level.
  Level level = std::move(t.levels.back());
  t.levels.pop_back();
  DestroyWindow(level.window);
  if (notify(t)) SendMessageA(t.owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(level.menu), 0);
}

void select(Tracker& t, std::size_t depth, int index, bool mouse) {
  while (t.levels.size() > depth + 1) close_level(t);
  Level& level = t.levels[depth];
  // Deeper levels are closed even when the selection stays the same, but the owner hears only of a
  // change. An index of -1 removes the highlight without a message.
  if (level.selected == index) return;
  level.selected = index;
  InvalidateRect(level.window, nullptr, FALSE);
  if (index < 0 || !notify(t)) return;
  const menus::Item& item = level.items[static_cast<std::size_t>(index)];
  UINT flags = (item.state & (MFS_GRAYED | MFS_CHECKED)) | MF_HILITE | (mouse ? MF_MOUSESELECT : 0);
  if (item.submenu) flags |= MF_POPUP;
  // WM_MENUSELECT names an item that opens a submenu by its position, and a command by its id.
  const UINT id = item.submenu ? static_cast<UINT>(index) : item.id;
  SendMessageA(t.owner, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(level.menu));
}

// Opens the submenu of the selected item of the deepest level.
bool open_selected(Tracker& t, bool select_first) {
  Level& level = t.levels.back();
  if (level.selected < 0) return false;
  // Copied because open_level sends messages and adds to t.levels, after which a reference into
  // the old level might not hold.
  const menus::Item item = level.items[static_cast<std::size_t>(level.selected)];
  if (!item.submenu || (item.state & MFS_GRAYED)) return false;
  RECT wr;
  GetWindowRect(level.window, &wr);
  const RECT& ir = level.rects[static_cast<std::size_t>(level.selected)];
  // With the window's right edge at 300, its top at 100 and the item's top at 20, the submenu is
  // asked for at (297, 117); open_level then keeps it on the screen.
  open_level(t, item.submenu, level.selected, POINT{wr.right - 3, wr.top + ir.top - 3}, TPM_LEFTALIGN);
  // The keyboard needs a starting item in the new level; with the mouse the pointer decides, so
  // nothing is selected yet.
  if (select_first) {
    Level& sub = t.levels.back();
    for (std::size_t i = 0; i < sub.items.size(); ++i)
      if (selectable(sub.items[i])) {
        select(t, t.levels.size() - 1, static_cast<int>(i), false);
        break;
      }
  }
  return true;
}

// Runs the item selected in the deepest level: opens a popup, ends the
// menu with a command; a grayed item does nothing.
void execute(Tracker& t, bool keyboard) {
  Level& level = t.levels.back();
  if (level.selected < 0) return;
  const menus::Item& item = level.items[static_cast<std::size_t>(level.selected)];
  if (item.submenu) {
    open_selected(t, keyboard);
    return;
  }
  if (!choosable(item)) return;
  // Only recorded here: the loop in TrackPopupMenuEx sees done, closes the levels and then
  // delivers the command.
  t.chosen = item.id;
  t.done = true;
}

void step(Tracker& t, int delta) {
  Level& level = t.levels.back();
  const int n = static_cast<int>(level.items.size());
  int i = level.selected;
  // At most n tries, so a menu of separators ends the search and an empty one does not reach the
  // modulo by zero.
  for (int tries = 0; tries < n; ++tries) {
    // Wraps at both ends: with 3 items, down from 2 gives (2 + 1 + 3) % 3 = 0 and up from 0 gives
    // 2. Without a selection, down starts at the first item and up at the last.
    i = i < 0 ? (delta > 0 ? 0 : n - 1) : (i + delta + n) % n;
    if (selectable(level.items[static_cast<std::size_t>(i)])) {
      select(t, t.levels.size() - 1, i, false);
      return;
    }
  }
}

char mnemonic_of(const std::string& text) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(tw::user::mnemonic_char(text))));
}

void on_char(Tracker& t, char ch) {
  Level& level = t.levels.back();
  const char want = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::vector<int> hits;
  for (std::size_t i = 0; i < level.items.size(); ++i)
    if (selectable(level.items[i]) && mnemonic_of(level.items[i].text) == want) hits.push_back(static_cast<int>(i));
  if (hits.empty()) return;
  // A single match runs at once, while several are only stepped through, so the user can pick
  // among them.
  if (hits.size() == 1) {
    select(t, t.levels.size() - 1, hits[0], false);
    execute(t, true);
    return;
  }
  // hits is in ascending order, as upper_bound needs. With matches 1, 4 and 6, the selection goes
  // from 4 to 6 and from 6 back to 1.
  auto next = std::upper_bound(hits.begin(), hits.end(), level.selected);
  select(t, t.levels.size() - 1, next == hits.end() ? hits[0] : *next, false);
}

void on_key(Tracker& t, WPARAM vk) {
  switch (vk) {
    case VK_DOWN: step(t, +1); break;
    case VK_UP: step(t, -1); break;
    case VK_RIGHT: open_selected(t, true); break;
    case VK_LEFT:
      if (t.levels.size() > 1) close_level(t);
      break;
    case VK_RETURN: execute(t, true); break;
    case VK_ESCAPE:
      // Escape closes one level at a time and ends the menu only at the first; the left arrow does
      // nothing there.
      if (t.levels.size() > 1) close_level(t);
      else t.done = true;
      break;
    case VK_MENU:
    case VK_F10: t.done = true; break;
    default: break;
  }
}

// The level and item under a screen point; false when outside every level.
bool hit(const Tracker& t, POINT pt, std::size_t& depth, int& index) {
  // Searched from the deepest level up, because a submenu overlaps its parent and lies above it.
  for (std::size_t d = t.levels.size(); d-- > 0;) {
    RECT wr;
    GetWindowRect(t.levels[d].window, &wr);
    if (!PtInRect(&wr, pt)) continue;
    depth = d;
    // Stays -1 over a border or a separator: the point is inside the menu, yet there is nothing to
    // select.
    index = -1;
    const POINT local{pt.x - wr.left, pt.y - wr.top};
    for (std::size_t i = 0; i < t.levels[d].rects.size(); ++i)
      if (PtInRect(&t.levels[d].rects[i], local) && selectable(t.levels[d].items[i])) index = static_cast<int>(i);
    return true;
  }
  return false;
}

void on_mouse(Tracker& t, const MSG& m) {
  const bool right = (t.flags & TPM_RIGHTBUTTON) != 0;
  std::size_t depth = 0;
  int index = -1;
  // Uses the message's screen position, so it does not matter which window the message was
  // addressed to.
  const bool inside = hit(t, m.pt, depth, index);
  switch (m.message) {
    case WM_MOUSEMOVE:
      if (inside && index >= 0) {
        select(t, depth, index, true);
        open_selected(t, false);
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      if (!inside) {
        t.done = true;  // a click elsewhere closes the menu and is not passed on
      } else if (index >= 0) {
        select(t, depth, index, true);
        open_selected(t, false);
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // The right button chooses an item only when the caller gave TPM_RIGHTBUTTON. A release
      // outside the menu does nothing, unlike a press there.
      if (m.message == WM_RBUTTONUP && !right) break;
      if (inside && index >= 0) {
        select(t, depth, index, true);
        execute(t, false);
      }
      break;
    default: break;
  }
}

// True when the menu took the message.
bool take(Tracker& t, const MSG& m) {
  // What is not taken here, such as painting and timers, is dispatched by the loop as usual. Key
  // releases are swallowed, so the owner gets no release for a press it did not see.
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      TranslateMessage(&m);  // mnemonics come as characters
      on_key(t, m.wParam);
      return true;
    case WM_CHAR:
    case WM_SYSCHAR: on_char(t, static_cast<char>(m.wParam)); return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR: return true;
    default: break;
  }
  if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
      (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCXBUTTONDBLCLK)) {
    on_mouse(t, m);
    return true;
  }
  return false;
}

void fail(const std::string& what) { tw::detail::report_unexpected_box(what); }

int find_text(const Level& level, const std::string& text) {
  for (std::size_t i = 0; i < level.items.size(); ++i)
    if (selectable(level.items[i]) && plain_text(level.items[i].text) == text) return static_cast<int>(i);
  return -1;
}

// The positions from the popup down to the command item with the id.
std::vector<int> path_to(HMENU menu, UINT id) {
  auto guard = menus::lock();
  menus::Menu* m = menus::find(menu);
  std::vector<std::pair<HMENU, std::size_t>> popups;
  if (!m || !menus::path_to_command(*m, id, popups)) return {};
  std::vector<int> path;
  for (const auto& [sub, position] : popups) path.push_back(static_cast<int>(position));
  // The last popup on the way holds the command itself; with no popup it is the tracked menu. Its
  // position there completes the path, such as {0, 2} for the third item of the first popup.
  menus::Menu* holder = popups.empty() ? m : menus::find(popups.back().first);
  if (!holder) return {};
  for (std::size_t i = 0; i < holder->items.size(); ++i)
    if (!holder->items[i].submenu && holder->items[i].id == id && !(holder->items[i].type & MFT_SEPARATOR)) {
      path.push_back(static_cast<int>(i));
      return path;
    }
  return {};
}

// Follows the answer as a user would: each popup on the way is opened (and
// filled by its owner), the last item is chosen when it can be.
void follow(Tracker& t, const Answer& a) {
  std::vector<int> path = a.texts.empty() ? path_to(t.levels.front().menu, a.id) : std::vector<int>{};
  const std::size_t steps = a.texts.empty() ? path.size() : a.texts.size();
  if (steps == 0) fail("the popup menu has no command " + std::to_string(a.id));
  for (std::size_t d = 0; d < steps && d < t.levels.size(); ++d) {
    const int index = a.texts.empty() ? path[d] : find_text(t.levels[d], a.texts[d]);
    // Positions from path_to are not negative, so a negative index comes from a failed text search
    // and a.texts[d] exists.
    if (index < 0) {
      fail("the popup menu has no item \"" + a.texts[d] + "\"");
      break;
    }
    select(t, d, index, false);
    const menus::Item& item = t.levels[d].items[static_cast<std::size_t>(index)];
    // Before the last step the item must open a submenu, which adds the level that the next round
    // looks in.
    if (d + 1 < steps) {
      if (!open_selected(t, false)) {
        fail("the popup menu item \"" + plain_text(item.text) + "\" opens no submenu");
        break;
      }
    } else if (!choosable(item)) {
      fail("the popup menu item \"" + plain_text(item.text) + "\" cannot be chosen");
    } else {
      execute(t, true);
    }
  }
  // Set even after a failure, so that the menu does not stay open waiting for input.
  t.done = true;
}

Answer answer_for(const Tracker& t, POINT at) {
  Request r{t.levels.front().menu, t.owner, t.levels.front().window, at, t.flags};
  // A handler decides alone; the strict flag counts only when none is set.
  if (handler()) return handler()(r);
  if (g_strict) {
    tw::detail::report_unexpected_box("unexpected popup menu");
    return Answer{Answer::Dismiss, {}};
  }
  return Answer{};
}

}  // namespace

Tracker* current() { return g_current; }

void set_next_look(Look look) { next_look() = std::move(look); }

std::string plain_text(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the marker and keeps the character after it: "&Save" gives "Save" and "A && B" gives
    // "A & B". A lone '&' at the end stays.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// Returns the handler set before, so the caller can put it back.
Handler set_handler(Handler h) { return std::exchange(handler(), std::move(h)); }

void set_strict(bool strict) { g_strict = strict; }

}  // namespace tw::user::popup

using namespace tw::user;
using namespace tw::user::popup;

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND hwnd, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, hwnd, nullptr);
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND hwnd, LPTPMPARAMS) {
  {
    // The lock covers just this check, since the messages below run the owner's code.
    auto guard = menus::lock();
    if (!menus::find(menu)) return FALSE;
  }
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (g_current) {
    SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
    return FALSE;
  }
  tw::user::cancel_capture_mode();
  Tracker t;
  // Moved out and then reset, so that the look serves one menu and does not carry over to the
  // next.
  t.look = std::move(next_look());
  next_look() = Look{};
  t.owner = hwnd;
  t.flags = flags;
  // Set before the first message, so that the owner can already call EndMenu from its handlers.
  g_current = &t;
  // A test that stalls inside the loop leaves it by an exception.
  struct Reset {
    // Without this, an exception would leave g_current pointing at a dead Tracker, and later menus
    // on the thread would be refused as already active.
    ~Reset() { g_current = nullptr; }
  } reset;
  if (notify(t)) {
    SendMessageA(hwnd, WM_ENTERMENULOOP, TRUE, 0);
    SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  }
  open_level(t, menu, 0, POINT{x, y}, flags);
  // Capture brings in mouse messages from outside the menu too, which is how a click elsewhere can
  // close it.
  SetCapture(t.levels.front().window);
  const Answer a = answer_for(t, POINT{x, y});
  if (a.kind == Answer::Choose) follow(t, a);
  if (a.kind == Answer::Dismiss) t.done = true;
  bool quit = false;
  WPARAM quit_code = 0;
  while (!t.done && IsWindow(hwnd)) {
    MSG m;
    if (!GetMessageA(&m, nullptr, 0, 0)) {
      // GetMessageA has taken WM_QUIT off the queue. It is posted again after the cleanup, so that
      // the program's own loop ends as well.
      quit = true;
      quit_code = m.wParam;
      break;
    }
    if (take(t, m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  // Flags of 0xFFFF with a null menu tell the owner that the menu has closed.
  if (notify(t) && IsWindow(hwnd)) SendMessageA(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  while (!t.levels.empty()) close_level(t);
  if (notify(t) && IsWindow(hwnd)) SendMessageA(hwnd, WM_EXITMENULOOP, TRUE, 0);
  g_current = nullptr;
  if (quit) PostQuitMessage(static_cast<int>(quit_code));
  // The result is then the chosen id, with 0 for no choice, and no WM_COMMAND is posted.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(t.chosen);
  // Posted rather than sent, so the owner handles the command from its queue and not inside this
  // call.
  if (t.chosen && notify(t)) PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(t.chosen, 0), 0);
  return TRUE;
}

BOOL EndMenu() {
  if (!g_current) return FALSE;
  // Only asks for the end: the loop checks the flag before it fetches its next message, and
  // TrackPopupMenuEx does the closing.
  g_current->done = true;
  return TRUE;
}
