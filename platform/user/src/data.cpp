// Window data: the GWL indexes and extra bytes, text, properties.
#include <algorithm>
#include <cstring>
#include <string>

#include <user/queue.h>
#include <user/window.h>
#include <winbase.h>
#include <winnls.h>

#include "base/internal/fixme.h"
#include "user/internal/send.h"
#include "user/internal/wnd.h"
#include "user/src/xproc.h"

using namespace tw::user;

namespace {

// The sign is tested before the cast, which would turn a negative index into a huge one. With 8
// extra bytes, an 8-byte value fits at index 0 but not at 4, where a 4-byte one does.
bool extra_fits(const Window& w, int index, std::size_t size) {
  return index >= 0 && static_cast<std::size_t>(index) + size <= w.extra.size();
}

// An integer atom gets a text key, so atom 123 and the string "#123" name the same property.
std::string prop_key(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return name;
}

// Names match without regard to case. The result points into w.props and holds only until that
// list changes.
Property* find_prop(Window& w, LPCSTR name) {
  if (!name) return nullptr;
  std::string key = prop_key(name);
  for (Property& p : w.props)
    if (lstrcmpiA(p.name.c_str(), key.c_str()) == 0) return &p;
  return nullptr;
}

// Text of another process's window, cut as WM_GETTEXT cuts it: never
// inside a double-byte character, always terminated.
int copy_text(const std::string& t, LPSTR buffer, int size) {
  // The size must be at least 1, which GetWindowTextA checks; the byte taken off is for the
  // terminator.
  std::size_t n = 0, limit = std::min<std::size_t>(t.size(), static_cast<std::size_t>(size) - 1);
  while (n < limit) {
    std::size_t step = (IsDBCSLeadByte(static_cast<BYTE>(t[n])) && n + 1 < t.size()) ? 2 : 1;
    // With size 4 the limit is 3: a double-byte character at offset 2 would end at 4, so the copy
    // stops after 2 bytes.
    if (n + step > limit) break;
    n += step;
  }
  std::memcpy(buffer, t.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

HANDLE remote_prop(HWND hwnd, const std::string& key) {
  auto r = xproc::find(hwnd);
  if (!r) return nullptr;
  for (const auto& p : r->window.props)
    if (lstrcmpiA(p.name.c_str(), key.c_str()) == 0) return reinterpret_cast<HANDLE>(p.value);
  return nullptr;
}

// Walks from the newest property to the oldest, as EnumPropsExA does for local windows. The result
// is that of the last callback, or -1 if none was called.
int enum_remote_props(HWND hwnd, PROPENUMPROCEXA proc, LPARAM lp) {
  auto r = xproc::find(hwnd);
  if (!r || r->window.props.empty()) return -1;
  int result = -1;
  for (auto it = r->window.props.rbegin(); it != r->window.props.rend(); ++it) {
    std::string& name = it->name;
    // "#123" names an integer atom.
    const bool atom = name.size() > 1 && name[0] == '#' && name.find_first_not_of("0123456789", 1) == std::string::npos;
    // The key is turned back into the form the caller knows: "#123" is passed as the integer 123
    // in a pointer, while "#12a" stays a string.
    LPSTR arg = atom ? reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(std::stoul(name.substr(1)) & 0xFFFF)) : name.data();
    result = proc(hwnd, arg, reinterpret_cast<HANDLE>(it->value), static_cast<ULONG_PTR>(lp));
    if (!result) break;
  }
  return result;
}

// Changes either style word between the two style messages. Both run the window's own code, so the
// window is looked up again after the first.
LONG_PTR set_style(HWND hwnd, int index, DWORD value) {
  WindowPtr w = find_window(hwnd);
  STYLESTRUCT ss{index == GWL_STYLE ? w->style : w->ex_style, value};
  deliver(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  w = find_window(hwnd);
  if (!w) return 0;
  DWORD& field = index == GWL_STYLE ? w->style : w->ex_style;
  DWORD old = field;
  // The value comes from the structure and not from the argument, because a WM_STYLECHANGING
  // handler may have edited styleNew.
  field = ss.styleNew;
  xproc::mark(*w);
  ss.styleOld = old;
  deliver(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  // The cast to LONG comes first so that the sign is extended: an old style of 0x80000000 is
  // returned as a negative number.
  return static_cast<LONG_PTR>(static_cast<LONG>(old));
}

}  // namespace

// Negative indexes name fields of the window, and the others are byte offsets into its extra
// bytes. A result of 0 may be a stored value as well as a failure.
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      // A child of an ordinary window reports its parent; any other window reports its owner,
      // which may be null.
      return reinterpret_cast<LONG_PTR>((w->style & WS_CHILD) && !w->parent->root ? w->parent->handle : w->owner);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->ex_style);
    case GWLP_USERDATA: return w->user_data;
    default:
      if (extra_fits(*w, index, sizeof(LONG_PTR))) {
        LONG_PTR v;
        // Copied bytewise because the index need not be aligned for a LONG_PTR.
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      if (w->style & WS_CHILD) {
        tw::detail::fixme("SetWindowLongPtr GWLP_HWNDPARENT of a child window");
        return 0;
      }
      old = reinterpret_cast<LONG_PTR>(w->owner);
      w->owner = reinterpret_cast<HWND>(value);
      xproc::mark(*w);
      return old;
    case GWLP_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      // set_style takes the handle because messages are sent on the way and the window may not
      // outlast them.
      return set_style(hwnd, index, static_cast<DWORD>(value));
    case GWLP_USERDATA:
      old = w->user_data;
      w->user_data = value;
      return old;
    default:
      if (!extra_fits(*w, index, sizeof(LONG_PTR))) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
      }
      std::memcpy(&old, w->extra.data() + index, sizeof old);
      std::memcpy(w->extra.data() + index, &value, sizeof value);
      return old;
  }
}

