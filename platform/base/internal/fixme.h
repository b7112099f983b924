#pragma once
// Gaps of the layer announce themselves. A call, message, style or flag that
// the layer does not implement calls fixme() with a short name of the gap
// ("DefWindowProc WM_NCLBUTTONDOWN", "SetWindowsHookEx WH_CBT"). With
// TWPLATFORM_FIXME=1 the first time a name is seen in the process it is
// written to standard error ("fixme: <name>"); a normal run prints nothing.
// Every announcement is kept until the test driver takes it, so that a test
// fails when it hits a gap it did not expect.
#include <string>
#include <string_view>
#include <vector>

namespace tw::detail {

void fixme(std::string_view what);

// The names announced since the last call, each once, in the order first
// announced. Only the test driver calls this.
std::vector<std::string> take_fixmes();

}  // namespace tw::detail
