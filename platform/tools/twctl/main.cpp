// twctl: lists the top-level windows of the desktop and sends them messages.
//
//   twctl [-t MS] list
//   twctl [-t MS] send HWND MESSAGE [WPARAM [LPARAM]]
//   twctl [-t MS] post HWND MESSAGE [WPARAM [LPARAM]]
//   twctl [-t MS] copydata HWND TEXT [DWDATA]
//
// HWND and numbers are decimal or 0x hexadecimal; MESSAGE is a number,
// WM_USER+n, WM_APP+n, WM_NULL, WM_CLOSE, WM_COMMAND, or the name of a
// registered window message. -t bounds the wait for an answer (default
// 5000 ms). The desktop is the one the layer's settings name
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
               " | copydata HWND TEXT [DWDATA]\n",
               stderr);
    return 2;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "list" && args.empty()) return twctl::List(stdout);
  if (command == "send") return twctl::Send(args, options, stdout, stderr);
  if (command == "post") return twctl::Post(args, stdout, stderr);
  if (command == "copydata") return twctl::CopyData(args, options, stdout, stderr);
  std::fprintf(stderr, "twctl: unknown command %s\n", command.c_str());
  return 2;
}
