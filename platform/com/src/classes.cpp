#include "com/src/classes.h"
#include "engine/src/com_browser.h"
#include "inet/src/internet_shortcut.h"
#include "inet/src/zonemanager.h"

namespace tw::com {

// Rows: {&CLSID_x, &create_x}, declared in the area's own src header.
static const InprocClass kClasses[] = {
    {nullptr, nullptr},
    {&CLSID_InternetZoneManager, &tw::inet::create_zone_manager},
    {&CLSID_InternetShortcut, &tw::inet::create_internet_shortcut},
    {&CLSID_WebBrowser, &tw::engine::com::CreateWebBrowser},
};

std::span<const InprocClass> inproc_classes() { return std::span(kClasses).subspan(1); }

}  // namespace tw::com
