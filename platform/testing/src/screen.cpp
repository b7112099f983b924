// Test driver of the presenter.
#include "platform/testing/screen.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/testing/paint.h"
#include "platform/testing/user.h"
#include "screen/internal/screen.h"

// Last: Xlib's macros (None, Bool, Status) would spoil the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace tw::testing {

XServer::XServer(const std::string& screen, const std::vector<std::string>& options) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    m_failure = "no pipe";
    return;
  }
  // The server writes its display number on this descriptor once it
  // accepts connections: that line is the readiness signal.
  const int child_fd = 3;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&files, fds[1], child_fd);
  std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(child_fd), "-screen", "0", screen,
                                   "-nolisten", "tcp"};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, "Xvfb", &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    m_failure = "Xvfb cannot be started (is the xvfb package installed?)";
    return;
  }
  m_pid = pid;
  std::string number;
  char c;
  for (;;) {
    const ssize_t n = read(fds[0], &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    m_failure = "Xvfb ended before it listened";
    Kill();
    return;
  }
  m_name = ":" + number;
}

XServer::~XServer() { Kill(); }

void XServer::Kill() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  int status = 0;
  while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
  }
  m_pid = -1;
}

Presenting::Presenting(const std::string& display, bool shared_memory)
    : m_ok(tw::screen::start(display.c_str(), shared_memory)) {}

Presenting::~Presenting() {
  if (m_ok) tw::screen::stop();
}

void Presenting::Sync() {
  PaintPending();
  tw::screen::sync();
  PumpMessages();
  PaintPending();
  tw::screen::sync();
}

void Presenting::SyncDisplay() { tw::screen::sync(); }

unsigned long Presenting::XWindowOf(HWND hwnd) const { return tw::screen::window_of(hwnd); }

bool Presenting::SharedMemory() const { return tw::screen::shared_memory(); }

unsigned long long Presenting::BytesCopied() const { return tw::screen::bytes_copied(); }

unsigned long long Presenting::BytesReadInPlace() const { return tw::screen::bytes_read_in_place(); }

void SendDeleteWindow(_XDisplay* display, unsigned long window) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &ev);
  XSync(display, False);
}

}  // namespace tw::testing
