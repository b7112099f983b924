#include "user/src/system_classes.h"

#include "user/src/control_button.h"
#include "user/src/control_progress.h"
#include "user/src/control_status.h"
#include "user/src/control_edit.h"

#include <mutex>

namespace tw::user {

// Rows: one registration function per control, declared in its own header.
using RegisterFn = void (*)();
static const RegisterFn kSystemClasses[] = {
    register_edit_class,
    register_button_controls,
    register_status_class,
    register_progress_class,
    nullptr,
};

void ensure_system_classes() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (RegisterFn f : kSystemClasses)
      if (f) f();
  });
}

}  // namespace tw::user
