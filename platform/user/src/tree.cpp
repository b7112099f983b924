// The window tree: relations, enumeration and search.
#include <algorithm>

#include <user/window.h>
#include <winbase.h>
#include <winnls.h>

#include "base/internal/fixme.h"
#include "user/src/ops.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"
#include "user/src/xproc.h"

using namespace tw::user;

namespace {

// Calls proc for each window that still exists; false when proc stopped.
bool enumerate(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM lp) {
  // The list is a snapshot, so proc may destroy windows; those gone by their turn are skipped. An
  // empty list counts as a full run and gives true.
  for (HWND h : list) {
    if (!IsWindow(h)) continue;
    if (!proc(h, lp)) return false;
  }
  return true;
}

bool class_matches(const Window* w, LPCSTR name) {
  if (!name) return true;
  // The name argument may carry a class atom instead of a pointer, and must then not be read as a
  // string.
  if (IS_INTRESOURCE(name)) return w->cls->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
  // The comparison ignores case: "button" finds "BUTTON".
  return lstrcmpiA(w->cls->name.c_str(), name) == 0;
}

// Class atoms belong to their process: another process's window matches
// by class name only.
bool remote_matches(const tw::user::wintable::Window& w, LPCSTR class_name, LPCSTR window_name) {
  if (class_name && (IS_INTRESOURCE(class_name) || lstrcmpiA(w.cls.c_str(), class_name) != 0)) return false;
  return !window_name || lstrcmpiA(w.text.c_str(), window_name) == 0;
}

// The first of list after `after` (from the start when NULL) that matches.
HWND find_among(const std::vector<HWND>& list, HWND after, LPCSTR class_name, LPCSTR window_name) {
  auto it = list.begin();
  if (after) {
    // In a list A, B, C with after = B only C is tried. An after that is not in the list finds
    // nothing, rather than starting over.
    it = std::find(list.begin(), list.end(), after);
    if (it == list.end()) return nullptr;
    ++it;
  }
  for (; it != list.end(); ++it) {
    // Windows of this process are read directly, others through xproc; a handle neither knows has
    // gone since the list was made and is passed over.
    if (WindowPtr w = find_window(*it)) {
      if (class_matches(w.get(), class_name) && (!window_name || lstrcmpiA(w->text.c_str(), window_name) == 0))
        return *it;
    } else if (auto r = tw::user::xproc::find(*it); r && remote_matches(r->window, class_name, window_name)) {
      return *it;
    }
  }
  return nullptr;
}

// Top-level windows of other processes take part in the desktop's Z order.
HWND remote_relation(HWND hwnd, UINT relation) {
  auto remote = tw::user::xproc::find(hwnd);
  // Message-only windows have no place in the desktop's Z order, so they are treated like unknown
  // handles.
  if (!remote || remote->window.message_only) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (relation == GW_OWNER) return ValueToHandle<HWND>(remote->window.owner);
  if (relation == GW_CHILD) return nullptr;  // children stay in their process
  return tw::user::xproc::relation(hwnd, relation);
}

// The window's index among its parent's children (their count when it is
// not among them), from its hint when that is still right.
std::size_t place_among_siblings(Window* w) {
  const auto& sib = w->parent->children;
  if (w->sibling_hint < sib.size() && sib[w->sibling_hint] == w) return w->sibling_hint;
  const auto self = std::find(sib.begin(), sib.end(), w);
  w->sibling_hint = static_cast<std::size_t>(self - sib.begin());
  return w->sibling_hint;
}

}  // namespace

HWND GetDesktopWindow() { return desktop_window().handle; }

HWND GetWindow(HWND hwnd, UINT relation) {
  WindowPtr w = find_window(hwnd);
  if (!w) return remote_relation(hwnd, relation);
  const bool among_top = w.get() == &desktop_window() ? relation == GW_CHILD
                                                       : w->parent == &desktop_window() && relation <= GW_HWNDPREV;
  if (among_top) return tw::user::xproc::relation(hwnd, relation);
  if (relation == GW_CHILD) {
    if (w->children.empty()) return nullptr;
    w->children.front()->sibling_hint = 0;
    return w->children.front()->handle;
  }
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_ENABLEDPOPUP) {
    tw::detail::fixme("GetWindow GW_ENABLEDPOPUP");
    return nullptr;
  }
  if (!w->parent) return nullptr;
  const auto& sib = w->parent->children;
  const std::size_t self = place_among_siblings(w.get());
  switch (relation) {
    case GW_HWNDFIRST: return sib.front()->handle;
    case GW_HWNDLAST: return sib.back()->handle;
    case GW_HWNDNEXT:
      if (self >= sib.size() || self + 1 == sib.size()) return nullptr;
      sib[self + 1]->sibling_hint = self + 1;
      return sib[self + 1]->handle;
    case GW_HWNDPREV:
      if (self >= sib.size() || self == 0) return nullptr;
      sib[self - 1]->sibling_hint = self - 1;
      return sib[self - 1]->handle;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

// NULL asks for the topmost top-level window.
HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }

HWND GetParent(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (w->root) return nullptr;
  // The style decides the answer: a child gives its parent, a popup its owner, and an overlapped
  // window NULL even when it has an owner.
  if (w->style & WS_CHILD) return parent_of(w.get()) ? w->parent->handle : nullptr;
  if (w->style & WS_POPUP) return w->owner;
  return nullptr;
}

