#include "core/SaveFile.h"

#include <algorithm>
#include <cstring>
#include <string>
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

// The open groups and the folders whose entries their saves changed.
struct GroupState {
  int depth = 0;
  std::vector<std::string> folders;
};

GroupState& Groups() {
  static GroupState state;
  return state;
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

}  // namespace

CSaveFileGroup::CSaveFileGroup() { ++Groups().depth; }

CSaveFileGroup::~CSaveFileGroup() {
  GroupState& groups = Groups();
  if (--groups.depth > 0) return;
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

BOOL SaveFileContents(LPCTSTR path, const void* data, size_t size) {
  if (!path || !*path || (size > 0 && !data)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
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
  HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  BOOL ok = WriteAll(file, static_cast<const char*>(data), size) && FlushFileBuffers(file);
  DWORD error = GetLastError();
  if (!CloseHandle(file) && ok) {
    ok = FALSE;
    error = GetLastError();
  }
  // In a group the folder's entries are flushed when the group ends; a
  // folder that cannot be noted is flushed with the move.
  GroupState& groups = Groups();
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
