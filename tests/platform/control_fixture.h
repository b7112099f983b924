#pragma once
// Shared set-up of the control channel's tests: a forked child that serves
// the channel with a small main window.
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/child.h"
#include "platform/testing/program.h"
#include "platform/testing/xproc.h"
#include "xproc_fixture.h"

namespace tw::testing {

// The child's main window ("DemoFrame" "Demo", visible) holds, in creation
// order: an edit (id 100, focused), an auto check box "Remember" (101), a
// disabled button "Later" (103), a hidden progress bar (104, at 40) and a
// status bar (102, panes ending at 150 and the right edge, pane 0 "Ready").
//   WM_COMMAND 200   pane 0 says "command 200"
//   WM_COMMAND 201   asks "Save changes?" (Demo, Yes/No); pane 0 says "answer <button>"
//   WM_COMMAND 203   a popup menu "&Open" 300, separator, "&Close" 301 (grayed),
//                    "&Lock" 302 (checked); pane 0 says "popup <chosen id>"
//   WM_COMMAND 204   after 100 ms of the real clock pane 0 says "later" and a
//                    static "Late" (105) comes
//   WM_COMMAND 205   posts itself 200 messages, one after the other; pane 0
//                    says "chain <n>" at each
//   WM_COMMAND 206   begins work off the UI thread; it ends when the child
//                    has heard "end" and a wait of the channel is pending
//   WM_COMMAND 207   tells "pending 64" once 64 waits of the channel are
//                    pending
//   WM_COMMAND 208   beeps with MB_ICONHAND, then with 0
//   WM_COMMAND 209   a list box (106, LBS_NOTIFY) with "one", "two", "three"
//                    comes; at its LBN_DBLCLK pane 0 says "list dblclk <selection>"
//   WM_DESTROY       ends the loop
constexpr const char* kDemoClass = "DemoFrame";
constexpr int kDemoEdit = 100, kDemoCheck = 101, kDemoStatus = 102, kDemoLater = 103, kDemoProgress = 104,
              kDemoLate = 105, kDemoList = 106;

// Registers the frame's class; call before the child is forked.
void RegisterDemoClass();
// The child's body: serves the channel, makes the window, tells
// "ready <frame handle>" and runs its loop until the window goes.
int ServeDemo(ChildProcess& me);
// The frame of a ServeDemo child once it is ready; NULL when it did not come up.
HWND DemoFrame(ChildProcess& child);

// One run of the command-line tool to its end: how it ended and what it
// wrote.
struct ToolRun {
  std::optional<int> status;
  std::string out, err;
};
inline ToolRun RunTool(ProgramUnderTest& tool, const std::vector<std::string>& args) {
  const pid_t pid = tool.Start(args);
  ToolRun run;
  run.status = tool.WaitForExit(pid);
  run.out = tool.Output(pid);
  run.err = tool.Errors(pid);
  return run;
}

}  // namespace tw::testing
