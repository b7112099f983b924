// Starting real programs of the layer for tests, and waiting on them.
#define TW_TESTING_NO_GTEST
#include "platform/testing/program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/testing/xproc.h"
#include "user/internal/desktop.h"
#include "user/internal/wintable_file.h"

extern char** environ;

namespace tw::testing {

struct UserDriverKey {
  static tw::user::DriverKey make() { return {}; }
};

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One started program. ended is set once the process has been reaped; from then on its pid may
// belong to another process and must not be signalled. pidfd stays negative when the kernel gives
// none, and code is described at Reap.
struct ProgramUnderTest::Process {
  pid_t pid = -1;
  int pidfd = -1;
  bool ended = false;
  int code = 0;
  std::string out, err;  // files
};

// Points this process at the program's desktop for the object's lifetime
// (as ScopedDesktopFolder does, without the rest of the windows driver, so
// that benchmarks may start programs too).
struct DesktopFolder {
  explicit DesktopFolder(const std::string& path) { tw::user::desktop::set_folder(path, UserDriverKey::make()); }
  ~DesktopFolder() { tw::user::desktop::set_folder("", UserDriverKey::make()); }
};

// Holds what Until waits on. desktop_folder is the first member, so this process already points at
// the program's desktop when the watch begins.
struct ProgramUnderTest::Impl {
  explicit Impl(const std::string& desktop) : desktop_folder(desktop) {
    // Non-blocking because Until reads until the queue is empty, and a blocking read would hang
    // there. Close-on-exec keeps the descriptor out of the started programs. On failure the value
    // is negative and Until polls in short slices.
    inotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (inotify >= 0)
      inotify_add_watch(inotify, desktop.c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE | IN_MODIFY);
  }
  ~Impl() {
    if (inotify >= 0) close(inotify);
  }
  DesktopFolder desktop_folder;
  int inotify = -1;
  // The window table changes in place, which the folder's events do not
  // show (a table that is made or grows does).
  tw::user::wintable::ChangeWatch table;
};

namespace {

// A file that does not exist reads as an empty string, as does an empty one.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Tries a hard link first, which copies no bytes, and falls back to a copy, as when the two paths
// lie on different file systems. An old target is removed beforehand, because a link cannot
// replace an existing name.
bool place_one(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  fs::remove(to, ec);
  fs::create_hard_link(from, to, ec);
  if (!ec) return true;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

void make_private_folder(const std::string& path) {
  mkdir(path.c_str(), 0700);
  // The mode given to mkdir is cut by the umask and ignored for an existing folder; chmod sets it
  // in both cases.
  chmod(path.c_str(), 0700);
}

}  // namespace

// The order matters: the folders are made first, because Impl puts its watch on the desktop folder
// and that needs the folder to exist.
ProgramUnderTest::ProgramUnderTest(std::string executable) : m_executable(std::move(executable)) {
  make_private_folder(m_folder.linux_of("program"));
  make_private_folder(m_folder.linux_of("desktop"));
  // The program runs from a folder of its own: "wscript.exe" starts the
  // layer's script host that the build made beside it.
  const fs::path host = fs::path(m_executable).parent_path() / "twwscript";
  std::error_code ec;
  if (fs::exists(host, ec)) SetEnv("TWPLATFORM_SCRIPT_HOST", host.string());
  m_impl = std::make_unique<Impl>(desktop_folder());
}

// Programs still running are killed and waited for, so that none outlives the object or stays
// behind as a zombie.
ProgramUnderTest::~ProgramUnderTest() {
  for (auto& p : m_processes) {
    if (!p->ended) {
      kill(p->pid, SIGKILL);
      Reap(*p, true);
    }
    if (p->pidfd >= 0) close(p->pidfd);
  }
}

std::string ProgramUnderTest::program_folder() const { return m_folder.linux_of("program"); }
std::string ProgramUnderTest::desktop_folder() const { return m_folder.linux_of("desktop"); }

// With an empty relative path the source keeps its own name. A folder is placed with its tree:
// source "docs" holding "a/b.txt" becomes "docs/a/b.txt" in the program folder. A failure is noted
// in m_failure and the remaining files are still placed.
void ProgramUnderTest::Place(const std::string& source, const std::string& relative) {
  const fs::path from(source);
  const fs::path to = fs::path(program_folder()) / (relative.empty() ? from.filename() : fs::path(relative));
  std::error_code ec;
  if (!fs::is_directory(from, ec)) {
    if (!place_one(from, to)) m_failure = "cannot place " + source;
    return;
  }
  fs::create_directories(to, ec);
  for (const auto& e : fs::recursive_directory_iterator(from, ec)) {
    const fs::path target = to / fs::relative(e.path(), from);
    if (e.is_directory())
      fs::create_directories(target, ec);
    else if (!place_one(e.path(), target))
      m_failure = "cannot place " + e.path().string();
  }
}

void ProgramUnderTest::Write(const std::string& relative, const std::string& bytes) {
  m_folder.write("program/" + relative, bytes);
}

// Replaces an earlier value, so m_env holds each name once. Values count for later calls of Start;
// a running program keeps what it was given.
void ProgramUnderTest::SetEnv(const std::string& name, const std::string& value) {
  for (auto& [n, v] : m_env)
    if (n == name) {
      v = value;
      return;
    }
  m_env.emplace_back(name, value);
}

// Places the executable, builds its environment and arguments, and spawns it with output going to
// files. Returns the pid, or -1 with the reason in m_failure. Several programs may be started;
// they share the program folder, desktop and registry.
pid_t ProgramUnderTest::Start(const std::vector<std::string>& args) {
  const std::string exe = program_folder() + "/" + fs::path(m_executable).filename().string();
  // Placed once for all starts, so a later start does not replace a file that an earlier process
  // is running from.
  if (!m_placed) {
    if (!place_one(m_executable, exe)) {
      m_failure = "cannot place the program " + m_executable;
      return -1;
    }
    m_placed = true;
  }
  // The layer's settings of the test process do not pass on; the program
  // gets its own desktop, registry and channel.
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    // rfind with position 0 tests for a prefix only. The equals sign is part of it, so a longer
    // name that begins the same way is kept.
    if (v.rfind("TWPLATFORM_DESKTOP=", 0) == 0 || v.rfind("TWPLATFORM_CONTROL=", 0) == 0 ||
        v.rfind("TWPLATFORM_REGISTRY=", 0) == 0 || v.rfind("TWPLATFORM_HEADLESS=", 0) == 0 ||
        v.rfind("TWPLATFORM_PROTECT_KEY=", 0) == 0 || v.rfind("TWPLATFORM_WINDOWS_DIR=", 0) == 0)
      continue;
    // A variable the test sets replaces the inherited one: the first of
    // two entries of one name is the one getenv finds.
    const std::string_view name = v.substr(0, v.find('='));
    if (std::any_of(m_env.begin(), m_env.end(), [&](const auto& e) { return e.first == name; })) continue;
    env_text.emplace_back(v);
  }
  env_text.push_back("TWPLATFORM_DESKTOP=" + desktop_folder());
  env_text.push_back("TWPLATFORM_CONTROL=1");
  env_text.push_back("TWPLATFORM_REGISTRY=" + m_folder.linux_of("registry"));
  // Its own data protection key and Windows folder, never the user's,
  // unless the test names others.
  for (const auto& own : {std::pair<std::string, std::string>{"TWPLATFORM_PROTECT_KEY", "protect.key"},
                          std::pair<std::string, std::string>{"TWPLATFORM_WINDOWS_DIR", "windows"}})
    if (std::none_of(m_env.begin(), m_env.end(), [&](const auto& e) { return e.first == own.first; }))
      env_text.push_back(own.first + "=" + m_folder.linux_of(own.second));
  // Headless, whatever $DISPLAY says, unless the test asks for its display.
  bool headless_set = false;
  // The test's own variables come after the inherited ones; where they name one of the defaults,
  // that default was left out above or is left out below.
  for (const auto& [n, v] : m_env) {
    env_text.push_back(n + "=" + v);
    headless_set = headless_set || n == "TWPLATFORM_HEADLESS";
  }
  if (!headless_set) env_text.push_back("TWPLATFORM_HEADLESS=1");
  std::vector<char*> env;
  // These pointers lead into the strings of env_text, so that vector must not change from here
  // until the spawn.
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<std::string> argv_text{exe};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  auto p = std::make_unique<Process>();
  // Numbers follow the list of processes: the first one writes stdout-1.txt and stderr-1.txt. A
  // failed spawn is not listed, so the next try uses its number again.
  const std::string n = std::to_string(m_processes.size() + 1);
  p->out = m_folder.linux_of("stdout-" + n + ".txt");
  p->err = m_folder.linux_of("stderr-" + n + ".txt");
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Input comes from /dev/null, so a program that reads it sees the end at once instead of waiting
  // on the test's terminal.
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, p->out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, p->err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Relative paths the program opens then resolve among the files that Place and Write put there.
  posix_spawn_file_actions_addchdir_np(&files, program_folder().c_str());
  std::fflush(nullptr);
  const int rc = posix_spawn(&p->pid, exe.c_str(), &files, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    // posix_spawn returns the error number itself, so the text is made from rc and not from errno.
    m_failure = "cannot start " + exe + ": " + std::strerror(rc);
    return -1;
  }
  // The descriptor becomes readable when the process ends, which lets Until wait for that and the
  // desktop in one poll.
  p->pidfd = static_cast<int>(syscall(SYS_pidfd_open, p->pid, 0));
  m_processes.push_back(std::move(p));
  return m_processes.back()->pid;
}

ProgramUnderTest::Process* ProgramUnderTest::find(pid_t pid) {
  for (auto& p : m_processes)
    if (p->pid == pid) return p.get();
  return nullptr;
}

// The place where ended and code are set. While the process runs, the non-blocking form gets 0
// from waitpid and changes nothing. An exit status is kept as it is, and a death by signal as its
// negative number: exit(3) gives 3, SIGKILL gives -9.
void ProgramUnderTest::Reap(Process& p, bool block) {
  if (p.ended) return;
  int status = 0;
  if (waitpid(p.pid, &status, block ? 0 : WNOHANG) != p.pid) return;
  p.ended = true;
  p.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The loop behind the waiting methods: collect ended processes, test the condition, then sleep
// until something that could change it happens. The condition is tested at least once, even with a
// bound of 0. On a timeout m_failure holds the reason and a report of windows and processes.
template <class Done>
bool ProgramUnderTest::Until(Done done, std::uint32_t ms, const std::string& what) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    for (auto& p : m_processes) Reap(*p, false);
    // Armed before the condition is tested, so a table change between the test and the poll still
    // wakes the poll.
    m_impl->table.arm();
    if (done()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      m_failure = "timed out after " + std::to_string(ms) + " ms waiting for " + what + "\n" + Report();
      return false;
    }
    // Block on what can change the answer: the desktop folder (window
    // table, sockets) and the processes ending. Without a pidfd a process
    // that ends is seen at the next slice.
    std::vector<pollfd> fds;
    if (m_impl->inotify >= 0) fds.push_back(pollfd{m_impl->inotify, POLLIN, 0});
    if (m_impl->table.arm()) fds.push_back(pollfd{m_impl->table.fd(), POLLIN, 0});
    // If a source of events is missing, nothing would wake the poll for it, so the wait is cut
    // into slices of at most 20 ms.
    bool sliced = m_impl->inotify < 0;
    for (auto& p : m_processes) {
      if (p->ended) continue;
      if (p->pidfd >= 0)
        fds.push_back(pollfd{p->pidfd, POLLIN, 0});
      else
        sliced = true;
    }
    const long long wait = sliced ? std::min<long long>(left, 20) : left;
    // The result is not needed: after an event, a timeout or a signal, the loop looks at
    // everything again.
    poll(fds.data(), fds.size(), static_cast<int>(wait));
    // Old events are cleared from the table watch and the inotify queue, or the next poll would
    // return at once and the loop would spin.
    m_impl->table.drain();
    if (m_impl->inotify >= 0) {
      char buf[4096];
      // Ends when the non-blocking read finds the queue empty and returns -1. What the events say
      // does not matter, just that there were some.
      while (read(m_impl->inotify, buf, sizeof buf) > 0) {
      }
    }
  }
}

