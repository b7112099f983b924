// The calling thread's entry of the desktop's window table, and reads of
// the table for other processes' windows.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <map>
#include <unordered_map>

#include "user/internal/control_channel.h"
#include "user/internal/desktop.h"
#include "user/internal/wnd.h"
#include "user/src/xproc.h"
#include "user/internal/wintable_file.h"
#include "user/internal/xproc_link.h"

namespace tw::user::xproc {
namespace {

// What the thread last wrote, and where.
struct Entry {
  std::uint32_t head = wintable::kNone;
  wintable::Window window;
};
struct Published {
  pid_t pid = 0;
  unsigned generation = ~0u;
  std::uint64_t epoch = 0;  // of the table the record is in
  bool all = true;          // look at every window of the thread, not only the marked ones
  unsigned raises = 0;
  unsigned links = 0;
  std::uint32_t record = wintable::kNone;
  std::unordered_map<DWORD, Entry> windows;
  std::vector<DWORD> marked;
  std::vector<DWORD> relinked;  // marked as linked into their root anew
};

// One per thread, as each thread writes only its own record; it therefore needs no lock.
Published& published() {
  thread_local Published p;
  return p;
}

constexpr std::uint32_t kFirstBlocks = 64;

// Set when a read met windows of a process that ended: this process's next
// write sweeps them out of the table.
std::atomic<bool> g_ended_seen{false};

wintable::Window entry_of(const Window& w, bool message_only) {
  wintable::Window e;
  e.hwnd = HandleToValue(w.handle);
  e.owner = HandleToValue(w.owner);
  e.style = w.style;
  e.ex_style = w.ex_style;
  e.message_only = message_only;
  e.cls = w.cls->name;
  e.text = w.text;
  // Property data goes in as its numeric value, not as what it may point to.
  for (const Property& p : w.props) e.props.push_back(wintable::Prop{p.name, reinterpret_cast<std::uint64_t>(p.data)});
  return e;
}

// The entry the thread's window should have now; nullopt when it is not a
// live top-level or message-only window of the thread.
std::optional<wintable::Window> wanted(HWND hwnd, DWORD thread) {
  WindowPtr w = find_window(hwnd);
  if (!w || w->thread != thread || w->stage != Stage::Alive || !w->parent || !w->parent->root) return std::nullopt;
  return entry_of(*w, w->parent == &message_root());
}

// Liveness of the processes of a table, each asked once.
class Liveness {
 public:
  bool operator()(const desktop::Process& p) {
    auto it = m_known.find(p.pid);
    // The start value is compared as well, because process ids are reused: an answer for id 40
    // with start 100 does not serve for id 40 with start 900.
    if (it == m_known.end() || it->second.first != p.start)
      it = m_known.insert_or_assign(p.pid, std::make_pair(p.start, desktop::alive(p))).first;
    return it->second.second;
  }

 private:
  std::map<DWORD, std::pair<std::uint64_t, bool>> m_known;
};

void report(const char* what) {
  static bool once = false;
  if (!once) std::fprintf(stderr, "twplatform: the desktop's window table %s\n", what);
  once = true;
}

std::uint64_t new_epoch() {
  const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return now ^ (static_cast<std::uint64_t>(getpid()) << 40);
}

// The table under a writer's lock: formatted when missing or damaged, grown
// when a change needs more free blocks than it has.
class Writer {
 public:
  explicit Writer(wintable::Access& a) : m_access(a) {
    wintable::Slots s = slots();
    if (s.valid()) return;
    if (!a.bytes().empty()) report("is damaged; starting it afresh");
    if (!a.resize(std::size_t{kFirstBlocks} * wintable::kBlock)) return;
    slots().format(kFirstBlocks, new_epoch());
    ++wintable::file_counts().made;
  }
  bool ok() { return slots().valid(); }
  wintable::Slots slots() { return wintable::Slots(m_access.span()); }

  // At least `need` free blocks: the windows of processes that ended are
  // swept first, then the file grows.
  void room(std::uint32_t need, std::vector<desktop::Process>& gone) {
    if (slots().free_blocks() >= need) return;
    sweep(gone);
    wintable::Slots s = slots();
    if (s.free_blocks() >= need) return;
    const std::uint64_t want = std::max<std::uint64_t>(std::uint64_t{s.blocks()} * 2, std::uint64_t{s.blocks()} + need);
    const auto blocks = static_cast<std::uint32_t>(std::min<std::uint64_t>(want, wintable::kMaxBlocks));
    if (blocks <= s.blocks() || !m_access.resize(std::size_t{blocks} * wintable::kBlock)) return;
    slots().grow(blocks);
    ++wintable::file_counts().grown;
  }

