/*
 * Holds the registry trees in memory and mirrors them to one file. Under a process-wide lock,
 * with_trees and text first reread the file if its size, modification time or inode no longer
 * matches the last stamp, then use the trees. When the callback of with_trees returns true, save
 * writes a temporary file, renames it over the real one and notes the new stamp.
 */
#include "registry/internal/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "base/internal/environment.h"
#include "registry/internal/codec.h"

namespace tw::registry {
namespace {

// Recursive because set_file calls unload while it already holds the lock.
std::recursive_mutex& store_mutex() {
  static std::recursive_mutex m;
  return m;
}

bool write_all(int fd, const std::string& bytes) {
  size_t done = 0;
  // write may take fewer bytes than offered, so the loop resumes at done; a result of 0 counts as
  // failure, or the loop could spin.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string default_file() {
  if (const char* v = std::getenv("TWPLATFORM_REGISTRY")) return v;
  return tw::detail::layer_data_folder() + "/registry";
}

Store& Store::instance() {
  static Store s;
  return s;
}

Store::Store() : m_file(default_file()) {
  if (const char* a = std::getenv("TWPLATFORM_REGISTRY_ADMIN")) m_admin = std::strcmp(a, "1") == 0;
}

void Store::set_file(std::string file) {
  std::lock_guard lock(store_mutex());
  m_file = std::move(file);
  unload();
}

void Store::unload() {
  std::lock_guard lock(store_mutex());
  m_trees = Trees{};
  m_loaded = false;
  m_stamp = Stamp{};
}

void Store::load_if_stale() {
  // An empty file name means memory only: the trees are neither read nor saved.
  if (m_file.empty()) {
    m_loaded = true;
    return;
  }
  struct stat st {};
  Stamp now;
  if (::stat(m_file.c_str(), &st) == 0)
    now = Stamp{static_cast<long long>(st.st_size),
                static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                static_cast<long long>(st.st_ino)};
  if (m_loaded && now == m_stamp) return;
  Trees fresh;
  if (now.size >= 0) {
    std::ifstream f(m_file, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    if (!decode(s.str(), fresh) && !m_reported) {
      m_reported = true;
      std::fprintf(stderr, "registry: %s has lines that could not be read; they are dropped\n", m_file.c_str());
    }
  }
  m_trees = std::move(fresh);
  m_stamp = now;
  m_loaded = true;
}

void Store::save() {
  if (m_file.empty()) return;
  std::filesystem::path target(m_file);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // The process id keeps two processes from sharing a temporary file, and staying in the target's
  // directory keeps the rename within one file system.
  std::string temp = m_file + ".tmp" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // fsync comes before the rename so that, after a crash, the name does not lead to contents that
  // missed the disk.
  bool ok = fd >= 0 && write_all(fd, encode(m_trees)) && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  // The old file stays until the new one is complete.
  ok = ok && ::rename(temp.c_str(), m_file.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    if (!m_reported) {
      m_reported = true;
      std::fprintf(stderr, "registry: cannot write %s: %s\n", m_file.c_str(), std::strerror(errno));
    }
    return;
  }
  // Noting the stamp of our own write spares the next load_if_stale a reread.
  struct stat st {};
  if (::stat(m_file.c_str(), &st) == 0)
    m_stamp = Stamp{static_cast<long long>(st.st_size),
                    static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                    static_cast<long long>(st.st_ino)};
}

void Store::with_trees(const std::function<bool(Trees&)>& fn) {
  std::lock_guard lock(store_mutex());
  load_if_stale();
  if (fn(m_trees)) save();
}

std::string Store::text() {
  std::lock_guard lock(store_mutex());
  load_if_stale();
  return encode(m_trees);
}

}  // namespace tw::registry
