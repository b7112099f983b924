// Window classes.
#include <algorithm>
#include <cstring>
#include <mutex>

#include <user/window.h>
#include <winbase.h>
#include <winnls.h>

#include "user/internal/system_classes.h"
#include "user/internal/wnd.h"
#include "user/src/xproc.h"

namespace tw::user {
namespace {

// Keeps the process's one list of window classes and serves the calls that register, look up, read
// and change them. Both public registration calls and the system one end in add(), which checks
// for a duplicate and inserts under the table's mutex. Lookups by name or atom share
// find_locked(). Classes are held by shared_ptr, so one erased from the list lives on while a
// window still refers to it. The mutex guards the list, not the fields of a class: the class-long
// calls reach those through a window, without the lock.
struct ClassTable {
  std::mutex mutex;
  std::vector<ClassPtr> classes;
  // Counts up by one for each class added, 0xC000 first, then 0xC001. Unregistering does not give
  // a number back.
  ATOM next_atom = 0xC000;
};

ClassTable& classes() {
  static ClassTable t;
  return t;
}

// The caller holds t.mutex. A name may be an atom in the pointer's low word, which must not be
// read as a string, so that case is told apart first. Strings compare without regard to case:
// "edit" finds "EDIT".
ClassPtr find_locked(ClassTable& t, LPCSTR name) {
  if (!name) return nullptr;
  for (const ClassPtr& c : t.classes) {
    if (IS_INTRESOURCE(name) ? c->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))
                             : lstrcmpiA(c->name.c_str(), name) == 0)
      return c;
  }
  return nullptr;
}

ATOM add(const WNDCLASSEXA& wc, bool system) {
  // The atom test comes before the name is dereferenced. Negative sizes must be refused here,
  // since the cast to size_t below would turn them into huge ones.
  if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName || !wc.lpfnWndProc ||
      wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || wc.cbClsExtra > 40000 || wc.cbWndExtra > 40000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& t = classes();
  std::lock_guard lock(t.mutex);
  // Looked up under the same lock as the insertion, so two threads cannot both register one name.
  // A refused registration uses up no atom.
  if (find_locked(t, wc.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto c = std::make_shared<WindowClass>();
  // The name is copied, so the caller's buffer may go afterwards; menu_name below stays the
  // caller's pointer.
  c->name = wc.lpszClassName;
  c->atom = t.next_atom++;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->wnd_extra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->icon_small = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  c->menu_name = wc.lpszMenuName;
  c->extra.assign(static_cast<std::size_t>(wc.cbClsExtra), 0);
  c->system = system;
  t.classes.push_back(c);
  return c->atom;
}

// WNDCLASSA has no small icon, so hIconSm stays null.
WNDCLASSEXA ex_of(const WNDCLASSA& wc) {
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  ex.style = wc.style;
  ex.lpfnWndProc = wc.lpfnWndProc;
  ex.cbClsExtra = wc.cbClsExtra;
  ex.cbWndExtra = wc.cbWndExtra;
  ex.hInstance = wc.hInstance;
  ex.hIcon = wc.hIcon;
  ex.hCursor = wc.hCursor;
  ex.hbrBackground = wc.hbrBackground;
  ex.lpszMenuName = wc.lpszMenuName;
  ex.lpszClassName = wc.lpszClassName;
  return ex;
}

// The sign is tested first because a negative index would wrap: -4 plus a size of 8 would come out
// as 4 and pass. With 16 extra bytes and a size of 8, index 8 is the last accepted.
bool extra_index(const std::vector<BYTE>& bytes, int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) + size <= bytes.size();
}

}  // namespace

ClassPtr find_class(LPCSTR name) {
  // Done before locking: add() takes the same mutex, which is not recursive.
  ensure_system_classes();
  auto& t = classes();
  std::lock_guard lock(t.mutex);
  return find_locked(t, name);
}

ATOM register_system_class(const WNDCLASSEXA& wc) { return add(wc, true); }

// Ignores the count of live windows, unlike UnregisterClassA; the atom counter runs on.
void unregister_program_classes() {
  auto& t = classes();
  std::lock_guard lock(t.mutex);
  auto& v = t.classes;
  v.erase(std::remove_if(v.begin(), v.end(), [](const ClassPtr& c) { return !c->system; }), v.end());
}

}  // namespace tw::user

using namespace tw::user;

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return add(ex_of(*wc), false);
}

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return add(*wc, false);
}