  void sweep(std::vector<desktop::Process>& gone) {
    Liveness alive;
    for (const desktop::Process& p : slots().sweep(alive, desktop::self_process())) gone.push_back(p);
  }

 private:
  wintable::Access& m_access;
};

// Gives the thread's windows order keys that fall from the top of its Z
// order down. Windows that were not linked anew since the last write keep
// their order among themselves, so only the part of the Z order from the top
// down to the lowest window moved (or made) is looked at. Walking up from
// there, a window keeps its key while it is above the one below; a window
// raised or made on top takes one new key. So a raise or a new window costs
// one key, whatever the number of windows.
void order(wintable::Slots& s, Published& p, bool message_only, const std::vector<DWORD>& moved, bool all) {
  const std::vector<Window*>& kids = (message_only ? message_root() : desktop_window()).children;
  auto ours = [&](const Window* w) {
    auto e = p.windows.find(HandleToValue(w->handle));
    return e == p.windows.end() ? nullptr : &e->second;
  };
  std::size_t end = kids.size();
  if (!all) {
    std::vector<DWORD> look;
    for (DWORD h : moved)
      if (auto e = p.windows.find(h); e != p.windows.end() && e->second.window.message_only == message_only)
        look.push_back(h);
    std::sort(look.begin(), look.end());
    look.erase(std::unique(look.begin(), look.end()), look.end());
    std::size_t left = look.size();
    if (!left) return;
    for (end = 0; end < kids.size() && left; ++end)
      if (std::binary_search(look.begin(), look.end(), HandleToValue(kids[end]->handle))) --left;
  }
  std::uint64_t below = 0;
  for (std::size_t i = end; i < kids.size(); ++i)
    if (const Entry* e = ours(kids[i])) {
      below = s.order(e->head);
      break;
    }
  for (std::size_t i = end; i-- > 0;) {
    const Entry* e = ours(kids[i]);
    if (!e) continue;
    std::uint64_t key = s.order(e->head);
    if (key <= below) {
      key = s.next_order(p.record);
      s.set_order(e->head, key);
    }
    below = key;
  }
}

// Writes what changed of the thread's windows into the table.
void publish(Published& p, DWORD thread, bool raised) {
  wintable::Access access(true);
  if (!access.ok()) return;
  Writer writer(access);
  if (!writer.ok()) return;
  const desktop::Process self = desktop::self_process();
  std::vector<desktop::Process> gone;
  if (g_ended_seen.exchange(false)) writer.sweep(gone);
  bool all = p.all;
  {
    wintable::Slots s = writer.slots();
    if (p.record != wintable::kNone && (s.epoch() != p.epoch || !s.is_record(p.record, self, thread))) {
      // The table was made anew (or damaged): write everything again.
      p.record = wintable::kNone;
      p.windows.clear();
      all = true;
    }
  }
  std::vector<DWORD> look;
  if (all) {
    for (Window* root : {&desktop_window(), &message_root()})
      for (Window* w : root->children)
        if (w->thread == thread) look.push_back(HandleToValue(w->handle));
    for (const auto& [h, e] : p.windows) look.push_back(h);
  } else {
    look = std::move(p.marked);
  }
  std::sort(look.begin(), look.end());
  look.erase(std::unique(look.begin(), look.end()), look.end());
  std::vector<DWORD> moved = std::move(p.relinked);
  p.relinked.clear();
  bool changed = false;
  for (DWORD h : look) {
    std::optional<wintable::Window> now = wanted(ValueToHandle<HWND>(h), thread);
    auto it = p.windows.find(h);
    if (!now) {
      if (it == p.windows.end()) continue;
      wintable::Slots s = writer.slots();
      if (s.owns(p.record, it->second.head)) s.drop(it->second.head);
      p.windows.erase(it);
      changed = true;
      continue;
    }
    if (it != p.windows.end() && it->second.window == *now) continue;
    if (p.record == wintable::kNone) {
      // A thread's first window: the table is swept of ended processes.
      writer.sweep(gone);
      writer.room(1, gone);
      wintable::Slots s = writer.slots();
      p.record = s.add_record(self, thread);
      if (p.record == wintable::kNone) {
        report("is full");
        break;
      }
      p.epoch = s.epoch();
      raised = false;  // a new record is on top
    }
    const std::uint32_t old = it == p.windows.end() ? wintable::kNone : it->second.head;
    std::uint32_t head = writer.slots().put(p.record, old, *now);
    if (head == wintable::kNone) {
      writer.room(wintable::Slots::blocks_for(*now), gone);
      head = writer.slots().put(p.record, old, *now);
    }
    changed = true;
    if (head == wintable::kNone) {
      // Better gone from the table than shown as it no longer is.
      report("is full");
      if (it != p.windows.end()) {
        writer.slots().drop(old);
        p.windows.erase(it);
      }
      continue;
    }
    if (it == p.windows.end()) moved.push_back(h);
    p.windows[h] = Entry{head, std::move(*now)};
  }
  wintable::Slots s = writer.slots();
  if (p.record != wintable::kNone && p.windows.empty()) {
    s.drop_record(p.record);
    p.record = wintable::kNone;
    changed = true;
  } else if (p.record != wintable::kNone) {
    if (all || !moved.empty()) {
      order(s, p, false, moved, all);
      order(s, p, true, moved, all);
      changed = true;
    }
    if (raised) {
      s.raise(p.record);
      changed = true;
    }
  }
  if (changed) {
    s.count_change();
    ++wintable::file_counts().changes;
    wintable::wake_waiters(access.span());
  }
  p.all = false;
  p.marked.clear();
  for (const desktop::Process& g : gone) sockets::remove_socket(g.pid);
}

// The table without the records of ended processes.
wintable::Table live_table() {
  std::optional<wintable::Table> table;
  {
    wintable::Access access(false);
    if (!access.ok()) return {};
    table = wintable::decode(access.bytes());
  }
  if (!table) return {};
  Liveness alive;
  const desktop::Process self = desktop::self_process();
  auto& recs = table->records;
  const std::size_t all = recs.size();
  recs.erase(std::remove_if(recs.begin(), recs.end(),
                            [&](const wintable::Record& r) { return !(r.process == self) && !alive(r.process); }),
             recs.end());
  if (recs.size() != all) g_ended_seen = true;
  return std::move(*table);
}

// Handles that can be ruled out as foreign without reading the table file.
bool is_ours_or_fixed(DWORD v) { return v == kDesktopHandle || v == kMessageRootHandle || allocated_here(v); }

}  // namespace

void mark(const Window& w, bool relinked) {
  if (!w.parent || !w.parent->root) return;
  Published& p = published();
  p.marked.push_back(HandleToValue(w.handle));
  if (relinked) p.relinked.push_back(HandleToValue(w.handle));
  if (p.marked.size() > 4096) {
    std::sort(p.marked.begin(), p.marked.end());
    p.marked.erase(std::unique(p.marked.begin(), p.marked.end()), p.marked.end());
    std::sort(p.relinked.begin(), p.relinked.end());
    p.relinked.erase(std::unique(p.relinked.begin(), p.relinked.end()), p.relinked.end());
  }
}

void sync() {
  Published& p = published();
  const pid_t pid = getpid();
  const unsigned gen = desktop::generation();
  if (p.pid != pid || p.generation != gen) {
    // A forked child, or another desktop: nothing of it is ours.
    p = Published{};
    p.pid = pid;
    p.generation = gen;
    p.raises = top_level_raises();
    p.links = top_level_links();
  }
  const unsigned raises = top_level_raises();
  const unsigned links = top_level_links();
  const bool raised = raises != p.raises;
  const bool reordered = links != p.links;
  if (!p.all && p.marked.empty() && !raised && !reordered) return;
  p.raises = raises;
  p.links = links;
  ThreadState& t = this_thread();
  // Nothing to write unless a marked window differs from what was written.
  if (!p.all && !raised && !reordered) {
    bool differs = false;
    for (DWORD h : p.marked) {
      std::optional<wintable::Window> now = wanted(ValueToHandle<HWND>(h), t.id);
      auto it = p.windows.find(h);
      if (now ? it == p.windows.end() || !(it->second.window == *now) : it != p.windows.end()) {
        differs = true;
        break;
      }
    }
    if (!differs) {
      p.marked.clear();
      return;
    }
  }
  if (p.all && p.windows.empty()) {
    bool any = false;
    for (Window* root : {&desktop_window(), &message_root()})
      for (Window* w : root->children) any = any || (w->thread == t.id && w->stage == Stage::Alive);
    if (!any) {
      p.all = false;
      p.marked.clear();
      p.relinked.clear();
      return;
    }
  }
  if (p.record == wintable::kNone && p.windows.empty()) {
    // Others may find the windows as soon as they are written: listen first.
    sockets::listen();
    control::note_ui_thread(t.id);
  }
  publish(p, t.id, raised);
}

void changed(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  if (!w || w->thread != this_thread().id) return;
  mark(*w);
  if (w->parent && w->parent->root) sync();
}

std::optional<Remote> find(HWND hwnd) {
  const DWORD v = HandleToValue(hwnd);
  if (!v || is_ours_or_fixed(v)) return std::nullopt;
  std::optional<wintable::Record> r;
  {
    wintable::Access access(false);
    if (!access.ok()) return std::nullopt;
    r = wintable::find(access.bytes(), v);
  }
  if (!r || r->process == desktop::self_process()) return std::nullopt;
  if (!desktop::alive(r->process)) {
    g_ended_seen = true;
    return std::nullopt;
  }
  return Remote{r->process, r->thread, std::move(r->windows.front())};
}

std::vector<HWND> top_level() {
  // Brings the calling thread's record up to date first, so that its stamp is right for the
  // ordering below.
  sync();
  std::vector<HWND> local;
  for (Window* w : desktop_window().children) local.push_back(w->handle);
  wintable::Table table = live_table();
  const desktop::Process self = desktop::self_process();
  std::uint64_t own_stamp = 0;
  bool own_seen = false, foreign = false;
  for (const wintable::Record& r : table.records) {
    if (r.process == self) {
      // Each thread has a record of its own. With stamps 3 and 8 the whole process is placed at 8.
      own_stamp = own_seen ? std::max(own_stamp, r.stamp) : r.stamp;
      own_seen = true;
    } else {
      foreign = true;
    }
  }
  // With no other process in the table, the local order already is the answer.
  if (!foreign) return local;
  // Records by falling stamp; this process's windows as one block, placed
  // by its highest stamp (first when it has not written yet).
  struct Block {
    std::uint64_t stamp;
    const wintable::Record* record;  // nullptr: this process
  };
  std::vector<Block> blocks{{own_seen ? own_stamp : ~std::uint64_t{0}, nullptr}};
  for (const wintable::Record& r : table.records)
    if (!(r.process == self)) blocks.push_back({r.stamp, &r});
  // With this process at 5 and others at 7 and 3, the order is 7, this process, 3. On equal stamps
  // this process comes first, as its block was put in first and the sort is stable.
  std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.stamp > b.stamp; });
  std::vector<std::pair<HWND, bool>> all;  // handle, topmost
  for (const Block& b : blocks) {
    if (!b.record) {
      for (HWND h : local)
        if (WindowPtr w = find_window(h)) all.emplace_back(h, (w->ex_style & WS_EX_TOPMOST) != 0);
      continue;
    }
    for (const wintable::Window& w : b.record->windows)
      if (!w.message_only) all.emplace_back(ValueToHandle<HWND>(w.hwnd), (w.ex_style & WS_EX_TOPMOST) != 0);
  }
  // Topmost windows of every process move ahead of the others, each group keeping its order from
  // above.
  std::stable_partition(all.begin(), all.end(), [](const auto& e) { return e.second; });
  std::vector<HWND> out;
  out.reserve(all.size());
  for (const auto& e : all) out.push_back(e.first);
  return out;
}

