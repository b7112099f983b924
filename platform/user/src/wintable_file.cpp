/*
 * Keeps the desktop's window table file open and mapped once per process, and tells watchers when
 * it changes. An Access locks the process's mutex, opens the file if needed, takes the flock and
 * then fits the mapping to the file's size. Change news travels through two words in the file's
 * header, a sequence number and a count of watches. A ChangeWatch maps that header through its own
 * descriptor, and its thread turns a moved sequence into a readable eventfd.
 */
#include "user/internal/wintable_file.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>

#include <cerrno>
#include <cstdio>
#include <string>

#include "user/internal/desktop.h"
#include "user/internal/wintable.h"

namespace tw::user::wintable {
namespace {

struct Mapping {
  std::mutex mutex;
  pid_t pid = 0;
  unsigned generation = ~0u;
  int fd = -1;
  char* map = nullptr;
  std::size_t mapped = 0;
};

// Never freed: windows may go after static objects are gone.
Mapping& mapping() {
  static auto* m = new Mapping;
  return *m;
}

void unmap(Mapping& m) {
  if (m.map) munmap(m.map, m.mapped);
  m.map = nullptr;
  m.mapped = 0;
}

// Maps the file at its present size.
bool remap(Mapping& m) {
  struct stat st {};
  if (fstat(m.fd, &st) != 0) return false;
  const auto size = static_cast<std::size_t>(st.st_size);
  if (size == m.mapped && (m.map || size == 0)) return true;
  unmap(m);
  // mmap rejects a length of zero, so an empty file counts as success with no mapping; bytes() and
  // span() are then empty.
  if (size == 0) return true;
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, m.fd, 0);
  if (p == MAP_FAILED) return false;
  m.map = static_cast<char*>(p);
  m.mapped = size;
  return true;
}

bool open_file(Mapping& m) {
  const pid_t pid = getpid();
  const unsigned generation = desktop::generation();
  if (m.fd >= 0 && m.pid == pid && m.generation == generation) return true;
  unmap(m);
  // In a forked child this closes only the child's copy. A flock belongs to the open file
  // description, so the parent's lock stays held.
  if (m.fd >= 0) close(m.fd);
  m.fd = -1;
  m.pid = pid;
  m.generation = generation;
  const std::string& dir = desktop::folder();
  if (dir.empty()) return false;
  const std::string path = dir + "/" + std::string(kFileName);
  m.fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (m.fd < 0) std::fprintf(stderr, "twplatform: cannot open %s\n", path.c_str());
  return m.fd >= 0;
}

std::uint32_t* word(char* header, std::size_t offset) { return reinterpret_cast<std::uint32_t*>(header + offset); }

// Shared, not private, futexes: the words are in a file every process maps.
long futex(std::uint32_t* addr, int op, std::uint32_t value) {
  return syscall(SYS_futex, addr, op, value, nullptr, nullptr, 0);
}

}  // namespace

// The sequence moves before the count is read, while arm() raises the count before it reads the
// sequence. So either this call sees the watch and wakes it, or the watch starts from the new
// number.
void wake_waiters(std::span<char> bytes) {
  if (bytes.size() < kBlock) return;
  std::uint32_t* seq = word(bytes.data(), kWakeOffset);
  std::atomic_ref<std::uint32_t>(*seq).fetch_add(1);
  // Nobody waits most of the time: then a write costs no system call.
  if (std::atomic_ref<std::uint32_t>(*word(bytes.data(), kWaitersOffset)).load() != 0) futex(seq, FUTEX_WAKE, INT_MAX);
}

ChangeWatch::ChangeWatch() { m_event = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK); }

