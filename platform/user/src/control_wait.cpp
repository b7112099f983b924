// The control channel's wait request: conditions on what the process shows,
// looked at each time the UI thread comes back to its queue, answered once
// they all hold or when the bound passes (conditions in control_protocol.h).
#include <user/window.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "user/src/control_edit.h"
#include "user/internal/control_channel.h"
#include "user/internal/control_requests.h"
#include "user/internal/loop.h"
#include "user/internal/paint.h"
#include "user/internal/presenter.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"
#include "user/src/xproc.h"
#include "user/internal/xproc_link.h"

namespace tw::detail {
namespace {
std::atomic<int> g_background{0};
}  // namespace

void background_work_began() { ++g_background; }

void background_work_ended() {
  --g_background;
  // The UI thread may be asleep with a wait for idle pending.
  tw::user::control::look_at_waits_again();
}

int background_work_running() { return g_background.load(); }

}  // namespace tw::detail

namespace tw::user::control {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The longest bound a request may ask for, and the most waits kept at once
// (each is looked at every time the thread comes back to its queue).
constexpr std::uint64_t kMaxBoundMs = 10 * 60 * 1000;
constexpr std::size_t kMaxPending = 64;

struct Condition {
  enum class Kind { kIdle, kWindow, kNoWindow, kLine, kChanged } kind = Kind::kIdle;
  // window / no-window: what is given must match.
  std::optional<std::string> cls, text;
  std::optional<long long> id;
  std::optional<HWND> parent;  // nullptr: a top-level window
  bool visible = false;
  // line: the window and the line; changed: the windows described.
  HWND hwnd = nullptr;
  std::string line;
  std::uint64_t digest = 0;
  std::vector<HWND> windows;
};

struct PendingWait {
  ConnPtr to;
  std::uint64_t seq = 0;
  std::vector<Condition> conditions;
  SteadyClock::time_point deadline;
};

std::vector<PendingWait>& pending() {
  static std::vector<PendingWait> w;  // the UI thread's
  return w;
}
std::atomic<int> g_pending{0};

// For the test driver: how many waits stayed pending after the thread's
// last look at them.
struct PendingSignal {
  std::mutex mutex;
  std::condition_variable changed;
  int after_look = 0;
};
PendingSignal& pending_signal() {
  static PendingSignal* s = new PendingSignal;  // never destroyed, as the waker
  return *s;
}

void note_looked(int still_pending) {
  PendingSignal& s = pending_signal();
  std::lock_guard lock(s.mutex);
  s.after_look = still_pending;
  s.changed.notify_all();
}

// --- reading the conditions ----------------------------------------------------------

// The words of a line; a quoted text is one word, its escapes undone.
std::optional<std::vector<std::string>> words_of(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ') word += line[i++];
      out.push_back(std::move(word));
      continue;
    }
    ++i;
    bool closed = false;
    while (i < line.size()) {
      const char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        word += c;
        continue;
      }
      if (i >= line.size()) return std::nullopt;
      const char e = line[i++];
      switch (e) {
        case 'n': word += '\n'; break;
        case 'r': word += '\r'; break;
        case 't': word += '\t'; break;
        case '"':
        case '\\': word += e; break;
        case 'x': {
          if (i + 2 > line.size()) return std::nullopt;
          const std::string hex(line.substr(i, 2));
          char* end = nullptr;
          const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
          if (end != hex.c_str() + 2) return std::nullopt;
          word += static_cast<char>(v);
          i += 2;
          break;
        }
        default: return std::nullopt;
      }
    }
    if (!closed) return std::nullopt;
    out.push_back(std::move(word));
  }
  return out;
}

std::optional<std::uint64_t> number_of(const std::string& w) {
  if (w.empty()) return std::nullopt;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(w.c_str(), &end, 0);
  if (*end || w[0] == '-') return std::nullopt;
  return v;
}

std::optional<HWND> handle_of(const std::string& w) {
  auto v = number_of(w);
  if (!v || *v > 0xFFFFFFFFull) return std::nullopt;
  return ValueToHandle<HWND>(static_cast<std::uint32_t>(*v));
}

