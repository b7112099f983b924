/*
 * Holds this process's windows twice: in a table from handle to window, and in a tree under two
 * roots, the desktop and the message-only root. The table shares ownership, while parent and child
 * links are plain pointers, so a window has to leave the tree before it is destroyed. A child list
 * is in Z order, top first, and under a root the topmost windows form a band ahead of the others.
 * link() and unlink() edit that order and report top-level changes to the cross-process table; the
 * geometry functions walk the parent links up to a root.
 */
#include "user/internal/wnd.h"

#include <pthread.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include <winbase.h>

#include "user/internal/desktop.h"
#include "user/src/xproc.h"

namespace tw::user {
namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<DWORD, WindowPtr> windows;
};

Table& table() {
  static Table t;
  return t;
}

WindowPtr make_root(DWORD handle, RECT rect) {
  auto w = std::make_shared<Window>();
  w->handle = ValueToHandle<HWND>(handle);
  w->root = true;
  w->stage = Stage::Alive;
  w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  w->rect = rect;
  w->cls = std::make_shared<WindowClass>();
  w->cls->name = handle == kDesktopHandle ? "#32769" : "Message";
  w->cls->system = true;
  // Takes the table's mutex, so the first call of desktop_window() or message_root() must not be
  // made with it held.
  auto& t = table();
  std::lock_guard lock(t.mutex);
  t.windows[handle] = w;
  return w;
}

thread_local unsigned t_raises = 0;
thread_local unsigned t_links = 0;

// In a forked child (one thread): the copies of the parent's windows go,
// without running any of their code.
void forget_parent_windows() {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  for (auto& [value, w] : t.windows) {
    if (w->root) {
      // The roots stay, since desktop_window() and message_root() keep references to them; only
      // their pointers to the windows about to be erased go.
      w->children.clear();
      continue;
    }
    if (w->cls) --w->cls->windows;
    w->children.clear();
    w->parent = nullptr;
  }
  std::erase_if(t.windows, [](const auto& entry) { return !entry.second->root; });
}

[[maybe_unused]] const bool g_fork_handler = [] {
  pthread_atfork(nullptr, nullptr, forget_parent_windows);
  return true;
}();

bool in_band(const Window* w, const Window* other) {
  return (w->ex_style & WS_EX_TOPMOST) == (other->ex_style & WS_EX_TOPMOST);
}

// Moves the windows that w owns (and theirs) just above w, keeping their order.
void raise_owned(Window* w) {
  auto& sib = w->parent->children;
  // Gathered first because the moves below edit sib, which would upset a loop walking it.
  std::vector<Window*> owned;
  for (Window* s : sib)
    if (s != w && s->owner == w->handle) owned.push_back(s);
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    Window* o = *it;
    if ((o->ex_style & WS_EX_TOPMOST) != (w->ex_style & WS_EX_TOPMOST)) continue;
    sib.erase(std::find(sib.begin(), sib.end(), o));
    auto at = std::find(sib.begin(), sib.end(), w);
    sib.insert(at, o);
  }
  for (Window* o : owned) raise_owned(o);
}

}  // namespace

// The returned pointer shares ownership, so the window outlives the lock even if another thread
// removes it from the table meanwhile.
WindowPtr find_window(HWND hwnd) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.windows.find(HandleToValue(hwnd));
  return it == t.windows.end() ? nullptr : it->second;
}

// The two roots count as invalid handles here, so callers cannot change them by mistake;
// find_window() does return them.
WindowPtr find_or_fail(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  if (!w || w->root) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return w;
}

bool handle_in_use(DWORD value) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  return t.windows.count(value) != 0;
}

WindowPtr add_window(ClassPtr cls) {
  auto w = std::make_shared<Window>();
  // Allocation may consult the table: take the handle before locking it.
  DWORD value = allocate_user_handle(&handle_in_use);
  w->handle = ValueToHandle<HWND>(value);
  w->cls = std::move(cls);
  w->thread = GetCurrentThreadId();
  auto& t = table();
  std::lock_guard lock(t.mutex);
  // From here the handle can be found, but the window has no parent until link() is called.
  t.windows[value] = w;
  return w;
}

