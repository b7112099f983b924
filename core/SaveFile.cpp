#include "core/SaveFile.h"

#include <cstring>
#include <string>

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

// Whether the file holds exactly these bytes already.
bool HoldsAlready(LPCTSTR path, const void* data, size_t size) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  bool same = low != INVALID_FILE_SIZE && high == 0 && low == size;
  if (same && size > 0) {
    try {
      std::string bytes(size, '\0');
      DWORD read = 0;
      same = ReadFile(file, bytes.data(), low, &read, nullptr) && read == size &&
             std::memcmp(bytes.data(), data, size) == 0;
    } catch (...) {
      same = false;
    }
  }
  CloseHandle(file);
  return same;
}

}  // namespace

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
  if (ok && !MoveFileExA(temp.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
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
