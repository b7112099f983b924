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
#include <cstdint>
#include <mutex>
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
  // Exclusive only: sets the file's size and maps it whole. The old bytes
  // stay (up to the new size); false when the file cannot be resized.
  bool resize(std::size_t size);

 private:
  std::unique_lock<std::mutex> m_lock;
  bool m_ok = false;
  bool m_exclusive = false;
};

}  // namespace tw::user::wintable