// One condition line; nullopt with the reason in why.
std::optional<Condition> parse(std::string_view line, std::string& why) {
  Condition c;
  auto words = words_of(line);
  if (!words || words->empty()) {
    why = "cannot read the condition " + tw::detail::quote_text(line);
    return std::nullopt;
  }
  const std::vector<std::string>& w = *words;
  const std::string& kind = w[0];
  if (kind == "idle" && w.size() == 1) {
    c.kind = Condition::Kind::kIdle;
    return c;
  }
  if (kind == "window" || kind == "no-window") {
    c.kind = kind == "window" ? Condition::Kind::kWindow : Condition::Kind::kNoWindow;
    for (std::size_t i = 1; i < w.size(); ++i) {
      const bool has_value = i + 1 < w.size();
      std::optional<std::uint64_t> v;
      std::optional<HWND> h;
      if (w[i] == "visible") {
        c.visible = true;
      } else if (w[i] == "class" && has_value) {
        c.cls = w[++i];
      } else if (w[i] == "text" && has_value) {
        c.text = w[++i];
      } else if (w[i] == "id" && has_value && (v = number_of(w[i + 1]))) {
        c.id = static_cast<long long>(*v);
        ++i;
      } else if (w[i] == "parent" && has_value && (h = handle_of(w[i + 1]))) {
        c.parent = *h;
        ++i;
      } else {
        why = "cannot read " + tw::detail::quote_text(w[i]) + " in " + tw::detail::quote_text(line);
        return std::nullopt;
      }
    }
    return c;
  }
  if (kind == "line" && w.size() >= 2) {
    auto h = handle_of(w[1]);
    // The text is the rest of the line as written, after the handle.
    const std::size_t at = line.find(w[1]);
    if (h && at != std::string_view::npos && at + w[1].size() < line.size()) {
      c.kind = Condition::Kind::kLine;
      c.hwnd = *h;
      c.line = std::string(line.substr(at + w[1].size() + 1));
      return c;
    }
  }
  if (kind == "changed" && w.size() >= 2) {
    auto d = number_of(w[1]);
    if (d) {
      c.kind = Condition::Kind::kChanged;
      c.digest = *d;
      for (std::size_t i = 2; i < w.size(); ++i) {
        auto h = handle_of(w[i]);
        if (!h) {
          why = "not a window handle: " + tw::detail::quote_text(w[i]);
          return std::nullopt;
        }
        c.windows.push_back(*h);
      }
      return c;
    }
  }
  why = "cannot read the condition " + tw::detail::quote_text(line);
  return std::nullopt;
}

// Every condition of a request's payload, one per line (empty lines
// skipped); nullopt with the reason when one cannot be read or none is
// named.
std::optional<std::vector<Condition>> parse_all(std::string_view payload, std::string& why) {
  std::vector<Condition> out;
  std::size_t from = 0;
  while (from < payload.size()) {
    std::size_t nl = payload.find('\n', from);
    if (nl == std::string_view::npos) nl = payload.size();
    const std::string_view line = payload.substr(from, nl - from);
    from = nl + 1;
    if (line.empty()) continue;
    auto c = parse(line, why);
    if (!c) return std::nullopt;
    out.push_back(std::move(*c));
  }
  if (out.empty()) {
    why = "a wait names no condition";
    return std::nullopt;
  }
  return out;
}

// --- looking at the process ----------------------------------------------------------

std::string hex(std::uint64_t v, int width = 8) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%0*llX", width, static_cast<unsigned long long>(v));
  return buf;
}

void collect(const Window& w, std::vector<HWND>& out) {
  if (w.stage != Stage::Alive) return;
  out.push_back(w.handle);
  for (const Window* c : w.children) collect(*c, out);
}

// Every live window of the process, top-level windows first in tree order.
std::vector<HWND> every_window() {
  std::vector<HWND> out;
  for (Window* root : {&desktop_window(), &message_root()})
    for (const Window* w : root->children) collect(*w, out);
  return out;
}

