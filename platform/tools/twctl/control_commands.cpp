// The commands of twctl that go through a process's control channel.
#include <cstdlib>
#include <cstring>
#include <optional>

#include "args.h"
#include "commands.h"
#include "user/internal/control_client.h"

namespace twctl {
namespace {

namespace ctl = tw::user::control;

// Returns 2, the exit code for bad arguments, so a command can report and leave in one statement.
// Its callers use it before they look up a window's process or send a request, so a mistyped
// command has no effect on the target.
int usage(std::FILE* err, const char* what) {
  std::fprintf(err, "twctl: %s\n", what);
  return 2;
}

// Asks and prints the answer; binary answers go to the file when one is named.
int ask(DWORD pid, const ctl::Request& r, const Options& options, std::FILE* out, std::FILE* err,
        const char* file = nullptr, const char* say = nullptr) {
  std::string error;
  // A wait answers at its bound at the latest; its answer may take a moment more.
  const UINT timeout = r.op == ctl::Op::kWait ? options.timeout_ms + 5000 : options.timeout_ms;
  // The request of a wait carries the user's bound in its own args (see Wait), so this outer
  // timeout has to be longer. With the default of 5000 ms the process is told 5000 and the channel
  // is given 10000, which leaves time for the process to report what it showed instead of a bare
  // timeout here.
  auto reply = ctl::ask(pid, r, timeout, &error);
  if (!reply) {
    std::fprintf(err, "twctl: %s\n", error.c_str());
    return 1;
  }
  // A reply came, but with a status other than kOk; its payload is then printed as the reason.
  // Trailing newlines are stripped first, so the message stays on one line and the colon is left
  // out when nothing remains.
  if (reply->status != ctl::Status::kOk) {
    while (!reply->payload.empty() && reply->payload.back() == '\n') reply->payload.pop_back();
    std::fprintf(err, "twctl: %s%s%s\n", ctl::status_name(reply->status), reply->payload.empty() ? "" : ": ",
                 reply->payload.c_str());
    return 1;
  }
  if (file) {
    // The file is opened only after a good reply, so a failed request leaves an existing file as
    // it was. Binary mode keeps the bytes unchanged, and only the file's name goes to out.
    std::FILE* f = std::fopen(file, "wb");
    if (!f || std::fwrite(reply->payload.data(), 1, reply->payload.size(), f) != reply->payload.size()) {
      if (f) std::fclose(f);
      std::fprintf(err, "twctl: cannot write %s\n", file);
      return 1;
    }
    std::fclose(f);
    std::fprintf(out, "%s\n", file);
    return 0;
  }
  // The fixed text replaces the answer only on success, since failures have returned above.
  if (say) reply->payload = say;
  std::fputs(reply->payload.c_str(), out);
  // An answer gets a closing newline only if it lacks one; an empty answer prints nothing at all.
  if (!reply->payload.empty() && reply->payload.back() != '\n') std::fputc('\n', out);
  return 0;
}

// The process of a window; prints why not.
DWORD owner(HWND h, const Options& options, std::FILE* err) {
  // 0 stands for no process. The reason is already on err by then, so callers just return 1.
  DWORD pid = ctl::owner_of(h, options.timeout_ms);
  if (!pid) std::fprintf(err, "twctl: no process has the window 0x%08X\n", static_cast<unsigned>(HandleToValue(h)));
  return pid;
}

}  // namespace

int Tree(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err) {
  if (args.size() != 1) return usage(err, "tree PID|all");
  std::vector<DWORD> pids;
  if (args[0] == "all") {
    // The list may be empty; the loop below then prints nothing and the result is 0.
    pids = ctl::processes_with_sockets();
  } else if (auto v = number(args[0]); v && *v <= 0xFFFFFFFFull) {
    pids.push_back(static_cast<DWORD>(*v));
  } else {
    return usage(err, "tree PID|all: not a process id");
  }
  int rc = 0;
  for (DWORD pid : pids) {
    // The heading comes before the request, so it is printed even for a process that then fails to
    // answer.
    if (args[0] == "all") std::fprintf(out, "pid=%lu\n", static_cast<unsigned long>(pid));
    ctl::Request r;
    r.op = ctl::Op::kTree;
    // One failing process does not stop the others: their trees are still printed and the exit
    // code becomes 1.
    if (ask(pid, r, options, out, err) != 0) rc = 1;
  }
  return rc;
}

int OnWindow(const std::string& command, const std::vector<std::string>& args, const Options& options, std::FILE* out,
             std::FILE* err) {
  ctl::Request r;
  // window() refuses 0, so a null handle here can only mean a missing or malformed argument. It is
  // tested after the command's form, so an unknown command gets the full usage text rather than a
  // complaint about the handle.
  r.hwnd = args.empty() ? nullptr : window(args[0]).value_or(nullptr);
  const char* file = nullptr;
  if (command == "describe" && args.size() == 1) {
    r.op = ctl::Op::kDescribe;
  } else if (command == "command" && args.size() == 2 && number(args[1])) {
    r.op = ctl::Op::kPost;
    // The id goes in wParam and lParam is 0, as for a menu choice: "command HWND 100" sends
    // {WM_COMMAND, 100, 0}.
    r.args = {WM_COMMAND, *number(args[1]), 0};
  } else if (command == "click" && (args.size() == 1 || args.size() == 3)) {
    r.op = ctl::Op::kClick;
    // Client coordinates may be negative, so they are read as signed and sent as their low 32
    // bits: -5 travels as 0xFFFFFFFB. Without a point the args stay empty, which asks for the
    // centre.
    for (std::size_t i = 1; i < args.size(); ++i) {
      char* end = nullptr;
      long v = std::strtol(args[i].c_str(), &end, 0);
      // An empty argument needs its own test, because strtol stops at once on the terminating NUL
      // and *end alone would accept it as 0.
      if (*end || args[i].empty()) return usage(err, "click HWND [X Y]: not a number");
      r.args.push_back(static_cast<std::uint32_t>(v));
    }
  } else if (command == "move" && (args.size() == 1 || args.size() == 3)) {
    r.op = ctl::Op::kMove;
    for (std::size_t i = 1; i < args.size(); ++i) {
      char* end = nullptr;
      long v = std::strtol(args[i].c_str(), &end, 0);
      if (*end || args[i].empty()) return usage(err, "move HWND [X Y]: not a number");
      r.args.push_back(static_cast<std::uint32_t>(v));
    }
  } else if (command == "snapshot" && args.size() == 2) {
    r.op = ctl::Op::kSnapshot;
    file = args[1].c_str();
  } else if (command == "repaint" && (args.size() == 1 || args.size() == 4)) {
    r.op = ctl::Op::kRepaint;
    for (std::size_t i = 1; i < args.size(); ++i) {
      // Unlike a click's coordinates, these values are passed on without being cut to 32 bits.
      auto v = number(args[i]);
      if (!v) return usage(err, "repaint HWND [MESSAGE WPARAM LPARAM]: not a number");
      r.args.push_back(*v);
    }
  } else if (command == "tree-item" && args.size() >= 2) {
    // The item's texts from the top level down, one argument each.
    r.op = ctl::Op::kTreeItem;
    // The newline goes between the texts, not after the last: "File" and "Open" become
    // "File\nOpen".
    for (std::size_t i = 1; i < args.size(); ++i) r.payload += (i > 1 ? "\n" : "") + args[i];
  } else {
    return usage(err,
                 "describe HWND | command HWND ID | click HWND [X Y] | move HWND [X Y] | snapshot HWND FILE.png"
                 " | repaint HWND [MESSAGE WPARAM LPARAM] | tree-item HWND TEXT...");
  }
  if (!r.hwnd) return usage(err, "not a window handle");
  DWORD pid = owner(r.hwnd, options, err);
  return pid ? ask(pid, r, options, out, err, file) : 1;
}

int OnProcess(const std::string& command, const std::vector<std::string>& args, const Options& options,
              std::FILE* out, std::FILE* err) {
  // The process id is checked before the command's name, so any command without a valid id gets
  // the short message. The 32-bit limit makes the cast to DWORD at the end lossless.
  auto pid = args.empty() ? std::nullopt : number(args[0]);
  if (!pid || *pid > 0xFFFFFFFFull) return usage(err, "a process id first");
  ctl::Request r;
  if ((command == "keys" || command == "type") && args.size() == 2) {
    r.op = command == "keys" ? ctl::Op::kKeys : ctl::Op::kType;
    r.payload = args[1];
  } else if (command == "focus" && args.size() == 1) {
    r.op = ctl::Op::kFocus;
  } else if (command == "box" && args.size() == 1) {
    r.op = ctl::Op::kMessageBox;
  } else if (command == "beeps" && args.size() == 1) {
    r.op = ctl::Op::kBeeps;
  } else if (command == "answer" && args.size() == 2 && number(args[1])) {
    r.op = ctl::Op::kAnswerBox;
    r.args = {*number(args[1])};
  } else if (command == "chooser" && args.size() == 1) {
    r.op = ctl::Op::kChooser;
  } else if (command == "choose" && args.size() == 2) {
    r.op = ctl::Op::kAnswerChooser;
    // Cancelling is told apart by the args, not by the text: {1} with no payload cancels, no args
    // with a payload gives the path.
    if (args[1] == "--cancel")
      r.args = {1};
    else
      r.payload = args[1];
  } else if (command == "advance" && args.size() == 2 && number(args[1]) && *number(args[1]) <= 0xFFFFFFFFull) {
    r.op = ctl::Op::kAdvance;
    r.args = {*number(args[1])};
  } else if (command == "set-time" && args.size() <= 2) {
    r.op = ctl::Op::kSetTime;
    // Without a time the payload stays empty, and the clock is read rather than set.
    if (args.size() == 2) r.payload = args[1];
  } else if (command == "clipboard" && args.size() <= 2) {
    r.op = ctl::Op::kClipboard;
    if (args.size() == 2) r.payload = args[1];
  } else if (command == "set-clipboard" && (args.size() == 2 || args.size() == 3)) {
    r.op = ctl::Op::kSetClipboard;
    // The 1 marks the payload's first line as a format name: FORMAT "A" with TEXT "hi" sends {1}
    // and "A\nhi". Without it the whole payload is the text, so text of several lines is not
    // mistaken for a format.
    if (args.size() == 3) {
      r.args = {1};
      r.payload = args[1] + "\n" + args[2];
    } else {
      r.payload = args[1];
    }
  } else {
    return usage(err, "keys PID CHORDS | type PID TEXT | focus PID | box PID | beeps PID | answer PID BUTTON"
                      " | chooser PID | choose PID PATH|--cancel | clipboard PID [FORMAT] | set-clipboard PID [FORMAT] TEXT"
                      " | advance PID MS | set-time PID [\"YYYY-MM-DD HH:MM:SS\"]");
  }
  return ask(static_cast<DWORD>(*pid), r, options, out, err);
}

int Log(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err) {
  constexpr const char* kUsage = "log start PID [HWND...] [-m MESSAGE...] | log read PID | log stop PID";
  if (args.size() < 2) return usage(err, kUsage);
  auto pid = number(args[1]);
  if (!pid || *pid > 0xFFFFFFFFull) return usage(err, kUsage);
  ctl::Request r;
  if (args[0] == "read" && args.size() == 2) {
    r.op = ctl::Op::kLogRead;
  } else if (args[0] == "stop" && args.size() == 2) {
    r.op = ctl::Op::kLogStop;
  } else if (args[0] == "start") {
    r.op = ctl::Op::kLogStart;
    // The first -m switches the rest of the arguments to messages, so window handles have to come
    // before it. "start 42 0x10010 -m WM_PAINT WM_SIZE" gives args {0x10010} and payload "WM_PAINT
    // WM_SIZE ", each name followed by a space.
    bool messages = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
      if (args[i] == "-m") {
        messages = true;
        continue;
      }
      if (messages) {
        r.payload += args[i] + " ";
        continue;
      }
      auto h = window(args[i]);
      if (!h) return usage(err, kUsage);
      r.args.push_back(HandleToValue(*h));
    }
  } else {
    return usage(err, kUsage);
  }
  return ask(static_cast<DWORD>(*pid), r, options, out, err);
}

