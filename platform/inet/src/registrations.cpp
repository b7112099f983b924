// What the Internet services add to the areas below them: the zone manager's,
// the Internet Shortcut's and the URL history's in-process classes. The build asks every
// program's linker for tw_inet_registrations, so this file, and with it the
// registration, is in every program of the layer.
#include <intshcut.h>
#include <urlhist.h>
#include <urlmon.h>

#include "com/internal/classes.h"
#include "inet/src/internet_shortcut.h"
#include "inet/src/url_history.h"
#include "inet/src/zonemanager.h"

namespace {

const bool g_registered = [] {
  tw::com::register_inproc_class(&CLSID_InternetZoneManager, &tw::inet::create_zone_manager);
  tw::com::register_inproc_class(&CLSID_InternetShortcut, &tw::inet::create_internet_shortcut);
  tw::com::register_inproc_class(&CLSID_CUrlHistory, &tw::inet::create_url_history);
  return true;
}();

}  // namespace

extern "C" const bool tw_inet_registrations = g_registered;
