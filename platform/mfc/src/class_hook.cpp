// The framework's creation hook for windows of the platform's classes: the
// window manager takes a new window's procedure from its class, so for one
// creation the class lends AfxWndProc.
#include <afxwin.h>

#include "mfc/internal/wnd_state.h"
#include "user/internal/wnd.h"

namespace tw::mfc {
namespace {

struct Hooked {
  tw::user::ClassPtr cls;
  WNDPROC proc = nullptr;
};

Hooked& hooked() {
  static thread_local Hooked h;
  return h;
}

}  // namespace

WNDPROC hook_class_for_creation(LPCSTR class_name) {
  unhook_class();
  tw::user::ClassPtr cls = tw::user::find_class(class_name);
  if (!cls) return nullptr;
  Hooked& h = hooked();
  h.cls = cls;
  h.proc = cls->proc;
  cls->proc = AfxWndProc;
  return h.proc;
}

void unhook_class() {
  Hooked& h = hooked();
  if (!h.cls) return;
  h.cls->proc = h.proc;
  h.cls.reset();
  h.proc = nullptr;
}

}  // namespace tw::mfc
