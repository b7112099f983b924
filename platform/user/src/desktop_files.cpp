#include "user/internal/desktop_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "user/internal/desktop.h"

namespace tw::user::desktop {
namespace {

bool read_all(int fd, std::string& out) {
  out.clear();
  char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

bool write_all(int fd, const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes no bytes counts as a failure; otherwise the loop might never end.
    if (n <= 0) return false;
    at += static_cast<std::size_t>(n);
  }
  return true;
}

// Fields of /proc/<pid>/stat after the command name, which is in
// parentheses and may itself hold spaces and parentheses.
bool read_stat(DWORD pid, char& state, std::uint64_t& start) {
  std::string path = "/proc/" + std::to_string(pid) + "/stat";
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string text;
  bool ok = read_all(fd, text);
  close(fd);
  std::size_t close_paren = text.rfind(')');
  if (!ok || close_paren == std::string::npos || close_paren + 2 >= text.size()) return false;
  state = text[close_paren + 2];
  // After the state come fields 4 .. 21; the start time is field 22.
  std::size_t at = close_paren + 2;
  // Starts on field 3, the state, and steps over one space per pass; after 19 passes it stands on
  // field 22.
  for (int field = 3; field < 22; ++field) {
    at = text.find(' ', at);
    if (at == std::string::npos) return false;
    ++at;
  }
  start = std::strtoull(text.c_str() + at, nullptr, 10);
  return true;
}

// Puts the complete new copy tmp in path's place in one step. An existing
// file is swapped with the new copy and then removed under its temporary
// name: ext4 writes a file out at once when it is renamed over another one,
// a disk write per change of a table that only lives while the desktop
// does. Readers see the old or the new copy, never a part of one.
bool replace(const std::string& tmp, const std::string& path) {
  if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    unlink(tmp.c_str());
    return true;
  }
  // No file yet, or a file system without the swap.
  return rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

bool read_file(std::string_view name, std::string& bytes) {
  bytes.clear();
  const std::string dir = folder();
  if (dir.empty()) return false;
  std::string path = dir + "/" + std::string(name);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Only a missing file passes as empty; another error, such as denied access, is a failure.
  if (fd < 0) return errno == ENOENT;
  bool ok = read_all(fd, bytes);
  close(fd);
  if (!ok) bytes.clear();
  return ok;
}

bool update_file(std::string_view name, const std::function<bool(std::string&)>& change) {
  const std::string dir = folder();
  if (dir.empty()) return false;
  const std::string path = dir + "/" + std::string(name);
  int lock = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0) return false;
  while (flock(lock, LOCK_EX) != 0 && errno == EINTR) {
  }
  std::string bytes;
  bool written = read_file(name, bytes);
  if (written && change(bytes)) {
    // A complete new copy first; the rename then replaces the old one.
    const std::string tmp = path + ".new";
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
      bool ok = write_all(fd, bytes);
      ok = close(fd) == 0 && ok;
      written = ok && replace(tmp, path);
      if (!written) unlink(tmp.c_str());
    }
    if (!written) std::fprintf(stderr, "twplatform: cannot write %s\n", path.c_str());
  }
  flock(lock, LOCK_UN);
  close(lock);
  return written;
}

Process self_process() {
  static std::mutex mutex;
  static Process cached;
  std::lock_guard lock(mutex);
  const auto pid = static_cast<DWORD>(getpid());
  // A forked child inherits the parent's cached entry; the differing pid makes it read its own.
  if (cached.pid != pid) {
    char state = 0;
    std::uint64_t start = 0;
    read_stat(pid, state, start);
    cached = Process{pid, start};
  }
  return cached;
}

bool alive(const Process& p) {
  if (p.pid == 0) return false;
  char state = 0;
  std::uint64_t start = 0;
  if (!read_stat(p.pid, state, start)) return false;
  // An ended process keeps its /proc entry until it is reaped, so the state must be checked
  // besides the start time.
  return start == p.start && state != 'Z' && state != 'X' && state != 'x';
}

}  // namespace tw::user::desktop
