// The version functions over files.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <winbase.h>
#include <winver.h>

#include "file/internal/paths.h"
#include "version/internal/versioninfo.h"

namespace {

// The whole file, or nullopt (last error set).
std::optional<std::string> read_file(LPCSTR name) {
  // A null or empty name counts as a file that is not there. A file that exists but cannot be
  // opened gives the same error further down.
  auto path = name && *name ? tw::detail::to_linux_path(name) : std::nullopt;
  if (!path) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
  }
  std::ifstream f(*path, std::ios::binary);
  if (!f) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

DWORD GetFileVersionInfoSizeA(LPCSTR file, LPDWORD handle) {
  // Cleared before anything can fail, so the caller finds 0 in it on the error paths as well.
  if (handle) *handle = 0;
  auto bytes = read_file(file);
  if (!bytes) return 0;
  auto block = tw::version::find_block(*bytes);
  if (!block) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
  }
  return static_cast<DWORD>(tw::version::info_size(block->size()));
}

BOOL GetFileVersionInfoA(LPCSTR file, DWORD, DWORD size, LPVOID data) {
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Nothing is kept from the size call: the file is read and searched again. If its block has
  // grown since, the size test below refuses the old buffer. The block is a view into these bytes,
  // which must live until fill_info has copied it.
  auto bytes = read_file(file);
  if (!bytes) return FALSE;
  auto block = tw::version::find_block(*bytes);
  if (!block) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
  }
  if (size < tw::version::info_size(block->size())) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  tw::version::fill_info(*block, data);
  return TRUE;
}

BOOL VerQueryValueA(LPCVOID block, LPCSTR sub_block, LPVOID* buffer, PUINT size) {
  // A null argument leaves *size as it was, while a failed lookup sets it to 0.
  if (!block || !sub_block || !buffer || !size) return FALSE;
  void* value = nullptr;
  UINT n = 0;
  if (!tw::version::query(block, sub_block, &value, &n)) {
    *size = 0;
    return FALSE;
  }
  *buffer = value;
  *size = n;
  return TRUE;
}
