#pragma once
// Test driver of launched programs: every CreateProcess, WinExec and
// ShellExecute is recorded with what it asked for; nothing is started
// unless the test says so.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wintypes.h>
#include <winerror.h>

#include "platform/testing/test_mode.h"

namespace tw::testing {

struct Launch {
  std::string api;           // "CreateProcess", "WinExec", "ShellExecute"
  std::string application;   // CreateProcess's application name, or ""
  std::string command_line;  // as given; ShellExecute: its parameters
  std::vector<std::string> argv;  // the command line split by the platform's rules
  int show = -1;             // the show command; -1 when none was given
  std::string folder;        // the starting folder as given, or ""
  std::string verb;          // ShellExecute
  std::string file;          // ShellExecute
};

// Records launches for its lifetime. By default each launch succeeds as a
// pretended process that runs until EndProcess.
class Launches {
 public:
  Launches();
  ~Launches();
  Launches(const Launches&) = delete;
  Launches& operator=(const Launches&) = delete;

  const std::vector<Launch>& all() const { return m_all; }
  // The next launch fails with this Win32 error (the program is missing:
  // ERROR_FILE_NOT_FOUND).
  void FailNext(DWORD error = ERROR_FILE_NOT_FOUND);
  // From now on programs that exist on this machine really start.
  void StartForReal(bool real = true) { m_real = real; }
  // A pretended process ends with the code; false when there is none.
  static bool EndProcess(DWORD process_id, DWORD exit_code);
  // Waits at most timeout_ms for a real process to end; false on timeout.
  static bool WaitForRealProcess(DWORD process_id, int timeout_ms = 10000);
  // The id of the real process started last (0: none yet), and the exit
  // code of a real process once it has ended (nullopt while it runs), so
  // that a test can serve its own windows while it waits for one.
  static DWORD LastRealProcess();
  static std::optional<DWORD> ExitCodeOf(DWORD process_id);

 private:
  std::vector<Launch> m_all;
  std::vector<DWORD> m_failures;
  bool m_real = false;
  void* m_previous;
};

// The platform's command-line rules, for tests of quoting.
std::vector<std::string> SplitCommandLine(std::string_view line);

// The notification area: the icons shown by this process, in the order
// added (icons of windows that are gone are not shown).
struct TrayIcon {
  HWND hwnd = nullptr;
  UINT id = 0;
  UINT callback_message = 0;  // 0: the icon has none
  HICON icon = nullptr;
  std::string tip;
};
std::vector<TrayIcon> ShownTrayIcons();
// One line per icon: "0x00020010 #1 msg=0x475 \"Exemplar\"" (with
// " icon" when it has one), lines joined by '\n'; "" when none.
std::string DescribeTrayIcons();
// The user acts on the icon: its callback message is posted to its window
// with wParam = id and lParam = mouse_message (WM_LBUTTONUP, ...). False
// when there is no such icon, it has no callback message, or the post failed.
bool ClickTrayIcon(HWND hwnd, UINT id, UINT mouse_message);
// Empties the notification area (between tests).
void ClearTrayIcons();

// The user drops files from the shell at a client point of a window: the
// window, or its nearest ancestor with WS_EX_ACCEPTFILES, gets WM_DROPFILES
// posted with a fresh HDROP (the point in its own client coordinates) that
// the receiver frees with DragFinish. Returns that window; nullptr when
// nothing was dropped (no paths, no such window, no window there accepts
// files). The test pumps messages to deliver it.
HWND DropFiles(HWND over, POINT client_point, const std::vector<std::string>& paths);

// "wscript.exe" starts this Linux program (the layer's script host, as the
// build makes it) for the object's lifetime, instead of the one beside the
// running executable.
class ScopedScriptHost {
 public:
  explicit ScopedScriptHost(const std::string& linux_path);
  ~ScopedScriptHost();
  ScopedScriptHost(const ScopedScriptHost&) = delete;
  ScopedScriptHost& operator=(const ScopedScriptHost&) = delete;
};

// The shell's desktop folder (CSIDL_DESKTOP) is this Linux folder for the
// object's lifetime.
class ShellDesktop {
 public:
  explicit ShellDesktop(const std::string& linux_folder);
  ~ShellDesktop();
  ShellDesktop(const ShellDesktop&) = delete;
  ShellDesktop& operator=(const ShellDesktop&) = delete;

 private:
  std::optional<std::string> m_previous;
};

}  // namespace tw::testing
