#pragma once
// Tests that start a real program of the layer and talk to it as other
// programs and a user would: its windows through the desktop, its state
// and input through the control channel (TWPLATFORM_CONTROL=1).
//
//   tw::testing::ProgramUnderTest program(path_of_the_program);
//   program.Place(TW_SOURCE_DIR "/default", "default");
//   pid_t first = program.Start();
//   HWND main = program.WaitForWindow({}, "Exemplar-Mutex");  // any class, that property
//   ASSERT_TRUE(main) << program.failure();
//   auto control = program.Control();
//   EXPECT_TRUE(control.Post(main, WM_CLOSE, 0, 0));
//   EXPECT_EQ(0, program.WaitForExit(first));
//
// Nothing here sleeps: every wait blocks on a real event (the desktop's
// window table changing, the process ending, a socket answering) up to a
// deadline (DefaultWait(), longer under sanitizers). A wait that fails
// returns nothing and leaves in failure() what the desktop held, what the
// processes did and the end of their error output. Every process still
// running when the object goes is killed.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <windows.h>

#include "platform/testing/base.h"

namespace tw::testing {

// The bound of one wait: a few seconds, four times that under sanitizers.
std::uint32_t DefaultWait();

// What the control channel answered. ok: answered "ok"; status: the
// channel's status (-1: no answer at all); text: the answer, or why not.
struct ControlAnswer {
  bool ok = false;
  int status = -1;
  std::string text;
  explicit operator bool() const { return ok; }
};

// A window as the channel's tree lists it.
struct WindowLine {
  HWND hwnd = nullptr;
  HWND parent = nullptr;  // nullptr for a top-level window
  int depth = 0;
  std::string cls, text;
  long long id = 0;
  DWORD style = 0, ex_style = 0;
  RECT rect{};  // in the parent's client coordinates (the screen's for top-level windows)
  bool visible = false, enabled = false, message_only = false;
};
// The tree's lines; lines that do not parse are left out.
std::vector<WindowLine> ParseWindowTree(std::string_view text);
// The first window of the class (case-sensitive) whose text is given text
// (any text when empty); nullptr when none.
const WindowLine* FindLine(const std::vector<WindowLine>& tree, std::string_view cls, std::string_view text = {});
// A quoted text of a channel answer back to its bytes ("\"a\\nb\"" -> "a\nb").
std::string Unquote(std::string_view quoted);
// The value of a describe line "key value": "sel 0 5" for key "sel" gives "0 5"; nullopt when absent.
std::optional<std::string> DescribedValue(std::string_view description, std::string_view key);
// The laid-out box of the element with this id from a page window's
// description (its line `box "id" left top right bottom`); nullopt when it
// lists none.
std::optional<RECT> DescribedBox(std::string_view description, std::string_view id);

// The bytes of a control request as the channel's frames carry it, and
// raw bytes written to a process's socket: the first answer that comes back
// (whatever request it answers). For requests damaged on purpose.
std::string ControlRequestBytes(std::uint32_t op, HWND hwnd, const std::vector<std::uint64_t>& args,
                                std::string_view payload, std::uint64_t seq = 1);
ControlAnswer AskWithBytes(DWORD pid, std::string_view bytes, std::uint32_t timeout_ms = DefaultWait());

// A text quoted as the channel reads it in a wait's conditions.
std::string QuoteText(std::string_view text);

// What the channel showed of a process at one look: its tree and the
// descriptions of some of its windows, with the digest a wait compares.
struct ProgramView {
  bool ok = false;  // every answer came
  std::vector<WindowLine> tree;
  std::vector<HWND> described;            // in the order they were asked
  std::vector<ControlAnswer> descriptions;  // of described, in order
  std::uint64_t digest = 0;
  // The description of a window (nullptr when it was not described or is gone).
  const std::string* Description(HWND hwnd) const;
};
// Which windows of the tree a look describes.
using ViewPick = std::function<bool(const WindowLine&)>;

// How the channel reads key chords ("Ctrl+W", "Alt+F Down"): each chord as
// "Ctrl+Shift+Alt+0x57" (the modifiers it holds, then its virtual key),
// separated by spaces; nullopt when the channel refuses the text.
std::optional<std::string> ReadKeyChords(std::string_view text);

// The control channel of one process of the current desktop. On an X
// display every request is served once the process has taken each event
// the server had queued for it when the request came (keys one at a time)
// and handled what they posted: a request made right after xdotool is done
// sees all that it did.
class ControlClient {
 public:
  explicit ControlClient(DWORD pid, std::uint32_t timeout_ms = DefaultWait()) : m_pid(pid), m_timeout(timeout_ms) {}
  DWORD pid() const { return m_pid; }

