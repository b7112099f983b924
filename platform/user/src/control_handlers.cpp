// The control channel's requests that areas above this one answer: the
// channel reaches them through the handlers those areas register.
#include "user/internal/control_requests.h"

namespace tw::user::control {
namespace {

// Each slot stays null until its setter runs, and every request function below tests its slot on
// each call. A request that arrives before registration therefore gets kUnsupported instead of a
// call through a null pointer.
DropHandler g_drop = nullptr;
OleDragHandler g_ole_drag = nullptr;
PageHandler g_page = nullptr;
// The two members are tested one by one: a set with only shown filled in makes chooser() work
// while answer_chooser() still reports kUnsupported.
ChooserHandlers g_chooser;
TrayHandler g_tray = nullptr;
LaunchesHandler g_launches = nullptr;
UrlCacheHandler g_url_cache = nullptr;

// The name goes straight into the reply, so "drop" reads "this process does not answer drop".
Outcome no_handler(const char* request) {
  return {Status::kUnsupported, std::string("this process does not answer ") + request};
}

}  // namespace

// A later call replaces the earlier handler, and nullptr takes it away, after which the request is
// unsupported again.
void set_drop_handler(DropHandler handler) { g_drop = handler; }
void set_ole_drag_handler(OleDragHandler handler) { g_ole_drag = handler; }
void set_page_handler(PageHandler handler) { g_page = handler; }
void set_chooser_handlers(ChooserHandlers handlers) { g_chooser = handlers; }
void set_tray_handler(TrayHandler handler) { g_tray = handler; }
void set_launches_handler(LaunchesHandler handler) { g_launches = handler; }
void set_url_cache_handler(UrlCacheHandler handler) { g_url_cache = handler; }

Outcome chooser() { return g_chooser.shown ? g_chooser.shown() : no_handler("chooser"); }
Outcome answer_chooser(const std::vector<std::uint64_t>& args, const std::string& payload) {
  return g_chooser.answer ? g_chooser.answer(args, payload) : no_handler("chooser");
}

Outcome drop(HWND hwnd, const std::vector<std::uint64_t>& args, const std::string& payload) {
  return g_drop ? g_drop(hwnd, args, payload) : no_handler("drop");
}

Outcome ole_drag(HWND hwnd, const std::vector<std::uint64_t>& args, const std::string& payload) {
  return g_ole_drag ? g_ole_drag(hwnd, args, payload) : no_handler("OLE drag");
}

Outcome page(HWND hwnd, const std::string& payload) { return g_page ? g_page(hwnd, payload) : no_handler("page"); }

Outcome tray(HWND hwnd, const std::vector<std::uint64_t>& args) {
  return g_tray ? g_tray(hwnd, args) : no_handler("tray");
}

Outcome launches() { return g_launches ? g_launches() : no_handler("launches"); }
Outcome url_cache() { return g_url_cache ? g_url_cache() : no_handler("URL cache"); }

}  // namespace tw::user::control