std::vector<Remote> remote_message_windows() {
  std::vector<Remote> out;
  const desktop::Process self = desktop::self_process();
  for (wintable::Record& r : live_table().records) {
    if (r.process == self) continue;
    for (wintable::Window& w : r.windows)
      if (w.message_only) out.push_back(Remote{r.process, r.thread, std::move(w)});
  }
  return out;
}

HWND relation(HWND hwnd, UINT relation) {
  std::vector<HWND> all = top_level();
  // For the desktop window the answer is its first top-level window, whichever relation was asked
  // for.
  if (hwnd == ValueToHandle<HWND>(kDesktopHandle)) return all.empty() ? nullptr : all.front();
  // A window that is not in the list, such as a child or message-only one, has no neighbours and
  // gives nullptr for next and previous; first and last do not depend on it.
  auto self = std::find(all.begin(), all.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return all.empty() ? nullptr : all.front();
    case GW_HWNDLAST: return all.empty() ? nullptr : all.back();
    case GW_HWNDNEXT: return (self == all.end() || self + 1 == all.end()) ? nullptr : *(self + 1);
    case GW_HWNDPREV: return (self == all.end() || self == all.begin()) ? nullptr : *(self - 1);
    default: return nullptr;
  }
}

}  // namespace tw::user::xproc