int Wait(const std::string& command, const std::vector<std::string>& args, const Options& options, std::FILE* out,
         std::FILE* err) {
  constexpr const char* kUsage = "wait PID CONDITION... | idle PID";
  auto pid = args.empty() ? std::nullopt : number(args[0]);
  if (!pid || *pid > 0xFFFFFFFFull) return usage(err, kUsage);
  ctl::Request r;
  r.op = ctl::Op::kWait;
  // The bound travels with the request so that the process can end the wait itself; ask() allows
  // extra time on top of it.
  r.args = {options.timeout_ms};
  if (command == "idle" && args.size() == 1) {
    // The same request as "wait PID idle".
    r.payload = "idle\n";
  } else if (command == "wait" && args.size() >= 2) {
    for (std::size_t i = 1; i < args.size(); ++i) {
      // A newline ends each condition in the payload, so one inside an argument would split it
      // into two conditions.
      if (args[i].find('\n') != std::string::npos) return usage(err, kUsage);
      r.payload += args[i] + "\n";
    }
  } else {
    return usage(err, kUsage);
  }
  return ask(static_cast<DWORD>(*pid), r, options, out, err);
}

int Drop(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err) {
  constexpr const char* kUsage = "drop HWND [--at X Y] PATH...";
  auto h = args.empty() ? std::nullopt : window(args[0]);
  if (!h) return usage(err, kUsage);
  ctl::Request r;
  r.op = ctl::Op::kDrop;
  r.hwnd = *h;
  std::size_t first = 1;
  if (args.size() > 1 && args[1] == "--at") {
    // This only makes sure that X and Y exist; a missing path is caught below, once first has
    // moved past them. With HWND --at 10 20 a.txt, first becomes 4 and the path is args[4].
    if (args.size() < 4) return usage(err, kUsage);
    for (std::size_t i = 2; i < 4; ++i) {
      char* end = nullptr;
      long v = std::strtol(args[i].c_str(), &end, 0);
      if (*end || args[i].empty()) return usage(err, "drop HWND --at X Y: not a number");
      r.args.push_back(static_cast<std::uint32_t>(v));
    }
    first = 4;
  }
  if (first >= args.size()) return usage(err, kUsage);
  for (std::size_t i = first; i < args.size(); ++i) {
    // Paths are sent one per line, so an empty one or one holding a newline would change the list.
    if (args[i].empty() || args[i].find('\n') != std::string::npos) return usage(err, "drop: not a path");
    r.payload += args[i] + "\n";
  }
  DWORD pid = owner(r.hwnd, options, err);
  return pid ? ask(pid, r, options, out, err) : 1;
}

