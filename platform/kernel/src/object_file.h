#pragma once
// One named kernel object on the desktop: a file in the desktop's "kernel"
// folder, shared by every process that has the object open.
//
// - Existence: each process that holds the object keeps a shared flock on
//   the file. A file nobody holds is left over from processes that ended
//   without closing it; it does not count as an object, and the next create
//   of its name starts it afresh.
// - Creating, opening and the last close run under the folder's lock (an
//   exclusive flock on ".lock"), so that a create never races a last close.
//   The last holder to close removes the file.
// - Layout: a header (type, size, protection, the mutex's held word, the
//   name) at the start; a section's bytes from kDataOffset on.
// - A mutex's ownership is an open-file-description record lock on byte 0:
//   the kernel drops it when the owning process ends. The held word says
//   whether the last owner released it; a new owner that finds it set knows
//   the mutex was abandoned.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

#include <wintypes.h>

namespace tw::kernel {

enum class ObjectType : std::uint32_t { kMutex = 1, kSection = 2 };
// Larger sections are refused (ERROR_NOT_ENOUGH_MEMORY) before any memory
// or disk is asked for; the program's blocks are a few kilobytes.
constexpr std::uint64_t kMaxSectionSize = std::uint64_t{1} << 30;
const char* type_name(ObjectType type);

// What a create writes into a new object's file.
struct NewObject {
  ObjectType type = ObjectType::kMutex;
  std::uint64_t size = 0;  // sections: bytes
  DWORD protect = 0;       // sections: PAGE_*
  std::string name;        // as the program gave it
};

// The header at the start of every object file.
struct FileHeader {
  char magic[4];
  std::uint32_t version;
  std::uint32_t type;
  std::uint32_t protect;
  std::uint64_t size;
  std::uint32_t held;    // mutexes: 1 from a take to its release
  std::uint32_t holder;  // mutexes: process id of the last owner
  std::uint32_t name_length;
  char name[MAX_PATH + 1];
};

// The current desktop's kernel folder, made on first use; "" when the
// process has no desktop (its named objects are then its own).
std::string kernel_folder();

// The folder's lock, held for the object's lifetime; held() is false when
// the lock file cannot be opened.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

// Reads a file's header; false when it is short or not an object file.
bool read_header(int fd, FileHeader* header);

// The closest platform error for an errno value.
DWORD error_from_errno(int err);

class ObjectFile {
 public:
  static constexpr off_t kDataOffset = 65536;

  struct Result {
    std::unique_ptr<ObjectFile> file;
    bool existed = false;
    DWORD error = 0;  // when file is null
  };
  // Opens the object of key (see names.h) in folder. create null: only an
  // existing object (ERROR_FILE_NOT_FOUND otherwise); else a missing one is
  // made from it. An existing object of another type: ERROR_INVALID_HANDLE.
  static Result open(const std::string& folder, const std::string& key, ObjectType type, const NewObject* create);

  // Lets go of the object; the last holder on the desktop removes the file.
  ~ObjectFile();
  ObjectFile(const ObjectFile&) = delete;
  ObjectFile& operator=(const ObjectFile&) = delete;

  int fd() const { return m_fd; }
  std::uint64_t size() const { return m_header.size; }
  DWORD protect() const { return m_header.protect; }

  // Mutexes only. The ownership lock, without waiting.
  enum class Lock { kTaken, kBusy, kFailed };
  Lock try_lock_owner();
  void unlock_owner();
  // The held word; read and written only while the ownership lock is ours.
  bool read_held();
  void write_held(bool held);

 private:
  ObjectFile(std::string folder, std::string path, int fd, const FileHeader& header);

  std::string m_folder;
  std::string m_path;
  int m_fd;
  pid_t m_pid;  // a forked child's copy is not its own hold on the object
  FileHeader m_header;
};

}  // namespace tw::kernel