BOOL UnregisterClassA(LPCSTR name, HINSTANCE) {
  auto& t = classes();
  std::lock_guard lock(t.mutex);
  ClassPtr c = find_locked(t, name);
  // A system class is reported as if it did not exist.
  if (!c || c->system) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (c->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  t.classes.erase(std::find(t.classes.begin(), t.classes.end(), c));
  return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR name, LPWNDCLASSEXA wc) {
  ClassPtr c = find_class(name);
  if (!c || !wc) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = static_cast<int>(c->extra.size());
  wc->cbWndExtra = c->wnd_extra;
  wc->hInstance = c->instance;
  wc->hIcon = c->icon;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  wc->lpszMenuName = c->menu_name;
  // After a lookup by atom this points into the class's own string, so it is valid only while the
  // class lives.
  wc->lpszClassName = IS_INTRESOURCE(name) ? c->name.c_str() : name;
  wc->hIconSm = c->icon_small;
  // Success is the atom, not TRUE, so callers must test for nonzero.
  return c->atom;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR name, LPWNDCLASSA wc) {
  WNDCLASSEXA ex{};
  ex.cbSize = sizeof ex;
  BOOL r = GetClassInfoExA(instance, name, &ex);
  // With a null wc the call still tells whether the class exists.
  if (r && wc) {
    wc->style = ex.style;
    wc->lpfnWndProc = ex.lpfnWndProc;
    wc->cbClsExtra = ex.cbClsExtra;
    wc->cbWndExtra = ex.cbWndExtra;
    wc->hInstance = ex.hInstance;
    wc->hIcon = ex.hIcon;
    wc->hCursor = ex.hCursor;
    wc->hbrBackground = ex.hbrBackground;
    wc->lpszMenuName = ex.lpszMenuName;
    wc->lpszClassName = ex.lpszClassName;
  }
  return r;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
  WindowPtr w = find_window(hwnd);
  std::optional<xproc::Remote> remote;
  // Other processes' windows are searched only when this process has none with the handle.
  if (!w && !(remote = xproc::find(hwnd))) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (!buffer || size <= 0) return 0;
  const std::string& name = w ? w->cls->name : remote->window.cls;
  // Leaves room for the terminator: "Button" into 4 bytes gives "But" and returns 3.
  int n = std::min<int>(static_cast<int>(name.size()), size - 1);
  std::memcpy(buffer, name.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

ULONG_PTR GetClassLongPtrA(HWND hwnd, int index) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return 0;
  const WindowClass& c = *w->cls;
  switch (index) {
    case GCLP_MENUNAME: return reinterpret_cast<ULONG_PTR>(c.menu_name);
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c.icon_small);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c.instance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.wnd_extra);
    case GCL_CBCLSEXTRA: return c.extra.size();
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    case GCW_ATOM: return c.atom;
    default:
      // Other indexes are byte offsets into the class extra bytes; memcpy because the offset need
      // not be aligned.
      if (extra_index(c.extra, index, sizeof(ULONG_PTR))) {
        ULONG_PTR v;
        std::memcpy(&v, c.extra.data() + index, sizeof v);
        return v;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

DWORD GetClassLongA(HWND hwnd, int index) { return static_cast<DWORD>(GetClassLongPtrA(hwnd, index)); }

ULONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return 0;
  // Read before the switch overwrites it. The change is seen through every window of the class, as
  // they share the one WindowClass.
  ULONG_PTR old = GetClassLongPtrA(hwnd, index);
  WindowClass& c = *w->cls;
  switch (index) {
    case GCLP_MENUNAME: c.menu_name = reinterpret_cast<LPCSTR>(value); break;
    case GCLP_HBRBACKGROUND: c.background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c.icon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: c.icon_small = reinterpret_cast<HICON>(value); break;
    case GCLP_HMODULE: c.instance = reinterpret_cast<HINSTANCE>(value); break;
    case GCLP_WNDPROC: c.proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c.style = static_cast<UINT>(value); break;
    // Fixed at registration: readable through GetClassLongPtrA, refused here.
    case GCL_CBWNDEXTRA:
    case GCL_CBCLSEXTRA:
    case GCW_ATOM:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    default:
      if (!extra_index(c.extra, index, sizeof(LONG_PTR))) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
      }
      std::memcpy(c.extra.data() + index, &value, sizeof value);
  }
  return old;
}
