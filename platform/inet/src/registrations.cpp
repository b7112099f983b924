// What the Internet services add to the areas below them: the zone manager's,
// the Internet Shortcut's and the URL history's in-process classes, the URL
// history as the shell's history folder reads it, and the privacy functions
// of "wininet.dll". The build asks every
// program's linker for tw_inet_registrations, so this file, and with it the
// registration, is in every program of the layer.
#include <cstdio>

#include <intshcut.h>
#include <urlhist.h>
#include <urlmon.h>
#include <wininet.h>

#include "com/internal/classes.h"
#include "inet/src/internet_shortcut.h"
#include "inet/src/url_history.h"
#include "inet/src/zonemanager.h"
#include "inet/internal/url_cache.h"
#include "inet/internal/url_history.h"
#include "kernel/internal/modules.h"
#include "shell/internal/history_source.h"
#include "user/internal/control_channel.h"
#include "user/internal/control_requests.h"

namespace {

std::vector<tw::shell::HistoryVisit> history_for_shell() {
  std::vector<tw::shell::HistoryVisit> out;
  for (tw::inet::HistoryEntry& e : tw::inet::history_entries()) {
    out.push_back({std::move(e.url), std::move(e.title), e.last_visited});
  }
  return out;
}

tw::user::control::Outcome url_cache_lines() {
  tw::user::control::Outcome out;
  for (const tw::inet::CacheEntryView& e : tw::inet::cache_entries()) {
    char type[16];
    std::snprintf(type, sizeof type, "0x%X ", static_cast<unsigned>(e.type));
    out.payload += type + tw::detail::quote_text(e.url) + "\n";
  }
  return out;
}

const bool g_registered = [] {
  tw::com::register_inproc_class(&CLSID_InternetZoneManager, &tw::inet::create_zone_manager);
  tw::com::register_inproc_class(&CLSID_InternetShortcut, &tw::inet::create_internet_shortcut);
  tw::com::register_inproc_class(&CLSID_CUrlHistory, &tw::inet::create_url_history);
  tw::shell::set_history_source(&history_for_shell);
  tw::user::control::set_url_cache_handler(&url_cache_lines);
  tw::kernel::register_module_export("wininet.dll", "PrivacyGetZonePreferenceW",
                                      reinterpret_cast<FARPROC>(&PrivacyGetZonePreferenceW));
  tw::kernel::register_module_export("wininet.dll", "PrivacySetZonePreferenceW",
                                      reinterpret_cast<FARPROC>(&PrivacySetZonePreferenceW));
  return true;
}();

}  // namespace

extern "C" const bool tw_inet_registrations = g_registered;
