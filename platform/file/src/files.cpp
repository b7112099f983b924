/*
 * Carries out the Win32 file, folder and search calls with POSIX system calls. A name goes through
 * resolve to a Linux path, and an opened file becomes a FileObject behind a handle, which later
 * calls look up again with file_of. Searches differ: FindFirstFileA reads and sorts the whole
 * folder at once, and FindNextFileA walks that stored list. A failure shows in the return value
 * together with the last error, which is mostly translated from errno. WriteFile and
 * FlushFileBuffers also obey process-wide settings that make them fail on demand.
 */
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fileapi.h>
#include <winbase.h>

#include "base/internal/environment.h"
#include "base/internal/handles.h"
#include "file/internal/paths.h"

using tw::detail::set_error_from_errno;
using tw::detail::to_linux_path;

namespace {

// Sole owner of its descriptor: the destructor closes it, so the number must not be closed or kept
// elsewhere. Callers hold the object by shared_ptr, which keeps the descriptor open until their
// call is done.
class FileObject final : public tw::detail::KernelObject {
 public:
  explicit FileObject(int fd) : fd(fd) {}
  ~FileObject() override {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

// A snapshot of the matches, so files made or deleted during the search do not disturb it. next is
// the index FindNextFileA hands out next.
struct FindObject final : tw::detail::KernelObject {
  std::vector<WIN32_FIND_DATAA> entries;
  size_t next = 0;
};

// Sets the last error itself whenever it returns nullopt, so callers just return their own failure
// value. Null, empty, UNC and non-Z: names all end as ERROR_PATH_NOT_FOUND.
std::optional<std::string> resolve(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return std::nullopt;
  }
  auto p = to_linux_path(name);
  if (!p) SetLastError(ERROR_PATH_NOT_FOUND);
  return p;
}

// FILETIME counts 100 ns steps from 1601, so the Unix time is scaled and shifted by the distance
// between the two epochs. Fractions of a millisecond are dropped: 1 s and 1,500,000 ns become 1001
// ms, or 10,010,000 steps, before the shift.
FILETIME to_filetime(const timespec& ts) {
  std::int64_t v = (static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000) * 10000 + 116444736000000000LL;
  return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFF), static_cast<DWORD>(static_cast<std::uint64_t>(v) >> 32)};
}

// Expects the last path component alone as name, since the leading dot decides HIDDEN. The result
// is never 0: a folder has DIRECTORY and anything else gets ARCHIVE.
DWORD attributes_of(const struct stat& st, const std::string& name) {
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  if (!(a & FILE_ATTRIBUTE_DIRECTORY)) a |= FILE_ATTRIBUTE_ARCHIVE;
  return a;
}

std::shared_ptr<FileObject> file_of(HANDLE h) {
  auto f = tw::detail::find_handle_as<FileObject>(h);
  if (!f) SetLastError(ERROR_INVALID_HANDLE);
  return f;
}

}  // namespace

HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa, DWORD disposition, DWORD flags,
                   HANDLE templ) {
  auto path = resolve(name);
  if (!path) return INVALID_HANDLE_VALUE;
  int oflags = O_CLOEXEC;
  bool rd = access & GENERIC_READ, wr = access & GENERIC_WRITE;
  // Access without either generic bit also opens for reading, which is enough for size and time
  // queries.
  oflags |= (rd && wr) ? O_RDWR : (wr ? O_WRONLY : O_RDONLY);
  // Taken before the open, because the open may create the file and the answer would then always
  // be yes. It decides between ERROR_ALREADY_EXISTS and 0 at the end.
  bool existed = ::access(path->c_str(), F_OK) == 0;
  // O_EXCL makes "create only if missing" a single step in the kernel. OPEN_EXISTING and
  // TRUNCATE_EXISTING leave out O_CREAT, so a missing file fails with ENOENT.
  switch (disposition) {
    case CREATE_NEW: oflags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: oflags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: oflags |= O_CREAT; break;
    case TRUNCATE_EXISTING: oflags |= O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  if (::stat(path->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    // A folder opens only for backup semantics, as it is: such a handle
    // reads and writes nothing; FlushFileBuffers puts the folder's entries
    // (files made, renamed, deleted in it) on the disk.
    if (!(flags & FILE_FLAG_BACKUP_SEMANTICS) || (disposition != OPEN_EXISTING && disposition != OPEN_ALWAYS)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return INVALID_HANDLE_VALUE;
    }
    int fd = ::open(path->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      set_error_from_errno(errno);
      return INVALID_HANDLE_VALUE;
    }
    SetLastError(disposition == OPEN_ALWAYS ? ERROR_ALREADY_EXISTS : 0);
    return tw::detail::add_handle(std::make_shared<FileObject>(fd));
  }
  // With O_DSYNC each write returns only once its data has been passed to the disk, so no separate
  // flush is needed for it.
  if (flags & FILE_FLAG_WRITE_THROUGH) oflags |= O_DSYNC;
  // A read-only file (no write bit) refuses writers even for root.
  if (wr && existed && ::stat(path->c_str(), &st) == 0 && !(st.st_mode & S_IWUSR)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  int fd = ::open(path->c_str(), oflags, 0644);
  if (fd < 0) {
    int err = errno;
    // O_EXCL failures need ERROR_FILE_EXISTS here, whereas the general translation of EEXIST gives
    // ERROR_ALREADY_EXISTS.
    if (err == EEXIST) SetLastError(ERROR_FILE_EXISTS);
    else set_error_from_errno(err);
    return INVALID_HANDLE_VALUE;
  }
  // Success sets the last error too: it is how a caller learns whether CREATE_ALWAYS or
  // OPEN_ALWAYS met an existing file.
  SetLastError((existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS)) ? ERROR_ALREADY_EXISTS : 0);
  return tw::detail::add_handle(std::make_shared<FileObject>(fd));
}

// Repeats short reads until the request is filled or the file ends. The end is no error: asking 16
// bytes of a 10-byte file reads 10, then 0, and returns TRUE with *read = 10. A caller sees the
// end by a count of 0.
BOOL ReadFile(HANDLE h, LPVOID buffer, DWORD to_read, LPDWORD read, LPOVERLAPPED) {
  auto f = file_of(h);
  if (read) *read = 0;
  if (!f) return FALSE;
  DWORD total = 0;
  auto* p = static_cast<char*>(buffer);
  while (total < to_read) {
    ssize_t n = ::read(f->fd, p + total, to_read - total);
    if (n < 0) {
      // A signal interrupted the read before it moved any data, so the same read is simply tried
      // again.
      if (errno == EINTR) continue;
      set_error_from_errno(errno);
      if (read) *read = total;
      return FALSE;
    }
    if (n == 0) break;
    total += static_cast<DWORD>(n);
  }
  if (read) *read = total;
  return TRUE;
}

BOOL WriteFile(HANDLE h, LPCVOID buffer, DWORD to_write, LPDWORD written, LPOVERLAPPED) {
  auto f = file_of(h);
  if (written) *written = 0;
  if (!f) return FALSE;
  DWORD allowed = to_write;
  // A negative budget means no limit. With 100 left and 150 asked, 100 bytes are written, the
  // budget drops to 0, and the call fails with ERROR_DISK_FULL and *written = 100. CopyFileA
  // writes directly and does not spend it.
  long long& budget = tw::detail::write_budget();
  bool short_write = false;
  if (budget >= 0 && budget < static_cast<long long>(to_write)) {
    allowed = static_cast<DWORD>(budget);
    short_write = true;
  }
  DWORD total = 0;
  const auto* p = static_cast<const char*>(buffer);
  while (total < allowed) {
    ssize_t n = ::write(f->fd, p + total, allowed - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      set_error_from_errno(errno);
      if (written) *written = total;
      return FALSE;
    }
    total += static_cast<DWORD>(n);
  }
  // Through the reference this lowers the process-wide budget, so later writes on other handles
  // see what is left.
  if (budget >= 0) budget -= total;
  if (written) *written = total;
  if (short_write) {
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  return TRUE;
}

// A valid low half can equal INVALID_FILE_SIZE, so the last error is cleared on success to let
// callers tell the two apart. A file of 5 GiB gives *high = 1 and returns 1073741824.
DWORD GetFileSize(HANDLE h, LPDWORD high) {
  auto f = file_of(h);
  if (!f) return INVALID_FILE_SIZE;
  struct stat st;
  if (fstat(f->fd, &st) != 0) {
    set_error_from_errno(errno);
    return INVALID_FILE_SIZE;
  }
  auto size = static_cast<std::uint64_t>(st.st_size);
  if (high) *high = static_cast<DWORD>(size >> 32);
  SetLastError(0);
  return static_cast<DWORD>(size & 0xFFFFFFFF);
}

DWORD SetFilePointer(HANDLE h, LONG distance, PLONG high, DWORD method) {
  auto f = file_of(h);
  if (!f) return INVALID_SET_FILE_POINTER;
  // With high given, the two halves form one signed 64-bit distance. The low half goes through
  // DWORD so that its sign bit does not spread over the high half: *high = -1 with distance = -10
  // gives -10. Without high, distance is itself signed.
  off_t off = high ? static_cast<off_t>((static_cast<std::int64_t>(*high) << 32) | static_cast<DWORD>(distance)) : distance;
  // A method other than FILE_BEGIN and FILE_CURRENT counts from the end of the file.
  int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  off_t r = lseek(f->fd, off, whence);
  if (r < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (high) *high = static_cast<LONG>(static_cast<std::uint64_t>(r) >> 32);
  return static_cast<DWORD>(r & 0xFFFFFFFF);
}

// Cuts or extends the file at the current position, so callers move there with SetFilePointer
// first. Bytes added by extending read as zero.
BOOL SetEndOfFile(HANDLE h) {
  auto f = file_of(h);
  if (!f) return FALSE;
  off_t pos = lseek(f->fd, 0, SEEK_CUR);
  if (pos < 0 || ftruncate(f->fd, pos) != 0) {
    set_error_from_errno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE h) {
  auto f = file_of(h);
  if (!f) return FALSE;
  // The forced failure comes after the handle check, so a bad handle keeps its own error, and
  // before fsync, so nothing is flushed.
  if (tw::detail::flush_fails()) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  if (fsync(f->fd) != 0) {
    set_error_from_errno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL GetFileTime(HANDLE h, LPFILETIME created, LPFILETIME accessed, LPFILETIME written) {
  auto f = file_of(h);
  if (!f) return FALSE;
  struct stat st;
  if (fstat(f->fd, &st) != 0) {
    set_error_from_errno(errno);
    return FALSE;
  }
  // struct stat carries no creation time, so the last write time stands in for it, here as in the
  // other calls that report times.
  if (created) *created = to_filetime(st.st_mtim);
  if (accessed) *accessed = to_filetime(st.st_atim);
  if (written) *written = to_filetime(st.st_mtim);
  return TRUE;
}

BOOL GetFileInformationByHandle(HANDLE h, LPBY_HANDLE_FILE_INFORMATION info) {
  auto f = file_of(h);
  if (!f) return FALSE;
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct stat st;
  if (fstat(f->fd, &st) != 0) {
    set_error_from_errno(errno);
    return FALSE;
  }
  *info = {};
  // Built without attributes_of because a handle carries no name to test for a leading dot. NORMAL
  // is meant to stand alone, so it is set only when no other bit is.
  if (S_ISDIR(st.st_mode)) info->dwFileAttributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) info->dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  if (!info->dwFileAttributes) info->dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
  info->ftCreationTime = to_filetime(st.st_mtim);
  info->ftLastAccessTime = to_filetime(st.st_atim);
  info->ftLastWriteTime = to_filetime(st.st_mtim);
  // The device folded into 32 bits; the inode whole.
  const auto dev = static_cast<unsigned long long>(st.st_dev);
  // A device number below 2^32 comes through unchanged; a larger one has its upper half mixed in
  // rather than lost.
  info->dwVolumeSerialNumber = static_cast<DWORD>(dev ^ (dev >> 32));
  const auto size = static_cast<unsigned long long>(S_ISDIR(st.st_mode) ? 0 : st.st_size);
  info->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  info->nFileSizeLow = static_cast<DWORD>(size);
  info->nNumberOfLinks = static_cast<DWORD>(st.st_nlink);
  const auto ino = static_cast<unsigned long long>(st.st_ino);
  // Together the halves give back the full inode number, which callers can compare, along with the
  // volume number, to recognise one file under two names.
  info->nFileIndexHigh = static_cast<DWORD>(ino >> 32);
  info->nFileIndexLow = static_cast<DWORD>(ino);
  return TRUE;
}

BOOL DeleteFileA(LPCSTR name) {
  auto path = resolve(name);
  if (!path) return FALSE;
  struct stat st;
  // lstat looks at the link itself, so a symbolic link to a folder is removed like a file while a
  // real folder is refused.
  if (lstat(path->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::unlink(path->c_str()) != 0) {
    set_error_from_errno(errno);
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  auto a = resolve(from);
  auto b = resolve(to);
  if (!a || !b) return FALSE;
  // The source is checked before the target, so a missing source is reported as such even when the
  // target exists.
  if (::access(a->c_str(), F_OK) != 0) {
    set_error_from_errno(errno);
    return FALSE;
  }
  // rename would silently replace an existing target, so the refusal has to be made here.
  if (!(flags & MOVEFILE_REPLACE_EXISTING) && ::access(b->c_str(), F_OK) == 0) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  // A read-only target is not replaced, as on the platform (rename would).
  struct stat target;
  if (::stat(b->c_str(), &target) == 0 && !S_ISDIR(target.st_mode) && !(target.st_mode & S_IWUSR)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::rename(a->c_str(), b->c_str()) != 0) {
    set_error_from_errno(errno);
    return FALSE;
  }
  // A rename changes folder entries, so the target's folder is what gets synced: "/a/b.txt" gives
  // "/a/". The file's own data is not flushed here; a caller who needs that must call
  // FlushFileBuffers before the move.
  if (flags & MOVEFILE_WRITE_THROUGH) {
    std::string dir = b->substr(0, b->rfind('/') + 1);
    int fd = ::open(dir.empty() ? "/" : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      fsync(fd);
      ::close(fd);
    }
  }
  return TRUE;
}

// Without flags, an existing target makes the move fail.
BOOL MoveFileA(LPCSTR from, LPCSTR to) { return MoveFileExA(from, to, 0); }

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL fail_if_exists) {
  auto a = resolve(from);
  auto b = resolve(to);
  if (!a || !b) return FALSE;
  int in = ::open(a->c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    set_error_from_errno(errno);
    return FALSE;
  }
  // O_EXCL lets the open itself refuse an existing target; otherwise O_TRUNC empties it, so no
  // tail of a longer old file remains.
  int out = ::open(b->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (fail_if_exists ? O_EXCL : O_TRUNC), 0644);
  if (out < 0) {
    int err = errno;
    ::close(in);
    if (err == EEXIST) SetLastError(ERROR_FILE_EXISTS);
    else set_error_from_errno(err);
    return FALSE;
  }
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // 0 is the end of the source and the one way out of the loop that counts as success.
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    ssize_t off = 0;
    // write may take fewer bytes than offered, so the rest of the block is offered again from off.
    while (off < n) {
      ssize_t w = ::write(out, buf + off, static_cast<size_t>(n - off));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        ok = false;
        break;
      }
      off += w;
    }
    if (!ok) break;
  }
  // Saved before the two closes, which may overwrite errno.
  int err = errno;
  ::close(in);
  ::close(out);
  if (!ok) {
    set_error_from_errno(err);
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR name, LPSECURITY_ATTRIBUTES) {
  auto path = resolve(name);
  if (!path) return FALSE;
  if (::mkdir(path->c_str(), 0755) != 0) {
    int err = errno;
    // For mkdir, ENOENT means that a parent folder is missing, hence the path error instead of the
    // file error.
    if (err == ENOENT) SetLastError(ERROR_PATH_NOT_FOUND);
    else set_error_from_errno(err);
    return FALSE;
  }
  return TRUE;
}

// rmdir takes empty folders only; one with entries ends as ERROR_DIR_NOT_EMPTY.
BOOL RemoveDirectoryA(LPCSTR name) {
  auto path = resolve(name);
  if (!path) return FALSE;
  if (::rmdir(path->c_str()) != 0) {
    set_error_from_errno(errno);
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR name) {
  auto path = resolve(name);
  if (!path) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  if (::stat(path->c_str(), &st) != 0) {
    set_error_from_errno(errno);
    return INVALID_FILE_ATTRIBUTES;
  }
  // For "/" the part after the last slash is empty, a case attributes_of allows for.
  return attributes_of(st, path->substr(path->rfind('/') + 1));
}

// READONLY is the one attribute that is stored, as the mode's write bits; others have no effect.
// Setting it takes write permission from everyone, clearing it returns it to the owner alone: 0664
// becomes 0444, then 0644.
BOOL SetFileAttributesA(LPCSTR name, DWORD attributes) {
  auto path = resolve(name);
  if (!path) return FALSE;
  struct stat st;
  if (::stat(path->c_str(), &st) != 0) {
    set_error_from_errno(errno);
    return FALSE;
  }
  mode_t mode = st.st_mode & 07777;
  if (attributes & FILE_ATTRIBUTE_READONLY)
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  else
    mode |= S_IWUSR;
  if (::chmod(path->c_str(), mode) != 0) {
    set_error_from_errno(errno);
    return FALSE;
  }
  return TRUE;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) {
    set_error_from_errno(errno);
    return 0;
  }
  std::string w = tw::detail::to_windows_path(cwd);
  // On success the length excludes the NUL, but a buffer that is too small gets the needed size
  // including it. "Z:\home" has 7 characters: size 7 returns 8 and writes nothing, size 8 returns
  // 7. GetTempPathA and GetFullPathNameA follow the same rule.
  if (!buffer || size < w.size() + 1) return static_cast<DWORD>(w.size() + 1);
  std::memcpy(buffer, w.c_str(), w.size() + 1);
  return static_cast<DWORD>(w.size());
}

// Changes the folder for the whole process; relative names given to later calls start from it,
// since to_linux_path asks getcwd each time.
BOOL SetCurrentDirectoryA(LPCSTR name) {
  auto path = resolve(name);
  if (!path) return FALSE;
  if (::chdir(path->c_str()) != 0) {
    set_error_from_errno(errno);
    return FALSE;
  }
  return TRUE;
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  const char* t = std::getenv("TMPDIR");
  std::string w = tw::detail::to_windows_path(t && *t ? t : "/tmp");
  // Callers append a file name directly, so the result must end in a backslash. back() is valid
  // because to_windows_path returns at least "Z:\".
  if (w.back() != '\\') w += '\\';
  if (!buffer || size < w.size() + 1) return static_cast<DWORD>(w.size() + 1);
  std::memcpy(buffer, w.c_str(), w.size() + 1);
  return static_cast<DWORD>(w.size());
}

// The name need not exist: parts that are found take their spelling on disk, the others stay as
// given.
DWORD GetFullPathNameA(LPCSTR name, DWORD size, LPSTR buffer, LPSTR* file_part) {
  auto path = resolve(name);
  if (!path) return 0;
  std::string w = tw::detail::to_windows_path(*path);
  std::string_view n(name);
  // Resolving drops a trailing separator, so it is put back when the caller wrote one; the root
  // already ends in it.
  if (!n.empty() && (n.back() == '\\' || n.back() == '/') && w.back() != '\\') w += '\\';
  if (!buffer || size < w.size() + 1) return static_cast<DWORD>(w.size() + 1);
  std::memcpy(buffer, w.c_str(), w.size() + 1);
  if (file_part) {
    // Points into the caller's buffer: for "Z:\a\b.txt" the last backslash is at 4 and the file
    // part starts at buffer + 5. A path ending in a backslash has no file part.
    size_t slash = w.rfind('\\');
    *file_part = (slash == std::string::npos || slash + 1 == w.size()) ? nullptr : buffer + slash + 1;
  }
  return static_cast<DWORD>(w.size());
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  if (module) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  char exe[4096];
  // A program file set in the environment record takes precedence; the kernel's link to the
  // running executable serves when it is empty or too long.
  const std::string& program_file = tw::detail::environment().program_file;
  if (!program_file.empty() && program_file.size() < sizeof exe) {
    std::memcpy(exe, program_file.c_str(), program_file.size() + 1);
  } else {
    // readlink adds no NUL, so one byte is held back for the terminator written below.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) {
      set_error_from_errno(errno);
      return 0;
    }
    exe[n] = 0;
  }
  std::string w = tw::detail::to_windows_path(exe);
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Unlike the folder calls above, this one returns size on truncation, not the size needed: 7
  // characters into size 5 leave 4 and a NUL, and return 5.
  if (w.size() + 1 > size) {
    // Truncated and terminated, as the platform does.
    std::memcpy(buffer, w.c_str(), size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, w.c_str(), w.size() + 1);
  return static_cast<DWORD>(w.size());
}

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string pat(pattern);
  size_t slash = pat.find_last_of("\\/");
  // The separator stays with the folder, so "\*.txt" searches "\" and not an empty name, which
  // resolve would refuse.
  std::string dir = slash == std::string::npos ? "." : pat.substr(0, slash + 1);
  std::string mask = slash == std::string::npos ? pat : pat.substr(slash + 1);
  auto ldir = resolve(dir.c_str());
  if (!ldir) return INVALID_HANDLE_VALUE;
  DIR* d = opendir(ldir->c_str());
  if (!d) {
    // A missing folder is a path error; ERROR_FILE_NOT_FOUND is kept for a folder in which nothing
    // matches.
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // In Win32 "*.*" means every name, while fnmatch would demand a dot.
  std::string fmask = mask == "*.*" ? "*" : mask;
  auto obj = std::make_shared<FindObject>();
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) names.emplace_back(e->d_name);
  closedir(d);
  // readdir gives no useful order, so names are sorted bytewise. The rank keeps "." and ".." in
  // front even of names such as "!x", whose first byte is smaller.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    auto rank = [](const std::string& s) { return s == "." ? 0 : s == ".." ? 1 : 2; };
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return a < b;
  });
  for (const auto& name : names) {
    // Backslash is no escape here and case is ignored. FNM_PERIOD is not given, so "*" matches
    // names with a leading dot too.
    if (fnmatch(fmask.c_str(), name.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) != 0) continue;
    if ((name == "." || name == "..") && (*ldir == "/")) continue;
    struct stat st;
    std::string full = (*ldir == "/" ? "" : *ldir) + "/" + name;
    // Entries that cannot be examined, such as links whose target is gone, are left out of the
    // listing.
    if (::stat(full.c_str(), &st) != 0) continue;
    WIN32_FIND_DATAA fd{};
    fd.dwFileAttributes = attributes_of(st, name);
    fd.ftCreationTime = to_filetime(st.st_mtim);
    fd.ftLastAccessTime = to_filetime(st.st_atim);
    fd.ftLastWriteTime = to_filetime(st.st_mtim);
    auto size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
    fd.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    fd.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
    // The record starts zeroed and the last byte is never written, so even a name that is cut
    // stays terminated.
    std::strncpy(fd.cFileName, name.c_str(), MAX_PATH - 1);
    obj->entries.push_back(fd);
  }
  if (obj->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *data = obj->entries[0];
  // Entry 0 has just been given to the caller, so FindNextFileA goes on with entry 1.
  obj->next = 1;
  return tw::detail::add_handle(obj);
}

BOOL FindNextFileA(HANDLE h, LPWIN32_FIND_DATAA data) {
  auto f = tw::detail::find_handle_as<FindObject>(h);
  if (!f || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Running out leaves the handle open; the caller still ends the search with FindClose.
  if (f->next >= f->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = f->entries[f->next++];
  return TRUE;
}

BOOL FindClose(HANDLE h) {
  // The type check keeps a file handle passed here by mistake from being closed.
  if (!tw::detail::find_handle_as<FindObject>(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(h);
}