LONG GetWindowLongA(HWND hwnd, int index) {
  // Extra bytes are read here at the size of a LONG. Where pointers take 8 bytes, the last 4 of 8
  // extra bytes, at index 4, can be read this way but not through GetWindowLongPtrA.
  if (index >= 0) {
    WindowPtr w = find_or_fail(hwnd);
    if (!w) return 0;
    if (!extra_fits(*w, index, sizeof(LONG))) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG v;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
  }
  return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
  if (index >= 0) {
    WindowPtr w = find_or_fail(hwnd);
    if (!w) return 0;
    if (!extra_fits(*w, index, sizeof(LONG))) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG old;
    std::memcpy(&old, w->extra.data() + index, sizeof old);
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
  }
  if (index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT) {
    // These hold pointers: only the pointer-sized call can set them.
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return proc ? proc(hwnd, msg, wp, lp) : 0;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  if (!find_or_fail(hwnd)) return FALSE;
  // Sent as a message so that the window procedure can handle or refuse the new text.
  const BOOL ok = SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
  xproc::changed(hwnd);
  return ok;
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // The buffer is emptied first, so every later failure leaves an empty string in it.
  buffer[0] = '\0';
  // A local window is asked by message, while one of another process is answered from the text
  // that xproc holds. find_or_fail then deals with a handle that is neither.
  if (!find_window(hwnd))
    if (auto r = xproc::find(hwnd)) return copy_text(r->window.text, buffer, size);
  if (!find_or_fail(hwnd)) return 0;
  LRESULT n = SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
  // The count comes from a window procedure and may be anything. One outside 0 to size - 1 becomes
  // 0, which keeps the terminator inside the buffer: with size 10, an answer of 10 yields an empty
  // string.
  if (n < 0 || n >= size) n = 0;
  buffer[n] = '\0';
  return static_cast<int>(n);
}

int GetWindowTextLengthA(HWND hwnd) {
  // Both paths take the same order as GetWindowTextA; the stored text is measured in bytes, so a
  // double-byte character counts as two.
  if (!find_window(hwnd))
    if (auto r = xproc::find(hwnd)) return static_cast<int>(r->window.text.size());
  if (!find_or_fail(hwnd)) return 0;
  return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetPropA(HWND hwnd, LPCSTR name, HANDLE data) {
  WindowPtr w = find_or_fail(hwnd);
  if (!w || !name) return FALSE;
  // An existing property is changed in place and so keeps its position in the enumeration order.
  if (Property* p = find_prop(*w, name)) {
    p->data = data;
    xproc::changed(hwnd);
    return TRUE;
  }
  Property p;
  p.name = prop_key(name);
  // The atom is kept beside its text key so that EnumPropsExA can pass it back as an integer.
  p.atom = IS_INTRESOURCE(name) ? static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name)) : 0;
  p.data = data;
  w->props.push_back(std::move(p));
  xproc::changed(hwnd);
  return TRUE;
}

HANDLE GetPropA(HWND hwnd, LPCSTR name) {
  WindowPtr w = find_window(hwnd);
  if (!w) return name ? remote_prop(hwnd, prop_key(name)) : nullptr;
  Property* p = find_prop(*w, name);
  return p ? p->data : nullptr;
}

HANDLE RemovePropA(HWND hwnd, LPCSTR name) {
  WindowPtr w = find_window(hwnd);
  if (!w) return nullptr;
  Property* p = find_prop(*w, name);
  if (!p) return nullptr;
  HANDLE data = p->data;
  // find_prop returned a pointer into this vector, so the difference from its start is the index
  // to erase. The data was copied out first because p does not survive the erase.
  w->props.erase(w->props.begin() + (p - w->props.data()));
  xproc::changed(hwnd);
  return data;
}

int EnumPropsExA(HWND hwnd, PROPENUMPROCEXA proc, LPARAM lp) {
  WindowPtr w = find_window(hwnd);
  if (!w && proc) return enum_remote_props(hwnd, proc, lp);
  if (!w || !proc || w->props.empty()) return -1;
  // A snapshot: the callback may remove what it is shown.
  std::vector<Property> props(w->props.rbegin(), w->props.rend());
  int result = -1;
  for (Property& p : props) {
    // A string name points into the snapshot and is gone once the enumeration returns, so a
    // callback that wants to keep it must copy it.
    LPSTR name = p.atom ? reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(p.atom)) : p.name.data();
    result = proc(hwnd, name, p.data, static_cast<ULONG_PTR>(lp));
    if (!result) break;
  }
  return result;
}
