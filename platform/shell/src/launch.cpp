#include "shell/internal/launch.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <processthreadsapi.h>
#include <winerror.h>
#include <winnls.h>

#include "base/internal/handles.h"
#include "file/internal/paths.h"
#include "registry/internal/store.h"
#include "user/internal/desktop.h"
#include "user/internal/xproc_call.h"

extern char** environ;

namespace tw::detail {
namespace {

struct LaunchState {
  LaunchMode mode = LaunchMode::Real;
  LaunchObserver observer;
};

LaunchState& launch_state() {
  static LaunchState s;
  return s;
}

// A pid of 0 marks a pretended process, which has no child behind it. pid and id are set before
// the state is shared; m guards ended and exit_code afterwards, and cv announces the end.
struct ProcessState {
  int pid = 0;
  DWORD id = 0;
  std::mutex m;
  std::condition_variable cv;
  bool ended = false;
  DWORD exit_code = STILL_ACTIVE;
};

class ProcessObject final : public KernelObject {
 public:
  explicit ProcessObject(std::shared_ptr<ProcessState> s) : state(std::move(s)) {}
  std::shared_ptr<ProcessState> state;
};

class ThreadObject final : public KernelObject {};

std::mutex& processes_mutex() {
  static std::mutex m;
  return m;
}

std::map<DWORD, std::shared_ptr<ProcessState>>& processes() {
  static std::map<DWORD, std::shared_ptr<ProcessState>> p;
  return p;
}

// Guarded by processes_mutex and raised by 4 before use, so the first pretended id is 0x10004. The
// gap leaves room for the thread id, which is the process id plus 1.
DWORD g_next_pretended_id = 0x10000;

bool ends_with_exe(std::string_view s) {
  if (s.size() < 4) return false;
  std::string_view e = s.substr(s.size() - 4);
  // Setting bit 32 folds ASCII capitals to lower case, so ".EXE" matches too.
  return e[0] == '.' && (e[1] | 32) == 'e' && (e[2] | 32) == 'x' && (e[3] | 32) == 'e';
}

// 0 when path is an executable file; else why not.
DWORD check_program(const std::string& path) {
  struct stat st {};
  // A folder counts as not found, while any other existing file that cannot be executed gives
  // ERROR_BAD_EXE_FORMAT below.
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return ERROR_FILE_NOT_FOUND;
  if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) return ERROR_BAD_EXE_FORMAT;
  return 0;
}

std::string exe_folder() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  // readlink writes no terminating NUL, so the length must come from its result.
  std::string p(buf, static_cast<size_t>(n));
  return p.substr(0, p.rfind('/'));
}

}  // namespace

void set_launch_mode(LaunchMode mode) { launch_state().mode = mode; }
LaunchMode launch_mode() { return launch_state().mode; }

// Hands back the previous observer so that the caller can restore it.
LaunchObserver set_launch_observer(LaunchObserver observer) {
  auto prev = std::move(launch_state().observer);
  launch_state().observer = std::move(observer);
  return prev;
}

namespace {

std::vector<LaunchRecord>& launch_log() {
  static std::vector<LaunchRecord> log;
  return log;
}

}  // namespace

std::vector<LaunchRecord> launch_history() { return launch_log(); }

std::optional<DWORD> record_launch(const LaunchRecord& record) {
  auto& log = launch_log();
  if (log.size() >= 1000) log.erase(log.begin());
  log.push_back(record);
  auto& s = launch_state();
  if (s.observer) {
    LaunchDecision d = s.observer(record);
    if (d.fail_with) return d.fail_with;
    if (d.start_for_real) return std::nullopt;
    return 0;
  }
  if (s.mode == LaunchMode::RecordOnly) return 0;
  return std::nullopt;
}

std::optional<std::string> find_on_path(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    size_t c = dirs.find(':');
    std::string dir(dirs.substr(0, c));
    dirs.remove_prefix(c == std::string_view::npos ? dirs.size() : c + 1);
    // An empty PATH entry is skipped rather than read as the current folder.
    if (dir.empty()) continue;
    std::string p = dir + "/" + std::string(name);
    if (check_program(p) == 0) return p;
  }
  return std::nullopt;
}

