/*
 * Sends a control request to another process over its Unix socket in the desktop folder and waits
 * for the reply. A request becomes a wire frame, which goes out on a fresh connection that is
 * closed again once the matching reply, a timeout or an error ends the exchange. One deadline
 * covers the writing and the reading. To find whom to ask, the socket names in the folder are
 * turned into process ids, and the owner of a window is found by asking those processes in turn.
 */
#include "user/internal/control_client.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <user/window.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "user/internal/desktop.h"
#include "user/internal/xproc_wire.h"

namespace tw::user::control {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, since poll takes a negative timeout as a wait without end: a deadline already
// past gives 0. One that is 90 s away gives 60000, the most a single poll waits.
int left_ms(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60000));
}

// Connects to the socket of pid; -1 with the reason in error.
int connect_to(DWORD pid, std::string& error) {
  const std::string& folder = desktop::folder();
  if (folder.empty()) {
    error = "no desktop folder";
    return -1;
  }
  const std::string name = "p" + std::to_string(pid) + ".sock";
  std::string path = folder + "/" + name;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  int dir = -1;
  // The >= keeps a byte for the terminating zero, which the zeroed addr supplies because path.copy
  // writes none.
  if (path.size() >= sizeof addr.sun_path) {
    // Too long to name: through the folder.
    dir = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    path = "/proc/self/fd/" + std::to_string(dir) + "/" + name;
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  bool ok = fd >= 0 && path.size() < sizeof addr.sun_path;
  if (ok) {
    path.copy(addr.sun_path, path.size());
    ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  // The folder's descriptor has to stay open until connect has resolved the /proc/self/fd path
  // through it.
  if (dir >= 0) close(dir);
  if (!ok) {
    error = "process " + std::to_string(pid) + " has no control socket";
    if (fd >= 0) close(fd);
    return -1;
  }
  // Only a process of this user is spoken to.
  ucred cred{};
  socklen_t len = sizeof cred;
  // The pid must match as well as the user: a p120.sock that process 300 listens on is turned
  // down.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid() ||
      static_cast<DWORD>(cred.pid) != pid) {
    error = "the socket of process " + std::to_string(pid) + " belongs to someone else";
    close(fd);
    return -1;
  }
  return fd;
}

// MSG_DONTWAIT leaves the waiting to poll, so a full socket buffer cannot hold the caller past the
// deadline. MSG_NOSIGNAL turns a peer that has gone into a false result instead of a SIGPIPE.
bool write_all(int fd, const std::string& bytes, Clock::time_point deadline) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      at += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && left_ms(deadline) > 0) {
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, left_ms(deadline));
      continue;
    }
    return false;
  }
  return true;
}

// Starts at 1 because exchange reads a seq of 0 as "any answer".
std::atomic<std::uint64_t> g_seq{1};

}  // namespace

namespace {

// Writes bytes to the process and reads frames until the answer of seq
// (0: any answer) comes.
std::optional<Reply> exchange(DWORD pid, std::string_view bytes, std::uint64_t seq, std::uint32_t timeout_ms,
                              std::string* error) {
  auto fail = [&](std::string reason) -> std::optional<Reply> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string why;
  int fd = connect_to(pid, why);
  if (fd < 0) return fail(why);
  if (!write_all(fd, std::string(bytes), deadline)) {
    close(fd);
    return fail("process " + std::to_string(pid) + " did not take the request");
  }
  std::string in;
  char buf[65536];
  for (;;) {
    // Decoding comes before poll because one recv may bring several frames, and the reply may
    // already lie in the buffer.
    wire::Decoded d = wire::decode(in);
    if (d.kind == wire::Decoded::kFrame && d.frame.type == wire::Type::kControlReply &&
        (!seq || d.frame.seq == seq)) {
      close(fd);
      return Reply{static_cast<Status>(d.frame.op), std::move(d.frame.payload)};
    }
    if (d.kind == wire::Decoded::kBroken) break;
    if (d.kind != wire::Decoded::kNeedMore) {
      in.erase(0, d.consumed);  // something else on the line
      continue;
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, left_ms(deadline)) <= 0) {
      close(fd);
      return fail("no answer from process " + std::to_string(pid) + " in time");
    }
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    in.append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return fail("process " + std::to_string(pid) + " ended the connection");
}

}  // namespace

// No value means that no reply came, with the reason in error if the caller gave one. A refusal by
// the other process is still a Reply, with its status saying why.
std::optional<Reply> ask(DWORD pid, const Request& request, std::uint32_t timeout_ms, std::string* error) {
  if (request.args.size() > wire::kMaxControlArgs || request.payload.size() > wire::kMaxCopyData) {
    if (error) *error = "the request is too large";
    return std::nullopt;
  }
  wire::Frame f;
  f.type = wire::Type::kControl;
  f.seq = g_seq++;
  f.op = static_cast<std::uint32_t>(request.op);
  f.hwnd = HandleToValue(request.hwnd);
  f.args = request.args;
  f.payload = request.payload;
  return exchange(pid, wire::encode(f), f.seq, timeout_ms, error);
}

// The bytes go out as they are, so no seq is known here and the first control reply is taken.
std::optional<Reply> ask_with_bytes(DWORD pid, std::string_view bytes, std::uint32_t timeout_ms, std::string* error) {
  return exchange(pid, bytes, 0, timeout_ms, error);
}

std::vector<DWORD> processes_with_sockets() {
  std::vector<DWORD> out;
  const std::string& folder = desktop::folder();
  DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str());
  if (!dir) return out;
  while (dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    // The shortest name that fits has 7 characters, as p1.sock. From p42.sock, 8 long, substr(1,
    // 2) takes "42".
    if (name.size() < 7 || name[0] != 'p' || name.compare(name.size() - 5, 5, ".sock") != 0) continue;
    const std::string digits = name.substr(1, name.size() - 6);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    out.push_back(static_cast<DWORD>(std::stoul(digits)));
  }
  closedir(dir);
  std::sort(out.begin(), out.end());
  return out;
}

// Asks the window layer first and the other processes after that, taking the first that can
// describe hwnd. The timeout holds for each process asked, so three silent ones at 200 ms take
// about 600 ms. 0 means that no owner was found.
DWORD owner_of(HWND hwnd, std::uint32_t timeout_ms) {
  DWORD pid = 0;
  if (GetWindowThreadProcessId(hwnd, &pid) && pid) return pid;
  for (DWORD p : processes_with_sockets()) {
    Request r;
    r.op = Op::kDescribe;
    r.hwnd = hwnd;
    auto reply = ask(p, r, timeout_ms);
    if (reply && reply->status == Status::kOk) return p;
  }
  return 0;
}

}  // namespace tw::user::control