bool same_class(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool matches(const Condition& c, HWND h) {
  WindowPtr w = find_window(h);
  if (!w || w->root || w->stage != Stage::Alive) return false;
  if (c.cls && !same_class(*c.cls, w->cls->name)) return false;
  if (c.id && (is_top_level(w.get()) ? 0 : w->id) != *c.id) return false;
  if (c.parent) {
    const HWND parent = w->parent && !w->parent->root ? w->parent->handle : nullptr;
    if (parent != *c.parent) return false;
  }
  if (c.visible && !visible_chain(w.get())) return false;
  if (c.text) {
    std::string text = w->text;
    if (w->thread == this_thread().id) {
      const int n = GetWindowTextLengthA(h);
      text.assign(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
      const int got = GetWindowTextA(h, text.data(), n + 1);
      text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    }
    // A password edit is matched as it shows, masked.
    if (shown_text(h, text) != *c.text) return false;
  }
  return true;
}

std::string idle_state(ThreadState& t) {
  std::string busy;
  {
    std::lock_guard lock(t.mutex);
    if (!t.posted.empty()) busy += " posted " + std::to_string(t.posted.size());
    if (!t.input.empty()) busy += " input " + std::to_string(t.input.size());
    if (!t.cross_calls.empty()) busy += " requests " + std::to_string(t.cross_calls.size());
    if (t.quit) busy += " quit";
  }
  // Inside another process's send the thread is still at work.
  if (t.cross_depth > 0) busy += " handling a send";
  if (paint::paint_pending(t)) busy += " paint";
  if (presenter::Hooks* p = presenter::hooks(); p && p->pending()) busy += " display";
  if (auto due = earliest_timer(t); due && *due <= now_ticks()) busy += " timer";
  if (const int n = tw::detail::background_work_running(); n > 0) busy += " off-thread " + std::to_string(n);
  return busy.empty() ? "idle" : "busy:" + busy;
}

std::uint64_t digest_of(const std::vector<HWND>& windows) {
  StateDigest d;
  const Outcome t = tree();
  d.add(static_cast<std::uint32_t>(t.status), t.payload);
  for (HWND h : windows) {
    const Outcome o = describe(h);
    d.add(static_cast<std::uint32_t>(o.status), o.payload);
  }
  return d.value;
}

// Whether the condition holds, and what was seen.
bool holds(ThreadState& t, const Condition& c, std::string& seen) {
  switch (c.kind) {
    case Condition::Kind::kIdle:
      seen = idle_state(t);
      return seen == "idle";
    case Condition::Kind::kWindow:
    case Condition::Kind::kNoWindow: {
      HWND found = nullptr;
      for (HWND h : every_window())
        if (matches(c, h)) {
          found = h;
          break;
        }
      seen = found ? "window " + hex(HandleToValue(found)) : "no window matches";
      return (found != nullptr) == (c.kind == Condition::Kind::kWindow);
    }
    case Condition::Kind::kLine: {
      const Outcome o = describe(c.hwnd);
      if (o.status != Status::kOk) {
        seen = "no such window";
        return false;
      }
      const std::string key = c.line.substr(0, c.line.find(' '));
      std::string near;
      std::size_t from = 0;
      while (from < o.payload.size()) {
        std::size_t nl = o.payload.find('\n', from);
        if (nl == std::string::npos) nl = o.payload.size();
        const std::string_view l(o.payload.data() + from, nl - from);
        from = nl + 1;
        if (l == c.line) {
          seen = std::string(l);
          return true;
        }
        if (near.empty() && l.substr(0, key.size() + 1) == key + " ") near = std::string(l);
      }
      seen = near.empty() ? "no line " + tw::detail::quote_text(key) : near;
      return false;
    }
    case Condition::Kind::kChanged: {
      const std::uint64_t now = digest_of(c.windows);
      seen = "digest " + hex(now, 16);
      return now != c.digest;
    }
  }
  return false;
}

// Answers the wait when its conditions hold, or (final) with what it saw.
bool try_answer(ThreadState& t, const PendingWait& w, bool final) {
  std::string held, report;
  bool all = true;
  for (const Condition& c : w.conditions) {
    std::string seen;
    const bool ok = holds(t, c, seen);
    all = all && ok;
    held += seen + "\n";
    report += (ok ? "held " : "not yet ") + seen + "\n";
  }
  if (all) {
    answer(*w.to, w.seq, static_cast<std::uint32_t>(Status::kOk), held);
    return true;
  }
  if (!final) return false;
  answer(*w.to, w.seq, static_cast<std::uint32_t>(Status::kTimedOut), report);
  return true;
}

// --- waking the UI thread at a bound -------------------------------------------------

// One thread for the process wakes the UI thread when the nearest bound of
// its waits comes; it sleeps on a condition until then.
struct Waker {
  std::mutex mutex;
  std::condition_variable changed;
  std::multiset<SteadyClock::time_point> due;
  bool started = false;
};

Waker& waker() {
  static Waker* w = new Waker;  // never destroyed: its thread may outlive the statics
  return *w;
}

void run_waker() {
  Waker& w = waker();
  std::unique_lock lock(w.mutex);
  for (;;) {
    if (w.due.empty()) {
      w.changed.wait(lock);
      continue;
    }
    const auto first = *w.due.begin();
    if (SteadyClock::now() < first) {
      w.changed.wait_until(lock, first);
      continue;
    }
    w.due.erase(w.due.begin());
    lock.unlock();
    look_at_waits_again();
    lock.lock();
  }
}

void wake_at(SteadyClock::time_point when) {
  Waker& w = waker();
  std::lock_guard lock(w.mutex);
  w.due.insert(when);
  if (!w.started) {
    w.started = true;
    std::thread(run_waker).detach();
  }
  w.changed.notify_all();
}

}  // namespace

void look_at_waits_again() {
  if (g_pending.load() == 0) return;
  ThreadState* t = find_thread(ui_thread());
  if (!t) return;
  {
    std::lock_guard lock(t->mutex);
    t->look_again = true;
  }
  t->wake.notify_all();
}

std::optional<std::size_t> read_wait_conditions(std::string_view payload, std::string& why) {
  auto all = parse_all(payload, why);
  if (!all) return std::nullopt;
  return all->size();
}

bool wait_for_pending_waits(int count, unsigned timeout_ms) {
  PendingSignal& s = pending_signal();
  std::unique_lock lock(s.mutex);
  return s.changed.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return s.after_look >= count; });
}

