#pragma once
// The cross-process desktop of windows: what the window manager asks when
// a handle is not one of its own, and how messages reach other processes.
//
// The table. Each thread keeps its top-level and message-only windows
// (class, text, owner, styles, properties with their values, Z order) in
// the desktop's window table (wintable.h), shared memory that every process
// maps and changes in place, one window's blocks at a time. The window
// manager marks a window when it changes; the thread writes the marked
// windows that differ from what it wrote when it creates, destroys, shows,
// hides or renames one or changes its properties, and otherwise whenever it
// looks at its queue. Reads of another process's window come from the
// table, so a text is current as soon as its thread wrote it. Entries of
// processes that ended are never read (liveness is the process id with its
// start time) and are swept, with their sockets, when a thread writes its
// first window, when the table runs out of room, and at the next write of a
// process whose read met them. Only top-level and message-only windows are known
// across processes.
//
// The link. Each process that publishes windows listens on one unix socket
// in the desktop folder ("p<pid>.sock"); a socket thread accepts
// connections of processes of the same user only (peer credentials), reads
// frames (xproc_wire.h) and queues what they ask on the target window's
// thread. That thread runs them when it pumps (GetMessage, PeekMessage,
// every modal loop, the test driver's pumps) or waits for a send of its
// own, in the order they came, before its posted messages.
//
// Timing. Waits for another process are real time and always bounded: a
// SendMessageTimeoutA waits at most its timeout, a plain SendMessageA to
// another process at most plain_send_bound (5 s), and a send to a process
// that is gone fails at once. A receiver that has not looked at its queue
// for hung_bound (5 s) is hung for SMTO_ABORTIFHUNG. The manual clock of
// tests is not involved: it never moves for these waits, and a test process
// never sleeps; the process on the other side (a forked child or another
// program) runs its own loop. Under the manual clock a loop with nothing to
// do stalls at once as ever, unless the test driver lets it wait real time
// for other processes (platform/testing/xproc.h), which a serving child does.
#include <optional>
#include <string_view>
#include <vector>

#include <wintypes.h>

#include "user/internal/desktop_files.h"
#include "user/internal/thread.h"
#include "user/internal/wnd.h"
#include "user/internal/wintable.h"
#include "user/internal/xproc_call.h"

namespace tw::user::xproc {

// --- the table ---------------------------------------------------------------------

// Notes that a top-level or message-only window of the calling thread may
// have changed (text, styles, owner, place in the Z order, made or gone);
// the next sync writes it when it did. Cheap: nothing is written here.
// relinked: it was linked into (or out of) its root, so its place in the Z
// order may be new.
void mark(const Window& w, bool relinked = false);
// Brings the calling thread's windows in the table up to date: each marked
// window that changed, its order keys after a raise. Costs nothing when no
// window was marked and none was raised, and one window's blocks per changed
// window otherwise, whatever the number of windows.
void sync();
// After a change to hwnd: marks it and syncs when it is a top-level or
// message-only window (of the calling thread).
void changed(HWND hwnd);

// A window of another process, as its thread last published it.
struct Remote {
  desktop::Process process;
  DWORD thread = 0;
  wintable::Window window;
};
// A top-level or message-only window of another live process on the
// desktop; nullopt for anything else (this process's handles included).
std::optional<Remote> find(HWND hwnd);
// The desktop's top-level windows in Z order, this process's own among
// them (taken from its own tree). Without other processes: the own list.
std::vector<HWND> top_level();
// Message-only windows of other processes.
std::vector<Remote> remote_message_windows();
// GW_HWNDFIRST, GW_HWNDLAST, GW_HWNDNEXT, GW_HWNDPREV of a top-level window
// among top_level(); GW_CHILD of the desktop window is its first entry.
HWND relation(HWND hwnd, UINT relation);

// --- messages to other processes ------------------------------------------------------
// Each fails with ERROR_INVALID_WINDOW_HANDLE when the process cannot be
// reached (gone, or not of this user).

// SendMessageTimeoutA to a window of another process. Messages whose
// parameters point at memory fail with ERROR_MESSAGE_SYNC_ONLY, except
// WM_COPYDATA, whose block is copied across (wParam goes as a value).
// Returns the receiver's result with *ok set; on failure 0 with *ok false
// and the last error: ERROR_TIMEOUT (no answer in time, or hung with
// SMTO_ABORTIFHUNG), ERROR_INVALID_WINDOW_HANDLE (gone before or during
// the call), ERROR_INVALID_DATA (the receiver dropped it as damaged).
// Without SMTO_BLOCK the caller runs the calls that other processes make to
// its thread while it waits.
LRESULT send(const Remote& to, UINT msg, WPARAM wParam, LPARAM lParam, UINT smto_flags, UINT timeout_ms, bool* ok);
std::uint32_t plain_send_bound();
// Queued for the window's thread; PostMessageA has refused pointer messages.
bool post(const Remote& to, UINT msg, WPARAM wParam, LPARAM lParam);
// SendNotifyMessageA: run as a send, nobody waits.
bool notify(const Remote& to, UINT msg, WPARAM wParam, LPARAM lParam);
// Requests the window's process runs ShowWindow / SetForegroundWindow.
bool show(const Remote& to, int command);
bool foreground(const Remote& to);

// --- the receiving side ------------------------------------------------------------------

// The server of a family of calls (xproc_call.h), or null.
CallServer call_server(std::uint16_t family);

// Runs the calls of other processes queued for the thread, in order.
void serve(ThreadState& t);
// Manual clock, a loop with nothing to do: waits real time for other
// processes when the test driver allows it; true when something came.
bool wait_for_others(ThreadState& t);
// Something queued for the thread by another process, or a pending wait of
// the control channel to look at again (call with t.mutex held).
inline bool has_calls(const ThreadState& t) { return !t.cross_calls.empty() || t.look_again; }

}  // namespace tw::user::xproc
