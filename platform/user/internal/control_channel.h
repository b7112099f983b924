#pragma once
// The control channel: another process of the same user reads this
// process's windows and drives it as a user would, over the process's
// desktop socket (xproc_link.h). It is served only when TWPLATFORM_CONTROL=1
// (or the test driver switches it on); otherwise every request is answered
// kDisabled. Requests run on the process's UI thread (the first thread that
// published windows) between its messages, like other processes' sends, so
// they are served inside modal loops too. The requests are in
// control_protocol.h.
//
// A window's line (tree and describe):
//   0x00020010 "Class" "text" id=5 style=0x14CF0000 ex=0x00000100 rect=0,0,400,300 visible=1 enabled=1
// indented by two spaces per level below its top-level window; the
// rectangle is in the parent's client coordinates (the screen for top-level
// windows); visible is IsWindowVisible (the window and its ancestors);
// message-only windows end with " message-only".
//
// Input requests (keys, type, click) and posts are answered once the UI
// thread has taken what they queued and comes back to its queue (its own
// loop, or a modal loop the input started), so a request made after the
// answer sees what the input did.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wintypes.h>

#include "user/internal/send.h"
#include "user/internal/xproc_key.h"
#include "user/internal/xproc_wire.h"

namespace tw::detail {

// What a class's windows hold beyond the common fields, as lines
// "key value ..." (values are numbers or quoted texts, see quote_text), for
// the channel's describe request. Each control registers its own when its
// class is registered; a later registration for the same class name
// (case-insensitive) replaces the earlier one. Runs on the window's thread.
using WindowDescriber = std::function<std::string(HWND)>;
void register_window_describer(std::string class_name, WindowDescriber describer);
// More lines after what the class's describer says, for windows of a class
// that a higher library subclasses (the kit's colour button is a "Button"):
// each one added runs in the order added and returns "" for a window that
// is not its own.
void add_window_describer_lines(std::string class_name, WindowDescriber more);

// The window's pixels as PNG bytes, when the drawing area can give them
// (nullopt: it cannot). The drawing area installs it.
using WindowSnapshotter = std::function<std::optional<std::string>(HWND)>;
void set_window_snapshotter(WindowSnapshotter snapshotter);

// A text in double quotes with \" \\ \n \r \t and \xNN escapes.
std::string quote_text(std::string_view text);

// Work of the process that runs off the UI thread (a page's fetch on a
// worker thread): the channel's "idle" does not hold while any runs. Any
// thread; the end makes the UI thread look at its pending waits again.
void background_work_began();
void background_work_ended();
int background_work_running();

}  // namespace tw::detail

namespace tw::user {
struct ThreadState;
struct CrossCall;
class Conn;
}  // namespace tw::user

namespace tw::user::control {

// Whether the process serves the channel; safe from any thread.
bool enabled();
// The test driver's switch (overrides the variable for the process and its
// forked children).
void set_enabled(bool on, XprocKey);

// The thread that serves requests: set by the first thread that publishes
// windows (xproc::sync). 0 until then.
DWORD ui_thread();
void note_ui_thread(DWORD thread);

// Writes the answer of request seq (any thread; bounded like a reply).
void answer(Conn& to, std::uint64_t seq, std::uint32_t status, std::string_view payload);
// The socket thread: a request that came in (queued for the UI thread, or
// answered at once when the channel is off or there is no UI thread yet).
void accept(const std::shared_ptr<Conn>& from, wire::Frame&& frame);

// Runs one request on the UI thread and answers it (xproc::serve).
void run(ThreadState& t, const CrossCall& call);
// Answers the requests whose effects the thread has now taken from its
// queue (xproc::serve calls it each time the thread looks at its queue).
void settle(ThreadState& t);

// control_wait.cpp: a wait request, answered at once when its conditions
// hold and otherwise kept until they do or its bound passes; and the look
// at the pending waits (settle makes it each time the thread comes back to
// its queue).
void start_wait(ThreadState& t, const std::shared_ptr<Conn>& to, std::uint64_t seq,
                const std::vector<std::uint64_t>& args, std::string_view payload);
void check_waits(ThreadState& t);
// How many conditions a wait's payload names; nullopt, with the reason in
// why, when one cannot be read or none is named.
std::optional<std::size_t> read_wait_conditions(std::string_view payload, std::string& why);
// Makes the UI thread look at its pending waits soon, when there are any;
// any thread.
void look_at_waits_again();
// Real time, for the test driver: until at least count waits stayed
// pending after the UI thread's latest look at them (it looks last before
// it sleeps); false at the deadline.
bool wait_for_pending_waits(int count, unsigned timeout_ms);

// control_clock.cpp: an advance of the manual clock, kept until the clock
// has reached its target and answered then; and the step the UI thread's
// loop makes when it would wait (nothing posted, no input, no due timer):
// the clock moves to the next timer due by the oldest advance's target, or
// to that target, whose advance is answered. Each timer thus fires at its
// own tick in whatever loop runs (a modal one too), and what it posts is
// handled before the clock moves on. True when the clock moved.
void start_advance(ThreadState& t, const std::shared_ptr<Conn>& to, std::uint64_t seq,
                   const std::vector<std::uint64_t>& args);
bool step_driven_clock(ThreadState& t);

// Every message delivered to a window of the process, for the message log.
void observe(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, Delivery how);

}  // namespace tw::user::control
