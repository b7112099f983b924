#pragma once
// Test driver of the presenter: an X server of the test's own and the
// layer's windows shown on it.
//
//   tw::testing::XServer x;                 // Xvfb :N, 1024 x 768 x 24
//   ASSERT_TRUE(x.Ok()) << x.Failure();
//   tw::testing::Presenting shown(x.Name());  // this thread's windows on it
//   ... make and show windows ...
//   shown.Sync();                           // state and pixels out, events in and dispatched
#include <string>
#include <vector>

#include <sys/types.h>
#include <windows.h>

struct _XDisplay;

namespace tw::testing {

// As a window manager asks a window to close: WM_PROTOCOLS with
// WM_DELETE_WINDOW sent to the X window, then a round trip.
void SendDeleteWindow(_XDisplay* display, unsigned long window);

// Xvfb on a display number it picks itself, ready when the constructor
// returns (it reports its number once it listens). screen: "WxHxD";
// options: more of the server's arguments ("-extension", "MIT-SHM" takes
// shared memory away).
class XServer {
 public:
  explicit XServer(const std::string& screen = "1024x768x24", const std::vector<std::string>& options = {});
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Ok() const { return m_pid > 0; }
  const std::string& Failure() const { return m_failure; }
  // ":N"
  const std::string& Name() const { return m_name; }
  pid_t Pid() const { return m_pid; }
  // Ends the server and waits for it.
  void Kill();

 private:
  pid_t m_pid = -1;
  std::string m_name;
  std::string m_failure;
};

// Shows the calling thread's top-level windows on the display while it lives.
class Presenting {
 public:
  // shared_memory false: the pixels go over the connection even where the
  // server offers MIT-SHM.
  explicit Presenting(const std::string& display, bool shared_memory = true);
  ~Presenting();
  Presenting(const Presenting&) = delete;
  Presenting& operator=(const Presenting&) = delete;

  bool Ok() const { return m_ok; }
  // Paints what is due, sends the windows' state and pixels, takes every
  // event the server had queued for the process, and dispatches what they
  // posted.
  void Sync();
  // Only the presenter's part: the windows' state and drawn pixels out,
  // a round trip, and the server's events taken (nothing dispatched).
  static void SyncDisplay();
  // The X window that shows hwnd; 0 when none does.
  unsigned long XWindowOf(HWND hwnd) const;
  // The server reads the pixels from shared memory.
  bool SharedMemory() const;
  // Bytes of pixels copied or converted on their way to the server since
  // the presenter started; 0 while the server reads the surfaces themselves.
  unsigned long long BytesCopied() const;
  // Bytes of pixels the server read from the surfaces' own shared memory.
  unsigned long long BytesReadInPlace() const;

 private:
  bool m_ok = false;
};

}  // namespace tw::testing
