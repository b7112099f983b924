#include "user/internal/wintable.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "user/internal/xproc_bytes.h"

namespace tw::user::wintable {
namespace {

constexpr std::uint32_t kMagic = 0x53575754;  // "TWWS"
constexpr std::uint32_t kVersion = 2;

// Header fields.
constexpr std::size_t kHMagic = 0, kHVersion = 4, kHBlockSize = 8, kHBlocks = 12, kHFreeHead = 16,
                      kHFreeCount = 20, kHEpoch = 24, kHStamp = 32, kHChanges = 40;
static_assert(kWakeOffset == 48 && kWaitersOffset == 52, "the waiters' words follow the counters");
// Fields of every block.
constexpr std::size_t kKind = 0, kLink = 4, kNext = 8, kUsed = 12;
// A thread record.
constexpr std::size_t kRPid = 16, kRThread = 20, kRStart = 24, kRStamp = 32, kRTopOrder = 40;
// A window's head.
constexpr std::size_t kWHwnd = 16, kWOwner = 20, kWStyle = 24, kWExStyle = 28, kWFlags = 32, kWOrder = 40,
                      kWTotal = 48, kWPayload = 56;
// A continuation.
constexpr std::size_t kCPayload = 16;

constexpr std::uint32_t kHeadRoom = kBlock - kWPayload;
constexpr std::uint32_t kContRoom = kBlock - kCPayload;
// Most bytes of class, text and properties one window keeps.
constexpr std::size_t kMaxPayload = 1024 * 1024;

enum Kind : std::uint32_t { kFree = 0, kRecord = 1, kHead = 2, kCont = 3 };

std::uint64_t get(const char* p, int n) {
  std::uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(p[i]);
  return v;
}
void put(char* p, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
std::uint32_t u32(const char* b, std::size_t at) { return static_cast<std::uint32_t>(get(b + at, 4)); }
std::uint64_t u64(const char* b, std::size_t at) { return get(b + at, 8); }
void set32(char* b, std::size_t at, std::uint32_t v) { put(b + at, v, 4); }
void set64(char* b, std::size_t at, std::uint64_t v) { put(b + at, v, 8); }

std::string cut(std::string_view s) { return std::string(s.substr(0, kMaxString)); }

// Class, text and properties as a window's blocks carry them.
std::string payload_of(const Window& w) {
  bytes::Writer out;
  out.str(cut(w.cls));
  out.str(cut(w.text));
  std::string props;
  std::uint32_t count = 0;
  for (const Prop& p : w.props) {
    bytes::Writer one;
    one.str(cut(p.name));
    one.u64(p.value);
    if (out.out().size() + 4 + props.size() + one.out().size() > kMaxPayload) break;
    props += one.out();
    ++count;
  }
  out.u32(count);
  out.raw(props);
  return std::move(out.out());
}

bool parse_payload(std::string_view bytes, Window& w) {
  bytes::Reader r(bytes);
  w.cls = r.str(kMaxString);
  w.text = r.str(kMaxString);
  const std::uint32_t count = r.u32();
  if (!r.ok() || count > r.left() / 12) return false;
  for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
    Prop p;
    p.name = r.str(kMaxString);
    p.value = r.u64();
    w.props.push_back(std::move(p));
  }
  return r.done();
}

// Read-only view of a table's bytes.
class View {
 public:
  explicit View(std::string_view bytes) : m_bytes(bytes) {}

  bool valid() const {
    if (m_bytes.size() < kBlock) return false;
    const char* h = m_bytes.data();
    const std::uint32_t blocks = u32(h, kHBlocks);
    return u32(h, kHMagic) == kMagic && u32(h, kHVersion) == kVersion && u32(h, kHBlockSize) == kBlock &&
           blocks >= 1 && blocks <= kMaxBlocks && static_cast<std::size_t>(blocks) * kBlock <= m_bytes.size();
  }
  std::uint32_t blocks() const { return u32(m_bytes.data(), kHBlocks); }
  const char* block(std::uint32_t i) const { return m_bytes.data() + static_cast<std::size_t>(i) * kBlock; }
  std::uint32_t kind(std::uint32_t i) const { return u32(block(i), kKind); }
  bool is_record(std::uint32_t i) const { return i >= 1 && i < blocks() && kind(i) == kRecord; }

  Record record(std::uint32_t i) const {
    const char* b = block(i);
    Record r;
    r.process.pid = u32(b, kRPid);
    r.process.start = u64(b, kRStart);
    r.thread = u32(b, kRThread);
    r.stamp = u64(b, kRStamp);
    return r;
  }

