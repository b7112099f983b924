// What the windows area adds to the areas below it: the desktop's folder, in
// which the kernel keeps its named objects. The build asks every program's
// linker for tw_user_registrations, so this file, and with it the
// registration, is in every program of the layer.
#include "kernel/internal/desktop_folder.h"
#include "user/internal/desktop.h"

namespace {

const bool g_registered = [] {
  tw::kernel::set_desktop_folder(&tw::user::desktop::folder);
  return true;
}();

}  // namespace

extern "C" const bool tw_user_registrations = g_registered;
