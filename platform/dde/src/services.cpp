/*
 * Keeps a table of service names, each tied to a process, an instance and a window. With a desktop
 * folder the table is a file that processes share; without one it is a mutex-guarded list in this
 * process. add and remove pass a callback to update, which decodes the table, lets the callback
 * edit it and encodes it back. list only reads, so the ended processes it filters out stay in the
 * file until the next update.
 */
#include "dde/internal/services.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <mutex>

#include <winnls.h>

#include "user/internal/desktop.h"
#include "user/internal/xproc_bytes.h"

namespace tw::dde::services {
namespace {

namespace desktop = user::desktop;
constexpr std::uint32_t kMagic = 0x32444457;  // "WDD2"
constexpr std::uint32_t kMaxEntries = 65536;

// Registrations of a process that has no desktop folder.
struct Local {
  std::mutex mutex;
  std::vector<Entry> entries;
};
Local& local() {
  static Local l;
  return l;
}

bool same_name(const Entry& e, const std::string& name) { return lstrcmpiA(e.name.c_str(), name.c_str()) == 0; }

// Applies change to the entries of the desktop's table (or of the local one
// when there is no desktop), with ended processes dropped first.
bool update(const std::function<void(std::vector<Entry>&)>& change) {
  if (desktop::folder().empty()) {
    Local& l = local();
    std::lock_guard lock(l.mutex);
    change(l.entries);
    return true;
  }
  return desktop::update_file(kFileName, [&](std::string& bytes) {
    auto entries = decode(bytes);
    if (!entries) {
      std::fprintf(stderr, "twplatform: the desktop's DDE service table is damaged; starting it afresh\n");
      // An empty table lets the change go ahead, and the write below replaces the unreadable
      // bytes; registrations of other processes are lost with them.
      entries.emplace();
    }
    const desktop::Process self = desktop::self_process();
    std::erase_if(*entries, [&](const Entry& e) { return !(e.process == self) && !desktop::alive(e.process); });
    change(*entries);
    bytes = encode(*entries);
    return true;
  });
}

}  // namespace

// Field order and widths must match decode, which reads them back in the same sequence.
std::string encode(const std::vector<Entry>& entries) {
  user::bytes::Writer w;
  w.u32(kMagic);
  w.u32(static_cast<std::uint32_t>(entries.size()));
  for (const Entry& e : entries) {
    w.u32(e.process.pid);
    w.u64(e.process.start);
    w.u32(e.instance);
    w.u32(e.window);
    w.str(e.name);
  }
  return std::move(w.out());
}

std::optional<std::vector<Entry>> decode(std::string_view bytes) {
  std::vector<Entry> entries;
  // No bytes means an empty table, not a damaged one.
  if (bytes.empty()) return entries;
  user::bytes::Reader r(bytes);
  if (r.u32() != kMagic) return std::nullopt;
  const std::uint32_t count = r.u32();
  // Bounds the count before the loop: the numbers of an entry take 4 + 8 + 4 + 4 = 20 bytes, and 4
  // more are counted for its name. With 100 bytes left, 100 / 24 = 4, so a count of 5 is refused.
  if (!r.ok() || count > kMaxEntries || count > r.left() / 24) return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    Entry e;
    e.process.pid = r.u32();
    e.process.start = r.u64();
    e.instance = r.u32();
    e.window = r.u32();
    e.name = r.str(kMaxName);
    if (!r.ok() || e.name.empty()) return std::nullopt;
    entries.push_back(std::move(e));
  }
  if (!r.done()) return std::nullopt;
  return entries;
}

bool add(DWORD instance, DWORD window, const std::string& name) {
  const desktop::Process self = desktop::self_process();
  return update([&](std::vector<Entry>& entries) {
    // Names differing only in case count as duplicates; the existing entry keeps its window.
    for (const Entry& e : entries)
      if (e.process == self && e.instance == instance && same_name(e, name)) return;
    entries.push_back(Entry{self, instance, window, name});
  });
}

// A null name removes every entry of the instance. The result is that of update, not whether
// anything matched.
bool remove(DWORD instance, const std::string* name) {
  const desktop::Process self = desktop::self_process();
  return update([&](std::vector<Entry>& entries) {
    std::erase_if(entries, [&](const Entry& e) {
      return e.process == self && e.instance == instance && (!name || same_name(e, *name));
    });
  });
}

std::vector<Entry> list() {
  if (desktop::folder().empty()) {
    Local& l = local();
    std::lock_guard lock(l.mutex);
    return l.entries;
  }
  std::string bytes;
  if (!desktop::read_file(kFileName, bytes)) return {};
  auto entries = decode(bytes);
  if (!entries) return {};
  const desktop::Process self = desktop::self_process();
  std::erase_if(*entries, [&](const Entry& e) { return !(e.process == self) && !desktop::alive(e.process); });
  return std::move(*entries);
}

}  // namespace tw::dde::services
