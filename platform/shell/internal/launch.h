#pragma once
// Launches inside the layer: the record of each, whether programs really
// start, and starting them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wintypes.h>

namespace tw::detail {

struct LaunchRecord {
  std::string api;           // "CreateProcess", "WinExec", "ShellExecute"
  std::string application;   // CreateProcess's application name, or ""
  std::string command_line;  // as given (ShellExecute: the parameters)
  std::vector<std::string> argv;  // the command line split by the platform's rules
  int show = -1;             // the show command, -1 when none was given
  std::string folder;        // the starting folder as given, or ""
  std::string verb;          // ShellExecute only
  std::string file;          // ShellExecute only
};

enum class LaunchMode {
  Real,        // start what exists on this machine (the running program)
  RecordOnly,  // record, start nothing, report success (test mode)
};

// What the test driver decides for one launch.
struct LaunchDecision {
  bool start_for_real = false;
  DWORD fail_with = 0;  // a Win32 error to fail with, 0 for none
};
using LaunchObserver = std::function<LaunchDecision(const LaunchRecord&)>;

void set_launch_mode(LaunchMode mode);
LaunchMode launch_mode();
// Returns the previous observer.
LaunchObserver set_launch_observer(LaunchObserver observer);

// The platform's command-line rules (see shellapi.h).
std::vector<std::string> split_command_line(std::string_view line);

// Records the launch and decides: nullopt to start for real, else the
// Win32 error (0 = pretend success).
std::optional<DWORD> record_launch(const LaunchRecord& record);
// Every launch record_launch saw in this process, oldest first (at most the
// last 1000).
std::vector<LaunchRecord> launch_history();

struct Started {
  DWORD error = 0;  // 0 on success
  int pid = 0;      // the real process, 0 when only recorded
};
// Starts the Linux program at path with the arguments (argv[0] included),
// in the Linux folder (empty: the current one), with this process's
// environment where env ("NAME=value" entries) replaces or adds variables.
Started spawn(const std::string& path, const std::vector<std::string>& argv, const std::string& folder,
              const std::vector<std::string>& env = {});

// The script host: a program name whose last component is "wscript.exe" or
// "wscript" (any case, with or without folder) stands for the layer's own
// host, whatever file of that name lies nearby.
bool names_script_host(std::string_view program);
// The Linux path of the layer's host (the test driver's, else
// $TWPLATFORM_SCRIPT_HOST, else "twwscript" beside the running executable);
// nullopt when it is not there.
std::optional<std::string> script_host_program();
// Test driver: the host to start instead ("" : the one beside the executable).
void set_script_host_program(std::string linux_path);
// What the host needs to share this process's desktop, registry, call
// bound and code page even where a test driver changed them: "NAME=value" entries.
std::vector<std::string> script_host_environment();
// Starts the host with the script host's arguments (argv[0], the program
// name, is replaced).
Started spawn_script_host(const std::vector<std::string>& argv, const std::string& folder);
// The Linux path of the program a Windows name stands for, searched as
// CreateProcess does when search is true; error receives why not.
std::optional<std::string> find_program(std::string_view name, bool search, DWORD* error);
// The Linux path of an executable on the search path (PATH), or nullopt.
std::optional<std::string> find_on_path(std::string_view name);

// A process object for info: real (pid) or pretended (pid 0).
struct ProcessHandles {
  HANDLE process = nullptr;
  HANDLE thread = nullptr;
  DWORD process_id = 0;
  DWORD thread_id = 0;
};
ProcessHandles new_process(int pid);
// STILL_ACTIVE or the exit code; false for a handle that is no process.
bool process_exit_code(HANDLE process, DWORD* code);
// Test driver: a pretended process ends with this code.
bool end_pretended_process(DWORD process_id, DWORD exit_code);
// Test driver: waits (bounded) until a real process has ended.
bool wait_real_process(DWORD process_id, int timeout_ms);
// Test driver: the id of the real process started last (0: none yet), and
// the exit code of a real process once it has ended (nullopt while it runs
// or when the id is no process of ours).
DWORD last_real_process();
std::optional<DWORD> real_process_exit_code(DWORD process_id);

}  // namespace tw::detail
