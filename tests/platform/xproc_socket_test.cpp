// The socket of a process, spoken to byte by byte: what a broken or foreign
// peer gets.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <vector>

#include "xproc_fixture.h"

namespace tw::testing {
namespace {

// Holds the wParam of each WM_USER + 7 message in order of arrival. It is a global because the
// window procedure is a free function with no way to reach the fixture, so it must be cleared
// before each check.
std::vector<WPARAM> g_arrived;

LRESULT CALLBACK Recorder(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 7) g_arrived.push_back(wp);
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Returns a connected descriptor that the caller closes, or -1. A path that does not fit sun_path
// is reached through an open descriptor of its folder: with dir 5 and a path ending in "/123" the
// name becomes "/proc/self/fd/5/123".
int Connect(std::string path) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  int dir = -1;
  if (path.size() >= sizeof addr.sun_path) {
    // Too long to name: through the folder.
    const std::size_t slash = path.rfind('/');
    dir = open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    path = "/proc/self/fd/" + std::to_string(dir) + path.substr(slash);
  }
  // Checked again after the rewrite, since the last part of the path may itself be too long. A
  // path that passes leaves at least one zero byte of addr behind it as terminator.
  if (fd < 0 || path.size() >= sizeof addr.sun_path) return -1;
  path.copy(addr.sun_path, path.size());
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  // The folder's descriptor may only be closed after connect, because the /proc/self/fd name is
  // resolved through it.
  if (dir >= 0) close(dir);
  if (!ok) {
    close(fd);
    return -1;
  }
  return fd;
}

// True when the other side closed the connection within timeout_ms.
bool ClosedByPeer(int fd, int timeout_ms) {
  pollfd p{fd, POLLIN, 0};
  // A timeout means the connection is still open. Otherwise a recv of 0 is the end of the stream
  // and a negative one an error such as a reset, and both count as closed; a byte of data is
  // consumed and gives false.
  if (poll(&p, 1, timeout_ms) <= 0) return false;
  char c;
  return recv(fd, &c, 1, MSG_DONTWAIT) <= 0;
}

class XprocSocket : public XprocTest {
 protected:
  void SetUp() override {
    XprocTest::SetUp();
    g_arrived.clear();
    ASSERT_NE(0, Register("Recorder", Recorder));
    // A window of ours makes this process listen.
    mine = Top("Mine", {0, 0, 100, 100}, WS_OVERLAPPEDWINDOW, "Recorder");
    ASSERT_TRUE(mine);
  }
  HWND mine = nullptr;
};

TEST_F(XprocSocket, FramesAreCheckedAtTheBoundary) {
  struct Case {
    std::string_view name;
    std::string bytes;
    std::size_t split;  // written in two parts at this offset (0: at once)
    std::vector<WPARAM> arrived;
    bool closed;
  };
  const std::string post = PostFrameBytes(mine, WM_USER + 7, 1, 0);
  // The byte strings that contain zeros are built with explicit lengths, because a plain literal
  // would end at its first \x00 and drop the rest of the frame.
  const Case kCases[] = {
      {"a post", post, 0, {1}, false},
      {"two posts in one write", post + PostFrameBytes(mine, WM_USER + 7, 2, 0), 0, {1, 2}, false},
      {"a post in two writes", post, 7, {1}, false},
      {"an unknown frame type is dropped, the stream goes on", std::string("\x01\x00\x00\x00\x7F", 5) + post, 0,
       {1}, false},
      {"a frame with fields missing is dropped", std::string("\x02\x00\x00\x00\x02\x01", 6) + post, 0, {1}, false},
      {"an impossible length ends the stream", std::string("\xFF\xFF\xFF\xFF", 4) + post, 0, {}, true},
      {"a zero length ends the stream", std::string("\x00\x00\x00\x00", 4) + post, 0, {}, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    g_arrived.clear();
    int fd = Connect(ProcessSocketPath(GetCurrentProcessId()));
    ASSERT_GE(fd, 0);
    std::string_view rest = c.bytes;
    if (c.split) {
      ASSERT_EQ(static_cast<ssize_t>(c.split), write(fd, rest.data(), c.split));
      // Pumping between the two writes gives the layer a chance to see the first 7 bytes alone, so
      // that it has to keep them until the rest comes.
      PumpMessages();
      rest.remove_prefix(c.split);
    }
    ASSERT_EQ(static_cast<ssize_t>(rest.size()), write(fd, rest.data(), rest.size()));
    if (c.closed) {
      // This thread only polls here, so the close has to come without its message loop running.
      // The pump afterwards lets a wrongly accepted post reach g_arrived before the comparison.
      EXPECT_TRUE(ClosedByPeer(fd, 2000));
      PumpMessages();
    } else {
      ServeOtherProcesses([&] { return g_arrived.size() >= c.arrived.size(); }, 2000);
      EXPECT_FALSE(ClosedByPeer(fd, 0));
    }
    EXPECT_EQ(c.arrived, g_arrived);
    close(fd);
  }
}

TEST_F(XprocSocket, APeerOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const std::string path = ProcessSocketPath(GetCurrentProcessId());
  // Open the way to the socket for everyone: only the peer check is left.
  ASSERT_EQ(0, chmod(folder.linux_path().c_str(), 0711));
  ASSERT_EQ(0, chmod(folder.linux_of("desktop").c_str(), 0711));
  ASSERT_EQ(0, chmod(path.c_str(), 0666));
  const std::string post = PostFrameBytes(mine, WM_USER + 7, 1, 0);
  ChildProcess child([&](ChildProcess&) {
    // The group goes first, since setgid would fail once root is given up. The exit codes 2, 3 and
    // 5 tell which step went wrong.
    if (setgid(65534) != 0 || setuid(65534) != 0) return 2;
    int fd = Connect(path);
    if (fd < 0) return 3;
    // The layer may have closed it already.
    (void)send(fd, post.data(), post.size(), MSG_NOSIGNAL);
    return ClosedByPeer(fd, 3000) ? 0 : 5;
  });
  EXPECT_EQ(0, child.Wait()) << "the connection is closed";
  PumpMessages();
  EXPECT_TRUE(g_arrived.empty());
}

}  // namespace
}  // namespace tw::testing
