#include "file/internal/replace.h"

#include <string>

#include <fileapi.h>
#include <winbase.h>

namespace tw::detail {

BOOL replace_file_contents(LPCSTR file, std::string_view bytes) {
  std::string temp = std::string(file) + ".tmp";
  HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  DWORD written = 0;
  BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size() && FlushFileBuffers(h);
  if (!ok && GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_DISK_FULL);
  // Kept now, because the close and the delete below may change the last error.
  DWORD error = GetLastError();
  // A failed close counts only after a good write, so an earlier error is not overwritten.
  if (!CloseHandle(h) && ok) {
    ok = FALSE;
    error = GetLastError();
  }
  if (ok && !MoveFileExA(temp.c_str(), file, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ok = FALSE;
    error = GetLastError();
  }
  if (!ok) {
    DeleteFileA(temp.c_str());
    SetLastError(error);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

}  // namespace tw::detail