namespace {

// What to look for and where the result goes. An empty criterion is not tested; those given must
// hold together. The texts and the pid list are borrowed and have to outlive the enumeration.
struct Match {
  std::string_view cls, property, caption;
  const std::vector<pid_t>* pids;
  HWND found = nullptr;
};

// TRUE goes on to the next window and FALSE stops, so found is the first match in enumeration
// order. Windows of processes not started by this object are passed over.
BOOL CALLBACK match_window(HWND h, LPARAM lp) {
  auto& m = *reinterpret_cast<Match*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (std::find(m.pids->begin(), m.pids->end(), static_cast<pid_t>(pid)) == m.pids->end()) return TRUE;
  char buf[1024] = {};
  if (!m.cls.empty()) {
    GetClassNameA(h, buf, sizeof buf);
    if (m.cls != buf) return TRUE;
  }
  // Copied into a string because a string_view need not end with the zero that GetPropA expects.
  if (!m.property.empty() && !GetPropA(h, std::string(m.property).c_str())) return TRUE;
  if (!m.caption.empty()) {
    GetWindowTextA(h, buf, sizeof buf);
    // A caption has to match as a whole and its window be visible. A class or property alone
    // matches hidden windows too.
    if (m.caption != buf || !IsWindowVisible(h)) return TRUE;
  }
  m.found = h;
  return FALSE;
}

}  // namespace

