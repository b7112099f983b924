// What the shell adds to the areas below it: the control channel's drop,
// OLE drag, chooser, tray and launches requests, and "SHAutoComplete" of
// "SHLWAPI.DLL" in the module table. The build asks every program's linker
// for tw_shell_registrations, so this file, and with it the registration,
// is in every program of the layer.
#include <shlwapi.h>

#include "kernel/internal/modules.h"
#include "shell/src/control_chooser.h"
#include "shell/src/control_drop.h"
#include "shell/src/control_launches.h"
#include "shell/src/control_oledrag.h"
#include "user/internal/control_requests.h"

namespace {

const bool g_registered = [] {
  tw::user::control::set_drop_handler(&tw::shell::control_drop);
  tw::user::control::set_ole_drag_handler(&tw::shell::control_ole_drag);
  tw::user::control::set_chooser_handlers({&tw::shell::control_chooser, &tw::shell::control_answer_chooser});
  tw::user::control::set_tray_handler(&tw::shell::control_tray);
  tw::kernel::register_module_export("SHLWAPI.DLL", "SHAutoComplete", reinterpret_cast<FARPROC>(&SHAutoComplete));
  tw::user::control::set_launches_handler(&tw::shell::control_launches);
  return true;
}();

}  // namespace

extern "C" const bool tw_shell_registrations = g_registered;
