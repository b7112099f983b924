#pragma once
// The control channel's requests, each run on the UI thread
// (control_channel.cpp dispatches them). Every function checks its own
// arguments: a request from outside may hold anything.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <user/input.h>
#include <wintypes.h>

#include "user/internal/control_protocol.h"

namespace tw::user::control {

struct Outcome {
  Status status = Status::kOk;
  std::string payload;
  // Answered once the thread has taken what the request queued.
  bool settle_later = false;
  // Input to give one event at a time, each once the thread has taken the
  // one before: the key state a message is translated with is then the
  // state a user's keyboard had when the key went down.
  std::vector<INPUT> input;
};

// control_tree.cpp
Outcome tree();
Outcome describe(HWND hwnd);
// A window of this process that requests may name (not a root).
bool is_our_window(HWND hwnd);

// control_input.cpp
Outcome send(HWND hwnd, const std::vector<std::uint64_t>& args, const std::string& payload);
Outcome post(HWND hwnd, const std::vector<std::uint64_t>& args);
Outcome keys(std::string_view chords);
Outcome type(std::string_view text);
Outcome click(HWND hwnd, const std::vector<std::uint64_t>& args);
Outcome move(HWND hwnd, const std::vector<std::uint64_t>& args);
// The mouse steps of kPointer, as a user's hand gives them.
Outcome pointer(std::string_view steps);
// The client point a request names in its first two arguments (signed
// 32-bit x and y), or the centre of the window's client area when it names
// none.
POINT request_point(HWND hwnd, const std::vector<std::uint64_t>& args);
Outcome focus();

// control_log.cpp
Outcome log_start(const std::vector<std::uint64_t>& windows, std::string_view messages);
Outcome log_stop();
Outcome log_read();

// control_box.cpp
// Lets message boxes run as dialogs and popup menus take input as from a
// user, test mode or not (once per process; a popup handler a test driver
// installed first stays).
void answer_boxes();
Outcome message_box();
Outcome answer_box(const std::vector<std::uint64_t>& args);
// The beeps made so far: "beeps N" and each one's type.
Outcome beeps();

// control_treeview_request.cpp
// The item of a tree view reached by its texts, with where its label lies.
Outcome tree_item(HWND hwnd, std::string_view path);

// control_handlers.cpp: requests that areas above this one answer. Each such
// area hands its handler over when the process starts (from its
// registrations.cpp); without one the request is refused as unsupported.
//
// drop (the shell): files dropped as the shell drops them, on the window at
// the point or its nearest ancestor that accepts files; answered
// "dropped 0x<target>" once the target has taken WM_DROPFILES.
using DropHandler = Outcome (*)(HWND hwnd, const std::vector<std::uint64_t>& args, const std::string& payload);
void set_drop_handler(DropHandler handler);
Outcome drop(HWND hwnd, const std::vector<std::uint64_t>& args, const std::string& payload);

// page (the engine): what a page does by itself, in the window's page:
// "open-window URL" (user initiated), "click-link URL [TARGET]" (on the top
// page), "close"; "message TEXT" (an alert) and "script-error LINE CHAR
// CODE TEXT" run from the queue after the answer, as the engine's box waits.
// "select TEXT" makes the first occurrence of TEXT in the page (the top
// document, then its frames in order) its document's selection, as a drag
// over it would; refused when no document holds it.
// Answered once the page's queued steps have run.
using PageHandler = Outcome (*)(HWND hwnd, const std::string& payload);
void set_page_handler(PageHandler handler);
Outcome page(HWND hwnd, const std::string& payload);

// OLE drag (the shell): a data object of the formats given dragged over the
// window's drop target (or its nearest ancestor's) at the point and
// dropped; answered "effect N", the effect the target gave, once the thread
// has taken what the drop queued.
using OleDragHandler = Outcome (*)(HWND hwnd, const std::vector<std::uint64_t>& args, const std::string& payload);
void set_ole_drag_handler(OleDragHandler handler);
Outcome ole_drag(HWND hwnd, const std::vector<std::uint64_t>& args, const std::string& payload);

// chooser (the shell): the chooser waiting, and answering it (typing the
// path and pressing OK, or Cancel); answered once the chooser has taken it.
struct ChooserHandlers {
  Outcome (*shown)() = nullptr;
  Outcome (*answer)(const std::vector<std::uint64_t>& args, const std::string& payload) = nullptr;
};
void set_chooser_handlers(ChooserHandlers handlers);
Outcome chooser();
Outcome answer_chooser(const std::vector<std::uint64_t>& args, const std::string& payload);

// tray (the shell): the notification area's icons, and a click on one.
using TrayHandler = Outcome (*)(HWND hwnd, const std::vector<std::uint64_t>& args);
void set_tray_handler(TrayHandler handler);
Outcome tray(HWND hwnd, const std::vector<std::uint64_t>& args);

// launches (the shell): the launches the process asked for, oldest first.
using LaunchesHandler = Outcome (*)();
void set_launches_handler(LaunchesHandler handler);
Outcome launches();
// URL cache (the Internet services): the user's URL cache, one entry a line.
using UrlCacheHandler = Outcome (*)();
void set_url_cache_handler(UrlCacheHandler handler);
Outcome url_cache();

// control_clipboard.cpp: the desktop's clipboard read and set.
Outcome clipboard(const std::string& payload);
Outcome set_clipboard(const std::vector<std::uint64_t>& args, const std::string& payload);

// control_clock.cpp: the manual clock of the process's local time set
// (the advance is in control_channel.h).
Outcome set_time(const std::string& payload);

// control_repaint.cpp
Outcome repaint(HWND hwnd, const std::vector<std::uint64_t>& args);

// control_describe.cpp (the registry and the snapshot hook)
Outcome snapshot(HWND hwnd);
// The describer's lines for a window's class; "" when it has none.
std::string described(HWND hwnd, std::string_view class_name);

}  // namespace tw::user::control
