#include "user/internal/desktop.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace tw::user {
namespace desktop {
namespace {

// Constructed on first use: programs register window messages from their
// own static initialisers, before this file's objects would exist.
struct FolderState {
  std::mutex mutex;
  std::string override_path;  // set by the test driver
  std::string folder;
};
FolderState& folder_state() {
  static FolderState state;
  return state;
}
bool g_resolved = false;
unsigned g_generation = 0;
bool g_private_default = false;  // plain: set before main by the test driver

// The test process's own desktop, made once and removed at exit by the
// process that made it (never by a forked child). Never freed: the removal
// runs after static objects are gone.
pid_t g_private_maker = 0;
const std::string* g_private_path = nullptr;

void remove_private_folder() {
  if (getpid() != g_private_maker || !g_private_path) return;
  std::error_code ec;
  std::filesystem::remove_all(*g_private_path, ec);
}

const std::string& private_folder() {
  if (!g_private_path) {
    const char* base = std::getenv("TMPDIR");
    auto* path = new std::string(std::string(base && *base ? base : "/tmp") + "/twplatform-test-XXXXXX");
    if (mkdtemp(path->data())) {
      g_private_maker = getpid();
      std::atexit(remove_private_folder);
    } else {
      path->clear();
    }
    g_private_path = path;
  }
  return *g_private_path;
}

// A folder we may keep shared state in: ours, a real folder (no link), and
// nobody else's to read. Makes it when missing.
bool usable(const std::string& path, bool create) {
  if (create && mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
  if ((st.st_mode & 0777) != 0700 && chmod(path.c_str(), 0700) != 0) return false;
  return true;
}

std::string resolve() {
  if (!folder_state().override_path.empty()) return usable(folder_state().override_path, true) ? folder_state().override_path : std::string();
  if (const char* v = std::getenv("TWPLATFORM_DESKTOP"); v && *v) {
    std::string p = v;
    if (usable(p, true)) return p;
    std::fprintf(stderr, "twplatform: desktop folder %s is not usable\n", v);
    return {};
  }
  if (g_private_default) return private_folder();
  if (const char* v = std::getenv("XDG_RUNTIME_DIR"); v && *v) {
    std::string p = std::string(v) + "/twplatform";
    if (usable(p, true)) return p;
  }
  std::string p = "/tmp/twplatform-" + std::to_string(getuid());
  if (usable(p, true)) return p;
  // Somebody else holds the name: a private desktop, shared with nobody.
  std::string tmpl = p + "-XXXXXX";
  if (mkdtemp(tmpl.data())) {
    std::fprintf(stderr, "twplatform: %s is not ours; using the private desktop %s\n", p.c_str(), tmpl.c_str());
    return tmpl;
  }
  return {};
}

const std::string& folder_locked() {
  if (!g_resolved) {
    folder_state().folder = resolve();
    g_resolved = true;
  }
  return folder_state().folder;
}

}  // namespace

const std::string& folder() {
  std::lock_guard lock(folder_state().mutex);
  return folder_locked();
}

void set_folder(const std::string& path, DriverKey) {
  std::lock_guard lock(folder_state().mutex);
  folder_state().override_path = path;
  g_resolved = false;
  ++g_generation;
}

void use_private_default(XprocKey) { g_private_default = true; }

unsigned generation() {
  std::lock_guard lock(folder_state().mutex);
  return g_generation;
}

std::uint64_t reserve(std::string_view counter, std::uint32_t count) {
  std::lock_guard lock(folder_state().mutex);
  const std::string& dir = folder_locked();
  // Without a desktop the process still needs distinct values of its own.
  static std::uint64_t s_fallback = 0;
  if (dir.empty()) {
    std::uint64_t v = s_fallback;
    s_fallback += count;
    return v;
  }
  std::string path = dir + "/" + std::string(counter) + ".counter";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::uint64_t v = s_fallback;
    s_fallback += count;
    return v;
  }
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  unsigned char bytes[8] = {};
  ssize_t got = pread(fd, bytes, sizeof bytes, 0);
  std::uint64_t value = 0;
  if (got == static_cast<ssize_t>(sizeof bytes))
    for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
  std::uint64_t next = value + count;
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(next >> (8 * i));
  if (pwrite(fd, bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
    std::fprintf(stderr, "twplatform: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
  flock(fd, LOCK_UN);
  close(fd);
  return value;
}

}  // namespace desktop

namespace {

constexpr std::uint32_t kBlock = 16;
constexpr DWORD kFirstHandle = 0x20000;
// Handles are 0x20000 + 2n below 2^32.
constexpr std::uint64_t kSpan = (0x100000000ULL - kFirstHandle) / 2;

struct Block {
  std::mutex mutex;
  pid_t pid = 0;  // a forked child must not reuse its parent's block
  unsigned desktop = 0;  // nor a process its block of another desktop
  std::uint64_t next = 0, end = 0;
  std::vector<std::uint64_t> starts;  // of every block this process reserved
};

Block& block() {
  static Block b;
  return b;
}

}  // namespace

DWORD allocate_user_handle(bool (*in_use)(DWORD)) {
  Block& b = block();
  std::lock_guard lock(b.mutex);
  for (;;) {
    if (b.pid != getpid() || b.desktop != desktop::generation() || b.next == b.end) {
      if (b.pid != getpid() || b.desktop != desktop::generation()) b.starts.clear();
      b.pid = getpid();
      b.desktop = desktop::generation();
      b.next = desktop::reserve("handles", kBlock);
      b.end = b.next + kBlock;
      b.starts.push_back(b.next);
    }
    DWORD value = static_cast<DWORD>(kFirstHandle + 2 * (b.next++ % kSpan));
    if (!in_use || !in_use(value)) return value;
  }
}

bool allocated_here(DWORD value) {
  if (value < kFirstHandle || (value & 1)) return false;
  const std::uint64_t n = (value - kFirstHandle) / 2;
  Block& b = block();
  std::lock_guard lock(b.mutex);
  // Values of another desktop's counter say nothing about this one's.
  if (b.pid != getpid() || b.desktop != desktop::generation()) return false;
  for (std::uint64_t start : b.starts)
    if (n >= start % kSpan && n < start % kSpan + kBlock) return true;
  return false;
}

}  // namespace tw::user
