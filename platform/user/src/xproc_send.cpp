// Messages to other processes' windows: the sending side.
#include <user/messages.h>
#include <user/queue.h>
#include <winbase.h>

#include "base/internal/fixme.h"
#include "user/internal/send.h"
#include "user/src/xproc.h"
#include "user/internal/xproc_call.h"
#include "user/internal/xproc_driver.h"
#include "user/internal/xproc_link.h"

namespace tw::user::xproc {
namespace {

// Carries messages and requests to windows of other processes. A send is packed by make_send and
// handed to send_frame, which connects, registers a Pending, writes the frame and blocks in
// wait_reply until the socket thread fills that Pending in or time runs out. Posts, notifications,
// show and foreground requests go through write_request, which waits for no answer. Errors are
// reported through the thread's last error, and for sends also through ok when the caller passes
// it.
LRESULT fail(DWORD error, bool* ok) {
  SetLastError(error);
  if (ok) *ok = false;
  return 0;
}

// Fills the frame of a send; false (with the error) when the message
// cannot cross.
bool make_send(const Remote& to, UINT msg, WPARAM wp, LPARAM lp, wire::Frame& f, DWORD& error) {
  f.type = wire::Type::kSend;
  f.hwnd = to.window.hwnd;
  f.message = msg;
  f.wparam = static_cast<std::uint64_t>(wp);
  f.lparam = static_cast<std::uint64_t>(lp);
  if (msg != WM_COPYDATA) {
    if (!sync_only(msg)) return true;
    error = ERROR_MESSAGE_SYNC_ONLY;
    return false;
  }
  const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
  // A block of 0 bytes may have a null pointer; 10 bytes with a null pointer are refused before
  // anything is read.
  if (!cds || (cds->cbData && !cds->lpData) || cds->cbData > wire::kMaxCopyData) {
    error = ERROR_INVALID_PARAMETER;
    return false;
  }
  f.copydata = true;
  f.copy_tag = static_cast<std::uint64_t>(cds->dwData);
  if (cds->cbData) f.copy_bytes.assign(static_cast<const char*>(cds->lpData), cds->cbData);
  f.lparam = 0;  // the receiver points it at its own copy
  return true;
}

// Waits for the reply of seq, running the calls of other processes meanwhile
// unless blocked. False when the deadline passed first.
bool wait_reply(ThreadState& t, Pending& p, Deadline deadline, bool serve_meanwhile) {
  // Short slices keep the thread looking alive to others while it waits.
  constexpr auto kSlice = std::chrono::milliseconds(250);
  for (;;) {
    {
      std::unique_lock lock(t.mutex);
      auto ready = [&] { return p.done || (serve_meanwhile && has_calls(t)); };
      // With a deadline 600 ms away and no calls coming in, the waits last 250, 250 and then about
      // 100 ms.
      const Deadline slice = std::min(deadline, std::chrono::steady_clock::now() + kSlice);
      t.wake.wait_until(lock, slice, ready);
      // Looked at before the clock, so a reply that is already here counts even when the deadline
      // has passed.
      if (p.done) return true;
      if (!ready() && std::chrono::steady_clock::now() >= deadline) return false;
    }
    // Outside the lock, because serve takes the same mutex. It also runs after a slice that
    // brought no calls: that renews pumped_ms, which other processes' hung check reads.
    if (serve_meanwhile) serve(t);
  }
}

LRESULT send_frame(const Remote& to, wire::Frame& f, UINT flags, UINT timeout_ms, bool* ok,
                   std::optional<std::uint32_t> declared) {
  // One deadline covers connecting, writing and waiting together.
  const Deadline deadline = deadline_in(timeout_ms);
  ConnPtr c = sockets::connect(to.process, deadline);
  if (!c) return fail(ERROR_INVALID_WINDOW_HANDLE, ok);
  ThreadState& t = this_thread();
  auto p = std::make_shared<Pending>();
  p->waiter = &t;
  p->conn = c;
  // Registered before the write: the reply can arrive at once, and the socket thread drops a reply
  // whose number it does not find.
  f.seq = sockets::add_pending(p);
  if (flags & SMTO_ABORTIFHUNG) f.flags |= wire::kAbortIfHung;
  bool answered = c->write(wire::encode(f, declared), deadline) &&
                  wait_reply(t, *p, deadline, (flags & SMTO_BLOCK) == 0);
  // Done on success and failure alike, so a late reply finds no entry. It must come before the
  // thread's mutex is taken below: the socket thread takes the link's mutex first and the waiter's
  // second, and the reverse order could deadlock.
  sockets::remove_pending(f.seq);
  if (!answered) return fail(c->dead() ? ERROR_INVALID_WINDOW_HANDLE : ERROR_TIMEOUT, ok);
  std::lock_guard lock(t.mutex);
  if (p->lost) return fail(ERROR_INVALID_WINDOW_HANDLE, ok);
  switch (p->status) {
    case wire::Status::kDone:
      if (ok) *ok = true;
      return static_cast<LRESULT>(p->result);
    case wire::Status::kNoWindow: return fail(ERROR_INVALID_WINDOW_HANDLE, ok);
    case wire::Status::kHung: return fail(ERROR_TIMEOUT, ok);
    case wire::Status::kDropped: return fail(ERROR_INVALID_DATA, ok);
  }
  return fail(ERROR_INVALID_DATA, ok);
}

// True means only that the frame was written whole; whether the window still exists on the other
// side is not reported back.
bool write_request(const Remote& to, const wire::Frame& f) {
  const Deadline deadline = deadline_in(sockets::bounds().reply_ms);
  ConnPtr c = sockets::connect(to.process, deadline);
  if (!c || !c->write(wire::encode(f), deadline)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  return true;
}

}  // namespace

CallResult call(HWND hwnd, std::uint32_t op, std::string_view payload, UINT timeout_ms, std::string* reply) {
  const CallServer server = call_server(static_cast<std::uint16_t>(op >> 16));
  if (WindowPtr own = find_window(hwnd)) {
    const bool here = !own->root && own->thread == this_thread().id;
    own.reset();
    if (!here || !server) return CallResult::kGone;
    std::string answer = server(hwnd, op, payload);
    if (reply) *reply = std::move(answer);
    return CallResult::kDone;
  }
  auto to = find(hwnd);
  if (!to) return CallResult::kGone;
  const Deadline deadline = deadline_in(timeout_ms);
  ConnPtr c = sockets::connect(to->process, deadline);
  if (!c) return CallResult::kGone;
  wire::Frame f;
  f.type = wire::Type::kCall;
  f.hwnd = to->window.hwnd;
  f.op = op;
  f.payload = std::string(payload);
  ThreadState& t = this_thread();
  auto p = std::make_shared<Pending>();
  p->waiter = &t;
  p->conn = c;
  f.seq = sockets::add_pending(p);
  const bool answered = c->write(wire::encode(f), deadline) && wait_reply(t, *p, deadline, true);
  sockets::remove_pending(f.seq);
  if (!answered) return c->dead() ? CallResult::kGone : CallResult::kTimeout;
  std::lock_guard lock(t.mutex);
  if (p->lost) return CallResult::kGone;
  switch (p->status) {
    case wire::Status::kDone:
      if (reply) *reply = std::move(p->payload);
      return CallResult::kDone;
    case wire::Status::kDropped: return CallResult::kDropped;
    default: return CallResult::kGone;
  }
}

std::uint32_t plain_send_bound() { return sockets::bounds().send_ms; }
std::uint32_t call_bound() { return plain_send_bound(); }

LRESULT send(const Remote& to, UINT msg, WPARAM wp, LPARAM lp, UINT flags, UINT timeout_ms, bool* ok) {
  if (flags & SMTO_NOTIMEOUTIFNOTHUNG)
    tw::detail::fixme("SendMessageTimeout SMTO_NOTIMEOUTIFNOTHUNG to another process (the timeout holds)");
  wire::Frame f;
  DWORD error = 0;
  if (!make_send(to, msg, wp, lp, f, error)) return fail(error, ok);
  return send_frame(to, f, flags, timeout_ms, ok, std::nullopt);
}

LRESULT send_damaged(HWND hwnd, DWORD declared, std::string_view bytes, UINT timeout_ms, DWORD_PTR* result,
                     XprocKey) {
  auto to = find(hwnd);
  if (!to) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  wire::Frame f;
  f.type = wire::Type::kSend;
  f.hwnd = to->window.hwnd;
  f.message = WM_COPYDATA;
  f.copydata = true;
  f.copy_bytes = std::string(bytes);
  bool ok = false;
  LRESULT r = send_frame(*to, f, SMTO_NORMAL, timeout_ms, &ok, declared);
  // Written on failure too, as 0; the return value tells the two apart.
  if (result) *result = static_cast<DWORD_PTR>(r);
  return ok ? 1 : 0;
}

// Both parameters travel as plain numbers; nothing a pointer refers to goes along.
bool post(const Remote& to, UINT msg, WPARAM wp, LPARAM lp) {
  wire::Frame f;
  f.type = wire::Type::kPost;
  f.hwnd = to.window.hwnd;
  f.message = msg;
  f.wparam = static_cast<std::uint64_t>(wp);
  f.lparam = static_cast<std::uint64_t>(lp);
  return write_request(to, f);
}

bool notify(const Remote& to, UINT msg, WPARAM wp, LPARAM lp) {
  wire::Frame f;
  DWORD error = 0;
  // make_send comes first, so a malformed WM_COPYDATA block gives ERROR_INVALID_PARAMETER, while a
  // well-formed one leaves error at 0 and gives ERROR_MESSAGE_SYNC_ONLY.
  if (!make_send(to, msg, wp, lp, f, error) || msg == WM_COPYDATA) {
    // A notification to another thread carries no pointers, WM_COPYDATA
    // included.
    SetLastError(error ? error : ERROR_MESSAGE_SYNC_ONLY);
    return false;
  }
  f.flags = wire::kNoReply;
  return write_request(to, f);
}

bool show(const Remote& to, int command) {
  wire::Frame f;
  f.type = wire::Type::kShow;
  f.hwnd = to.window.hwnd;
  f.show_cmd = command;
  return write_request(to, f);
}

bool foreground(const Remote& to) {
  wire::Frame f;
  f.type = wire::Type::kForeground;
  f.hwnd = to.window.hwnd;
  return write_request(to, f);
}

}  // namespace tw::user::xproc
