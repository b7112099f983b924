#pragma once
// The commands of twctl. Each writes its answer to out and returns the exit
// code: 0 done, 1 failed (a line on err says why), 2 bad arguments.
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

namespace twctl {

struct Options {
  UINT timeout_ms = 5000;  // the longest wait for an answer
};

// One line per top-level window of the desktop, in Z order:
//   0x00020010 pid=1234 thread=1234 TestWindow "Title" visible minimized {Exemplar-Mutex=0x1}
int List(std::FILE* out);
// SendMessageTimeoutA (SMTO_ABORTIFHUNG); prints the result.
int Send(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err);
int Post(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err);
// WM_COPYDATA with the text and its terminating NUL; prints the result.
int CopyData(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err);

// Through the control channel of the window's process (control_commands.cpp);
// the process must serve it (TWPLATFORM_CONTROL=1).
//   tree PID|all               every window of the process, children indented
//   describe HWND              the window's line and what its control holds
//   command HWND ID            WM_COMMAND posted
//   click HWND [X Y]           a left click at a client point (the centre)
//   move HWND [X Y]            the pointer moved to a client point (the centre)
//   snapshot HWND FILE.png     the window's pixels
//   repaint HWND [MESSAGE WPARAM LPARAM]
//                              the window painted again at once (or what the message sent to it
//                              left to paint) and its pixels on the server; prints
//                              "whole US copy US" (headless "whole US headless")
int Tree(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err);
int OnWindow(const std::string& command, const std::vector<std::string>& args, const Options& options, std::FILE* out,
             std::FILE* err);
//   keys PID CHORDS            "Ctrl+W", "Alt+F Down Enter"
//   type PID TEXT
//   focus PID                  the focus, active, foreground and capture windows
//   box PID / answer PID BUTTON  the message box waiting, and its answer
//   advance PID MS             the manual clock (TWPLATFORM_MANUAL_CLOCK=1) moved forward, due timers
//                              firing in order; prints "ticks N local YYYY-MM-DD HH:MM:SS.mmm"
//   set-time PID [LOCAL]       the manual clock's local time set ("YYYY-MM-DD HH:MM:SS"), or read
int OnProcess(const std::string& command, const std::vector<std::string>& args, const Options& options,
              std::FILE* out, std::FILE* err);
//   log start PID [HWND...] [-m MESSAGE...] / log read PID / log stop PID
int Log(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err);
//   wait PID CONDITION...      until every condition holds in the process (one per argument:
//                              idle | window [class C] [text T] [id N] [parent HWND] [visible] |
//                              no-window ... | line HWND TEXT | changed DIGEST [HWND...];
//                              texts quoted); -t bounds it. Prints what held; after the bound
//                              fails with what the process showed
//   idle PID                   until the process has nothing left to do
int Wait(const std::string& command, const std::vector<std::string>& args, const Options& options, std::FILE* out,
         std::FILE* err);
//   drop HWND [--at X Y] PATH...   files dropped as the shell drops them, at a
//                              client point (the centre); prints "dropped 0x<target>"
//   page HWND open-window URL | click-link URL [TARGET] | close | message TEXT
//             | script-error LINE CHAR CODE TEXT | select TEXT
//                              what the page in the window does by itself
int Drop(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err);
int Page(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err);
// send/post to a window that is no top-level window of another process.
int SendAnywhere(const std::string& command, const std::vector<std::string>& args, const Options& options,
                 std::FILE* out, std::FILE* err, UINT msg);

}  // namespace twctl
