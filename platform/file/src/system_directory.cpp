// GetSystemDirectoryA: the folder the system's own files are taken from.
#include <fileapi.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "file/internal/paths.h"

UINT GetSystemDirectoryA(LPSTR buffer, UINT size) {
  const char* linux_path = std::getenv("TWPLATFORM_SYSTEM_DIR");
  const std::string path = tw::detail::to_windows_path(linux_path && *linux_path ? linux_path : "/usr/lib");
  if (!buffer || path.size() + 1 > size) return static_cast<UINT>(path.size() + 1);
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<UINT>(path.size());
}
