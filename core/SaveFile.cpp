#include "core/SaveFile.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// WriteFile takes a 32-bit length: larger images go in pieces.
const size_t kChunk = 0x40000000;

BOOL WriteAll(HANDLE file, const char* data, size_t size) {
  while (size > 0) {
    DWORD piece = static_cast<DWORD>(size < kChunk ? size : kChunk);
    DWORD written = 0;
    if (!WriteFile(file, data, piece, &written, nullptr) || written != piece) {
      if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_WRITE_FAULT);
      return FALSE;
    }
    data += piece;
    size -= piece;
  }
  return TRUE;
}

// Whether the file holds exactly these bytes already. The file is read and
// compared a piece at a time, so a difference near the start costs little.
bool HoldsAlready(LPCTSTR path, const void* data, size_t size) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  bool same = low != INVALID_FILE_SIZE && high == 0 && low == size;
  if (same && size > 0) {
    try {
      std::vector<char> piece(std::min<size_t>(size, 65536));
      const char* expected = static_cast<const char*>(data);
      for (size_t done = 0; same && done < size;) {
        const DWORD want = static_cast<DWORD>(std::min(size - done, piece.size()));
        DWORD read = 0;
        same = ReadFile(file, piece.data(), want, &read, nullptr) && read == want &&
               std::memcmp(piece.data(), expected + done, want) == 0;
        done += want;
      }
    } catch (...) {
      same = false;
    }
  }
  CloseHandle(file);
  return same;
}

// A save of a background group: its temporary file written whole and still
// open, waiting for its flush and its move into place. A flusher alone
// touches the result until it marks the save finished.
struct PendingSave {
  std::string target;
  std::string temp;
  std::string key;  // the target's full path in one spelling
  HANDLE file = INVALID_HANDLE_VALUE;
  BOOL ok = FALSE;
  DWORD error = ERROR_SUCCESS;
  bool finished = false;  // under the flushers' lock
};

