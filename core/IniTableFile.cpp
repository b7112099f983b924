#include "core/IniTableFile.h"

#include <new>
#include <string>

#include <windows.h>

#include "core/SaveFile.h"

BOOL LoadIniTableFile(LPCTSTR lpszPath, CIniTable& table) {
  table = CIniTable();
  HANDLE hFile = CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return FALSE;
  DWORD dwHigh = 0;
  const DWORD dwSize = GetFileSize(hFile, &dwHigh);
  BOOL ok = dwSize != INVALID_FILE_SIZE && dwHigh == 0;
  std::string bytes;
  if (ok) {
    try {
      bytes.resize(dwSize);
    } catch (const std::bad_alloc&) {
      ok = FALSE;
    }
  }
  DWORD dwRead = 0;
  if (ok && dwSize > 0) ok = ReadFile(hFile, bytes.data(), dwSize, &dwRead, nullptr) && dwRead == dwSize;
  CloseHandle(hFile);
  return ok && table.Load(bytes.data(), bytes.size());
}

BOOL SaveIniTableFile(LPCTSTR lpszPath, const CIniTable& table) {
  CIniBytes image;
  if (!table.SaveImage(image)) return FALSE;
  return SaveFileContents(lpszPath, image.data(), image.size());
}
