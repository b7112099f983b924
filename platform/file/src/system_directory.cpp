// GetSystemDirectoryA, GetWindowsDirectoryA: the layer's system and Windows
// folders, a folder of the user's own
// data (as the registry's), never one a program or document folder decides.
#include <fileapi.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/internal/environment.h"
#include "file/internal/paths.h"

namespace {

// The folder the variable names, else the layer's folder of that name in the
// user's data folder, as a Windows path of the size asked.
UINT layer_folder(const char* variable, const char* name, LPSTR buffer, UINT size) {
  std::string folder;
  if (const char* v = std::getenv(variable); v && *v) {
    folder = v;
  } else {
    folder = tw::detail::layer_data_folder() + "/" + name;
  }
  std::string w = tw::detail::to_windows_path(folder);
  while (w.size() > 3 && w.back() == '\\') w.pop_back();
  if (!buffer || size < w.size() + 1) return static_cast<UINT>(w.size() + 1);
  std::memcpy(buffer, w.c_str(), w.size() + 1);
  return static_cast<UINT>(w.size());
}

}  // namespace

UINT GetSystemDirectoryA(LPSTR buffer, UINT size) { return layer_folder("TWPLATFORM_SYSTEM_DIR", "system32", buffer, size); }

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size) { return layer_folder("TWPLATFORM_WINDOWS_DIR", "windows", buffer, size); }
