#include "user/internal/system_classes.h"

#include "user/src/control_button.h"
#include "user/src/control_progress.h"
#include "user/src/control_updown.h"
#include "user/src/control_listview.h"
#include "user/src/control_status.h"
#include "user/src/control_edit.h"
#include "user/internal/menu_popup.h"
#include "user/src/control_rebar.h"
#include "user/internal/control_animate.h"
#include "user/src/control_tooltip.h"
#include "user/internal/dialog.h"
#include "user/src/control_listbox.h"
#include "user/src/control_treeview.h"
#include "user/src/control_comboex.h"

#include <mutex>
#include <vector>

namespace tw::user {

// Rows: one registration function per control, declared in its own header.
static const RegisterFn kSystemClasses[] = {
    register_edit_class,
    register_button_controls,
    register_status_class,
    register_rebar_class,
    register_animate_class,
    register_tooltip_class,
    register_progress_class,
    register_updown_class,
    register_listview_class,
    register_dialog_class,
    register_listbox_class,
    register_combobox_class,
    register_treeview_class,
    register_comboex_class,
    tw::user::popup::register_menu_class,
    nullptr,
};

namespace {

std::vector<RegisterFn>& added_classes() {
  static std::vector<RegisterFn> v;
  return v;
}

}  // namespace

void add_system_class(RegisterFn f) { added_classes().push_back(f); }

void ensure_system_classes() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (RegisterFn f : kSystemClasses)
      if (f) f();
    for (RegisterFn f : added_classes()) f();
  });
}

}  // namespace tw::user