  ControlAnswer Ping() const;
  ControlAnswer TreeText() const;
  std::vector<WindowLine> Tree() const;  // empty when the request failed
  ControlAnswer Describe(HWND hwnd) const;
  // SendMessage on the process's UI thread: the result as text.
  ControlAnswer Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const;
  // lParam points at the text (NUL-terminated): WM_SETTEXT, CB_ADDSTRING...
  ControlAnswer SendText(HWND hwnd, UINT msg, WPARAM wParam, std::string_view text) const;
  // WM_COPYDATA with {tag, bytes}; wParam as given.
  ControlAnswer SendCopyData(HWND hwnd, WPARAM wParam, ULONG_PTR tag, std::string_view bytes) const;
  // Posted; answered once the program has taken it.
  ControlAnswer Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const;
  ControlAnswer Command(HWND hwnd, UINT id) const;  // WM_COMMAND posted
  // Input as a user gives it, answered once the program has taken it.
  ControlAnswer Keys(std::string_view chords) const;  // "Ctrl+W", "Alt+F Down Enter"
  ControlAnswer Type(std::string_view text) const;
  // At a client point of the window (its centre when none); button 0 left,
  // 1 right, 2 middle.
  ControlAnswer Click(HWND hwnd) const;
  ControlAnswer Click(HWND hwnd, int x, int y, int button = 0, int clicks = 1) const;
  // Mouse steps at screen points, as a user's hand gives them, separated by
  // spaces: "press:R@100,200 move@84,200 release:R@84,200", "wheel:-120@X,Y";
  // buttons L, R, M, X1, X2; "Ctrl+", "Shift+", "Alt+" before a step hold
  // that key for it; "down:Ctrl" and "up:Ctrl" (Shift, Alt) press and let go
  // of a key that stays held between them, across requests too. Answered
  // once the program has taken them.
  ControlAnswer Pointer(std::string_view steps) const;
  // "focus 0x... active 0x... foreground 0x... capture 0x...".
  ControlAnswer Focus() const;
  // The pointer moved to a client point of the window as a user moves the
  // mouse, the buttons as they are.
  ControlAnswer Move(HWND hwnd, int x, int y) const;
  // The program's manual clock (started with TWPLATFORM_MANUAL_CLOCK=1):
  // moved forward by ms, every timer that falls due firing at its own tick
  // in order, and its local time set ("YYYY-MM-DD HH:MM:SS"). Both answer
  // "ticks N local YYYY-MM-DD HH:MM:SS.mmm"; status 3 on the real clock.
  ControlAnswer Advance(std::uint32_t ms) const;
  ControlAnswer SetLocalTime(const std::string& local) const;
  // The message log of the windows (none: all) and messages (none: all;
  // registered: every registered message too).
  ControlAnswer LogStart(const std::vector<HWND>& windows, const std::vector<UINT>& messages,
                         bool registered = false) const;
  ControlAnswer LogStop() const;
  ControlAnswer LogRead() const;
  ControlAnswer Snapshot(HWND hwnd) const;  // text: the PNG's bytes
  // The message box waiting for an answer, and answering it.
  ControlAnswer MessageBoxShown() const;
  ControlAnswer AnswerMessageBox(int button) const;
  // The beeps the process made (MessageBeep), oldest first: "beeps N" and
  // each one's type, "beeps 2 1 0".
  ControlAnswer Beeps() const;
  // A tree view's item reached by its texts from the top level down:
  // "item 0x... label L,T,R,B visible 1" (the label's client rectangle, for
  // Move and Click) or "item 0x... visible 0"; unsupported when none.
  ControlAnswer TreeItem(HWND tree, const std::vector<std::string>& path) const;
  // The launches the process asked for, oldest first: "launches N", then
  // one line each: API "file" "command line" show N.
  ControlAnswer Launches() const;
  // The user's URL cache, one entry a line in enumeration order:
  // "0x<type> \"url\"".
  ControlAnswer UrlCache() const;
  // Files dropped as the shell drops them, at a client point of the window
  // (its centre when none) on it or its nearest ancestor that accepts files;
  // answered "dropped 0x<target>" once the target has taken WM_DROPFILES.
  ControlAnswer Drop(HWND hwnd, const std::vector<std::string>& paths) const;
  ControlAnswer Drop(HWND hwnd, int x, int y, const std::vector<std::string>& paths) const;
  // A data object with these formats (a name such as "CF_TEXT" or
  // "UniformResourceLocator", and the block's bytes exactly, NUL or not)
  // dragged onto the drop target of the window at a client point and
  // dropped; answered "effect N" with the effect the target gave.
  ControlAnswer DragData(HWND hwnd, int x, int y,
                         const std::vector<std::pair<std::string, std::string>>& formats) const;
  // What the page does by itself, in the page's "Shell Embedding" window or
  // the one page inside the window: {"open-window", url} (user initiated),
  // {"click-link", url} or {"click-link", url, target} (on the top page),
  // {"close"}, {"message", text} (the page's alert, a box the host may
  // refuse or leave to the engine) and {"script-error", line, char, code,
  // text}; these two run after the answer, since the engine's box waits.
  // Answered once the page's queued steps have run (a fetch still in
  // flight on a worker thread may end later).
  ControlAnswer Page(HWND hwnd, const std::vector<std::string>& action) const;
  // The file or folder chooser waiting: "chooser open 0x... \"title\" folder
  // \"..\" file \"..\" ext \"..\" filter \"A|B\" index N flags 0x...".
  ControlAnswer ChooserShown() const;
  // Types the path into the chooser and presses OK (a refusal shows its
  // message box), or presses Cancel; answered once the chooser has taken it.
  ControlAnswer AnswerChooser(const std::string& path) const;
  ControlAnswer CancelChooser() const;
  // The desktop's clipboard: "formats CF_TEXT ...", "owner 0x...",
  // "sequence N" and "text \"...\"" lines; or the bytes of one format.
  ControlAnswer Clipboard() const;
  ControlAnswer ClipboardData(const std::string& format) const;
  // Puts text (CF_TEXT) or a format's bytes on the clipboard as the program
  // would.
  ControlAnswer SetClipboardText(const std::string& text) const;
  ControlAnswer SetClipboardData(const std::string& format, const std::string& bytes) const;
  // The window painted again at once (invalidated with its children), or
  // what the message sent to it left to paint, and on a display its pixels
  // on the server: "whole US copy US", headless "whole US headless".
  ControlAnswer Repaint(HWND hwnd) const;
  ControlAnswer RepaintAfter(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const;
  // The notification area's icons, one line each in the order added:
  // "0x00020010 #1 msg=0x475 \"tip\"" (with " icon" when it has one); ""
  // when none. A click on one: its callback message posted with wParam id
  // and lParam the mouse message (WM_LBUTTONUP, ...), answered once handled;
  // refused when there is no such icon or it has no callback message.
  ControlAnswer TrayIcons() const;
  ControlAnswer ClickTrayIcon(HWND hwnd, UINT id, UINT mouse_message) const;

  // Waits in the program, without a look from here in between, until every
  // condition holds (one per entry, as the channel reads them: "idle",
  // "window class \"Edit\" text \"A\" visible", "no-window text \"A\"",
  // "line 0x00020010 ready 4", "changed 0x... 0x..."; texts in QuoteText),
  // or up to ms: ok with a line per condition saying what held; otherwise
  // status 6 (timed out) with what the program showed at the end.
  ControlAnswer Wait(const std::vector<std::string>& conditions, std::uint32_t ms = DefaultWait()) const;
  // Until the program has nothing left to do: nothing queued (posted
  // messages, input, paint, a timer due, requests), no send of another
  // process being handled and no fetch running.
  ControlAnswer Idle(std::uint32_t ms = DefaultWait()) const;
  // The tree, then the description of every window pick chooses from it
  // (none when pick is empty).
  ProgramView Look(const ViewPick& pick = {}) const;
  // Looks until done(view) holds; between looks the program itself waits
  // until what it shows differs from the last look. False (and *last the
  // last look, when given) when ms passed first.
  bool WaitForView(const ViewPick& pick, const std::function<bool(const ProgramView&)>& done,
                   std::uint32_t ms = DefaultWait(), ProgramView* last = nullptr) const;

 private:
  ControlAnswer Ask(std::uint32_t op, HWND hwnd, std::vector<std::uint64_t> args, std::string payload) const;
  ControlAnswer Ask(std::uint32_t op, HWND hwnd, std::vector<std::uint64_t> args, std::string payload,
                    std::uint32_t timeout_ms) const;
  DWORD m_pid;
  std::uint32_t m_timeout;
};

// The program folder of a test run, the processes it started and the
// waits on them.
class ProgramUnderTest {
 public:
  // executable: the program's file, placed in the program folder under its
  // own name when the first process starts. The layer's script host beside
  // it is the one its processes start (TWPLATFORM_SCRIPT_HOST).
  explicit ProgramUnderTest(std::string executable);
  ~ProgramUnderTest();
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

