#include "options/UserAgentFile.h"

#include <cstring>
#include <string>

#include "core/Paths.h"

namespace {

// The longest piece of a line that makes one entry.
const size_t kPieceChars = 4095;

void AddPiece(const std::string& piece, CStringArray& entries) {
  // The piece's text stops at a NUL, as a C string would.
  const size_t n = strnlen(piece.data(), piece.size());
  if (n > 0) entries.Add(CString(piece.data(), static_cast<int>(n)));
}

}  // namespace

void ParseUserAgentLines(const char* data, size_t size, CStringArray& entries) {
  std::string piece;
  for (size_t i = 0; i < size; ++i) {
    const char c = data[i];
    // Text mode: CR LF reads as LF; any other CR is a character.
    if (c == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
    if (c == '\n') {
      AddPiece(piece, entries);
      piece.clear();
      continue;
    }
    piece += c;
    if (piece.size() == kPieceChars) {
      AddPiece(piece, entries);
      piece.clear();
      // A line of exactly a piece's length ends here, with nothing after it.
      if (i + 1 < size && data[i + 1] == '\n') ++i;
      else if (i + 2 < size && data[i + 1] == '\r' && data[i + 2] == '\n') i += 2;
    }
  }
  AddPiece(piece, entries);
}

void ReadUserAgentFile(LPCTSTR lpszPath, CStringArray& entries) {
  HANDLE hFile = CreateFileA(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return;
  std::string bytes;
  char buffer[65536];
  DWORD nRead = 0;
  while (ReadFile(hFile, buffer, sizeof buffer, &nRead, nullptr) && nRead > 0) bytes.append(buffer, nRead);
  CloseHandle(hFile);
  ParseUserAgentLines(bytes.data(), bytes.size(), entries);
}

const CStringArray& GetUserAgentList() {
  static CStringArray list;
  static const bool bRead = (ReadUserAgentFile(GetUserPath() + "UsrAgent.ini", list), true);
  (void)bRead;
  return list;
}
