#include "user/src/wintable_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "user/src/desktop.h"
#include "user/src/wintable.h"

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

}  // namespace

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
  if (ftruncate(m.fd, static_cast<off_t>(size)) != 0) {
    std::fprintf(stderr, "twplatform: cannot resize the desktop's window table\n");
    return false;
  }
  return remap(m);
}

}  // namespace tw::user::wintable
