#include "platform/testing/test_mode.h"

#include "platform/testing/xproc.h"

#include "kernel/internal/protect_key.h"
#include "registry/internal/store.h"
#include "shell/internal/chooser.h"
#include "shell/internal/launch.h"
#include "user/internal/menu_popup.h"
#include "user/internal/msgbox.h"

namespace tw::testing {

bool EnterTestMode() {
  static bool entered = false;
  if (entered) return true;
  entered = true;
  // Never the user's own registry file: tests that want a file use
  // ScopedRegistry.
  tw::registry::Store::instance().set_file("");
  // Nor the user's own data protection key.
  tw::kernel::use_memory_protect_key();
  tw::detail::set_launch_mode(tw::detail::LaunchMode::RecordOnly);
  tw::detail::set_strict_message_boxes(true);
  tw::detail::set_strict_choosers(true);
  tw::user::popup::set_strict(true);
  // Test processes that run side by side never see each other's windows.
  detail::UsePrivateDesktop();
  return true;
}

}  // namespace tw::testing
