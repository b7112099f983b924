#include "kernel/src/object_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <winerror.h>

#include "kernel/internal/desktop_folder.h"
#include "kernel/src/names.h"

namespace tw::kernel {
namespace {

constexpr char kMagic[4] = {'T', 'W', 'K', 'O'};
constexpr std::uint32_t kVersion = 1;

bool write_all(int fd, const void* data, std::size_t size, off_t at) {
  return pwrite(fd, data, size, at) == static_cast<ssize_t>(size);
}

void flock_retry(int fd, int op) {
  while (flock(fd, op) != 0 && errno == EINTR) {
  }
}

// Writes a fresh object into fd (an empty or left-over file we hold
// exclusively): the header and, for a section, its zero-filled bytes.
DWORD initialise(int fd, const NewObject& obj, FileHeader* header) {
  if (obj.type == ObjectType::kSection && obj.size > kMaxSectionSize) return ERROR_NOT_ENOUGH_MEMORY;
  std::memset(header, 0, sizeof *header);
  std::memcpy(header->magic, kMagic, sizeof kMagic);
  header->version = kVersion;
  header->type = static_cast<std::uint32_t>(obj.type);
  header->protect = obj.protect;
  header->size = obj.size;
  header->name_length = static_cast<std::uint32_t>(std::min<std::size_t>(obj.name.size(), MAX_PATH));
  std::memcpy(header->name, obj.name.data(), header->name_length);
  // Truncating first drops a left-over section's bytes: the new one is zeros.
  // A new file is empty already and is not truncated: on some file systems
  // (ext4) a truncation to zero marks the file to be written out when it is
  // closed, a disk write for an object whose file goes away with it.
  struct stat st {};
  if (fstat(fd, &st) != 0) return error_from_errno(errno);
  if (st.st_size != 0 && ftruncate(fd, 0) != 0) return error_from_errno(errno);
  off_t end = obj.type == ObjectType::kSection ? ObjectFile::kDataOffset + static_cast<off_t>(obj.size)
                                               : static_cast<off_t>(sizeof *header);
  if (ftruncate(fd, end) != 0) return errno == EFBIG ? ERROR_NOT_ENOUGH_MEMORY : error_from_errno(errno);
  if (obj.type == ObjectType::kSection) {
    // Reserve the blocks now: a view of a sparse file that later finds the
    // disk full would fault instead of failing here. A size beyond the free
    // space fails before the disk is filled.
    struct statvfs fs {};
    if (fstatvfs(fd, &fs) == 0 && fs.f_frsize > 0 && obj.size / fs.f_frsize >= fs.f_bavail)
      return ERROR_NOT_ENOUGH_MEMORY;
    if (posix_fallocate(fd, ObjectFile::kDataOffset, static_cast<off_t>(obj.size)) != 0)
      return ERROR_NOT_ENOUGH_MEMORY;
  }
  if (!write_all(fd, header, sizeof *header, 0)) return error_from_errno(errno);
  return 0;
}

}  // namespace

const char* type_name(ObjectType type) { return type == ObjectType::kMutex ? "mutex" : "section"; }

DWORD error_from_errno(int err) {
  switch (err) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

namespace {

DesktopFolderFn g_desktop_folder = nullptr;

}  // namespace

void set_desktop_folder(DesktopFolderFn folder) { g_desktop_folder = folder; }

std::string kernel_folder() {
  if (!g_desktop_folder) return {};
  std::string desktop = g_desktop_folder();
  if (desktop.empty()) return {};
  std::string folder = desktop + "/kernel";
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return {};
  return folder;
}

FolderLock::FolderLock(const std::string& folder) {
  std::string path = folder + "/.lock";
  m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (m_fd >= 0) flock_retry(m_fd, LOCK_EX);
}

FolderLock::~FolderLock() {
  if (m_fd >= 0) close(m_fd);  // closing drops the lock
}

bool read_header(int fd, FileHeader* header) {
  if (pread(fd, header, sizeof *header, 0) != static_cast<ssize_t>(sizeof *header)) return false;
  return std::memcmp(header->magic, kMagic, sizeof kMagic) == 0 && header->version == kVersion &&
         header->name_length <= MAX_PATH;
}

ObjectFile::Result ObjectFile::open(const std::string& folder, const std::string& key, ObjectType type,
                                    const NewObject* create) {
  FolderLock lock(folder);
  if (!lock.held()) return {nullptr, false, error_from_errno(errno)};
  std::string path = folder + "/" + file_name_of(key);
  FileHeader header{};

  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 && errno != ENOENT) return {nullptr, false, error_from_errno(errno)};
  if (fd < 0 && !create) return {nullptr, false, ERROR_FILE_NOT_FOUND};
  if (fd < 0) {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return {nullptr, false, error_from_errno(errno)};
  }

  // Under the folder lock nobody else tries an exclusive lock: it fails
  // exactly when some process holds the object.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    if (!create) {
      unlink(path.c_str());  // left over: tidy it away
      close(fd);
      return {nullptr, false, ERROR_FILE_NOT_FOUND};
    }
    if (DWORD err = initialise(fd, *create, &header)) {
      unlink(path.c_str());
      close(fd);
      return {nullptr, false, err};
    }
    flock_retry(fd, LOCK_SH);
    return {std::unique_ptr<ObjectFile>(new ObjectFile(folder, path, fd, header)), false, 0};
  }

  if (flock(fd, LOCK_SH | LOCK_NB) != 0 || !read_header(fd, &header)) {
    close(fd);
    return {nullptr, false, ERROR_INVALID_DATA};
  }
  if (header.type != static_cast<std::uint32_t>(type)) {
    close(fd);
    return {nullptr, false, ERROR_INVALID_HANDLE};
  }
  return {std::unique_ptr<ObjectFile>(new ObjectFile(folder, path, fd, header)), true, 0};
}

