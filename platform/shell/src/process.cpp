// CreateProcess, WinExec and the exit code of a process.
#include <sys/stat.h>

#include <handleapi.h>
#include <processthreadsapi.h>
#include <winbase.h>

#include "file/internal/paths.h"
#include "shell/internal/launch.h"

namespace tw::detail {
namespace {

// The program a command line names when no application name is given: its
// first argument; an unquoted name with blanks is tried at each blank in
// turn, as the platform does ("C:\Program Files\x.exe" unquoted).
std::optional<std::string> program_of_command_line(std::string_view line, DWORD* error) {
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    *error = ERROR_FILE_NOT_FOUND;
    return std::nullopt;
  }
  line.remove_prefix(start);
  if (line[0] == '"') {
    size_t close = line.find('"', 1);
    // For "C:\a b.exe" in quotes, close is 11 and the 10 characters between the quotes are the
    // name. Without a closing quote the rest of the line is the name.
    return find_program(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1), true,
                        error);
  }
  size_t pos = 0;
  while (true) {
    size_t end = line.find_first_of(" \t", pos);
    // Each try starts at the beginning and reaches one blank further: C:\My App\x.exe -v tries
    // C:\My, then C:\My App\x.exe. The shortest name that is found wins.
    if (auto p = find_program(line.substr(0, end), true, error)) return p;
    if (end == std::string_view::npos) return std::nullopt;
    // A run of blanks counts as one break, and trailing blanks end the search without another try.
    pos = line.find_first_not_of(" \t", end);
    if (pos == std::string_view::npos) return std::nullopt;
  }
}

}  // namespace

// Records, then starts for real or pretends. Returns 0 on success with info
// filled, else the Win32 error.
DWORD create_process(const LaunchRecord& record, LPPROCESS_INFORMATION info) {
  auto decided = record_launch(record);
  if (decided) {
    if (*decided) return *decided;
    ProcessHandles h = new_process(0);
    *info = PROCESS_INFORMATION{h.process, h.thread, h.process_id, h.thread_id};
    return 0;
  }
  // The script host is the layer's own, whatever "wscript.exe" lies nearby.
  const std::string& named = record.application.empty() ? (record.argv.empty() ? std::string() : record.argv[0])
                                                        : record.application;
  const bool host = names_script_host(named);
  DWORD error = ERROR_FILE_NOT_FOUND;
  std::optional<std::string> program;
  if (!host) {
    program = record.application.empty() ? program_of_command_line(record.command_line, &error)
                                         : find_program(record.application, false, &error);
    if (!program) return error;
  }
  std::string folder;
  if (!record.folder.empty()) {
    auto f = to_linux_path(record.folder);
    struct stat st {};
    if (!f || ::stat(f->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_DIRECTORY;
    folder = *f;
  }
  Started started = host ? spawn_script_host(record.argv, folder) : spawn(*program, record.argv, folder);
  if (started.error) return started.error;
  ProcessHandles h = new_process(started.pid);
  *info = PROCESS_INFORMATION{h.process, h.thread, h.process_id, h.thread_id};
  return 0;
}

}  // namespace tw::detail

BOOL CreateProcessA(LPCSTR application, LPSTR command_line, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                    DWORD, LPVOID, LPCSTR folder, LPSTARTUPINFOA startup, LPPROCESS_INFORMATION info) {
  if (!info || !startup || (!application && !command_line)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  tw::detail::LaunchRecord r;
  r.api = "CreateProcess";
  r.application = application ? application : "";
  r.command_line = command_line ? command_line : "";
  r.argv = tw::detail::split_command_line(r.command_line);
  // With the program named apart, a line that starts with a blank has an
  // empty program name: what follows is the program's first argument.
  if (application && !r.argv.empty() && (r.command_line[0] == ' ' || r.command_line[0] == '\t'))
    r.argv.insert(r.argv.begin(), std::string());
  if (r.argv.empty() && application) r.argv.push_back(application);
  r.show = (startup->dwFlags & STARTF_USESHOWWINDOW) ? startup->wShowWindow : -1;
  r.folder = folder ? folder : "";
  if (DWORD e = tw::detail::create_process(r, info)) {
    SetLastError(e);
    return FALSE;
  }
  return TRUE;
}

UINT WinExec(LPCSTR command_line, UINT show) {
  if (!command_line) return ERROR_FILE_NOT_FOUND;
  tw::detail::LaunchRecord r;
  r.api = "WinExec";
  r.command_line = command_line;
  r.argv = tw::detail::split_command_line(r.command_line);
  r.show = static_cast<int>(show);
  PROCESS_INFORMATION info{};
  DWORD e = tw::detail::create_process(r, &info);
  switch (e) {
    // WinExec hands no handles to its caller, so both are closed here. Its result is a plain
    // number in which values above 31 mean success, hence 33, while the failures below stay under
    // that limit.
    case 0:
      CloseHandle(info.hProcess);
      CloseHandle(info.hThread);
      return 33;
    case ERROR_NOT_ENOUGH_MEMORY: return 0;
    case ERROR_BAD_EXE_FORMAT: return ERROR_BAD_FORMAT;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY: return ERROR_PATH_NOT_FOUND;
    default: return ERROR_FILE_NOT_FOUND;
  }
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exit_code) {
  DWORD code = 0;
  // The code goes through a local, so the caller's variable is untouched on failure.
  if (!exit_code || !tw::detail::process_exit_code(process, &code)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exit_code = code;
  return TRUE;
}
