#pragma once
// Test driver of windows and messages: a clean window system per test, a
// recorder of the messages named windows receive, pumping, user input, and a
// dump of the window tree.
//
//   tw::testing::ManualClock clock;
//   tw::testing::UserSession session;
//   tw::testing::MessageLog log;
//   log.Watch(hwnd, "frame");
//   ... act ...
//   static constexpr tw::testing::ExpectedMessage kSeq[] = {{"frame", WM_SIZE, SIZE_RESTORED}, ...};
//   EXPECT_EQ(tw::testing::Describe(kSeq), log.Describe(kSeq));
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "platform/testing/msgbox.h"

namespace tw::testing {

// Resets the thread's window system when made and when it ends (every window
// destroyed without running its procedure, queue, timers, hooks, focus,
// capture, classes, keys and mouse cleared). While it lives, a message loop
// that would wait for ever throws, and at its end every FIXME the layer
// announced that the test did not expect fails the test.
class UserSession {
 public:
  UserSession();
  ~UserSession();
  UserSession(const UserSession&) = delete;
  UserSession& operator=(const UserSession&) = delete;

  // The test expects the layer to announce this gap (and fails without it).
  void ExpectFixme(std::string name);

 private:
  std::vector<std::string> m_expected;
};

struct LoggedMessage {
  HWND hwnd = nullptr;
  std::string window;  // the name the test gave
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  bool posted = false;  // dispatched from the queue, not sent
};

// A row of an expected sequence; parameters left out are not compared.
struct ExpectedMessage {
  std::string_view window;
  UINT message = 0;
  std::optional<WPARAM> wParam = std::nullopt;
  std::optional<LPARAM> lParam = std::nullopt;
};

// Records every message the layer sends or dispatches to the windows a test
// names (subclassing sees nothing of it). One log at a time.
class MessageLog {
 public:
  MessageLog();
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  void Watch(HWND hwnd, std::string name);
  // Watches the next window created (from its WM_NCCREATE on); several
  // calls name the next windows in the order they are created.
  void WatchNext(std::string name);
  // Messages left out of the log (WM_NCHITTEST, WM_SETCURSOR...). WM_PAINT,
  // WM_NCPAINT and WM_ERASEBKGND are left out unless included again.
  void Ignore(std::initializer_list<UINT> messages);
  void Include(std::initializer_list<UINT> messages);
  const std::vector<LoggedMessage>& messages() const { return m_messages; }
  void Clear() { m_messages.clear(); }
  // One line per message: "frame WM_SIZE wp=0x0 lp=0x12c0190". Row i shows
  // the fields that row i of `like` names; rows past its end show all.
  std::string Describe(std::span<const ExpectedMessage> like) const;
  std::string Describe() const { return Describe({}); }
  // The name given to a window, or "".
  std::string NameOf(HWND hwnd) const;

 private:
  void Record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool posted);
  std::vector<std::pair<HWND, std::string>> m_watched;
  std::vector<std::string> m_next;
  std::vector<UINT> m_ignored;
  std::vector<LoggedMessage> m_messages;
};

// The expected rows printed as MessageLog::Describe prints the log.
std::string Describe(std::span<const ExpectedMessage> rows);
// "WM_CREATE", "WM_USER+5", "0x0123".
std::string MessageName(UINT message);

// Dispatches everything pending (posted messages, input, due timers) as a
// message loop would, until nothing is left; leaves WM_QUIT pending. Returns
// the number dispatched; throws when the queue never empties.
int PumpMessages();
// What a program's entry does: from now on SIGINT, SIGTERM and SIGHUP end
// the process as the end of the session does (the calling thread delivers
// WM_QUERYENDSESSION and WM_ENDSESSION to the process's top-level windows
// the next time it looks at its queue, then the process ends with code 0).
// For death tests: the process does not come back.
void EndSessionOnSignals();
// "" when nothing is pending; else one line per item: "posted frame
// WM_COMMAND", "input WM_KEYDOWN", "quit 0", "timer frame 1". A window is
// named by the MessageLog's name, else as Class "text".
std::string PendingMessages();

// User input. Each call sends the input and pumps, as a user acting slower
// than the program would. Points are screen coordinates; buttons are
// VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2.
POINT ScreenPoint(HWND hwnd, int client_x, int client_y);
void MoveMouse(POINT screen);
void MouseDown(POINT screen, int button = VK_LBUTTON);
void MouseUp(POINT screen, int button = VK_LBUTTON);
void Click(POINT screen, int button = VK_LBUTTON);
void DoubleClick(POINT screen, int button = VK_LBUTTON);
void TurnWheel(int delta);  // at the cursor; WHEEL_DELTA per notch
// The system's swapped-buttons setting (GetSystemMetrics(SM_SWAPBUTTON)):
// input names the physical buttons, which then act the other way round.
// Reset with the thread.
void SetSwapButtons(bool swapped);

enum Modifiers : unsigned { kNoModifiers = 0, kShift = 1, kCtrl = 2, kAlt = 4 };
void KeyDown(int vk);
void KeyUp(int vk);
// Holds the modifiers (Ctrl, Shift, Alt), taps the key, lets them go.
void PressKey(int vk, unsigned modifiers = kNoModifiers);
// Types ANSI text (the current code page) key by key; characters no key
// types (and double-byte ones) go as Unicode packets.
void TypeText(std::string_view text);

// The window tree, one line per window, children indented by two spaces:
//   Frame "Title" (0,0,400,300) WS_VISIBLE|WS_CAPTION|... [ex WS_EX_TOPMOST] #id
// The rectangle is in the parent's client coordinates; #id for children.
// root NULL: every top-level window of the thread, in Z order.
std::string DumpWindows(HWND root = nullptr);

// What the control channel's describe request says of the window beyond
// its line (its class's describer, then a top-level window's menu).
std::string ChannelDescription(HWND hwnd);

// Points the process at another desktop folder for its lifetime.
class ScopedDesktopFolder {
 public:
  explicit ScopedDesktopFolder(const std::string& linux_path);
  ~ScopedDesktopFolder();
};

}  // namespace tw::testing