// Returns the first matching window of the started programs, or null with m_failure set. It gives
// up early once all of them have ended, since no window can come any more; with no program started
// that is true at once.
HWND ProgramUnderTest::WaitForMatch(std::string_view cls, std::string_view property, std::string_view caption,
                                    const std::string& what, std::uint32_t ms) {
  std::vector<pid_t> pids;
  for (auto& p : m_processes) pids.push_back(p->pid);
  Match m{cls, property, caption, &pids};
  bool all_ended = false;
  Until(
      [&] {
        EnumWindows(match_window, reinterpret_cast<LPARAM>(&m));
        all_ended = std::all_of(m_processes.begin(), m_processes.end(), [](auto& p) { return p->ended; });
        return m.found || all_ended;
      },
      ms, what);
  // Until ended without a timeout here and set no reason, so it is set now.
  if (!m.found && all_ended) m_failure = "every process ended before " + what + " came\n" + Report();
  return m.found;
}

HWND ProgramUnderTest::WaitForWindow(std::string_view cls, std::string_view property, std::uint32_t ms) {
  return WaitForMatch(cls, property, {}, "a window of class \"" + std::string(cls) + "\"", ms);
}

HWND ProgramUnderTest::WaitForCaption(std::string_view caption, std::uint32_t ms) {
  return WaitForMatch({}, {}, caption, "a window with the caption \"" + std::string(caption) + "\"", ms);
}