  // The window of head i when its blocks hold together.
  std::optional<Window> window(std::uint32_t i) const {
    const char* b = block(i);
    const std::uint32_t record = u32(b, kLink);
    if (!is_record(record)) return std::nullopt;
    const std::uint32_t total = u32(b, kWTotal);
    std::uint32_t used = u32(b, kUsed);
    if (total > kMaxPayload || used > kHeadRoom || used > total) return std::nullopt;
    std::string payload(b + kWPayload, used);
    std::uint32_t next = u32(b, kNext);
    for (std::uint32_t steps = 0; payload.size() < total; ++steps) {
      if (steps >= blocks() || next == 0 || next >= blocks() || kind(next) != kCont) return std::nullopt;
      const char* c = block(next);
      used = u32(c, kUsed);
      if (u32(c, kLink) != record || used == 0 || used > kContRoom || used > total - payload.size())
        return std::nullopt;
      payload.append(c + kCPayload, used);
      next = u32(c, kNext);
    }
    Window w;
    w.hwnd = u32(b, kWHwnd);
    w.owner = u32(b, kWOwner);
    w.style = u32(b, kWStyle);
    w.ex_style = u32(b, kWExStyle);
    const std::uint32_t flags = u32(b, kWFlags);
    if (flags > 1) return std::nullopt;
    w.message_only = flags == 1;
    if (!parse_payload(payload, w)) return std::nullopt;
    return w;
  }

 private:
  std::string_view m_bytes;
};

}  // namespace

std::optional<Table> decode(std::string_view bytes) {
  Table t;
  if (bytes.empty()) return t;
  View v(bytes);
  if (!v.valid()) return std::nullopt;
  std::map<std::uint32_t, std::size_t> index;  // record block -> t.records
  for (std::uint32_t i = 1; i < v.blocks(); ++i) {
    if (v.kind(i) != kRecord) continue;
    index[i] = t.records.size();
    t.records.push_back(v.record(i));
  }
  std::vector<std::vector<std::pair<std::uint64_t, Window>>> found(t.records.size());
  for (std::uint32_t i = 1; i < v.blocks(); ++i) {
    if (v.kind(i) != kHead) continue;
    std::optional<Window> w = v.window(i);
    if (!w) continue;
    found[index[u32(v.block(i), kLink)]].emplace_back(u64(v.block(i), kWOrder), std::move(*w));
  }
  for (std::size_t r = 0; r < found.size(); ++r) {
    std::stable_sort(found[r].begin(), found[r].end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [order, w] : found[r]) t.records[r].windows.push_back(std::move(w));
  }
  return t;
}

std::optional<Record> find(std::string_view bytes, DWORD hwnd) {
  View v(bytes);
  if (!v.valid()) return std::nullopt;
  for (std::uint32_t i = 1; i < v.blocks(); ++i) {
    if (v.kind(i) != kHead || u32(v.block(i), kWHwnd) != hwnd) continue;
    std::optional<Window> w = v.window(i);
    if (!w) continue;
    Record r = v.record(u32(v.block(i), kLink));
    r.windows.push_back(std::move(*w));
    return r;
  }
  return std::nullopt;
}

std::string encode(const Table& t) {
  std::uint32_t blocks = 1;
  for (const Record& r : t.records) {
    ++blocks;
    for (const Window& w : r.windows) blocks += Slots::blocks_for(w);
  }
  std::string bytes(static_cast<std::size_t>(std::min(blocks, kMaxBlocks)) * kBlock, '\0');
  Slots s(std::span<char>(bytes.data(), bytes.size()));
  s.format(std::min(blocks, kMaxBlocks), 0);
  std::uint64_t top = 0;
  for (const Record& r : t.records) {
    const std::uint32_t rec = s.add_record(r.process, r.thread);
    if (rec == kNone) break;
    set64(bytes.data() + static_cast<std::size_t>(rec) * kBlock, kRStamp, r.stamp);
    top = std::max(top, r.stamp);
    for (std::size_t i = 0; i < r.windows.size(); ++i) {
      const std::uint32_t head = s.put(rec, kNone, r.windows[i]);
      if (head == kNone) break;
      s.set_order(head, r.windows.size() - i);
    }
    set64(bytes.data() + static_cast<std::size_t>(rec) * kBlock, kRTopOrder, r.windows.size());
  }
  set64(bytes.data(), kHStamp, top);
  set64(bytes.data(), kHChanges, 0);
  return bytes;
}

// --- changes in place ---------------------------------------------------------------

bool Slots::valid() const { return View(std::string_view(m_bytes.data(), m_bytes.size())).valid(); }

void Slots::format(std::uint32_t blocks, std::uint64_t epoch) {
  blocks = std::clamp<std::uint32_t>(blocks, 1, std::min<std::size_t>(kMaxBlocks, m_bytes.size() / kBlock));
  // The waiters' words stay: processes that watch the table keep counting on them.
  char words[8];
  std::memcpy(words, m_bytes.data() + kWakeOffset, sizeof words);
  std::memset(m_bytes.data(), 0, static_cast<std::size_t>(blocks) * kBlock);
  std::memcpy(m_bytes.data() + kWakeOffset, words, sizeof words);
  char* h = block(0);
  set32(h, kHMagic, kMagic);
  set32(h, kHVersion, kVersion);
  set32(h, kHBlockSize, kBlock);
  set32(h, kHBlocks, 1);
  set32(h, kHFreeHead, kNone);
  set32(h, kHFreeCount, 0);
  set64(h, kHEpoch, epoch);
  grow(blocks);
}

void Slots::grow(std::uint32_t blocks) {
  blocks = std::min<std::size_t>({blocks, kMaxBlocks, m_bytes.size() / kBlock});
  const std::uint32_t old = this->blocks();
  if (blocks <= old) return;
  set32(block(0), kHBlocks, blocks);
  // Lower blocks are handed out first.
  for (std::uint32_t i = blocks; i-- > old;) release(i);
}

std::uint32_t Slots::blocks() const { return u32(block(0), kHBlocks); }
std::uint32_t Slots::free_blocks() const { return u32(block(0), kHFreeCount); }
std::uint64_t Slots::epoch() const { return u64(block(0), kHEpoch); }
std::uint64_t Slots::changes() const { return u64(block(0), kHChanges); }
void Slots::count_change() { set64(block(0), kHChanges, changes() + 1); }

void Slots::release(std::uint32_t i) {
  char* b = block(i);
  std::memset(b, 0, kBlock);
  set32(b, kKind, kFree);
  set32(b, kLink, u32(block(0), kHFreeHead));
  set32(block(0), kHFreeHead, i);
  set32(block(0), kHFreeCount, free_blocks() + 1);
}

void Slots::rebuild_free() {
  set32(block(0), kHFreeHead, kNone);
  set32(block(0), kHFreeCount, 0);
  for (std::uint32_t i = blocks(); i-- > 1;)
    if (u32(block(i), kKind) == kFree) release(i);
}

std::uint32_t Slots::allocate() {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::uint32_t i = u32(block(0), kHFreeHead);
    if (i >= 1 && i < blocks() && u32(block(i), kKind) == kFree) {
      set32(block(0), kHFreeHead, u32(block(i), kLink));
      set32(block(0), kHFreeCount, free_blocks() ? free_blocks() - 1 : 0);
      std::memset(block(i), 0, kBlock);
      set32(block(i), kNext, kNone);
      return i;
    }
    // An empty list, or one that leads astray: the blocks themselves say
    // which are free.
    if (i == kNone && attempt == 0 && free_blocks() == 0) return kNone;
    rebuild_free();
  }
  return kNone;
}