  // Places a file or a folder (its whole content) in the program folder at
  // relative (its own name when empty): a hard link where possible, else a
  // copy. Writes a file of the given bytes.
  void Place(const std::string& source, const std::string& relative = "");
  void Write(const std::string& relative, const std::string& bytes);
  // An environment variable of the processes started from now on.
  void SetEnv(const std::string& name, const std::string& value);

  const TempFolder& folder() const { return m_folder; }  // program/, desktop/, registry, logs
  std::string program_folder() const;                    // Linux path
  std::string desktop_folder() const;

  // Starts a process of the program on the desktop (a second start is just
  // another call); -1 when it could not start (failure() says why).
  pid_t Start(const std::vector<std::string>& args = {});

  // A top-level window of a started process with the class (any when empty)
  // and, when given, the property set; nullptr on timeout or when every
  // process ended.
  HWND WaitForWindow(std::string_view cls, std::string_view property = {}, std::uint32_t ms = DefaultWait());
  // A visible top-level window of a started process with that caption.
  HWND WaitForCaption(std::string_view caption, std::uint32_t ms = DefaultWait());
  // The exit code (-signal when killed by one); nullopt on timeout.
  std::optional<int> WaitForExit(pid_t pid, std::uint32_t ms = DefaultWait());
  // Until the process serves the control channel.
  bool WaitForChannel(pid_t pid, std::uint32_t ms = DefaultWait());

  ControlClient Control(pid_t pid = 0) const;  // 0: the first process started
  bool Running(pid_t pid);
  void Kill(pid_t pid);

  // Why the last wait failed, with the desktop's window table and the
  // processes' state and error output.
  const std::string& failure() const { return m_failure; }
  std::string Report();
  // What a process wrote to its standard output / error so far.
  std::string Output(pid_t pid) const;
  std::string Errors(pid_t pid) const;

 private:
  struct Process;
  struct Impl;
  Process* find(pid_t pid);
  // A top-level window of a started process with what is given (empty:
  // anything); what names it in the failure.
  HWND WaitForMatch(std::string_view cls, std::string_view property, std::string_view caption,
                    const std::string& what, std::uint32_t ms);
  void Reap(Process& p, bool block);
  template <class Done>
  bool Until(Done done, std::uint32_t ms, const std::string& what);

  std::string m_executable;
  TempFolder m_folder;
  std::unique_ptr<Impl> m_impl;
  std::vector<std::pair<std::string, std::string>> m_env;
  std::vector<std::unique_ptr<Process>> m_processes;
  bool m_placed = false;
  std::string m_failure;
};

}  // namespace tw::testing
