// twctl: lists the top-level windows of the desktop and sends them messages.
//
//   twctl [-t MS] list
//   twctl [-t MS] send HWND MESSAGE [WPARAM [LPARAM]]
//   twctl [-t MS] post HWND MESSAGE [WPARAM [LPARAM]]
//   twctl [-t MS] copydata HWND TEXT [DWDATA]
//   twctl [-t MS] tree PID|all
//   twctl [-t MS] describe HWND | command HWND ID | click HWND [X Y] | move HWND [X Y] | snapshot HWND FILE.png
//   twctl [-t MS] repaint HWND [MESSAGE WPARAM LPARAM]
//   twctl [-t MS] tree-item HWND TEXT...   (a tree view's item by its texts from the top level down)
//   twctl [-t MS] keys PID CHORDS | type PID TEXT | focus PID | box PID | beeps PID | answer PID BUTTON
//   twctl [-t MS] chooser PID | choose PID PATH|--cancel
//   twctl [-t MS] clipboard PID [FORMAT] | set-clipboard PID [FORMAT] TEXT
//   twctl [-t MS] advance PID MS | set-time PID ["YYYY-MM-DD HH:MM:SS"]   (TWPLATFORM_MANUAL_CLOCK=1)
//   twctl [-t MS] log start PID [HWND...] [-m MESSAGE...] | log read PID | log stop PID
//   twctl [-t MS] wait PID CONDITION... | idle PID
//   twctl [-t MS] drop HWND [--at X Y] PATH...
//   twctl [-t MS] page HWND open-window URL | click-link URL [TARGET] | close | message TEXT
//                 | script-error LINE CHAR CODE TEXT | select TEXT
//
// send and post reach child windows too, through the window's process's
// control channel, as do the commands after copydata: that process must
// serve it (TWPLATFORM_CONTROL=1).
//
// HWND and numbers are decimal or 0x hexadecimal; MESSAGE is a number,
// WM_USER+n, WM_APP+n, WM_NULL, WM_CLOSE, WM_COMMAND, or the name of a
// registered window message. -t bounds the wait for an answer (default
// 5000 ms; for wait and idle it is their bound). The desktop is the one the layer's settings name
// (TWPLATFORM_DESKTOP).
#include <cstdlib>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  twctl::Options options;
  if (args.size() >= 2 && args[0] == "-t") {
    char* end = nullptr;
    unsigned long ms = std::strtoul(args[1].c_str(), &end, 10);
    if (*end || args[1].empty()) {
      std::fputs("twctl: -t takes milliseconds\n", stderr);
      return 2;
    }
    options.timeout_ms = static_cast<UINT>(ms);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) {
    std::fputs("usage: twctl [-t MS] list | send HWND MESSAGE [WPARAM [LPARAM]] | post HWND MESSAGE [WPARAM [LPARAM]]"
               " | copydata HWND TEXT [DWDATA] | tree PID|all | describe HWND | command HWND ID"
               " | click HWND [X Y] | move HWND [X Y] | snapshot HWND FILE.png | repaint HWND [MESSAGE WPARAM LPARAM] | tree-item HWND TEXT... | keys PID CHORDS | type PID TEXT | focus PID"
               " | box PID | beeps PID | answer PID BUTTON | chooser PID | choose PID PATH|--cancel"
               " | clipboard PID [FORMAT] | set-clipboard PID [FORMAT] TEXT"
               " | advance PID MS | set-time PID [LOCAL-TIME]"
               " | log start|read|stop PID ... | wait PID CONDITION... | idle PID"
               " | drop HWND [--at X Y] PATH..."
               " | page HWND ACTION [ARGS...]\n",
               stderr);
    return 2;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "list" && args.empty()) return twctl::List(stdout);
  if (command == "send") return twctl::Send(args, options, stdout, stderr);
  if (command == "post") return twctl::Post(args, options, stdout, stderr);
  if (command == "copydata") return twctl::CopyData(args, options, stdout, stderr);
  if (command == "tree") return twctl::Tree(args, options, stdout, stderr);
  if (command == "describe" || command == "command" || command == "click" || command == "move" || command == "snapshot" ||
      command == "repaint" || command == "tree-item")
    return twctl::OnWindow(command, args, options, stdout, stderr);
  if (command == "keys" || command == "type" || command == "focus" || command == "box" || command == "beeps" ||
      command == "answer" ||
      command == "chooser" || command == "choose" || command == "clipboard" || command == "set-clipboard" ||
      command == "advance" || command == "set-time")
    return twctl::OnProcess(command, args, options, stdout, stderr);
  if (command == "log") return twctl::Log(args, options, stdout, stderr);
  if (command == "wait" || command == "idle") return twctl::Wait(command, args, options, stdout, stderr);
  if (command == "drop") return twctl::Drop(args, options, stdout, stderr);
  if (command == "page") return twctl::Page(args, options, stdout, stderr);
  std::fprintf(stderr, "twctl: unknown command %s\n", command.c_str());
  return 2;
}