ObjectFile::ObjectFile(std::string folder, std::string path, int fd, const FileHeader& header)
    : m_folder(std::move(folder)), m_path(std::move(path)), m_fd(fd), m_pid(getpid()), m_header(header) {}

ObjectFile::~ObjectFile() {
  if (m_pid != getpid()) {
    // Inherited through fork: the lock belongs to the open file that the
    // parent shares; closing our copy leaves the parent's hold alone.
    close(m_fd);
    return;
  }
  FolderLock lock(m_folder);
  // The exclusive lock succeeds only when no other process holds the object.
  // (A failed conversion drops our shared lock, which we are letting go.)
  if (lock.held() && flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
    struct stat mine {}, named {};
    if (fstat(m_fd, &mine) == 0 && stat(m_path.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
        mine.st_dev == named.st_dev)
      unlink(m_path.c_str());
  }
  close(m_fd);
}

ObjectFile::Lock ObjectFile::try_lock_owner() {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 1;
  if (fcntl(m_fd, F_OFD_SETLK, &fl) == 0) return Lock::kTaken;
  return errno == EAGAIN || errno == EACCES ? Lock::kBusy : Lock::kFailed;
}

void ObjectFile::unlock_owner() {
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 1;
  fcntl(m_fd, F_OFD_SETLK, &fl);
}

bool ObjectFile::read_held() {
  std::uint32_t held = 0;
  if (pread(m_fd, &held, sizeof held, offsetof(FileHeader, held)) != static_cast<ssize_t>(sizeof held)) return false;
  return held != 0;
}

void ObjectFile::write_held(bool held) {
  std::uint32_t words[2] = {held ? 1u : 0u, static_cast<std::uint32_t>(getpid())};
  static_assert(offsetof(FileHeader, holder) == offsetof(FileHeader, held) + sizeof(std::uint32_t));
  write_all(m_fd, words, sizeof words, offsetof(FileHeader, held));
}

}  // namespace tw::kernel
