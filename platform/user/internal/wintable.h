#pragma once
// The desktop's table of top-level and message-only windows of every
// process ("windows.table" in the desktop folder), as its bytes: a file that
// every process maps as shared memory and changes in place, one window at a
// time. Pure layout; locking and mapping are the caller's (xproc_table.cpp).
//
// The bytes are blocks of kBlock bytes. Block 0 is the header (magic,
// version, block count, the list of free blocks, counters). Every other
// block is free, a thread record (process, thread, stamp), a window's head
// (handle, owner, styles, flags, order key, the start of its class, text and
// properties) or a continuation of a head's bytes. A change of one window
// rewrites its own blocks and nothing else, so it costs the same whatever the
// number of windows in the table.
//
// Order. The desktop's Z order lists thread records by falling stamp (the
// record raised most recently first; windows with WS_EX_TOPMOST above all
// others) and each record's windows by falling order key. Only the owning
// thread writes its record and its windows.
//
// Damage. A reader checks every index, count and length: a window whose
// blocks do not hold together is left out, and bytes without a sound header
// are not a table. A writer that finds its free list broken rebuilds it from
// the blocks themselves.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <wintypes.h>

#include "user/internal/desktop_files.h"

namespace tw::user::wintable {

struct Prop {
  std::string name;  // as SetPropA keeps it ("#123" for an integer atom)
  std::uint64_t value = 0;
  bool operator==(const Prop&) const = default;
};

struct Window {
  DWORD hwnd = 0;
  DWORD owner = 0;
  DWORD style = 0;
  DWORD ex_style = 0;
  bool message_only = false;  // a child of HWND_MESSAGE: found by FindWindowEx(HWND_MESSAGE) only
  std::string cls;
  std::string text;
  std::vector<Prop> props;  // in the order set
  bool operator==(const Window&) const = default;
};

struct Record {
  desktop::Process process;
  DWORD thread = 0;
  std::uint64_t stamp = 0;
  std::vector<Window> windows;  // in the thread's Z order, top first
  bool operator==(const Record&) const = default;
};

struct Table {
  std::vector<Record> records;  // in the order of their blocks
  bool operator==(const Table&) const = default;
};

constexpr std::string_view kFileName = "windows.table";
constexpr std::uint32_t kBlock = 256;
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// Longest class name, text and property name kept; longer ones are cut.
constexpr std::size_t kMaxString = 64 * 1024;
// Most blocks a table may have (64 MiB).
constexpr std::uint32_t kMaxBlocks = 1u << 18;
// Two aligned 32-bit words of the header that processes change atomically:
// a sequence that every write that changed the table moves on, and how many
// processes wait for it to move (wintable_file.h).
constexpr std::size_t kWakeOffset = 48;
constexpr std::size_t kWaitersOffset = 52;

// Every window and record of the bytes; nullopt when they are not a table
// (no sound header); "" is an empty table.
std::optional<Table> decode(std::string_view bytes);
// The window with the handle, with its record (no windows in it); nullopt
// when no sound window has it.
std::optional<Record> find(std::string_view bytes, DWORD hwnd);
// A table of just enough blocks holding t.
std::string encode(const Table& t);

// Changes in place of a table's bytes. Every call keeps the bytes a sound
// table; a call that needs blocks the table lacks changes nothing and says so
// (kNone or false): the caller grows the bytes and calls again.
class Slots {
 public:
  explicit Slots(std::span<char> bytes) : m_bytes(bytes) {}

  // A sound header whose blocks fit in the bytes.
  bool valid() const;
  // Makes the bytes an empty table of `blocks` blocks (header included).
  void format(std::uint32_t blocks, std::uint64_t epoch);
  // Adds the blocks the bytes now have room for to the free ones.
  void grow(std::uint32_t blocks);
  std::uint32_t blocks() const;
  std::uint32_t free_blocks() const;
  // Set by format: tells a writer that the table it wrote to was made anew.
  std::uint64_t epoch() const;
  // Writes that changed the table, by any process (each counts one).
  std::uint64_t changes() const;
  void count_change();

  // A record for the thread, raised; kNone when the table is full.
  std::uint32_t add_record(const desktop::Process& process, DWORD thread);
  // Whether block i is the thread's record.
  bool is_record(std::uint32_t i, const desktop::Process& process, DWORD thread) const;
  // Gives the record the desktop's highest stamp.
  void raise(std::uint32_t record);
  // Frees the record and every window of it.
  void drop_record(std::uint32_t record);

  // Blocks a window takes.
  static std::uint32_t blocks_for(const Window& w);
  // Writes the window of the record into its head (kNone: a new head, with
  // order key 0); returns the head, or kNone when there are not enough free
  // blocks. An existing head keeps its order key.
  std::uint32_t put(std::uint32_t record, std::uint32_t head, const Window& w);
  // Whether block i is a head of the record.
  bool owns(std::uint32_t record, std::uint32_t i) const;
  std::uint64_t order(std::uint32_t head) const;
  void set_order(std::uint32_t head, std::uint64_t key);
  // A key above every key the record handed out.
  std::uint64_t next_order(std::uint32_t record);
  // Frees the head and its continuations.
  void drop(std::uint32_t head);

  // Frees the records (and their windows) of processes that ended, except
  // self's, and blocks nobody owns; rebuilds the free list. The processes
  // swept, each once.
  std::vector<desktop::Process> sweep(const std::function<bool(const desktop::Process&)>& alive,
                                      const desktop::Process& self);

 private:
  char* block(std::uint32_t i) const { return m_bytes.data() + static_cast<std::size_t>(i) * kBlock; }
  std::uint32_t allocate();
  void release(std::uint32_t i);
  void rebuild_free();

  std::span<char> m_bytes;
};

}  // namespace tw::user::wintable
