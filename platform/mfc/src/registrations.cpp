// What the framework adds to the areas below it: the "MDIClient" window
// class, one of the platform's system classes. The build asks every
// program's linker for tw_mfc_registrations, so this file, and with it the
// registration, is in every program of the layer.
#include "mfc/src/mdi_client.h"
#include "user/internal/system_classes.h"

namespace {

const bool g_registered = [] {
  tw::user::add_system_class(&tw::mfc::register_mdi_client_class);
  return true;
}();

}  // namespace

extern "C" const bool tw_mfc_registrations = g_registered;