// Gives the code as Reap stores it, so a negative value means a signal. No value means a timeout
// or a pid this object did not start.
std::optional<int> ProgramUnderTest::WaitForExit(pid_t pid, std::uint32_t ms) {
  Process* p = find(pid);
  if (!p) {
    m_failure = "process " + std::to_string(pid) + " was not started here";
    return std::nullopt;
  }
  if (!Until([&] { return p->ended; }, ms, "process " + std::to_string(pid) + " to end")) return std::nullopt;
  return p->code;
}

// Pings the program until it answers. The end of the process also stops the wait and is told apart
// afterwards, so a crash at start is reported as such and not as a timeout.
bool ProgramUnderTest::WaitForChannel(pid_t pid, std::uint32_t ms) {
  Process* p = find(pid);
  if (!p) return false;
  std::string last;
  const bool ok = Until(
      [&] {
        if (p->ended) return true;
        // Each try has a bound of its own of one second, so that a program that does not answer
        // yet is asked again.
        ControlAnswer a = ControlClient(static_cast<DWORD>(pid), 1000).Ping();
        last = a.text;
        return a.ok;
      },
      ms, "the control channel of process " + std::to_string(pid));
  if (ok && p->ended) {
    m_failure = "process " + std::to_string(pid) + " ended before it served the channel\n" + Report();
    return false;
  }
  if (!ok) m_failure += "the channel's last answer: " + last + "\n";
  return ok;
}

// A pid of 0 means the program started first.
ControlClient ProgramUnderTest::Control(pid_t pid) const {
  if (!pid && !m_processes.empty()) pid = m_processes.front()->pid;
  return ControlClient(static_cast<DWORD>(pid));
}

// Reaps first without blocking, because ended is not updated while no wait is running.
bool ProgramUnderTest::Running(pid_t pid) {
  Process* p = find(pid);
  if (!p) return false;
  Reap(*p, false);
  return !p->ended;
}

void ProgramUnderTest::Kill(pid_t pid) {
  Process* p = find(pid);
  if (!p || p->ended) return;
  kill(pid, SIGKILL);
  // Waits for the end, so when Kill returns the process is gone and its output files no longer
  // grow.
  Reap(*p, true);
}

// Reads the file anew at each call, so a running program shows what it has written so far. An
// unknown pid gives an empty string.
std::string ProgramUnderTest::Output(pid_t pid) const {
  for (auto& p : m_processes)
    if (p->pid == pid) return read_file(p->out);
  return {};
}

std::string ProgramUnderTest::Errors(pid_t pid) const {
  for (auto& p : m_processes)
    if (p->pid == pid) return read_file(p->err);
  return {};
}

// Until calls this when it gives up, so it must not wait itself; processes are reaped without
// blocking.
std::string ProgramUnderTest::Report() {
  std::string out = "the desktop's windows:\n" + DescribeWindowTable();
  for (auto& p : m_processes) {
    Reap(*p, false);
    out += "process " + std::to_string(p->pid) + ": " +
           (p->ended ? "ended with " + std::to_string(p->code) : std::string("running")) + "\n";
    std::string err = read_file(p->err);
    // Keeps the tail, where the last messages are: of 5000 bytes the last 2000 remain, after three
    // dots.
    if (err.size() > 2000) err = "..." + err.substr(err.size() - 2000);
    if (!err.empty()) out += "  its errors:\n" + err + (err.back() == '\n' ? "" : "\n");
  }
  return out;
}

}  // namespace tw::testing