std::optional<std::string> find_program(std::string_view name, bool search, DWORD* error) {
  DWORD why = ERROR_FILE_NOT_FOUND;
  std::vector<std::string> names{std::string(name)};
  // The exact name comes first, then the name without its suffix: "tool.exe" is tried as
  // "tool.exe" and then "tool". Both are tried in one folder before the next folder is searched.
  if (ends_with_exe(name)) names.emplace_back(name.substr(0, name.size() - 4));
  bool has_folder = name.find_first_of("\\/:") != std::string_view::npos;
  std::vector<std::string> candidates;
  if (has_folder || !search) {
    for (const auto& n : names)
      if (auto p = to_linux_path(n)) candidates.push_back(*p);
  } else {
    std::vector<std::string> dirs{exe_folder()};
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd)) dirs.emplace_back(cwd);
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!rest.empty()) {
      size_t c = rest.find(':');
      if (c != 0) dirs.emplace_back(rest.substr(0, c));
      rest.remove_prefix(c == std::string_view::npos ? rest.size() : c + 1);
    }
    for (const auto& d : dirs)
      for (const auto& n : names)
        if (!d.empty()) candidates.push_back(d + "/" + n);
  }
  for (const auto& c : candidates) {
    DWORD e = check_program(c);
    if (e == 0) return c;
    // A file that exists but cannot run is the more telling error, so later misses do not replace
    // it. The search still goes on, as a later candidate may succeed.
    if (e == ERROR_BAD_EXE_FORMAT) why = e;
  }
  if (error) *error = why;
  return std::nullopt;
}

Started spawn(const std::string& path, const std::vector<std::string>& argv, const std::string& folder,
              const std::vector<std::string>& env) {
  // The environment: ours, with env's entries in place of variables of the
  // same name.
  std::vector<char*> vars;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    const size_t equals = entry.find('=');
    const std::string_view name = entry.substr(0, equals == std::string_view::npos ? entry.size() : equals + 1);
    bool replaced = false;
    for (const std::string& x : env) replaced = replaced || std::string_view(x).substr(0, name.size()) == name;
    if (!replaced) vars.push_back(*e);
  }
  for (const std::string& x : env) vars.push_back(const_cast<char*>(x.c_str()));
  vars.push_back(nullptr);
  std::vector<char*> args;
  args.push_back(const_cast<char*>(path.c_str()));
  for (size_t i = 1; i < argv.size(); ++i) args.push_back(const_cast<char*>(argv[i].c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, args.data(), vars.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    set_error_from_errno(rc);
    DWORD e = rc == ENOENT ? ERROR_FILE_NOT_FOUND : rc == ENOEXEC ? ERROR_BAD_EXE_FORMAT : ERROR_ACCESS_DENIED;
    return Started{e, 0};
  }
  return Started{0, pid};
}

namespace {

std::mutex& host_mutex() {
  static std::mutex m;
  return m;
}
std::string& host_override() {
  static std::string path;
  return path;
}
DWORD g_last_real = 0;

}  // namespace

bool names_script_host(std::string_view program) {
  const size_t slash = program.find_last_of("\\/:");
  std::string_view base = slash == std::string_view::npos ? program : program.substr(slash + 1);
  if (ends_with_exe(base)) base.remove_suffix(4);
  constexpr std::string_view kName = "wscript";
  if (base.size() != kName.size()) return false;
  for (size_t i = 0; i < base.size(); ++i)
    if ((base[i] | 32) != kName[i]) return false;
  return true;
}

void set_script_host_program(std::string linux_path) {
  std::lock_guard lock(host_mutex());
  host_override() = std::move(linux_path);
}

std::optional<std::string> script_host_program() {
  std::string path;
  {
    std::lock_guard lock(host_mutex());
    path = host_override();
  }
  if (path.empty())
    if (const char* v = std::getenv("TWPLATFORM_SCRIPT_HOST"); v && *v) path = v;
  if (path.empty()) path = exe_folder() + "/twwscript";
  if (check_program(path) != 0) return std::nullopt;
  return path;
}

