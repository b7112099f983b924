#include "user/internal/xproc_link.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

#include "base/internal/clock.h"
#include "user/internal/control_channel.h"
#include "user/internal/control_protocol.h"
#include "user/internal/desktop.h"
#include "user/internal/wnd.h"

namespace tw::user {

Conn::~Conn() {
  if (m_fd >= 0) close(m_fd);
}

void Conn::kill() {
  if (!m_dead.exchange(true) && m_fd >= 0) shutdown(m_fd, SHUT_RDWR);
}

bool Conn::write(const std::string& frame, Deadline deadline) {
  std::lock_guard lock(m_write);
  if (m_dead) return false;
  std::size_t at = 0;
  while (at < frame.size()) {
    ssize_t n = send(m_fd, frame.data() + at, frame.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      at += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() > 0) {
        pollfd p{m_fd, POLLOUT, 0};
        poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
        continue;
      }
    }
    kill();
    return false;
  }
  return true;
}

namespace sockets {
namespace {

struct Link {
  std::mutex mutex;  // everything below; see the header for the fork rule
  unsigned generation = 0;
  std::string folder;  // of the current desktop, once used
  int dir_fd = -1;     // the folder, for socket paths too long to name
  int listen_fd = -1;
  bool listen_failed = false;
  int wake[2] = {-1, -1};
  std::thread io;
  bool stop = false;
  // The socket thread runs code outside the link's mutex (the thread
  // library's and the allocator's) while it starts and while it ends; a
  // fork waits until neither is under way.
  bool io_starting = false;
  bool io_ending = false;
  std::condition_variable io_changed;
  std::vector<ConnPtr> conns;   // every open connection
  std::map<DWORD, ConnPtr> out;  // connections this process made, by peer process id
  std::map<std::uint64_t, std::shared_ptr<Pending>> pending;
  std::uint64_t next_seq = 1;
};

std::atomic<Link*> g_link{nullptr};

Link& state() {
  Link* l = g_link.load();
  if (!l) {
    auto* fresh = new Link;
    if (g_link.compare_exchange_strong(l, fresh))
      l = fresh;
    else
      delete fresh;
  }
  return *l;
}

void poke(Link& l) {
  if (l.wake[1] >= 0) {
    char c = 1;
    (void)!::write(l.wake[1], &c, 1);
  }
}

std::string socket_name(DWORD pid) { return "p" + std::to_string(pid) + ".sock"; }

// The socket address of a process; the folder through /proc when the full
// path would not fit.
bool address(Link& l, DWORD pid, sockaddr_un& addr) {
  addr = sockaddr_un{};
  addr.sun_family = AF_UNIX;
  std::string path = l.folder + "/" + socket_name(pid);
  if (path.size() >= sizeof addr.sun_path) {
    if (l.dir_fd < 0) l.dir_fd = open(l.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (l.dir_fd < 0) return false;
    path = "/proc/self/fd/" + std::to_string(l.dir_fd) + "/" + socket_name(pid);
    if (path.size() >= sizeof addr.sun_path) return false;
  }
  std::copy(path.begin(), path.end(), addr.sun_path);
  return true;
}

bool same_user(int fd, DWORD* pid) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  if (pid) *pid = static_cast<DWORD>(cred.pid);
  if (cred.uid == getuid()) return true;
  std::fprintf(stderr, "twplatform: refused a connection of process %d, user %u\n", static_cast<int>(cred.pid),
               static_cast<unsigned>(cred.uid));
  return false;
}

void close_fd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Joins the socket thread, told to stop (the lock is let go meanwhile: the
// thread takes it); returns with the lock held again.
void join_io(Link& l, std::unique_lock<std::mutex>& lock) {
  l.stop = true;
  l.io_ending = true;
  poke(l);
  lock.unlock();
  l.io.join();
  lock.lock();
  l.io_ending = false;
  l.io_changed.notify_all();
}

// Stops the socket thread and lets go of every socket.
void shut_down(Link& l, std::unique_lock<std::mutex>& lock) {
  if (l.io.joinable()) join_io(l, lock);
  l.stop = false;
  for (auto& [seq, p] : l.pending) {
    std::lock_guard w(p->waiter->mutex);
    p->lost = p->done = true;
    p->waiter->wake.notify_all();
  }
  l.pending.clear();
  for (const ConnPtr& c : l.conns) c->kill();
  l.conns.clear();
  l.out.clear();
  if (l.listen_fd >= 0 && !l.folder.empty()) ::unlink((l.folder + "/" + socket_name(getpid())).c_str());
  close_fd(l.listen_fd);
  close_fd(l.dir_fd);
  close_fd(l.wake[0]);
  close_fd(l.wake[1]);
  l.listen_failed = false;
  l.folder.clear();
}

// The link for the current desktop: a move to another desktop folder
// starts afresh. Returns with the lock held.
Link& current(std::unique_lock<std::mutex>& lock) {
  Link& l = state();
  lock = std::unique_lock(l.mutex);
  const unsigned gen = desktop::generation();
  if (l.generation != gen) {
    shut_down(l, lock);
    l.generation = gen;
  }
  if (l.folder.empty()) l.folder = desktop::folder();
  return l;
}

// --- the socket thread ---------------------------------------------------------------

void reply(const ConnPtr& c, std::uint64_t seq, wire::Status status) {
  wire::Frame f;
  f.type = wire::Type::kReply;
  f.seq = seq;
  f.status = status;
  c->write(wire::encode(f), deadline_in(bounds().reply_ms));
}

void reply_call(const ConnPtr& c, std::uint64_t seq, wire::Status status) {
  wire::Frame f;
  f.type = wire::Type::kCallReply;
  f.seq = seq;
  f.status = status;
  c->write(wire::encode(f), deadline_in(bounds().reply_ms));
}

void fail_pending_of(Link& l, const ConnPtr& c) {
  for (auto it = l.pending.begin(); it != l.pending.end();) {
    if (it->second->conn != c) {
      ++it;
      continue;
    }
    Pending& p = *it->second;
    {
      std::lock_guard w(p.waiter->mutex);
      p.lost = p.done = true;
    }
    p.waiter->wake.notify_all();
    it = l.pending.erase(it);
  }
}

bool hung(const ThreadState& t) { return steady_ms() - t.pumped_ms.load() > bounds().hung_ms.load(); }

// One whole frame from c; called with the link's mutex held.
void handle(Link& l, const ConnPtr& c, wire::Frame&& f) {
  using wire::Type;
  if (f.type == Type::kReply || f.type == Type::kCallReply) {
    auto it = l.pending.find(f.seq);
    if (it == l.pending.end() || it->second->conn != c) return;  // the sender gave up
    Pending& p = *it->second;
    {
      std::lock_guard w(p.waiter->mutex);
      p.done = true;
      p.status = f.status;
      p.result = f.result;
      p.payload = std::move(f.payload);
    }
    p.waiter->wake.notify_all();
    return;
  }
  if (f.type == Type::kControlReply) return;  // this side asks nothing
  if (f.type == Type::kControl) {
    control::accept(c, std::move(f));
    return;
  }
  const bool answer = f.type == Type::kSend && !(f.flags & wire::kNoReply);
  WindowPtr w = find_window(ValueToHandle<HWND>(f.hwnd));
  ThreadState* t = (w && !w->root) ? find_thread(w->thread) : nullptr;
  if (!t) {
    if (answer) reply(c, f.seq, wire::Status::kNoWindow);
    if (f.type == Type::kCall) reply_call(c, f.seq, wire::Status::kNoWindow);
    return;
  }
  if (f.type == Type::kPost) {
    MSG m{};
    m.hwnd = w->handle;
    m.message = f.message;
    m.wParam = static_cast<WPARAM>(f.wparam);
    m.lParam = static_cast<LPARAM>(f.lparam);
    m.time = static_cast<DWORD>(tw::detail::clock().now_ms());
    m.pt = cursor_pos();
    post_to(*t, m);
    return;
  }
  if (answer && (f.flags & wire::kAbortIfHung) && hung(*t)) {
    reply(c, f.seq, wire::Status::kHung);
    return;
  }
  auto call = std::make_shared<CrossCall>();
  call->from = c;
  call->frame = std::move(f);
  {
    std::lock_guard q(t->mutex);
    t->cross_calls.push_back(std::move(call));
  }
  t->wake.notify_all();
}

// Reads what c has; false when the connection is over. Called with the
// link's mutex held.
bool read_from(Link& l, const ConnPtr& c) {
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = recv(c->fd(), buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      c->inbuf.append(buf, static_cast<std::size_t>(n));
      if (c->inbuf.size() > 2 * wire::kMaxBody) break;  // the rest on the next round
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    ok = false;  // end of stream or error: what came before it still counts
    break;
  }
  std::size_t at = 0;
  for (;;) {
    wire::Decoded d = wire::decode(std::string_view(c->inbuf).substr(at));
    if (d.kind == wire::Decoded::kNeedMore) break;
    if (d.kind == wire::Decoded::kBroken) {
      std::fprintf(stderr, "twplatform: a message stream of process %u is broken; closing it\n",
                   static_cast<unsigned>(c->peer().pid));
      ok = false;
      break;
    }
    at += d.consumed;
    if (d.kind == wire::Decoded::kDamaged) {
      std::fprintf(stderr, "twplatform: dropped a damaged message of process %u\n",
                   static_cast<unsigned>(c->peer().pid));
      if (d.frame.type == wire::Type::kSend && d.frame.seq) reply(c, d.frame.seq, wire::Status::kDropped);
      if (d.frame.type == wire::Type::kCall && d.frame.seq) reply_call(c, d.frame.seq, wire::Status::kDropped);
      if (d.frame.type == wire::Type::kControl && d.frame.seq)
        control::answer(*c, d.frame.seq, static_cast<std::uint32_t>(control::Status::kBadRequest), "damaged request");
      continue;
    }
    handle(l, c, std::move(d.frame));
  }
  c->inbuf.erase(0, at);
  return ok && !c->dead();
}

// Called with the link's mutex held.
void accept_all(Link& l, int listen_fd) {
  for (;;) {
    int fd = accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    DWORD pid = 0;
    if (!same_user(fd, &pid)) {
      close(fd);
      continue;
    }
    l.conns.push_back(std::make_shared<Conn>(fd, desktop::Process{pid, 0}));
  }
}

// Everything but the wait in poll runs under the link's mutex (see the
// header: what a fork may find this thread doing).
void io_main(Link* l) {
  std::unique_lock lock(l->mutex);
  l->io_starting = false;
  l->io_changed.notify_all();
  std::vector<pollfd> fds;
  std::vector<ConnPtr> polled;
  for (;;) {
    if (l->stop) return;
    const int listen_fd = l->listen_fd;
    const int wake_fd = l->wake[0];
    polled = l->conns;
    fds.clear();
    fds.push_back(pollfd{wake_fd, POLLIN, 0});
    fds.push_back(pollfd{listen_fd, POLLIN, 0});
    for (const ConnPtr& c : polled) fds.push_back(pollfd{c->fd(), POLLIN, 0});
    lock.unlock();
    const int n = poll(fds.data(), fds.size(), -1);
    const int error = errno;
    lock.lock();
    if (n < 0) {
      if (error == EINTR) continue;
      return;
    }
    if (fds[0].revents) {
      char drain[64];
      while (read(wake_fd, drain, sizeof drain) > 0) {
      }
    }
    if (listen_fd >= 0 && (fds[1].revents & POLLIN)) accept_all(*l, listen_fd);
    for (std::size_t i = 0; i < polled.size(); ++i) {
      const ConnPtr& c = polled[i];
      if (!fds[i + 2].revents && !c->dead()) continue;
      if (read_from(*l, c)) continue;
      c->kill();
      fail_pending_of(*l, c);
      auto& v = l->conns;
      v.erase(std::remove(v.begin(), v.end(), c), v.end());
      for (auto it = l->out.begin(); it != l->out.end(); ++it)
        if (it->second == c) {
          l->out.erase(it);
          break;
        }
    }
    polled.clear();
  }
}

// At exit the socket thread stops before the window system it hands work
// to is torn down, and the socket goes.
void stop_at_exit() {
  Link* l = g_link.load();
  if (!l) return;
  std::unique_lock lock(l->mutex);
  if (l->listen_fd >= 0 && !l->folder.empty()) ::unlink((l->folder + "/" + socket_name(getpid())).c_str());
  if (l->io.joinable()) join_io(*l, lock);
}

// Called with the lock held; returns once the thread runs under the lock.
bool start_io(Link& l, std::unique_lock<std::mutex>& lock) {
  if (l.io.joinable()) return true;
  // A session end leaves through quick_exit: the socket goes then too.
  static const bool at_exit = std::atexit(stop_at_exit) == 0 && std::at_quick_exit(stop_at_exit) == 0;
  (void)at_exit;
  if (pipe2(l.wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  l.io_starting = true;
  l.io = std::thread(io_main, &l);
  l.io_changed.wait(lock, [&] { return !l.io_starting; });
  return true;
}

// --- fork -----------------------------------------------------------------------------------

void before_fork() {
  Link* l = g_link.load();
  if (!l) return;
  std::unique_lock lock(l->mutex);
  l->io_changed.wait(lock, [&] { return !l->io_starting && !l->io_ending; });
  lock.release();  // after_fork_parent unlocks; the child leaves it taken
}

void after_fork_parent() {
  if (Link* l = g_link.load()) l->mutex.unlock();
}

// The socket thread did not come along and the sockets are the parent's:
// the child closes its copies and starts with no link. The old state is
// left as it is (its mutex stays taken).
void after_fork_child() {
  Link* l = g_link.load();
  if (!l) return;
  for (const ConnPtr& c : l->conns) {
    if (c->fd() >= 0) close(c->fd());
    c->forget_fd();
  }
  for (int fd : {l->listen_fd, l->dir_fd, l->wake[0], l->wake[1]})
    if (fd >= 0) close(fd);
  g_link.store(new Link);
}

[[maybe_unused]] const bool g_fork_handlers = [] {
  pthread_atfork(before_fork, after_fork_parent, after_fork_child);
  return true;
}();

}  // namespace

Bounds& bounds() {
  static Bounds b;
  return b;
}

bool listen() {
  std::unique_lock<std::mutex> lock;
  Link& l = current(lock);
  if (l.listen_fd >= 0) return true;
  if (l.listen_failed || l.folder.empty()) return false;
  l.listen_failed = true;
  sockaddr_un addr;
  if (!address(l, static_cast<DWORD>(getpid()), addr)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  // A socket of that name is left over from an ended process with our id.
  ::unlink(addr.sun_path);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || chmod(addr.sun_path, 0600) != 0 ||
      ::listen(fd, 64) != 0) {
    std::fprintf(stderr, "twplatform: cannot listen on %s\n", addr.sun_path);
    close(fd);
    return false;
  }
  l.listen_fd = fd;
  if (!start_io(l, lock)) {
    close_fd(l.listen_fd);
    return false;
  }
  l.listen_failed = false;
  poke(l);
  return true;
}

ConnPtr connect(const desktop::Process& p, Deadline deadline) {
  std::unique_lock<std::mutex> lock;
  Link& l = current(lock);
  if (auto it = l.out.find(p.pid); it != l.out.end()) {
    if (!it->second->dead() && it->second->peer() == p) return it->second;
    l.out.erase(it);
  }
  if (l.folder.empty() || !start_io(l, lock)) return nullptr;
  sockaddr_un addr;
  if (!address(l, p.pid, addr)) return nullptr;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  // A peer whose backlog is full makes connect wait: at most until the deadline.
  auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
  timeval tv{};
  const long long us = std::max<long long>(left.count(), 1000);
  tv.tv_sec = static_cast<time_t>(us / 1000000);
  tv.tv_usec = static_cast<suseconds_t>(us % 1000000);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  DWORD pid = 0;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !same_user(fd, &pid) || pid != p.pid) {
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  auto c = std::make_shared<Conn>(fd, p);
  l.conns.push_back(c);
  l.out[p.pid] = c;
  poke(l);
  return c;
}

std::uint64_t add_pending(std::shared_ptr<Pending> p) {
  Link& l = state();
  std::lock_guard lock(l.mutex);
  std::uint64_t seq = l.next_seq++;
  l.pending[seq] = std::move(p);
  return seq;
}

void remove_pending(std::uint64_t seq) {
  Link& l = state();
  std::lock_guard lock(l.mutex);
  l.pending.erase(seq);
}

void remove_socket(DWORD pid) {
  if (pid == static_cast<DWORD>(getpid())) return;
  const std::string dir = desktop::folder();
  if (!dir.empty()) ::unlink((dir + "/" + socket_name(pid)).c_str());
}

std::string socket_path(DWORD pid, XprocKey) {
  const std::string dir = desktop::folder();
  return dir.empty() ? std::string() : dir + "/" + socket_name(pid);
}

}  // namespace sockets
}  // namespace tw::user
