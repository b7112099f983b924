#pragma once
// The window table file of the current desktop, mapped as shared memory.
//
// Every process maps "windows.table" and keeps it open. An Access holds the
// whole table for the caller: a flock on the file, shared for readers and
// exclusive for a writer, and the process's own mutex, since threads of one
// process share the open file and its lock. A process that ends, however it
// ends, lets go of the lock with its open file. The mapping follows the
// file's size each time it is taken, so a table another process grew is
// seen whole; the file only grows while a writer holds it.
//
// A forked child and a process moved to another desktop open the file
// afresh, so a child never shares its parent's lock.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <span>
#include <string_view>

namespace tw::user::wintable {

// What this process did to the file (the test driver reads them).
struct FileCounts {
  std::uint64_t made = 0;     // written anew: missing, or damaged
  std::uint64_t grown = 0;    // made larger for more windows
  std::uint64_t changes = 0;  // accesses that changed blocks in place
};
FileCounts& file_counts();

// After a write that changed the table (exclusive Access held): moves the
// wake sequence on and wakes the processes that wait for it.
void wake_waiters(std::span<char> bytes);

// Readable (an eventfd) each time the table of the current desktop changed,
// for a waiter that polls it with other events. Watches from when the table
// file exists and holds a header; until then arm() does nothing and says so.
class ChangeWatch {
 public:
  ChangeWatch();
  ~ChangeWatch();
  ChangeWatch(const ChangeWatch&) = delete;
  ChangeWatch& operator=(const ChangeWatch&) = delete;
  // Starts watching when the table exists; true when watching.
  bool arm();
  int fd() const { return m_event; }
  // Takes what the eventfd holds.
  void drain();

 private:
  void run(std::uint32_t seen);
  int m_event = -1;
  int m_file = -1;
  char* m_header = nullptr;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

class Access {
 public:
  explicit Access(bool exclusive);
  ~Access();
  Access(const Access&) = delete;
  Access& operator=(const Access&) = delete;

  // False when the process has no desktop or the file cannot be opened.
  bool ok() const { return m_ok; }
  std::string_view bytes() const;
  std::span<char> span();
  // Exclusive only: makes the file at least `size` bytes long (it never
  // shrinks) and maps it whole. The old bytes stay; false when the file
  // cannot be resized.
  bool resize(std::size_t size);

 private:
  std::unique_lock<std::mutex> m_lock;
  bool m_ok = false;
  bool m_exclusive = false;
};

}  // namespace tw::user::wintable