std::uint32_t Slots::add_record(const desktop::Process& process, DWORD thread) {
  const std::uint32_t i = allocate();
  if (i == kNone) return kNone;
  char* b = block(i);
  set32(b, kKind, kRecord);
  set32(b, kRPid, process.pid);
  set32(b, kRThread, thread);
  set64(b, kRStart, process.start);
  raise(i);
  return i;
}

bool Slots::is_record(std::uint32_t i, const desktop::Process& process, DWORD thread) const {
  if (i < 1 || i >= blocks()) return false;
  const char* b = block(i);
  return u32(b, kKind) == kRecord && u32(b, kRPid) == process.pid && u64(b, kRStart) == process.start &&
         u32(b, kRThread) == thread;
}

void Slots::raise(std::uint32_t record) {
  const std::uint64_t stamp = u64(block(0), kHStamp) + 1;
  set64(block(0), kHStamp, stamp);
  set64(block(record), kRStamp, stamp);
}

void Slots::drop_record(std::uint32_t record) {
  for (std::uint32_t i = 1; i < blocks(); ++i) {
    const std::uint32_t k = u32(block(i), kKind);
    if ((k == kHead || k == kCont) && u32(block(i), kLink) == record) release(i);
  }
  release(record);
}

std::uint32_t Slots::blocks_for(const Window& w) {
  const std::size_t n = payload_of(w).size();
  return n <= kHeadRoom ? 1 : 1 + static_cast<std::uint32_t>((n - kHeadRoom + kContRoom - 1) / kContRoom);
}

bool Slots::owns(std::uint32_t record, std::uint32_t i) const {
  return i >= 1 && i < blocks() && u32(block(i), kKind) == kHead && u32(block(i), kLink) == record;
}

