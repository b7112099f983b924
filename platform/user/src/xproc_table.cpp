// The calling thread's entry of the desktop's window table, and reads of
// the table for other processes' windows.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "user/src/control_channel.h"
#include "user/src/desktop.h"
#include "user/src/wnd.h"
#include "user/src/xproc.h"
#include "user/src/xproc_link.h"

namespace tw::user::xproc {
namespace {

// What the thread last wrote, and where.
struct Published {
  // No process sees 0 as its own id, so a thread's first sync counts as a move.
  pid_t pid = 0;
  unsigned generation = ~0u;
  unsigned raises = 0;
  std::vector<wintable::Window> windows;
};

// One per thread, as each thread writes only its own record; it therefore needs no lock.
Published& published() {
  thread_local Published p;
  return p;
}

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

// Only direct children of the two roots are listed, in the order of their root's children. That
// order is part of the comparison in sync, so a mere reordering also leads to a write.
std::vector<wintable::Window> snapshot(DWORD thread) {
  std::vector<wintable::Window> out;
  for (Window* root : {&desktop_window(), &message_root()})
    for (Window* w : root->children)
      if (w->thread == thread && w->stage == Stage::Alive) out.push_back(entry_of(*w, root == &message_root()));
  return out;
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

void report_damaged() {
  static bool once = false;
  if (!once) std::fprintf(stderr, "twplatform: the desktop's window table is damaged; starting it afresh\n");
  once = true;
}

// Replaces the thread's record (none when windows is empty) and drops the
// records of processes that ended.
void write(DWORD thread, const std::vector<wintable::Window>& windows, bool raised) {
  const desktop::Process self = desktop::self_process();
  std::vector<DWORD> gone;
  desktop::update_file(wintable::kFileName, [&](std::string& bytes) {
    auto table = wintable::decode(bytes);
    // Undecodable bytes are replaced by an empty table, to which only this thread's record is then
    // added; other threads' records are lost until they write again.
    if (!table) {
      report_damaged();
      table.emplace();
    }
    Liveness alive;
    std::uint64_t top = 0;
    std::optional<std::uint64_t> mine;
    auto& recs = table->records;
    for (auto it = recs.begin(); it != recs.end();) {
      const bool own = it->process == self && it->thread == thread;
      // Records of this process's other threads are kept without asking whether the process lives.
      if (!own && !(it->process == self) && !alive(it->process)) {
        gone.push_back(it->process.pid);
        it = recs.erase(it);
        continue;
      }
      // Taken before the own record is removed, so the highest stamp includes the thread's old
      // one.
      top = std::max(top, it->stamp);
      if (own) {
        mine = it->stamp;
        it = recs.erase(it);
        continue;
      }
      ++it;
    }
    if (!windows.empty()) {
      wintable::Record r;
      r.process = self;
      r.thread = thread;
      // A raise puts the record above all others; any other change keeps its place. With other
      // records at 4 and 9 and this one at 6, a raise gives 10, otherwise it stays 6. The first
      // record of an empty table gets 1.
      r.stamp = (raised || !mine) ? top + 1 : *mine;
      r.windows = windows;
      recs.push_back(std::move(r));
    }
    bytes = wintable::encode(*table);
    return true;
  });
  for (DWORD pid : gone) sockets::remove_socket(pid);
}

// The table without the records of ended processes.
wintable::Table live_table() {
  std::string bytes;
  if (!desktop::read_file(wintable::kFileName, bytes)) return {};
  auto table = wintable::decode(bytes);
  if (!table) return {};
  Liveness alive;
  const desktop::Process self = desktop::self_process();
  auto& recs = table->records;
  recs.erase(std::remove_if(recs.begin(), recs.end(),
                            [&](const wintable::Record& r) { return !(r.process == self) && !alive(r.process); }),
             recs.end());
  return std::move(*table);
}

// Handles that can be ruled out as foreign without reading the table file.
bool is_ours_or_fixed(DWORD v) { return v == kDesktopHandle || v == kMessageRootHandle || allocated_here(v); }

}  // namespace

void sync() {
  Published& p = published();
  const pid_t pid = getpid();
  const unsigned gen = desktop::generation();
  ThreadState& t = this_thread();
  std::vector<wintable::Window> now = snapshot(t.id);
  const unsigned raises = top_level_raises();
  // After a fork the child inherits the parent's remembered state, but its process id differs; a
  // change of desktop shows in the generation. Either way, what was written before does not count
  // for the present table.
  const bool moved = p.pid != pid || p.generation != gen;
  if (!moved && p.raises == raises && p.windows == now) return;
  const bool had = !moved && !p.windows.empty();
  const bool raised = !had || raises != p.raises;
  p.pid = pid;
  p.generation = gen;
  p.raises = raises;
  // Nothing to show and no record to take away, so the file is left alone.
  if (now.empty() && !had) {
    p.windows.clear();
    return;
  }
  // Others may find the windows as soon as they are written: listen first.
  if (!now.empty()) {
    sockets::listen();
    control::note_ui_thread(t.id);
  }
  // An empty list is passed on when the thread's last window has gone, which removes its record.
  write(t.id, now, raised);
  p.windows = std::move(now);
}

void changed(HWND hwnd) {
  WindowPtr w = find_window(hwnd);
  // Child windows are not in the table, and sync covers just the calling thread, so changes to
  // other threads' windows are ignored here.
  if (w && w->parent && w->parent->root && w->thread == this_thread().id) sync();
}

std::optional<Remote> find(HWND hwnd) {
  const DWORD v = HandleToValue(hwnd);
  if (!v || is_ours_or_fixed(v)) return std::nullopt;
  std::string bytes;
  if (!desktop::read_file(wintable::kFileName, bytes)) return std::nullopt;
  auto table = wintable::decode(bytes);
  if (!table) return std::nullopt;
  const desktop::Process self = desktop::self_process();
  for (wintable::Record& r : table->records) {
    if (r.process == self) continue;
    for (wintable::Window& w : r.windows) {
      if (w.hwnd != v) continue;
      // Liveness is asked only for the record that matched, which spares the check for the rest of
      // the table.
      if (!desktop::alive(r.process)) return std::nullopt;
      return Remote{r.process, r.thread, std::move(w)};
    }
  }
  return std::nullopt;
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
