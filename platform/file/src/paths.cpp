/*
 * Translates between Win32 names and Linux paths, and from errno to Win32 error codes. Drive Z:
 * stands for the Linux root. A name is made absolute, freed of "." and "..", and rebuilt from the
 * root part by part, each looked up case-blind in the folder found so far. The write budget and
 * flush switch kept here hold for the whole process and are read by WriteFile and
 * FlushFileBuffers.
 */
#include "file/internal/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include <winbase.h>

namespace tw::detail {
namespace {

// lstat, so a link whose target is gone still counts as present.
bool exists(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

// Folds A to Z only; bytes above 127 must match exactly.
bool ascii_iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// The entry of dir whose name equals name but for case, or name itself.
std::string match_component(const std::string& dir, const std::string& name) {
  std::string exact = dir == "/" ? "/" + name : dir + "/" + name;
  // An exact match wins over entries that differ in case and saves reading the folder. Without
  // one, the first match readdir yields is taken.
  if (exists(exact)) return name;
  DIR* d = opendir(dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (dirent* e = readdir(d)) {
    if (ascii_iequal(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

std::optional<std::string> to_linux_path(std::string_view win) {
  std::string p(win);
  for (char& c : p)
    if (c == '\\') c = '/';
  std::string base;
  if (p.size() >= 2 && p[1] == ':') {
    char drive = p[0];
    if (drive != 'Z' && drive != 'z') return std::nullopt;
    p = p.substr(2);
    if (p.empty() || p[0] != '/') {
      // "Z:x" is relative to the current folder of the drive: the current folder.
      char cwd[4096];
      if (!getcwd(cwd, sizeof cwd)) return std::nullopt;
      p = std::string(cwd) + "/" + p;
    }
  } else if (p.size() >= 2 && p[0] == '/' && p[1] == '/') {
    return std::nullopt;  // UNC
  } else if (p.empty() || p[0] != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return std::nullopt;
    p = std::string(cwd) + "/" + p;
  }
  // Split, drop empty and "." parts, resolve "..", match case.
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string part = p.substr(i, j - i);
    // Resolved on the text before the disk is consulted, so "link/.." is the folder holding link.
    // At the root, ".." has no effect.
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out = "/";
  for (size_t k = 0; k < parts.size(); ++k) {
    // A part that is not found stays as written, so names of files yet to be created resolve too.
    std::string name = match_component(out, parts[k]);
    out = out == "/" ? "/" + name : out + "/" + name;
  }
  return out;
}

std::string to_windows_path(std::string_view linux_path) {
  std::string out = "Z:";
  for (char c : linux_path) out.push_back(c == '/' ? '\\' : c);
  // Reached for an empty path only; "/" has already become "Z:\".
  if (out == "Z:") out += "\\";
  return out;
}

void set_error_from_errno(int err) {
  switch (err) {
    // Callers that need another code for ENOENT or EEXIST test for it before coming here.
    case ENOENT: SetLastError(ERROR_FILE_NOT_FOUND); break;
    case ENOTDIR: SetLastError(ERROR_PATH_NOT_FOUND); break;
    case EACCES:
    case EPERM:
    case EROFS: SetLastError(ERROR_ACCESS_DENIED); break;
    case EEXIST: SetLastError(ERROR_ALREADY_EXISTS); break;
    case ENOSPC: SetLastError(ERROR_DISK_FULL); break;
    case ENOTEMPTY: SetLastError(ERROR_DIR_NOT_EMPTY); break;
    case EISDIR: SetLastError(ERROR_ACCESS_DENIED); break;
    case ENAMETOOLONG: SetLastError(ERROR_INVALID_NAME); break;
    case EMFILE: SetLastError(ERROR_TOO_MANY_OPEN_FILES); break;
    case ENOMEM: SetLastError(ERROR_NOT_ENOUGH_MEMORY); break;
    default: SetLastError(ERROR_INVALID_FUNCTION); break;
  }
}

// Returns a reference so that WriteFile can subtract from the stored value; it starts at -1, no
// limit.
long long& write_budget() {
  static long long budget = -1;
  return budget;
}

void set_write_budget(long long bytes) { write_budget() = bytes; }

namespace {
// Atomic, so one thread may switch it while another flushes.
std::atomic<bool> g_flush_failure{false};
}  // namespace

void set_flush_failure(bool fail) { g_flush_failure = fail; }
bool flush_fails() { return g_flush_failure; }

}  // namespace tw::detail