HWND SetParent(HWND child, HWND new_parent) {
  WindowPtr w = find_or_fail(child);
  if (!w) return nullptr;
  // HWND_MESSAGE makes the window message-only, and NULL makes it top-level under the desktop.
  WindowPtr p = new_parent == HWND_MESSAGE ? find_window(message_root().handle)
                                           : new_parent ? find_window(new_parent) : find_window(GetDesktopWindow());
  if (!p) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // A window placed under itself or its own descendant would close a loop, and walks up the tree
  // would not end.
  if (p == w || in_subtree(child, p->handle) || w->thread != this_thread().id) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HWND old = w->parent ? w->parent->handle : nullptr;
  // Unlinked before it is linked, so the window is never in two child lists. It arrives on top of
  // its new siblings; its style bits are left alone, so a change of WS_CHILD is up to the caller.
  unlink(w.get());
  link(w.get(), p.get(), HWND_TOP);
  // Ownership is for top-level windows; below an ordinary parent it is given up.
  if (!p->root) w->owner = nullptr;
  return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  WindowPtr w = find_window(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // A root has no parent and is its own answer for the other flags.
  if (w->root) return flags == GA_PARENT ? nullptr : hwnd;
  switch (flags) {
    // Unlike GetParent, this gives the desktop for a top-level window and never the owner.
    case GA_PARENT: return w->parent->handle;
    case GA_ROOT: return root_of(w.get())->handle;
    case GA_ROOTOWNER: {
      // GetParent steps from a popup to its owner, so the climb crosses ownership: from a button
      // in a popup dialog owned by a frame it starts at the dialog and ends at the frame.
      HWND h = root_of(w.get())->handle;
      while (HWND up = GetParent(h)) h = up;
      return h;
    }
    default: return nullptr;
  }
}

BOOL IsChild(HWND parent, HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  // The climb passes only through WS_CHILD windows and stops below a root, so a top-level window
  // is not a child of the desktop, and a window is not a child of itself.
  while (w && !w->root && (w->style & WS_CHILD) && w->parent && !w->parent->root) {
    if (w->parent->handle == parent) return TRUE;
    w = find_window(w->parent->handle);
  }
  return FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
  WindowPtr d = find_window(dialog);
  if (!d) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Direct children only, not deeper ones; with duplicate ids the first in Z order wins. Not
  // finding one sets no error here.
  for (Window* c : d->children)
    if (static_cast<int>(c->id) == id) return c->handle;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  WindowPtr w = find_or_fail(hwnd);
  // 0 can be a real id as well as a failure.
  return w ? static_cast<int>(w->id) : 0;
}

HWND GetLastActivePopup(HWND hwnd) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return nullptr;
  WindowPtr p = find_window(w->last_active_popup);
  // The remembered popup counts only while it still exists, is owned by this window, visible and
  // enabled; otherwise the window itself is the answer.
  if (p && p->owner == hwnd && (p->style & WS_VISIBLE) && !(p->style & WS_DISABLED)) return p->handle;
  return hwnd;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lp) {
  if (!proc) return FALSE;
  // Includes the top-level windows of other processes. FALSE also tells that proc stopped the run.
  return enumerate(tw::user::xproc::top_level(), proc, lp) ? TRUE : FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp) {
  if (!parent) return EnumWindows(proc, lp);
  WindowPtr p = find_window(parent);
  if (!p || !proc) return FALSE;
  std::vector<HWND> list;
  // The whole subtree is collected before proc runs, so proc may change the tree.
  for (Window* c : p->children) collect_subtree(c, list);
  return enumerate(list, proc, lp) ? TRUE : FALSE;
}

BOOL EnumThreadWindows(DWORD thread, WNDENUMPROC proc, LPARAM lp) {
  if (!proc) return FALSE;
  std::vector<HWND> list;
  // Looks through this process's desktop children only, so an unknown thread id gives no calls and
  // TRUE.
  for (Window* w : desktop_window().children)
    if (w->thread == thread) list.push_back(w->handle);
  return enumerate(list, proc, lp) ? TRUE : FALSE;
}

HWND FindWindowExA(HWND parent, HWND after, LPCSTR class_name, LPCSTR window_name) {
  WindowPtr p = parent == HWND_MESSAGE ? find_window(message_root().handle)
                                       : find_window(parent ? parent : GetDesktopWindow());
  if (!p) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // A search under the desktop covers all processes.
  if (p.get() == &desktop_window()) return find_among(tw::user::xproc::top_level(), after, class_name, window_name);
  // Without after every child is tried; otherwise those up to and including after are passed over.
  bool started = after == nullptr;
  for (Window* c : p->children) {
    if (!started) {
      started = c->handle == after;
      continue;
    }
    if (class_matches(c, class_name) && (!window_name || lstrcmpiA(c->text.c_str(), window_name) == 0))
      return c->handle;
  }
  // Only the search for message-only windows goes on into other processes. started carries over,
  // so after may be a window of either part.
  if (p.get() != &message_root()) return nullptr;
  for (const auto& r : tw::user::xproc::remote_message_windows()) {
    if (!started) {
      started = ValueToHandle<HWND>(r.window.hwnd) == after;
      continue;
    }
    if (remote_matches(r.window, class_name, window_name)) return ValueToHandle<HWND>(r.window.hwnd);
  }
  return nullptr;
}

HWND FindWindowA(LPCSTR class_name, LPCSTR window_name) {
  // Searches top-level windows only; message-only windows need FindWindowExA with HWND_MESSAGE.
  return FindWindowExA(nullptr, nullptr, class_name, window_name);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD process_id) {
  WindowPtr w = find_window(hwnd);
  if (!w) {
    // For a window of another process both ids come from its published entry.
    if (auto r = tw::user::xproc::find(hwnd)) {
      if (process_id) *process_id = r->process.pid;
      return r->thread;
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (process_id) *process_id = GetCurrentProcessId();
  // A root belongs to no thread, so it gives 0 without an error, though the process id has been
  // filled in.
  return w->root ? 0 : w->thread;
}