void remove_window(HWND hwnd) {
  // Declared before the lock and so destroyed after it: the window's destructor may then look into
  // the table without deadlocking on the mutex.
  WindowPtr keep;  // released outside the lock
  auto& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.windows.find(HandleToValue(hwnd));
  if (it == t.windows.end() || it->second->root) return;
  keep = std::move(it->second);
  t.windows.erase(it);
}

Window& desktop_window() {
  static WindowPtr d = make_root(kDesktopHandle, RECT{0, 0, screen_width(), screen_height()});
  return *d;
}

Window& message_root() {
  static WindowPtr m = make_root(kMessageRootHandle, RECT{0, 0, 0, 0});
  return *m;
}

// Thread 0 stands for all threads. The roots themselves are left out, and a parent comes before
// its children.
std::vector<HWND> windows_of_thread(DWORD thread) {
  std::vector<HWND> all;
  for (Window* root : {&desktop_window(), &message_root()})
    for (Window* c : root->children) collect_subtree(c, all);
  if (thread == 0) return all;
  std::vector<HWND> out;
  for (HWND h : all)
    if (WindowPtr w = find_window(h); w && w->thread == thread) out.push_back(h);
  return out;
}

Window* parent_of(const Window* w) { return (w->parent && !w->parent->root) ? w->parent : nullptr; }

// Gives the top-level ancestor, just below the root window, or w itself when it is top-level.
Window* root_of(Window* w) {
  while (w->parent && !w->parent->root) w = w->parent;
  return w;
}

// w must not be in a child list yet, since nothing here takes it out of one. The topmost style is
// settled first because the band limits below depend on it.
void link(Window* w, Window* parent, HWND after) {
  w->parent = parent;
  auto& sib = parent->children;
  const bool top_level = parent->root;
  if (top_level && after == HWND_TOPMOST) w->ex_style |= WS_EX_TOPMOST;
  if (top_level && after == HWND_NOTOPMOST) w->ex_style &= ~static_cast<DWORD>(WS_EX_TOPMOST);
  if (after == HWND_TOPMOST || after == HWND_NOTOPMOST) after = HWND_TOP;
  // Children carry no topmost band.
  auto band_start = [&] {
    // With siblings T1, T2, N1, N2, where the T windows are topmost, a topmost w may go to index 0
    // to 2 and any other to 2 to 4.
    if (!top_level || (w->ex_style & WS_EX_TOPMOST)) return std::size_t{0};
    std::size_t i = 0;
    while (i < sib.size() && (sib[i]->ex_style & WS_EX_TOPMOST)) ++i;
    return i;
  };
  auto band_end = [&] {
    if (!top_level || !(w->ex_style & WS_EX_TOPMOST)) return sib.size();
    std::size_t i = 0;
    while (i < sib.size() && (sib[i]->ex_style & WS_EX_TOPMOST)) ++i;
    return i;
  };
  std::size_t at;
  if (after == HWND_TOP) {
    at = band_start();
  } else if (after == HWND_BOTTOM) {
    at = band_end();
  } else {
    auto it = std::find_if(sib.begin(), sib.end(), [&](Window* s) { return s->handle == after; });
    // Just below the named sibling, or at the top of the band when it is not found. The clamp
    // keeps the bands apart: a plain window placed after T1 gets index 1, which becomes 2.
    at = it == sib.end() ? band_start() : static_cast<std::size_t>(it - sib.begin()) + 1;
    at = std::clamp(at, band_start(), band_end());
  }
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), w);
  if (top_level) {
    ++t_links;
    xproc::mark(*w, true);
  }
  if (top_level && after == HWND_TOP) {
    raise_owned(w);
    ++t_raises;
  }
}

unsigned top_level_raises() { return t_raises; }
void note_raise() { ++t_raises; }
unsigned top_level_links() { return t_links; }

void unlink(Window* w) {
  if (!w->parent) return;
  // Done before the parent is cleared, while w can still be recognized as top-level.
  if (w->parent->root) {
    ++t_links;
    xproc::mark(*w, true);
  }
  auto& sib = w->parent->children;
  sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
  w->parent = nullptr;
}