// The flush, then the move: the target is replaced only by a complete file
// that is on the disk. A failure deletes the temporary file; the target
// keeps its old content.
void FlushAndMove(PendingSave& save) noexcept {
  BOOL ok = FALSE;
  DWORD error = ERROR_NOT_ENOUGH_MEMORY;
  try {
    ok = FlushFileBuffers(save.file);
    error = GetLastError();
    if (!CloseHandle(save.file) && ok) {
      ok = FALSE;
      error = GetLastError();
    }
    save.file = INVALID_HANDLE_VALUE;
    if (ok && !MoveFileExA(save.temp.c_str(), save.target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      ok = FALSE;
      error = GetLastError();
    }
  } catch (...) {
    ok = FALSE;
  }
  if (!ok) {
    if (save.file != INVALID_HANDLE_VALUE) CloseHandle(save.file);
    save.file = INVALID_HANDLE_VALUE;
    DeleteFileA(save.temp.c_str());
  }
  save.ok = ok;
  save.error = ok ? ERROR_SUCCESS : error;
}

// The threads that flush and move the saves of background groups: made as
// the saves need them, at most kMaxFlushers, and kept for the next group,
// so that a run of saves pays for a thread once. They wait for work for as
// long as the process lives; nothing here is ever freed, so a process that
// ends leaves them waiting on a lock that still exists.
const size_t kMaxFlushers = 4;

struct Flushers {
  std::mutex mutex;
  std::condition_variable work;      // a save queued
  std::condition_variable finished;  // a save finished
  std::deque<PendingSave*> queue;
  size_t threads = 0;
  size_t idle = 0;
};

Flushers& TheFlushers() {
  static Flushers* flushers = new Flushers;
  return *flushers;
}

void RunFlusher(Flushers* flushers) noexcept {
  std::unique_lock lock(flushers->mutex);
  for (;;) {
    ++flushers->idle;
    flushers->work.wait(lock, [&] { return !flushers->queue.empty(); });
    --flushers->idle;
    PendingSave* save = flushers->queue.front();
    flushers->queue.pop_front();
    lock.unlock();
    FlushAndMove(*save);
    lock.lock();
    save->finished = true;
    flushers->finished.notify_all();
  }
}

// Queues the save; false (nothing queued) when no thread can take it.
bool Queue(PendingSave* save) {
  Flushers& flushers = TheFlushers();
  std::lock_guard lock(flushers.mutex);
  if (flushers.idle <= flushers.queue.size() && flushers.threads < kMaxFlushers) {
    try {
      std::thread(RunFlusher, &flushers).detach();
      ++flushers.threads;
    } catch (...) {
      if (flushers.threads == 0) return false;
    }
  }
  flushers.queue.push_back(save);
  flushers.work.notify_one();
  return true;
}

// At most this many saves wait for the disk at once (each holds its file
// open); the next save waits for them first.
const size_t kMaxPending = 16;

// The open groups, the folders whose entries their saves changed, the saves
// still on their way, and the first of those that failed.
struct GroupState;
GroupState& Groups();

struct GroupState {
  int depth = 0;
  int background = 0;
  std::vector<std::string> folders;
  std::vector<std::unique_ptr<PendingSave>> pending;
  DWORD error = ERROR_SUCCESS;
  std::string failed;
};

void WaitForPending(GroupState& groups);

// A process that ends inside a group (exit called) lets its saves finish
// before the platform's own state goes.
void WaitAtExit() { WaitForPending(Groups()); }

GroupState& Groups() {
  // The flushers may hold a save of the state: it is never freed.
  static GroupState* state = [] {
    auto* made = new GroupState;
    std::atexit(WaitAtExit);
    return made;
  }();
  return *state;
}

// Waits for every save on its way and notes the first failure.
void WaitForPending(GroupState& groups) {
  if (groups.pending.empty()) return;
  Flushers& flushers = TheFlushers();
  {
    std::unique_lock lock(flushers.mutex);
    flushers.finished.wait(lock, [&] {
      return std::all_of(groups.pending.begin(), groups.pending.end(), [](const auto& save) { return save->finished; });
    });
  }
  for (const auto& save : groups.pending) {
    if (!save->ok && groups.error == ERROR_SUCCESS) {
      groups.error = save->error ? save->error : ERROR_WRITE_FAULT;
      try {
        groups.failed = save->target;
      } catch (...) {
      }
    }
  }
  groups.pending.clear();
}

// The path in one spelling (full, one separator, case-blind), so that two
// saves of one file are known as such.
std::string KeyOf(LPCTSTR path) {
  char full[MAX_PATH * 4];
  const DWORD n = GetFullPathNameA(path, sizeof full, full, nullptr);
  std::string key = n > 0 && n < sizeof full ? std::string(full, n) : std::string(path);
  for (char& c : key) {
    if (c == '/') c = '\\';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

// A file still on its way is in place (or has failed) before it is
// compared or written again: its temporary file is free and the later
// bytes win.
void WaitForSaveOf(GroupState& groups, LPCTSTR path) {
  if (groups.pending.empty()) return;
  try {
    const std::string key = KeyOf(path);
    if (std::none_of(groups.pending.begin(), groups.pending.end(),
                     [&](const auto& save) { return save->key == key; }))
      return;
  } catch (...) {
  }
  WaitForPending(groups);
}

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut + 1);
}

// Puts the folder's entries on the disk.
void FlushFolder(const std::string& folder) {
  HANDLE dir = CreateFileA(folder.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (dir == INVALID_HANDLE_VALUE) return;
  FlushFileBuffers(dir);
  CloseHandle(dir);
}

void FlushFolders(GroupState& groups) {
  std::vector<std::string> folders;
  folders.swap(groups.folders);
  for (const std::string& folder : folders) {
    try {
      FlushFolder(folder);
    } catch (...) {
      // The entries reach the disk with the system's own next write.
    }
  }
}

// Whether a save may replace the target: not a read-only file, nor a
// folder (the move would refuse either).
bool MayReplace(LPCTSTR path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

// Hands the written temporary file to the flushers; false (the file still
// open, nothing queued) when that cannot be done.
bool FlushInBackground(GroupState& groups, LPCTSTR path, const std::string& temp, HANDLE file) {
  try {
    if (groups.pending.size() >= kMaxPending) WaitForPending(groups);
    auto save = std::make_unique<PendingSave>();
    save->target = path;
    save->key = KeyOf(path);
    save->temp = temp;
    save->file = file;
    const std::string folder = FolderOf(path);
    if (std::find(groups.folders.begin(), groups.folders.end(), folder) == groups.folders.end())
      groups.folders.push_back(folder);
    groups.pending.reserve(groups.pending.size() + 1);
    if (!Queue(save.get())) return false;
    groups.pending.push_back(std::move(save));
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

CSaveFileGroup::CSaveFileGroup(BOOL bInBackground) : m_bInBackground(bInBackground) {
  GroupState& groups = Groups();
  ++groups.depth;
  if (bInBackground) ++groups.background;
}

CSaveFileGroup::~CSaveFileGroup() {
  GroupState& groups = Groups();
  if (m_bInBackground && --groups.background == 0) WaitForPending(groups);
  if (--groups.depth > 0) return;
  WaitForPending(groups);
  FlushFolders(groups);
  groups.error = ERROR_SUCCESS;
  groups.failed.clear();
}

BOOL CSaveFileGroup::Finish(CString* pstrFailed) {
  GroupState& groups = Groups();
  WaitForPending(groups);
  if (groups.depth == 1) FlushFolders(groups);
  if (groups.error == ERROR_SUCCESS) return TRUE;
  if (pstrFailed) *pstrFailed = groups.failed.c_str();
  const DWORD error = groups.error;
  groups.error = ERROR_SUCCESS;
  groups.failed.clear();
  SetLastError(error);
  return FALSE;
}

BOOL SaveFileContents(LPCTSTR path, const void* data, size_t size) {
  if (!path || !*path || (size > 0 && !data)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  GroupState& groups = Groups();
  WaitForSaveOf(groups, path);
  // A file that holds these bytes already is left alone: nothing is written
  // and nothing waits for the disk (an exit whose settings did not change).
  if (HoldsAlready(path, data, size)) {
    SetLastError(ERROR_SUCCESS);
    return TRUE;
  }
  std::string temp;
  try {
    temp = std::string(path) + ".tmp";
  } catch (...) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  // In the background the move comes after the answer: a target it would
  // refuse is refused now.
  const bool background = groups.background > 0;
  if (background && !MayReplace(path)) return FALSE;
  HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  BOOL ok = WriteAll(file, static_cast<const char*>(data), size);
  if (ok && background && FlushInBackground(groups, path, temp, file)) {
    SetLastError(ERROR_SUCCESS);
    return TRUE;
  }
  ok = ok && FlushFileBuffers(file);
  DWORD error = GetLastError();
  if (!CloseHandle(file) && ok) {
    ok = FALSE;
    error = GetLastError();
  }
  // In a group the folder's entries are flushed when the group ends; a
  // folder that cannot be noted is flushed with the move.
  std::string folder;
  bool noted = false;
  if (groups.depth > 0) {
    try {
      folder = FolderOf(path);
      if (std::find(groups.folders.begin(), groups.folders.end(), folder) == groups.folders.end())
        groups.folders.push_back(folder);
      noted = true;
    } catch (...) {
    }
  }
  const DWORD move = MOVEFILE_REPLACE_EXISTING | (noted ? 0 : MOVEFILE_WRITE_THROUGH);
  if (ok && !MoveFileExA(temp.c_str(), path, move)) {
    ok = FALSE;
    error = GetLastError();
  }
  if (!ok) {
    DeleteFileA(temp.c_str());
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}