void start_wait(ThreadState& t, const ConnPtr& to, std::uint64_t seq, const std::vector<std::uint64_t>& args,
                std::string_view payload) {
  PendingWait w;
  w.to = to;
  w.seq = seq;
  std::string why;
  auto conditions = parse_all(payload, why);
  if (!conditions) {
    answer(*to, seq, static_cast<std::uint32_t>(Status::kBadRequest), why);
    return;
  }
  w.conditions = std::move(*conditions);
  const std::uint64_t bound = std::min(args.empty() ? 0 : args[0], kMaxBoundMs);
  w.deadline = SteadyClock::now() + std::chrono::milliseconds(bound);
  if (try_answer(t, w, bound == 0)) return;
  if (pending().size() >= kMaxPending) {
    answer(*to, seq, static_cast<std::uint32_t>(Status::kUnsupported), "too many waits at once");
    return;
  }
  pending().push_back(std::move(w));
  ++g_pending;
  wake_at(pending().back().deadline);
}

void check_waits(ThreadState& t) {
  auto& all = pending();
  if (all.empty()) return;
  // A describer that pumps messages would come back here.
  static bool looking = false;
  if (looking) return;
  looking = true;
  // Requests served while the conditions are read add to the list: look
  // at the ones taken here.
  std::vector<PendingWait> waits;
  waits.swap(all);
  const auto now = SteadyClock::now();
  std::vector<PendingWait> kept;
  for (PendingWait& w : waits) {
    if (try_answer(t, w, now >= w.deadline))
      --g_pending;
    else
      kept.push_back(std::move(w));
  }
  all.insert(all.begin(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
  looking = false;
  note_looked(static_cast<int>(all.size()));
}

}  // namespace tw::user::control
