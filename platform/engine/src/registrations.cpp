// What the engine adds to the areas below it: the WebBrowser control's class,
// the control channel's page request and "DoPrivacyDlg" of "shdocvw.dll". The build asks every program's
// linker for tw_engine_registrations, so this file, and with it the
// registration, is in every program of the layer.
#include <exdisp.h>

#include "com/internal/classes.h"
#include "engine/src/com_browser.h"
#include "engine/src/com_html_object.h"
#include "engine/src/control_page.h"
#include "kernel/internal/modules.h"
#include "user/internal/control_requests.h"

namespace {

const bool g_registered = [] {
  tw::com::register_inproc_class(&CLSID_WebBrowser, &tw::engine::com::CreateWebBrowser);
  tw::user::control::set_page_handler(&tw::engine::control_page);
  tw::kernel::register_module_export("shdocvw.dll", "DoPrivacyDlg",
                                      reinterpret_cast<FARPROC>(&tw::engine::com::DoPrivacyDlg));
  return true;
}();

}  // namespace

extern "C" const bool tw_engine_registrations = g_registered;
