// The control channel: taking requests off the socket, running them on the
// UI thread, and answering them.
#include "user/internal/control_channel.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "user/internal/control_requests.h"
#include "user/internal/presenter.h"
#include "user/internal/xproc_link.h"

namespace tw::user::control {
namespace {

// -1: as the variable says; 0 off; 1 on.
std::atomic<int> g_forced{-1};

// The pid is kept beside the thread because a forked child inherits both values but not the
// thread; ui_thread compares it with getpid and gives 0 in the child.
struct UiThread {
  std::atomic<pid_t> pid{0};
  std::atomic<DWORD> thread{0};
} g_ui;

// A request answered once the thread has taken what it queued: the input
// up to input_target, and the posted messages (or, when the queue never
// empties, after a number of looks at it).
struct Settling {
  ConnPtr to;
  std::uint64_t seq = 0;
  DWORD thread = 0;
  std::uint64_t input_target = 0;
  int looks = 0;
  std::vector<INPUT> input;  // still to give, one at a time
  std::size_t next = 0;
  std::string reply;  // the answer once settled
};
// Bounds the wait for posted messages only; input is waited for without a limit.
constexpr int kMaxLooks = 64;

std::vector<Settling>& settling() {
  static std::vector<Settling> s;  // the UI thread's
  return s;
}

// A request that came while events the display had queued for the process
// were still entering the layer one at a time (a key behind a key): it runs
// once every one of them is taken and what they posted is handled (or,
// when the queue never empties, after a number of looks at it), in the
// order the requests came. A display that never lets the thread catch up
// holds a request no longer than kMaxHold.
struct Held {
  CrossCall call;
  std::chrono::steady_clock::time_point since;
  int looks = 0;  // once the display's events are all in
};
constexpr std::chrono::milliseconds kMaxHold{5000};

std::deque<Held>& held() {
  static std::deque<Held> h;  // the UI thread's
  return h;
}

bool variable_on() {
  // Read once, at the first call, so later changes to the environment have no effect. Only the
  // exact value "1" switches the channel on.
  static const bool on = [] {
    const char* v = std::getenv("TWPLATFORM_CONTROL");
    return v && std::strcmp(v, "1") == 0;
  }();
  return on;
}

}  // namespace

bool enabled() {
  const int forced = g_forced.load();
  return forced < 0 ? variable_on() : forced == 1;
}

void set_enabled(bool on, XprocKey) { g_forced = on ? 1 : 0; }

DWORD ui_thread() { return g_ui.pid.load() == getpid() ? g_ui.thread.load() : 0; }

void note_ui_thread(DWORD thread) {
  const DWORD now = ui_thread();
  // The first thread keeps the role while find_thread still knows it; after that another thread
  // can take over.
  if (now == thread || (now && find_thread(now))) return;
  // Stored before the pid, so a reader that sees the new pid also sees the new thread.
  g_ui.thread = thread;
  g_ui.pid = getpid();
  if (enabled()) answer_boxes();
}

void answer(Conn& to, std::uint64_t seq, std::uint32_t status, std::string_view payload) {
  wire::Frame f;
  f.type = wire::Type::kControlReply;
  f.seq = seq;
  f.op = status;
  // An oversized answer is replaced by a short error, so the requester still gets a reply to its
  // seq.
  if (payload.size() > wire::kMaxCopyData) {
    f.op = static_cast<std::uint32_t>(Status::kUnsupported);
    payload = "the answer is too large";
  }
  f.payload = std::string(payload);
  to.write(wire::encode(f), deadline_in(sockets::bounds().reply_ms));
}

void accept(const ConnPtr& from, wire::Frame&& f) {
  if (!enabled()) {
    answer(*from, f.seq, static_cast<std::uint32_t>(Status::kDisabled), "");
    return;
  }
  ThreadState* t = find_thread(ui_thread());
  if (!t) {
    answer(*from, f.seq, static_cast<std::uint32_t>(Status::kNotReady), "");
    return;
  }
  // Holds the connection as well as the frame, so the connection outlives the wait in the queue.
  auto call = std::make_shared<CrossCall>();
  call->from = from;
  call->frame = std::move(f);
  {
    std::lock_guard q(t->mutex);
    t->cross_calls.push_back(std::move(call));
  }
  t->wake.notify_all();
}

namespace {

Outcome dispatch(const wire::Frame& f) {
  const HWND hwnd = ValueToHandle<HWND>(f.hwnd);
  const auto& a = f.args;
  switch (static_cast<Op>(f.op)) {
    case Op::kTree: return tree();
    case Op::kDescribe: return describe(hwnd);
    case Op::kSend: return send(hwnd, a, f.payload);
    case Op::kPost: return post(hwnd, a);
    case Op::kKeys: return keys(f.payload);
    case Op::kType: return type(f.payload);
    case Op::kClick: return click(hwnd, a);
    case Op::kPointer: return pointer(f.payload);
    case Op::kFocus: return focus();
    case Op::kLogStart: return log_start(a, f.payload);
    case Op::kLogStop: return log_stop();
    case Op::kLogRead: return log_read();
    case Op::kSnapshot: return snapshot(hwnd);
    case Op::kMessageBox: return message_box();
    case Op::kAnswerBox: return answer_box(a);
    case Op::kPing: return {Status::kOk, "pid " + std::to_string(getpid())};
    case Op::kDrop: return drop(hwnd, a, f.payload);
    case Op::kOleDrag: return ole_drag(hwnd, a, f.payload);
    case Op::kPage: return page(hwnd, f.payload);
    case Op::kChooser: return chooser();
    case Op::kAnswerChooser: return answer_chooser(a, f.payload);
    case Op::kClipboard: return clipboard(f.payload);
    case Op::kSetClipboard: return set_clipboard(a, f.payload);
    case Op::kRepaint: return repaint(hwnd, a);
    case Op::kAdvance: break;  // execute keeps it (start_advance)
    case Op::kSetTime: return set_time(f.payload);
    case Op::kMove: return move(hwnd, a);
    case Op::kTray: return tray(hwnd, a);
    case Op::kBeeps: return beeps();
    case Op::kTreeItem: return tree_item(hwnd, f.payload);
    case Op::kLaunches: return launches();
    case Op::kUrlCache: return url_cache();
    case Op::kWait: break;  // run keeps it (start_wait)
  }
  return {Status::kBadRequest, "unknown request"};
}

// Gives the next event of s, if any, and notes what the thread must take.
void give_next(ThreadState& t, Settling& s) {
  // Sent before input_seq is read, so the target includes this event. With nothing left to give,
  // the target still covers input the request queued itself.
  if (s.next < s.input.size()) SendInput(1, &s.input[s.next++], sizeof(INPUT));
  std::lock_guard lock(t.mutex);
  s.input_target = t.input_seq;
}

void execute(ThreadState& t, const CrossCall& call) {
  answer_boxes();
  if (static_cast<Op>(call.frame.op) == Op::kWait) {
    start_wait(t, call.from, call.frame.seq, call.frame.args, call.frame.payload);
    return;
  }
  if (static_cast<Op>(call.frame.op) == Op::kAdvance) {
    start_advance(t, call.from, call.frame.seq, call.frame.args);
    return;
  }
  Outcome o = dispatch(call.frame);
  if (!o.settle_later || o.status != Status::kOk) {
    answer(*call.from, call.frame.seq, static_cast<std::uint32_t>(o.status), o.payload);
    return;
  }
  Settling s;
  s.to = call.from;
  s.seq = call.frame.seq;
  s.thread = t.id;
  s.input = std::move(o.input);
  s.reply = o.payload.empty() ? "done" : std::move(o.payload);
  give_next(t, s);
  settling().push_back(std::move(s));
}

bool posted_waiting(ThreadState& t) {
  std::lock_guard lock(t.mutex);
  return !t.posted.empty();
}

// Runs the held requests whose turn has come.
void release_held(ThreadState& t) {
  static bool releasing = false;  // a request that pumps messages comes back here
  auto& all = held();
  if (releasing || all.empty()) return;
  releasing = true;
  presenter::Hooks* p = presenter::hooks();
  while (!all.empty()) {
    Held& h = all.front();
    const bool overdue = std::chrono::steady_clock::now() - h.since >= kMaxHold;
    if (!overdue) {
      if (p && !p->drained()) break;
      if (posted_waiting(t) && ++h.looks < kMaxLooks) break;
    }
    const CrossCall call = std::move(h.call);
    all.pop_front();
    execute(t, call);
  }
  releasing = false;
}

}  // namespace

void run(ThreadState& t, const CrossCall& call) {
  // What the display did before the request was made is taken first: the
  // events the server had queued come in, and a request that finds some
  // of them still to enter waits for them.
  presenter::Hooks* p = presenter::hooks();
  if (p) p->settle();
  if (!held().empty() || (p && !p->drained())) {
    held().push_back(Held{call, std::chrono::steady_clock::now()});
    return;
  }
  execute(t, call);
}

void settle(ThreadState& t) {
  if (t.id != ui_thread()) return;  // the lists are the UI thread's
  release_held(t);
  check_waits(t);
  auto& all = settling();
  if (all.empty()) return;
  bool input_left = false, posted_left = false;
  std::uint64_t oldest_input = ~std::uint64_t{0};
  {
    std::lock_guard lock(t.mutex);
    for (const InputEvent& ev : t.input) oldest_input = std::min(oldest_input, ev.seq);
    input_left = !t.input.empty();
    posted_left = !t.posted.empty();
  }
  for (auto it = all.begin(); it != all.end();) {
    if (it->thread != t.id) {
      ++it;
      continue;
    }
    const bool input_taken = !input_left || oldest_input > it->input_target;
    if (input_taken && it->next < it->input.size()) {
      give_next(t, *it);
      input_left = true;
      ++it;
      continue;
    }
    if (!input_taken || (posted_left && ++it->looks < kMaxLooks)) {
      ++it;
      continue;
    }
    answer(*it->to, it->seq, static_cast<std::uint32_t>(Status::kOk), it->reply);
    it = all.erase(it);
  }
}

}  // namespace tw::user::control
