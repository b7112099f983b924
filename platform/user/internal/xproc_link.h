#pragma once
// The sockets between the processes of a desktop: this process's listening
// socket, the connections to and from other processes, and the socket
// thread that reads them all.
//
// The socket thread does no window work: it hands what arrives to the
// target window's thread (posted messages into its queue, sends and
// requests as CrossCalls) and replies into the Pending of the thread that
// waits for them. It holds the link's mutex at all times except while it
// waits in poll, and a fork waits for that mutex (and for the thread to have
// finished starting or ending), so at a fork the socket thread is parked
// holding nothing: a forked child never inherits a half-taken lock, neither
// the link's nor one inside the memory allocator that the child's own
// threads would then wait for forever. The child starts with no link of its
// own (the parent's sockets are closed in it).
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "user/internal/desktop_files.h"
#include "user/internal/thread.h"
#include "user/internal/xproc_key.h"
#include "user/internal/xproc_wire.h"

namespace tw::user {

using Deadline = std::chrono::steady_clock::time_point;
inline Deadline deadline_in(std::uint32_t ms) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

// One connection. Owned jointly by the link and its users; the socket is
// closed when the last owner lets go, so a number is never reused while a
// writer still holds it.
class Conn {
 public:
  Conn(int fd, desktop::Process peer) : m_fd(fd), m_peer(peer) {}
  ~Conn();
  Conn(const Conn&) = delete;
  Conn& operator=(const Conn&) = delete;

  // Writes a whole frame before the deadline. A frame cut short leaves the
  // stream unusable: the connection is then closed (false).
  bool write(const std::string& frame, Deadline deadline);
  // Ends the connection; the socket thread notices and lets it go.
  void kill();
  bool dead() const { return m_dead.load(); }
  const desktop::Process& peer() const { return m_peer; }
  int fd() const { return m_fd; }
  void forget_fd() { m_fd = -1; }  // a forked child's copy: the parent's socket

  std::string inbuf;  // the socket thread's

 private:
  int m_fd;
  desktop::Process m_peer;
  std::mutex m_write;
  std::atomic<bool> m_dead{false};
};
using ConnPtr = std::shared_ptr<Conn>;

// A call of another process for a thread of this one.
struct CrossCall {
  ConnPtr from;
  wire::Frame frame;
};

// A send waiting for its reply. Fields below waiter are written under the
// waiter's mutex, and its wake is signalled.
struct Pending {
  ThreadState* waiter = nullptr;
  ConnPtr conn;
  bool done = false;
  bool lost = false;  // the connection ended first
  wire::Status status = wire::Status::kDone;
  std::int64_t result = 0;
  std::string payload;  // the answer of a kCall
};

namespace sockets {

// The listening socket and the socket thread for the current desktop,
// started on first use; false when the process has no desktop or the
// socket cannot be made (other processes then cannot reach it).
bool listen();
// A connection to the process (made or reused); nullptr when it cannot be
// reached: no socket (gone), refused, another user, or a different process
// behind the socket.
ConnPtr connect(const desktop::Process& p, Deadline deadline);
// Registers a send waiting for its reply; returns its sequence number.
std::uint64_t add_pending(std::shared_ptr<Pending> p);
void remove_pending(std::uint64_t seq);
// Removes the socket of a process that ended.
void remove_socket(DWORD pid);

// Process-wide bounds (the test driver shortens them).
struct Bounds {
  std::atomic<std::uint32_t> send_ms{5000};   // plain SendMessageA to another process
  std::atomic<std::uint32_t> hung_ms{5000};   // no look at the queue for this long: hung
  std::atomic<std::uint32_t> reply_ms{1000};  // writing a reply, a post or a request
  std::atomic<std::uint32_t> serve_ms{0};     // manual clock: real wait for other processes (0: stall)
};
Bounds& bounds();

std::string socket_path(DWORD pid, XprocKey);

}  // namespace sockets
}  // namespace tw::user
