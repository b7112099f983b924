#pragma once
// The dialog manager inside the layer: templates read into a plain form,
// the state each dialog keeps, and the hooks the test driver hangs on
// (pass-key).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <user/dialog.h>

#include "user/internal/driver_key.h"

namespace tw::user {

struct DialogItem {
  std::string class_name;  // the platform's classes by name ("Button"...)
  std::string text;        // in the ANSI code page
  std::optional<WORD> text_id;  // the text was a resource number
  DWORD style = 0, ex_style = 0, help_id = 0;
  DWORD id = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
  bool extended = false;
  DWORD style = 0, ex_style = 0, help_id = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  WORD font_size = 0;
  std::string font_name;
  std::vector<DialogItem> items;
};

// Reads a template of either form; nullopt for one that names a menu or a
// window class (not supported; announced).
std::optional<DialogTemplate> read_dialog_template(const void* templ);

// Per dialog, until WM_NCDESTROY.
struct DialogState {
  HWND focus = nullptr;       // the control that had the focus when the dialog was deactivated
  WORD default_id = 0;        // DM_SETDEFID; 0: the first default push button
  bool default_set = false;
  bool ended = false;
  INT_PTR result = 0;
  bool modal = false;
  HWND owner_disabled = nullptr;  // the owner a modal loop disabled, enabled again as the dialog ends
  int template_id = -1;       // MAKEINTRESOURCE id, or -1
};
DialogState* dialog_state(HWND dialog);  // nullptr when hwnd is no dialog

// Dialog units to pixels (base units 7 x 13).
int dlu_to_px(int v, bool vertical);

// Creates the dialog and its items and runs WM_INITDIALOG (dialog_create.cpp).
HWND create_dialog(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param, bool modal, int template_id);
void register_dialog_class();

// Moves the focus to control as the dialog manager does: an edit's text
// is selected; a push button becomes the default button while it has the
// focus.
void dialog_set_focus(HWND dialog, HWND control);
// The id Enter presses: the focused push button's, else DM_GETDEFID's,
// else IDOK.
int dialog_enter_id(HWND dialog);

// --- test driver -------------------------------------------------------------
// Called when a modal dialog has been shown and before its loop takes the
// first message. The observer may end the dialog (EndDialog).
using ModalObserver = std::function<void(HWND dialog)>;
ModalObserver set_modal_observer(ModalObserver observer, DriverKey);

}  // namespace tw::user