std::uint32_t Slots::put(std::uint32_t record, std::uint32_t head, const Window& w) {
  const std::string payload = payload_of(w);
  const std::uint32_t need =
      payload.size() <= kHeadRoom
          ? 1
          : 1 + static_cast<std::uint32_t>((payload.size() - kHeadRoom + kContRoom - 1) / kContRoom);
  // The blocks the window has now: its head and the continuations that
  // belong to it.
  std::vector<std::uint32_t> chain;
  if (head != kNone) {
    chain.push_back(head);
    for (std::uint32_t next = u32(block(head), kNext); next != kNone && chain.size() <= blocks(); ) {
      if (next == 0 || next >= blocks() || u32(block(next), kKind) != kCont || u32(block(next), kLink) != record ||
          std::find(chain.begin(), chain.end(), next) != chain.end())
        break;
      chain.push_back(next);
      next = u32(block(next), kNext);
    }
  }
  std::vector<std::uint32_t> taken;
  while (chain.size() + taken.size() < need) {
    const std::uint32_t i = allocate();
    if (i == kNone) {
      for (std::uint32_t t : taken) release(t);
      return kNone;
    }
    // Marked at once so that a rebuilt free list does not hand it out again.
    set32(block(i), kKind, kCont);
    set32(block(i), kLink, record);
    taken.push_back(i);
  }
  chain.insert(chain.end(), taken.begin(), taken.end());
  while (chain.size() > need) {
    release(chain.back());
    chain.pop_back();
  }
  char* h = block(chain[0]);
  if (head == kNone) {
    std::memset(h, 0, kBlock);
    set64(h, kWOrder, 0);
  }
  set32(h, kKind, kHead);
  set32(h, kLink, record);
  set32(h, kWHwnd, w.hwnd);
  set32(h, kWOwner, w.owner);
  set32(h, kWStyle, w.style);
  set32(h, kWExStyle, w.ex_style);
  set32(h, kWFlags, w.message_only ? 1 : 0);
  set32(h, kWTotal, static_cast<std::uint32_t>(payload.size()));
  std::size_t at = 0;
  for (std::size_t n = 0; n < chain.size(); ++n) {
    char* b = block(chain[n]);
    const std::size_t offset = n == 0 ? kWPayload : kCPayload;
    const std::size_t room = n == 0 ? kHeadRoom : kContRoom;
    const std::size_t used = std::min(room, payload.size() - at);
    if (n > 0) {
      std::memset(b, 0, kBlock);
      set32(b, kKind, kCont);
      set32(b, kLink, record);
    }
    std::memcpy(b + offset, payload.data() + at, used);
    std::memset(b + offset + used, 0, room - used);
    set32(b, kUsed, static_cast<std::uint32_t>(used));
    set32(b, kNext, n + 1 < chain.size() ? chain[n + 1] : kNone);
    at += used;
  }
  return chain[0];
}

std::uint64_t Slots::order(std::uint32_t head) const { return u64(block(head), kWOrder); }

void Slots::set_order(std::uint32_t head, std::uint64_t key) {
  set64(block(head), kWOrder, key);
}

std::uint64_t Slots::next_order(std::uint32_t record) {
  const std::uint64_t key = u64(block(record), kRTopOrder) + 1;
  set64(block(record), kRTopOrder, key);
  return key;
}

void Slots::drop(std::uint32_t head) {
  const std::uint32_t record = u32(block(head), kLink);
  std::uint32_t next = u32(block(head), kNext);
  release(head);
  for (std::uint32_t steps = 0; next != kNone && steps < blocks(); ++steps) {
    if (next == 0 || next >= blocks() || u32(block(next), kKind) != kCont || u32(block(next), kLink) != record) break;
    const std::uint32_t after = u32(block(next), kNext);
    release(next);
    next = after;
  }
}

std::vector<desktop::Process> Slots::sweep(const std::function<bool(const desktop::Process&)>& alive,
                                           const desktop::Process& self) {
  std::vector<desktop::Process> gone;
  std::vector<bool> live(blocks(), false);  // records that stay
  for (std::uint32_t i = 1; i < blocks(); ++i) {
    if (u32(block(i), kKind) != kRecord) continue;
    const desktop::Process p{u32(block(i), kRPid), u64(block(i), kRStart)};
    if (p == self || alive(p)) {
      live[i] = true;
      continue;
    }
    if (std::find(gone.begin(), gone.end(), p) == gone.end()) gone.push_back(p);
  }
  for (std::uint32_t i = 1; i < blocks(); ++i) {
    const std::uint32_t k = u32(block(i), kKind);
    if (k == kFree) continue;
    const std::uint32_t owner = u32(block(i), kLink);
    const bool keep = k == kRecord ? live[i] : (k == kHead || k == kCont) && owner < blocks() && live[owner];
    if (!keep) std::memset(block(i), 0, kBlock);
  }
  rebuild_free();
  return gone;
}

}  // namespace tw::user::wintable
