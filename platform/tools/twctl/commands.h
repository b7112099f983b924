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
//   0x00020010 pid=1234 thread=1234 TestWindow "Title" visible minimized {Tarnwick-Mutex=0x1}
int List(std::FILE* out);
// SendMessageTimeoutA (SMTO_ABORTIFHUNG); prints the result.
int Send(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err);
int Post(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
// WM_COPYDATA with the text and its terminating NUL; prints the result.
int CopyData(const std::vector<std::string>& args, const Options& options, std::FILE* out, std::FILE* err);

}  // namespace twctl