std::vector<std::string> script_host_environment() {
  std::vector<std::string> env;
  const std::string& desktop = tw::user::desktop::folder();
  if (!desktop.empty()) env.push_back("TWPLATFORM_DESKTOP=" + desktop);
  env.push_back("TWPLATFORM_REGISTRY=" + tw::registry::Store::instance().file());
  env.push_back("TWPLATFORM_CALL_BOUND_MS=" + std::to_string(tw::user::xproc::call_bound()));
  env.push_back("TWPLATFORM_ACP=" + std::to_string(GetACP()));
  return env;
}

Started spawn_script_host(const std::vector<std::string>& argv, const std::string& folder) {
  auto host = script_host_program();
  if (!host) return Started{ERROR_FILE_NOT_FOUND, 0};
  std::vector<std::string> args = argv;
  if (args.empty()) args.emplace_back();
  args[0] = *host;
  return spawn(*host, args, folder, script_host_environment());
}

ProcessHandles new_process(int pid) {
  auto s = std::make_shared<ProcessState>();
  s->pid = pid;
  {
    std::lock_guard lock(processes_mutex());
    s->id = pid ? static_cast<DWORD>(pid) : (g_next_pretended_id += 4);
    processes()[s->id] = s;
  }
  if (pid) {
    {
      std::lock_guard lock(processes_mutex());
      g_last_real = s->id;
    }
    // Reap the child when it ends, so it never lingers as a zombie.
    std::thread([s] {
      int status = 0;
      while (::waitpid(s->pid, &status, 0) < 0 && errno == EINTR) {
      }
      std::lock_guard lock(s->m);
      s->ended = true;
      s->exit_code = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status)) : 128u + WTERMSIG(status);
      s->cv.notify_all();
    }).detach();
  }
  ProcessHandles h;
  h.process = add_handle(std::make_shared<ProcessObject>(s));
  h.thread = add_handle(std::make_shared<ThreadObject>());
  h.process_id = s->id;
  h.thread_id = s->id + (pid ? 0 : 1);
  return h;
}

bool end_pretended_process(DWORD process_id, DWORD exit_code) {
  std::shared_ptr<ProcessState> s;
  {
    std::lock_guard lock(processes_mutex());
    auto it = processes().find(process_id);
    // A real process is refused, since its exit code comes from the reaper thread.
    if (it == processes().end() || it->second->pid) return false;
    s = it->second;
  }
  // The registry lock is already released here, so the two mutexes are never held together.
  std::lock_guard lock(s->m);
  s->ended = true;
  s->exit_code = exit_code;
  s->cv.notify_all();
  return true;
}

bool wait_real_process(DWORD process_id, int timeout_ms) {
  std::shared_ptr<ProcessState> s;
  {
    std::lock_guard lock(processes_mutex());
    auto it = processes().find(process_id);
    if (it == processes().end()) return false;
    s = it->second;
  }
  std::unique_lock lock(s->m);
  // The predicate covers a process that ended before the wait began, as well as spurious wakeups.
  // False means a timeout here, or an unknown id above.
  return s->cv.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return s->ended; });
}

DWORD last_real_process() {
  std::lock_guard lock(processes_mutex());
  return g_last_real;
}

std::optional<DWORD> real_process_exit_code(DWORD process_id) {
  std::shared_ptr<ProcessState> s;
  {
    std::lock_guard lock(processes_mutex());
    auto it = processes().find(process_id);
    if (it == processes().end() || !it->second->pid) return std::nullopt;
    s = it->second;
  }
  std::lock_guard lock(s->m);
  if (!s->ended) return std::nullopt;
  return s->exit_code;
}

bool process_exit_code(HANDLE process, DWORD* code) {
  auto obj = find_handle_as<ProcessObject>(process);
  // On failure code is left untouched.
  if (!obj) return false;
  std::lock_guard lock(obj->state->m);
  *code = obj->state->ended ? obj->state->exit_code : STILL_ACTIVE;
  return true;
}

}  // namespace tw::detail
