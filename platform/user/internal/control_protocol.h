#pragma once
// The requests of the control channel and their answers, as both sides
// know them. A request is a kControl frame (xproc_wire.h): an op below, a
// window handle (0 where none is named), integer arguments and a payload; its
// answer a kControlReply whose op is a Status and whose payload is the
// answer's text (or a PNG's bytes).
//
// Text answers are lines. A window is one line (see control_channel.h for
// the fields); texts are quoted with \" \\ \n \r \t and \xNN escapes so a
// line never breaks inside one.
#include <cstdint>
#include <string_view>

namespace tw::user::control {

enum class Op : std::uint32_t {
  kTree = 1,         // every window of the process, one line each, children indented
  kDescribe = 2,     // hwnd: its line, then what its class's describer says
  kSend = 3,         // hwnd, args {message, wParam, lParam, payload kind, copy tag}: the result
  kPost = 4,         // hwnd, args {message, wParam, lParam}
  kKeys = 5,         // payload: chords such as "Ctrl+W" or "Alt+F Down Enter"
  kType = 6,         // payload: text typed key by key
  kClick = 7,        // hwnd, args {x, y, button, clicks} or {} for the client centre
  kFocus = 8,        // "focus 0x... active 0x... foreground 0x... capture 0x..."
  kLogStart = 9,     // args: the windows to log (none: all), payload: message numbers "273 74" (empty: all)
  kLogStop = 10,
  kLogRead = 11,     // the lines logged since the last read, then forgotten
  kSnapshot = 12,    // hwnd: its pixels as a PNG, when the drawing area offers one
  kMessageBox = 13,  // the box waiting: "box 0x... \"caption\" \"text\" buttons 6 7 default 6"
  kAnswerBox = 14,   // args {button}: presses that button of the waiting box
  kPing = 15,        // "pid <pid>": the UI thread is serving
  kDrop = 16,        // hwnd, args {x, y} (a client point; {} the centre), payload: paths one per line
  kPage = 17,        // hwnd (a page's window or one holding exactly one), payload: the action and its arguments, one per line
  kWait = 18,        // args {bound ms}, payload: conditions one per line (all must hold); see below
  kChooser = 19,     // the file or folder chooser waiting: "chooser open|save|folder 0x... \"title\" folder \"..\"
                     // file \"..\" ext \"..\" filter \"A|B\" index N flags 0x..."
  kAnswerChooser = 20,  // args {} and payload the path typed: OK; args {1}: Cancel
  kClipboard = 21,   // payload empty: "formats NAME..." "owner 0x..." "sequence N" [text \"..\"]; payload a
                     // format's name or number: that format's bytes
  kSetClipboard = 22,  // payload: the text put as CF_TEXT; args {1}: payload "NAME\n" then the bytes of that format
  kRepaint = 23,     // hwnd, args {}: the window and its children invalidated (erase and frame too) and painted at
                     // once; args {message, wParam, lParam}: that message sent to the window, then what it left
                     // invalid in its top-level window painted at once. Then, on a display, the windows' state and
                     // pixels go out until the server has them (XSync). Answered "whole US copy US": microseconds
                     // from the start to the pixels on the server, and of those the copy's (handing the pixels to
                     // Xlib and the round trip); headless (or the display gone) "whole US headless"
  kAdvance = 24,     // args {ms}: the process's manual clock (TWPLATFORM_MANUAL_CLOCK=1) moves forward; each timer
                     // that falls due fires at its own tick, in order, and what it posts is dispatched before the
                     // clock moves on. Answered "ticks N local YYYY-MM-DD HH:MM:SS.mmm" once that is handled;
                     // unsupported on the real clock
  kSetTime = 25,     // payload "YYYY-MM-DD HH:MM:SS": the manual clock's local time from now on (empty: read it);
                     // answered as kAdvance; the tick count does not change
  kMove = 26,        // hwnd, args {x, y} (a client point; {} the centre): the pointer moves there as a user moves
                     // the mouse (buttons as they are); answered once the program has taken it
  kOleDrag = 27,     // hwnd, args {x, y} (a client point; {} the centre), payload: the data object's formats, each
                     // "NAME\nSIZE\n" then SIZE bytes (NAME CF_TEXT, CF_HDROP, a number or a registered name);
                     // dragged onto the window's drop target and dropped: "effect N"
  kPointer = 28,     // payload: mouse steps separated by spaces, at screen points (outside the window too):
                     // "press:B@X,Y", "move@X,Y", "release:B@X,Y", "wheel:DELTA@X,Y"; B is L, R, M, X1 or X2;
                     // a step may start with "Ctrl+", "Shift+", "Alt+", held for that step alone
  kTray = 29,        // args {}: the notification area's icons, one line each in the order added:
                     // "0x<window> #<id> msg=0x<callback> \"tip\"" [" icon"]; hwnd, args {id, mouse message}:
                     // the user acts on that icon (its callback message is posted with wParam id and lParam the
                     // mouse message), answered once it was handled
  kBeeps = 30,       // args {}: the beeps the process made (MessageBeep), oldest first: "beeps N" then " TYPE"
                     // for each (the value it was given, in decimal)
  kTreeItem = 33,    // hwnd (a tree view), payload: the item's texts from the top level down, one per line (callback
                     // texts as the parent gives them): "item 0x<handle> label L,T,R,B visible 1", the label's
                     // client rectangle (TVM_GETITEMRECT), or "item 0x<handle> visible 0" when it stands in no row
                     // or outside the client area; kUnsupported when no item has those texts
  kLaunches = 47,    // args {}: the launches the process asked for (ShellExecute, CreateProcess, WinExec), oldest
                     // first: "launches N", then one line each: API "file" "command line" show N (file: what
                     // ShellExecute opened, else the application name; show -1 when none was given)
  kUrlCache = 40,    // args {}: the user's URL cache (the Internet services), one entry a line in enumeration order:
                     // "0x<type> \"url\""
};

// The conditions of kWait, one per line; words are separated by spaces and
// texts are quoted as in answers:
//   idle                         the queue is empty (no posted message, input, paint, due timer or
//                                request waiting) and no work of the process runs off the UI thread
//   window [class "C"] [text "T"] [id N] [parent 0x...] [visible]
//                                a window of the process with all that is given (a class matches
//                                whatever its case)
//   no-window [the same]         no such window
//   line 0x... TEXT              the window's description has a line that reads TEXT exactly
//   changed 0x<digest> [0x...]   the tree and the descriptions of the windows named, in that order,
//                                differ from what made the digest (StateDigest)
// The UI thread looks each time it comes back to its queue, so the answer
// comes once they hold: kOk with one line per condition saying what held.
// After the bound it answers kTimedOut with one line per condition: "held"
// or "not yet", then what it saw.

// The digest a "changed" condition compares: FNV-1a over each answer in
// turn, as its status (one byte), its payload and a NUL.
struct StateDigest {
  std::uint64_t value = 14695981039346656037ull;
  void add(std::uint32_t status, std::string_view payload) {
    mix(static_cast<unsigned char>(status));
    for (unsigned char c : payload) mix(c);
    mix(0);
  }

