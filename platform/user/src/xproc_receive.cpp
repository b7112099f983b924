// Messages of other processes: running them on the window's thread.
#include <mutex>

#include <user/messages.h>
#include <user/window.h>

#include "user/internal/control_channel.h"
#include "user/internal/send.h"
#include "user/internal/wnd.h"
#include "user/src/xproc.h"
#include "user/internal/xproc_call.h"
#include "user/internal/xproc_link.h"

namespace tw::user::xproc {
namespace {

// Runs the calls of other processes on the thread that owns the target window. The socket thread
// puts each call into the thread's cross_calls; serve takes them off one by one, run chooses by
// frame type, and a send goes through run_send to the window's handler, with reply writing the
// outcome to the connection it came on. The queue is guarded by the thread's mutex, which is let
// go before a call runs, since handlers may serve further calls themselves.
void reply(const CrossCall& call, wire::Status status, LRESULT result) {
  wire::Frame f;
  f.type = wire::Type::kReply;
  f.seq = call.frame.seq;
  f.status = status;
  f.result = static_cast<std::int64_t>(result);
  call.from->write(wire::encode(f), deadline_in(sockets::bounds().reply_ms));
}

// A count and not a flag: a handler that sends to another process can serve further calls while it
// waits, so sends nest.
struct InSend {
  explicit InSend(ThreadState& t) : m_t(t) { ++m_t.cross_depth; }
  ~InSend() { --m_t.cross_depth; }
  ThreadState& m_t;
};

void run_send(ThreadState& t, const CrossCall& call) {
  const wire::Frame& f = call.frame;
  const HWND hwnd = ValueToHandle<HWND>(f.hwnd);
  const bool answer = !(f.flags & wire::kNoReply);
  WindowPtr w = find_window(hwnd);
  // The socket thread checked this before queueing, but the window may have gone since then.
  if (!w || w->root || w->thread != t.id) {
    if (answer) reply(call, wire::Status::kNoWindow, 0);
    return;
  }
  // Let go before the handler runs, so that this reference does not keep the window alive through
  // it.
  w.reset();
  // The receiver's own copy of the block, valid during the call.
  COPYDATASTRUCT cds{};
  LPARAM lp = static_cast<LPARAM>(f.lparam);
  if (f.copydata) {
    cds.dwData = static_cast<ULONG_PTR>(f.copy_tag);
    cds.cbData = static_cast<DWORD>(f.copy_bytes.size());
    cds.lpData = f.copy_bytes.empty() ? nullptr : const_cast<char*>(f.copy_bytes.data());
    lp = reinterpret_cast<LPARAM>(&cds);
  }
  LRESULT r;
  {
    InSend in(t);
    r = deliver(hwnd, f.message, static_cast<WPARAM>(f.wparam), lp, Delivery::Sent);
  }
  if (answer) reply(call, wire::Status::kDone, r);
}

std::mutex g_servers_mutex;
CallServer g_servers[1 << 16];

void run_call(ThreadState& t, const CrossCall& call) {
  const wire::Frame& f = call.frame;
  const HWND hwnd = ValueToHandle<HWND>(f.hwnd);
  CallServer server = nullptr;
  {
    std::lock_guard lock(g_servers_mutex);
    server = g_servers[f.op >> 16];
  }
  wire::Frame r;
  r.type = wire::Type::kCallReply;
  r.seq = f.seq;
  WindowPtr w = find_window(hwnd);
  if (!server || !w || w->thread != t.id) {
    r.status = wire::Status::kNoWindow;
  } else {
    w.reset();
    InSend in(t);
    r.payload = server(hwnd, f.op, f.payload);
  }
  call.from->write(wire::encode(r), deadline_in(sockets::bounds().reply_ms));
}

void run(ThreadState& t, const CrossCall& call) {
  const HWND hwnd = ValueToHandle<HWND>(call.frame.hwnd);
  switch (call.frame.type) {
    case wire::Type::kSend: run_send(t, call); break;
    case wire::Type::kShow:
      if (IsWindow(hwnd)) ShowWindow(hwnd, call.frame.show_cmd);
      break;
    case wire::Type::kForeground:
      if (IsWindow(hwnd)) SetForegroundWindow(hwnd);
      break;
    case wire::Type::kControl: control::run(t, call); break;
    case wire::Type::kCall: run_call(t, call); break;
    default: break;
  }
}

}  // namespace

void register_call_server(std::uint16_t family, CallServer server) {
  std::lock_guard lock(g_servers_mutex);
  g_servers[family] = server;
}

CallServer call_server(std::uint16_t family) {
  std::lock_guard lock(g_servers_mutex);
  return g_servers[family];
}

void serve(ThreadState& t) {
  t.pumped_ms.store(steady_ms());
  for (;;) {
    std::shared_ptr<CrossCall> call;
    {
      std::lock_guard lock(t.mutex);
      t.look_again = false;  // settle below looks
      if (t.cross_calls.empty()) break;
      call = std::move(t.cross_calls.front());
      t.cross_calls.pop_front();
    }
    run(t, *call);
  }
  control::settle(t);
}

bool wait_for_others(ThreadState& t) {
  const std::uint32_t patience = sockets::bounds().serve_ms;
  if (!patience) return false;
  std::unique_lock lock(t.mutex);
  return t.wake.wait_for(lock, std::chrono::milliseconds(patience),
                         [&] { return !t.posted.empty() || !t.input.empty() || t.quit || has_calls(t); });
}

}  // namespace tw::user::xproc
