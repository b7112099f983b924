// What the Internet services add to the areas below them: the zone manager's
// and the Internet Shortcut's in-process classes, and the privacy functions
// of "wininet.dll". The build asks every
// program's linker for tw_inet_registrations, so this file, and with it the
// registration, is in every program of the layer.
#include <intshcut.h>
#include <urlmon.h>
#include <wininet.h>

#include "com/internal/classes.h"
#include "inet/src/internet_shortcut.h"
#include "inet/src/zonemanager.h"
#include "kernel/internal/modules.h"

namespace {

const bool g_registered = [] {
  tw::com::register_inproc_class(&CLSID_InternetZoneManager, &tw::inet::create_zone_manager);
  tw::com::register_inproc_class(&CLSID_InternetShortcut, &tw::inet::create_internet_shortcut);
  tw::kernel::register_module_export("wininet.dll", "PrivacyGetZonePreferenceW",
                                      reinterpret_cast<FARPROC>(&PrivacyGetZonePreferenceW));
  tw::kernel::register_module_export("wininet.dll", "PrivacySetZonePreferenceW",
                                      reinterpret_cast<FARPROC>(&PrivacySetZonePreferenceW));
  return true;
}();

}  // namespace

extern "C" const bool tw_inet_registrations = g_registered;
