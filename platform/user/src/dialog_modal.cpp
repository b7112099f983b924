// Modal and modeless dialogs from templates, and the end of a dialog.
#include <cstdint>

#include "user/src/lower_api.h"
#include "user/src/ops.h"

#include "res/internal/dialogs.h"
#include "user/internal/dialog.h"
#include "user/internal/loop.h"

namespace tw::user {
namespace {

// One per thread: an observer sees only the modal dialogs run on the thread that set it.
ModalObserver& observer() {
  static thread_local ModalObserver o;
  return o;
}

int template_id_of(LPCSTR name) {
  auto v = reinterpret_cast<std::uintptr_t>(name);
  // A pointer value below 0x10000 is a resource number and not a name.
  return (v >> 16) == 0 ? static_cast<int>(v) : -1;
}

// Disables the owner for the life of the loop and gives it back its state,
// also when the loop leaves by an exception (a test's stall).
class OwnerDisabled {
 public:
  explicit OwnerDisabled(HWND owner) : m_owner(owner) {
    if (m_owner && IsWindowEnabled(m_owner)) {
      EnableWindow(m_owner, FALSE);
      m_disabled = true;
    }
  }
  ~OwnerDisabled() { restore(); }
  HWND disabled() const { return m_disabled ? m_owner : nullptr; }
  void restore() {
    if (m_disabled && IsWindow(m_owner)) EnableWindow(m_owner, TRUE);
    m_disabled = false;
  }

 private:
  HWND m_owner;
  bool m_disabled = false;
};

class DestroyOnExit {
 public:
  explicit DestroyOnExit(HWND h) : m_h(h) {}
  ~DestroyOnExit() {
    if (IsWindow(m_h)) DestroyWindow(m_h);
  }

 private:
  HWND m_h;
};

INT_PTR run_modal(const void* templ, HWND owner, DLGPROC proc, LPARAM param, int template_id) {
  auto t = read_dialog_template(templ);
  if (!t) return -1;
  if (owner) owner = GetAncestor(owner, GA_ROOT);
  cancel_capture_mode();
  OwnerDisabled disabled(owner);
  HWND dialog = create_dialog(*t, owner, proc, param, true, template_id);
  if (!dialog) return -1;
  if (DialogState* s = dialog_state(dialog)) s->owner_disabled = disabled.disabled();
  DestroyOnExit destroy(dialog);
  if (observer()) {
    ModalObserver o = observer();
    o(dialog);
  }
  MSG msg;
  for (;;) {
    DialogState* s = dialog_state(dialog);
    if (!s || s->ended) break;
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      if (DialogState* st = dialog_state(dialog)) st->result = 0;
      break;
    }
    if (got < 0) break;
    // The framework sees the message first (its windows' own keys, then
    // its dialogs' navigation), as its modal loop gives it to them.
    if (pump_filtered(msg)) continue;
    if (!IsDialogMessageA(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  DialogState* s = dialog_state(dialog);
  INT_PTR result = s ? s->result : -1;
  // The owner is enabled before the dialog goes, so activation returns to it.
  disabled.restore();
  return result;
}

}  // namespace

ModalObserver set_modal_observer(ModalObserver o, DriverKey) {
  ModalObserver prev = std::move(observer());
  observer() = std::move(o);
  return prev;
}

}  // namespace tw::user

using namespace tw::user;

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM param) {
  const void* templ = tw::res::find_dialog_template(template_name);
  if (!templ) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  return run_modal(templ, owner, proc, param, template_id_of(template_name));
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE, LPCDLGTEMPLATE templ, HWND owner, DLGPROC proc, LPARAM param) {
  return run_modal(templ, owner, proc, param, -1);
}

HWND CreateDialogParamA(HINSTANCE, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM param) {
  const void* templ = tw::res::find_dialog_template(template_name);
  if (!templ) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  auto t = read_dialog_template(templ);
  return t ? create_dialog(*t, parent, proc, param, false, template_id_of(template_name)) : nullptr;
}

HWND CreateDialogIndirectParamA(HINSTANCE, LPCDLGTEMPLATE templ, HWND parent, DLGPROC proc, LPARAM param) {
  auto t = read_dialog_template(templ);
  return t ? create_dialog(*t, parent, proc, param, false, -1) : nullptr;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* s = dialog_state(dialog);
  if (!s) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  s->ended = true;
  s->result = result;
  if (s->modal) {
    // The owner is enabled before the dialog hides, so that activation
    // goes back to it rather than to nothing.
    if (s->owner_disabled && IsWindow(s->owner_disabled)) EnableWindow(s->owner_disabled, TRUE);
    ShowWindow(dialog, SW_HIDE);
    // Wakes a loop that waits in GetMessageA (EndDialog from a call of
    // another process).
    PostMessageA(dialog, WM_NULL, 0, 0);
  }
  return TRUE;
}