bool ChangeWatch::arm() {
  if (m_header) return true;
  if (m_event < 0) return false;
  const std::string& dir = desktop::folder();
  if (dir.empty()) return false;
  const std::string path = dir + "/" + std::string(kFileName);
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // The file never shrinks below its first header once it has one, so the
  // page stays readable while the watch runs.
  struct stat st {};
  void* p = MAP_FAILED;
  // Touching a mapped page that lies wholly past the end of the file raises SIGBUS, so a file
  // without a full header is refused; arm() can be called again later.
  if (fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(kBlock))
    p = mmap(nullptr, kBlock, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    close(fd);
    return false;
  }
  m_file = fd;
  m_header = static_cast<char*>(p);
  std::atomic_ref<std::uint32_t>(*word(m_header, kWaitersOffset)).fetch_add(1);
  // What it holds now: every change after arm() is one to tell.
  const std::uint32_t seen = std::atomic_ref<std::uint32_t>(*word(m_header, kWakeOffset)).load();
  m_thread = std::thread([this, seen] { run(seen); });
  return true;
}

void ChangeWatch::run(std::uint32_t seen) {
  std::uint32_t* seq = word(m_header, kWakeOffset);
  while (!m_stop.load()) {
    // Returns at once when the word no longer equals seen, so a change before the wait is not
    // lost. Signals end the wait too, hence the comparison below. Several changes can merge: from
    // seen 5 to 8 gives one write.
    futex(seq, FUTEX_WAIT, seen);
    const std::uint32_t now = std::atomic_ref<std::uint32_t>(*seq).load();
    if (now == seen) continue;
    seen = now;
    const std::uint64_t one = 1;
    if (write(m_event, &one, sizeof one) < 0) {
    }
  }
}

void ChangeWatch::drain() {
  std::uint64_t n = 0;
  while (m_event >= 0 && read(m_event, &n, sizeof n) > 0) {
  }
}

ChangeWatch::~ChangeWatch() {
  if (m_header) {
    // The flag must be set before the sequence moves, or the thread could wake, find it clear and
    // wait again. The header is unmapped only after the join, because the thread still reads it.
    m_stop.store(true);
    // Moving the sequence on wakes the thread whatever it waited for.
    std::uint32_t* seq = word(m_header, kWakeOffset);
    std::atomic_ref<std::uint32_t>(*seq).fetch_add(1);
    futex(seq, FUTEX_WAKE, INT_MAX);
    m_thread.join();
    std::atomic_ref<std::uint32_t>(*word(m_header, kWaitersOffset)).fetch_sub(1);
    munmap(m_header, kBlock);
    close(m_file);
  }
  if (m_event >= 0) close(m_event);
}

FileCounts& file_counts() {
  static FileCounts counts;
  return counts;
}

Access::Access(bool exclusive) : m_lock(mapping().mutex), m_exclusive(exclusive) {
  Mapping& m = mapping();
  if (!open_file(m)) return;
  while (flock(m.fd, exclusive ? LOCK_EX : LOCK_SH) != 0)
    if (errno != EINTR) return;
  m_ok = remap(m);
  if (!m_ok) flock(m.fd, LOCK_UN);
}

Access::~Access() {
  // Runs before m_lock is destroyed, so the flock is dropped while this thread still holds the
  // mutex.
  if (m_ok) flock(mapping().fd, LOCK_UN);
}

std::string_view Access::bytes() const {
  const Mapping& m = mapping();
  return m_ok && m.map ? std::string_view(m.map, m.mapped) : std::string_view();
}

std::span<char> Access::span() {
  Mapping& m = mapping();
  return m_ok && m.map ? std::span<char>(m.map, m.mapped) : std::span<char>();
}

bool Access::resize(std::size_t size) {
  if (!m_ok || !m_exclusive) return false;
  Mapping& m = mapping();
  // Never smaller: other processes' watches keep the header mapped.
  if (size <= m.mapped) return true;
  // The added bytes read as zero. The remap that follows may move the mapping, so views and spans
  // taken earlier must be fetched again.
  if (ftruncate(m.fd, static_cast<off_t>(size)) != 0) {
    std::fprintf(stderr, "twplatform: cannot resize the desktop's window table\n");
    return false;
  }
  return remap(m);
}

}  // namespace tw::user::wintable
