#pragma once
// Test driver of the cross-process desktop: windows and messages between
// processes.
//
// A test process has a desktop of its own (test mode): its forked children
// share it; a program it starts shares it when given TWPLATFORM_DESKTOP
// (ScopedDesktopFolder points the test at a folder it can name). Waits for
// another process are real time and bounded; the manual clock never moves
// for them. The process on the other side runs its own loop: a forked
// child under the manual clock keeps a CrossProcessWaits so that its
// GetMessage loop waits for the parent instead of stalling.
//
//   // child                                   // parent
//   CrossProcessWaits waits(2000);             HWND h = FindWindowA("Child", nullptr);
//   HWND h = CreateWindowExA(...);             LRESULT r = SendMessageA(h, WM_USER + 120, 0, 0);
//   SetPropA(h, "Exemplar-Mutex", ...);        PostMessageA(h, WM_QUIT, 0, 0);
//   tell the parent; while (GetMessageA(...)) DispatchMessageA(...);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <windows.h>

#include "platform/testing/test_mode.h"

namespace tw::testing {

// Shortens the bounds of cross-process waits for the object's lifetime
// (process-wide; forked children inherit them): a plain SendMessageA to
// another process gives up after send_ms, and a receiver that has not
// looked at its queue for hung_ms counts as hung (SMTO_ABORTIFHUNG). 0
// keeps a bound as it is.
class ScopedCrossProcessBounds {
 public:
  ScopedCrossProcessBounds(std::uint32_t send_ms, std::uint32_t hung_ms);
  ~ScopedCrossProcessBounds();
  ScopedCrossProcessBounds(const ScopedCrossProcessBounds&) = delete;
  ScopedCrossProcessBounds& operator=(const ScopedCrossProcessBounds&) = delete;

 private:
  std::uint32_t m_send, m_hung;
};

// For its lifetime, a message loop of this process with nothing to do
// (manual clock) waits up to patience_ms real time for other processes'
// messages before it stalls, instead of stalling at once.
class CrossProcessWaits {
 public:
  explicit CrossProcessWaits(std::uint32_t patience_ms = 2000);
  ~CrossProcessWaits();
  CrossProcessWaits(const CrossProcessWaits&) = delete;
  CrossProcessWaits& operator=(const CrossProcessWaits&) = delete;

 private:
  std::uint32_t m_previous;
};

// Dispatches what other processes send and post to this thread's windows
// (and everything else pending) until done() holds; false when patience_ms
// of real time went by first.
bool ServeOtherProcesses(const std::function<bool()>& done, std::uint32_t patience_ms = 2000);

// Whether this process (and the children it forks from now on) serves the
// control channel, whatever TWPLATFORM_CONTROL says (program.h talks to it).
void ServeControlChannel(bool on);
// Work of this process that runs off its UI thread, as a page's fetch does:
// the channel's "idle" does not hold from the beginning to the end.
void BeginOffThreadWork();
void EndOffThreadWork();
// Until this process's channel holds at least count waits whose conditions
// fell short at their first look (real time); false at the deadline.
bool WaitForPendingControlWaits(int count, unsigned timeout_ms = 5000);

// The desktop's window table as stored, one line per window, in the
// desktop's Z order of processes (the calling thread's entry brought up to
// date first):
//   pid=123 0x00020010 TestWindow "Title" visible Exemplar-Mutex=0x1
// with " message-only" and " minimized" where they apply.
std::string DescribeWindowTable();

// What this process did to the desktop's window table file since it
// started: made it anew (missing or damaged), grew it for more windows, and
// changed windows in place in it (one per write of a thread's changes).
struct WindowTableWrites {
  std::uint64_t made = 0;
  std::uint64_t grown = 0;
  std::uint64_t changes = 0;
};
WindowTableWrites CountWindowTableWrites();
// Writes that changed the desktop's window table, by every process of the
// desktop, since the table was made (0 without a table).
std::uint64_t WindowTableChangeCount();
// The table's file in the current desktop folder.
std::string WindowTablePath();

// A file descriptor that turns readable (poll) each time the desktop's
// window table changed, once Arm() found the table; Drain() takes the
// readiness. The waits of ProgramUnderTest block on it.
class WindowTableWatch {
 public:
  WindowTableWatch();
  ~WindowTableWatch();
  WindowTableWatch(const WindowTableWatch&) = delete;
  WindowTableWatch& operator=(const WindowTableWatch&) = delete;
  bool Arm();
  int fd() const;
  void Drain();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// WM_COPYDATA to a window of another process whose block claims
// declared_size bytes while `bytes` go. As SendMessageTimeoutA.
LRESULT SendDamagedCopyData(HWND hwnd, DWORD declared_size, std::string_view bytes, UINT timeout_ms,
                            DWORD_PTR* result);

// The socket a process of the current desktop listens on.
std::string ProcessSocketPath(DWORD pid);
// The bytes of a frame that posts msg to hwnd, as the layer writes it.
std::string PostFrameBytes(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Codec checks for the fuzz targets. Decodes bytes as a stream of frames,
// and as a window table; whatever decodes must encode and decode back to
// itself. False when that fails.
bool WireBytesRoundTrip(std::string_view bytes);
bool WindowTableRoundTrip(std::string_view bytes);
// Changes the bytes in place as a process does (a thread's record with
// windows of every size, updated, raised and dropped, and a sweep of ended
// processes); false when a change leaves them no sound table.
bool WindowTableChangesHold(std::string_view bytes);

namespace detail {
// Test mode: the default desktop becomes a private folder of the process
// (unless TWPLATFORM_DESKTOP names one), removed at its exit.
void UsePrivateDesktop();
}  // namespace detail

}  // namespace tw::testing
