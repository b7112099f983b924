/*
 * Reads a tab-separated text file into program entries, then starts the programs or asks their
 * windows to close. Loading gathers the whole file in memory and hands it to the parser, which
 * does no file access itself. Starting and closing share only the entry list: no process handle is
 * kept, so closing has to find each window again by class and title.
 */
#include "frame/ProgramList.h"

#include "core/Paths.h"
#include "core/SystemUtil.h"

namespace {

// Takes the text before the next tab and moves line past that tab. "a<TAB>b" gives "a" and leaves
// "b"; the next call gives "b" and leaves line empty, so further calls give empty fields.
std::string_view NextField(std::string_view& line) {
  size_t tab = line.find('\t');
  std::string_view field = line.substr(0, tab);
  line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
  return field;
}

}  // namespace

std::vector<CProgramEntry> ParseProgramList(std::string_view bytes) {
  std::vector<CProgramEntry> programs;
  while (!bytes.empty()) {
    size_t lf = bytes.find('\n');
    std::string_view line = bytes.substr(0, lf);
    bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > static_cast<size_t>(PROGRAMS_MAX_LINE)) line = line.substr(0, PROGRAMS_MAX_LINE);
    // A NUL ends the line's text, as it would for a C string.
    line = line.substr(0, line.find('\0'));
    if (line.empty() || line.front() == '#') continue;
    CProgramEntry entry;
    entry.strCommandLine = CString(NextField(line));
    entry.strWindowClass = CString(NextField(line));
    entry.strWindowTitle = CString(NextField(line));
    programs.push_back(entry);
  }
  return programs;
}

std::vector<CProgramEntry> LoadProgramList(LPCTSTR lpszPath) {
  HANDLE hFile = CreateFile(lpszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (hFile == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[4096];
  DWORD dwRead = 0;
  while (ReadFile(hFile, buffer, sizeof buffer, &dwRead, NULL) && dwRead > 0) bytes.append(buffer, dwRead);
  CloseHandle(hFile);
  return ParseProgramList(bytes);
}

std::vector<CProgramEntry> LoadProgramList() { return LoadProgramList(GetUserPath() + _T("Programs.ini")); }

void StartCompanionPrograms(const std::vector<CProgramEntry>& programs) {
  for (const CProgramEntry& entry : programs) RunProgram(NULL, entry.strCommandLine, SW_SHOWNORMAL);
}

void CloseCompanionPrograms(const std::vector<CProgramEntry>& programs) {
  for (const CProgramEntry& entry : programs) {
    // A null or missing class would let the search match windows of other programs, so such
    // entries are passed over.
    if (entry.strWindowClass.IsEmpty()) continue;
    // A NULL title matches any title, whereas an empty string would not. Only the first match is
    // asked to close.
    HWND hWnd = FindWindowA(entry.strWindowClass,
                            entry.strWindowTitle.IsEmpty() ? NULL : static_cast<LPCTSTR>(entry.strWindowTitle));
    if (hWnd) PostMessageA(hWnd, WM_CLOSE, 0, 0);
  }
}
