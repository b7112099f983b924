#pragma once
// Test driver of the layer's command-line tools (twctl, twdde): one run of a
// tool on a given desktop folder, its output kept.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace tw::testing {

struct ToolRun {
  int status = -1;  // the exit code; -1 when it did not start or end normally
  std::string out, err;
};

// Runs the program at path with args, TWPLATFORM_DESKTOP set to desktop and
// the rest of the environment as it is; standard output and error go to
// "tool-out.txt" and "tool-err.txt" of the folder scratch (a Linux path).
// wait, when given, is called with a test "has it ended" and must return
// whether it did (so the caller can serve other processes meanwhile, and
// give up); a run it gives up on is killed. Without it the run is waited
// for.
ToolRun RunTool(const std::string& path, const std::vector<std::string>& args, const std::string& desktop,
                const std::string& scratch, const std::function<bool(const std::function<bool()>&)>& wait = {});

}  // namespace tw::testing
