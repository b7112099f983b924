// The shell's special folders (contract in shlobj.h).
#include <shlobj.h>
#include <winbase.h>
#include <winerror.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "file/internal/paths.h"
#include "shell/internal/special_folders.h"

namespace tw::detail {

std::optional<std::string>& desktop_folder_override() {
  static std::optional<std::string> folder;
  return folder;
}

}  // namespace tw::detail

namespace {

// The Linux folder of the user's desktop: the test driver's, then
// TWPLATFORM_SHELL_DESKTOP, then "Desktop" in the home folder.
std::string desktop_folder() {
  if (const auto& folder = tw::detail::desktop_folder_override()) return *folder;
  if (const char* v = std::getenv("TWPLATFORM_SHELL_DESKTOP"); v && *v) return v;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::string();
  return std::string(home) + "/Desktop";
}

}  // namespace

BOOL SHGetSpecialFolderPathA(HWND, LPSTR pszPath, int csidl, BOOL fCreate) {
  if (!pszPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *pszPath = '\0';
  if ((csidl & ~CSIDL_FLAG_CREATE) != CSIDL_DESKTOP && (csidl & ~CSIDL_FLAG_CREATE) != CSIDL_DESKTOPDIRECTORY) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  const std::string folder = desktop_folder();
  if (folder.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0) {
    if (!(fCreate || (csidl & CSIDL_FLAG_CREATE)) || mkdir(folder.c_str(), 0700) != 0) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
  } else if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::string path = tw::detail::to_windows_path(folder);
  if (path.size() >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return FALSE;
  }
  std::memcpy(pszPath, path.c_str(), path.size() + 1);
  return TRUE;
}