int Page(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err) {
  constexpr const char* kUsage =
      "page HWND open-window URL | click-link URL [TARGET] | close | message TEXT | script-error LINE CHAR CODE TEXT"
      " | select TEXT";
  auto h = args.empty() ? std::nullopt : window(args[0]);
  if (!h || args.size() < 2) return usage(err, kUsage);
  ctl::Request r;
  r.op = ctl::Op::kPage;
  r.hwnd = *h;
  // The action's name and operands are not checked here; they go on in order, one per line:
  // "message hi" becomes "message\nhi\n". An empty operand keeps its place as an empty line.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i].find('\n') != std::string::npos) return usage(err, kUsage);
    r.payload += args[i] + "\n";
  }
  DWORD pid = owner(r.hwnd, options, err);
  return pid ? ask(pid, r, options, out, err) : 1;
}

int SendAnywhere(const std::string& command, const std::vector<std::string>& args, const Options& options,
                 std::FILE* out, std::FILE* err, UINT msg) {
  // The caller must pass at least the window, as args[0] is read without a size check. args[1] is
  // not read here: the message arrives already resolved in msg.
  auto h = window(args[0]);
  // A WPARAM or LPARAM left out counts as 0, while one that is present but malformed is a usage
  // error.
  auto wp = args.size() > 2 ? number(args[2]) : std::optional<unsigned long long>(0);
  auto lp = args.size() > 3 ? number(args[3]) : std::optional<unsigned long long>(0);
  if (!h || !wp || !lp) return usage(err, "not a window or number");
  DWORD pid = owner(*h, options, err);
  if (!pid) return 1;
  ctl::Request r;
  r.hwnd = *h;
  r.op = command == "send" ? ctl::Op::kSend : ctl::Op::kPost;
  r.args = {msg, *wp, *lp};
  if (command == "send") r.args.push_back(0);
  // A send prints the process's own answer; a post has no result to show, so a success prints
  // "posted".
  return ask(pid, r, options, out, err, nullptr, command == "post" ? "posted" : nullptr);
}

}  // namespace twctl
