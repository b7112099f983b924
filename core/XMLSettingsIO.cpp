// "Customiz.ini" on the disk: the edges of the kit's settings tree.
#include <new>
#include <string>

#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/XMLSettings.h"
#include "core/XMLSettingsFile.h"

namespace {

// The whole file; FALSE with the platform's error when it cannot be read.
BOOL ReadWholeFile(HANDLE file, std::string& bytes) {
  DWORD high = 0;
  DWORD size = GetFileSize(file, &high);
  if (size == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return FALSE;
  if (high != 0 || size > 0x7FFFFFFF) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  DWORD read = 0;
  if (!ReadFile(file, bytes.data(), size, &read, nullptr)) return FALSE;
  bytes.resize(read);
  return TRUE;
}

void ReportFileError(DWORD error, LPCTSTR lpszPath) {
  CFileException e(CFileException::OsErrorToException(static_cast<LONG>(error)), static_cast<LONG>(error), lpszPath);
  e.ReportError();
  SetLastError(error);
}

// Errors that mean the file cannot be made at that place at all; the user
// hears nothing of those (an unwritable user folder is no news at each exit).
bool CannotBeCreated(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
      return true;
    default:
      return false;
  }
}

CString KitSettingsPath() { return GetUserPath() + "Customiz.ini"; }

}  // namespace

BOOL LoadKitSettingsFile(BOOL bAdmin, LPCTSTR lpszPath) {
  HANDLE file = CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  std::string bytes;
  BOOL ok = ReadWholeFile(file, bytes);
  DWORD error = GetLastError();
  CloseHandle(file);
  if (!ok) {
    ReportFileError(error, lpszPath);
    return FALSE;
  }
  CXMLSettingsNode& root = CBCGXMLSettings::GetTree(bAdmin);
  CBCGXMLSettings::ForgetNodesWithin(&root, FALSE);
  try {
    return ParseKitSettingsText(bytes.data(), bytes.size(), root);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

BOOL SaveKitSettingsFile(BOOL bAdmin, LPCTSTR lpszPath) {
  std::string text;
  try {
    text = FormatKitSettingsText(CBCGXMLSettings::GetTree(bAdmin));
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  if (SaveFileContents(lpszPath, text.data(), text.size())) return TRUE;
  DWORD error = GetLastError();
  if (!CannotBeCreated(error)) ReportFileError(error, lpszPath);
  SetLastError(error);
  return FALSE;
}

BOOL InstallKitSettingsStore() {
  SetKitStoreClass(RUNTIME_CLASS(CBCGXMLSettings));
  return LoadKitSettingsFile(FALSE, KitSettingsPath());
}

BOOL SaveKitSettings() { return SaveKitSettingsFile(FALSE, KitSettingsPath()); }