// Tells whether placing w after the given window would leave the order as it is. w must have a
// parent.
bool z_unchanged(const Window* w, HWND after) {
  const auto& sib = w->parent->children;
  auto self = std::find(sib.begin(), sib.end(), w);
  if (self == sib.end()) return false;
  std::size_t i = static_cast<std::size_t>(self - sib.begin());
  const bool top_level = w->parent->root;
  if (after == w->handle) return true;
  if (top_level && after == HWND_TOPMOST && !(w->ex_style & WS_EX_TOPMOST)) return false;
  if (top_level && after == HWND_NOTOPMOST && (w->ex_style & WS_EX_TOPMOST)) return false;
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    if (i != 0 && in_band(sib[i - 1], w)) return false;
    // At the top of its band; the windows it owns must already sit above it.
    if (top_level)
      for (std::size_t j = i + 1; j < sib.size(); ++j)
        if (sib[j]->owner == w->handle && in_band(sib[j], w)) return false;
    return true;
  }
  // The bottom means the end of the band: in T1, T2, N1 the window T2 already is at its bottom.
  if (after == HWND_BOTTOM) return i + 1 == sib.size() || !in_band(sib[i + 1], w);
  return i > 0 && sib[i - 1]->handle == after;
}

void collect_subtree(Window* w, std::vector<HWND>& out) {
  out.push_back(w->handle);
  for (Window* c : w->children) collect_subtree(c, out);
}

Insets nonclient_insets(DWORD style, DWORD ex_style) {
  Insets in;
  int border = 0;
  if (style & WS_THICKFRAME)
    border = 4;
  else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME))
    border = 3;
  else if (style & WS_BORDER)
    border = 1;
  if (ex_style & WS_EX_CLIENTEDGE) border += 2;
  if (ex_style & WS_EX_STATICEDGE) border += 1;
  in.left = in.top = in.right = in.bottom = border;
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set. A captioned window
  // with WS_THICKFRAME and WS_EX_CLIENTEDGE has a border of 4 + 2 = 6 and a top inset of 6 + 19 =
  // 25.
  if ((style & WS_CAPTION) == WS_CAPTION) in.top += (ex_style & WS_EX_TOOLWINDOW) ? 15 : 19;
  if (style & WS_VSCROLL) in.right += 16;
  if (style & WS_HSCROLL) in.bottom += 16;
  return in;
}

RECT client_in_parent(const Window* w) {
  RECT r = w->rect;
  if (w->root) return RECT{0, 0, r.right - r.left, r.bottom - r.top};
  if (w->style & WS_MINIMIZE) return RECT{r.left, r.top, r.left, r.top};
  Insets in = nonclient_insets(w->style, w->ex_style);
  r.left += in.left;
  r.top += in.top;
  // Uses the left edge already moved in, so a window narrower than its borders gets an empty
  // client area, not a negative one: 10 to 14 with borders of 4 becomes 14 to 14.
  r.right = std::max(r.left, r.right - in.right);
  r.bottom = std::max(r.top, r.bottom - in.bottom);
  return r;
}

POINT client_origin(const Window* w) {
  if (w->root) return POINT{w->rect.left, w->rect.top};
  // The recursion ends at a root, so w must be linked. With insets of 6 and 25, a top-level window
  // at (100, 50) has its client origin at (106, 75).
  POINT base = client_origin(w->parent);
  RECT c = client_in_parent(w);
  return POINT{base.x + c.left, base.y + c.top};
}

RECT screen_rect(const Window* w) {
  if (w->root) return w->rect;
  POINT base = client_origin(w->parent);
  RECT r = w->rect;
  return RECT{r.left + base.x, r.top + base.y, r.right + base.x, r.bottom + base.y};
}

bool visible_chain(const Window* w) {
  for (; w && !w->root; w = w->parent)
    if (!(w->style & WS_VISIBLE)) return false;
  // Message-only windows end at the other root and unlinked ones at null, so neither counts as
  // visible.
  return w && w->root && w == &desktop_window();
}

}  // namespace tw::user