 private:
  void mix(unsigned char c) {
    value ^= c;
    value *= 1099511628211ull;
  }
};

// How the payload of kSend reaches the window.
enum class Payload : std::uint64_t {
  kNone = 0,      // wParam and lParam as given
  kString = 1,    // lParam points at the payload, NUL-terminated (WM_SETTEXT, CB_ADDSTRING...)
  kCopyData = 2,  // lParam points at a COPYDATASTRUCT {copy tag, the payload}
};

enum class Status : std::uint32_t {
  kOk = 0,
  kNoSuchWindow = 1,  // the handle names no window of the process
  kBadRequest = 2,    // damaged, unknown, or not possible across processes
  kUnsupported = 3,   // the process cannot give that (no snapshot, no box waiting)
  kDisabled = 4,      // the process does not serve the channel
  kNotReady = 5,      // no UI thread yet
  kTimedOut = 6,      // a wait's conditions did not all hold within its bound
};

inline const char* status_name(Status s) {
  switch (s) {
    case Status::kOk: return "ok";
    case Status::kNoSuchWindow: return "no such window";
    case Status::kBadRequest: return "bad request";
    case Status::kUnsupported: return "unsupported";
    case Status::kDisabled: return "the control channel is off";
    case Status::kNotReady: return "not ready";
    case Status::kTimedOut: return "timed out";
  }
  return "unknown status";
}

}  // namespace tw::user::control
